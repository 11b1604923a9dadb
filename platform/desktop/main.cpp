// dressup: play in a window, or run a script headless (--headless).
#include <iostream>

#include "platform/desktop/asset_lookup.h"
#include "platform/desktop/runner.h"

// Exit status: 0 after help or version, 2 for bad arguments, the lookup's own status when it
// reports a problem, otherwise the runner's.
int main(int argc, char** argv)
{
    shell::RunnerOptions options;
    std::string error;
    if (!shell::parseArguments(argc, argv, options, error)) {
        std::cerr << "dressup: " << error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << shell::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << shell::versionText();
        return 0;
    }
    // Comes after help and version, which therefore work without an asset folder. The folder found
    // replaces the option's value before either runner sees it.
    const shell::AssetLookup assets = shell::findAssets(options.assets, shell::executableDir());
    if (assets.status != 0) {
        std::cerr << "dressup: " << assets.message << '\n';
        return assets.status;
    }
    options.assets = assets.folder;
    return options.headless ? shell::runHeadless(options, std::cerr) : shell::runWindow(options, std::cerr);
}
