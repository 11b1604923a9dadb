#pragma once
// Where the program's pictures and sounds are: --assets, else the copy installed beside
// the binary (<prefix>/share/dressup/assets, from the executable's own folder, so a
// moved prefix still works), else the source tree's for a binary in the build tree.
#include <string>
#include <vector>

namespace shell {

struct AssetLookup {
    std::string folder;   // the folder found; empty when none
    int status = 0;       // 0 found, 1 none of the places exists, 2 a bad --assets
    std::string message;  // one line for standard error when status != 0
};

// `given` is the --assets value (may be empty), `exeDir` the executable's folder (may be
// empty when unknown).
AssetLookup findAssets(const std::string& given, const std::string& exeDir);

// The folder of the running executable, or "" when the system does not say.
std::string executableDir();

}  // namespace shell
