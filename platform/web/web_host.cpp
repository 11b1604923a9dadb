#include "platform/web/web_host.h"

#include <map>
#include <string>

#include "app/host_methods.h"
#include "host.h"

namespace shell {

WebHostBackend::WebHostBackend(const char* activityClass)
{
    // The table keeps lookups, references and the trace line the same as on the
    // desktop; only the handlers differ.
    // The page's function for each of the game's host methods (host.js).
    const std::map<std::string, Handler> page = {
        {"loadAdmob", [](const std::string*) { web_loadAdmob(); }},
        {"showAd", [](const std::string*) { web_showAd(); }},
        {"hideAd", [](const std::string*) { web_hideAd(); }},
        {"showMoreApps", [](const std::string* url) { web_showMoreApps(url ? url->c_str() : ""); }},
    };
    for (const HostMethod& m : hostMethods()) define(activityClass, m.name, m.signature, page.at(m.name));
}

}  // namespace shell
