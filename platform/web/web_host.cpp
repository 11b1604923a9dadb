#include "platform/web/web_host.h"

#include "host.h"

namespace shell {

WebHostBackend::WebHostBackend(const char* activityClass)
{
    // The table keeps lookups, references and the trace line the same as on the
    // desktop; only the handlers differ.
    define(activityClass, "loadAdmob", "()V", [](const std::string*) { web_loadAdmob(); });
    define(activityClass, "showAd", "()V", [](const std::string*) { web_showAd(); });
    define(activityClass, "hideAd", "()V", [](const std::string*) { web_hideAd(); });
    define(activityClass, "showMoreApps", "(Ljava/lang/String;)V",
           [](const std::string* url) { web_showMoreApps(url ? url->c_str() : ""); });
}

}  // namespace shell
