// dressup: play in a window, or run a script headless (--headless).
#include <iostream>

#include "platform/desktop/asset_lookup.h"
#include "platform/desktop/runner.h"

int main(int argc, char** argv)
{
    desktop::RunnerOptions options;
    std::string error;
    if (!desktop::parseArguments(argc, argv, options, error)) {
        std::cerr << "dressup: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << desktop::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << desktop::versionText();
        return 0;
    }
    const desktop::AssetLookup assets = desktop::findAssets(options.assets, desktop::executableDir());
    if (assets.status != 0) {
        std::cerr << "dressup: " << assets.message << '\n';
        return assets.status;
    }
    options.assets = assets.folder;
    return options.headless ? desktop::runHeadless(options, std::cerr) : desktop::runWindow(options, std::cerr);
}
