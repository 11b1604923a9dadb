// dressup: play in a window, or run a script headless (--headless).
#include <iostream>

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
    return options.headless ? desktop::runHeadless(options, std::cerr) : desktop::runWindow(options, std::cerr);
}
