#include "platform/desktop/asset_lookup.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#ifndef DRESSUP_DEFAULT_ASSETS
#define DRESSUP_DEFAULT_ASSETS "assets"
#endif
#ifndef DRESSUP_BUILD_DIR
#define DRESSUP_BUILD_DIR ""
#endif
#ifndef DRESSUP_INSTALLED_ASSETS
#define DRESSUP_INSTALLED_ASSETS "../share/dressup/assets"
#endif

namespace shell {

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool samePlace(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

// The whole path (a cut one would not say where to look), but on one line.
std::string printable(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

}  // namespace

std::string executableDir()
{
    char* base = SDL_GetBasePath();  // needs no SDL_Init
    if (!base) return {};
    std::string dir = base;
    SDL_free(base);
    return dir;
}

AssetLookup findAssets(const std::string& given, const std::string& exeDir)
{
    AssetLookup out;
    if (!given.empty()) {
        std::error_code ec;
        if (!fs::exists(given, ec)) {
            out.status = 2;
            out.message = "--assets: no such folder '" + printable(given) + "'";
        } else if (!isFolder(given)) {
            out.status = 2;
            out.message = "--assets: '" + printable(given) + "' is not a folder";
        } else {
            out.folder = given;
        }
        return out;
    }

    std::vector<fs::path> places;
    if (!exeDir.empty()) places.push_back((fs::path(exeDir) / DRESSUP_INSTALLED_ASSETS).lexically_normal());
    // The source tree's copy serves only the binary that was built beside it: an installed
    // or copied binary must not quietly depend on a checkout.
    if (samePlace(exeDir, DRESSUP_BUILD_DIR)) places.emplace_back(DRESSUP_DEFAULT_ASSETS);
    std::string looked;
    for (const fs::path& p : places) {
        if (isFolder(p)) {
            out.folder = p.string();
            return out;
        }
        looked += (looked.empty() ? "" : ", ") + printable(p.string());
    }
    out.status = 1;
    out.message = "no assets found (looked in " + (looked.empty() ? std::string("no place: the executable's folder is unknown") : looked) +
                  "); give the folder with --assets DIR";
    return out;
}

}  // namespace shell
