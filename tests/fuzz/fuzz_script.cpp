// Fuzz target: the runner's script parser. Whatever the text, it returns, and then
// either every command holds sane values or the error is one short line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/desktop/script.h"

namespace {
void check(bool ok)
{
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<shell::ScriptCommand> commands;
    std::string error;
    if (shell::parseScript(in, commands, error)) {
        check(error.empty());
        for (const shell::ScriptCommand& c : commands) {
            check(c.line > 0);
            check(c.count <= 10000000);
            check(std::isfinite(c.x) && std::isfinite(c.y) && std::fabs(c.x) <= 1e9f && std::fabs(c.y) <= 1e9f);
        }
    } else {
        check(error.rfind("script:", 0) == 0);
        check(error.find('\n') == std::string::npos);
        check(error.size() < 160);
    }
    return 0;
}
