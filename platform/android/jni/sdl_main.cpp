// SDL's activity runs this on its own thread, which becomes the game's main (GL)
// thread: the desktop window loop, full screen on the device.
//
// Not yet right for a device (see ../README.md, "Open points"): the window loop installs
// the in-process host table and runs the native entry itself, where on Android it must
// keep the JNI backend that JNI_OnLoad registered and the application that nativeInit
// created; and its asset root must be the APK's assets.
#include <SDL.h>

#include <iostream>
#include <string>

#include "platform/desktop/runner.h"

extern "C" int SDL_main(int argc, char* argv[])
{
    desktop::RunnerOptions options;
    std::string error;
    if (!desktop::parseArguments(argc, argv, options, error)) {
        SDL_Log("dressup: %s", error.c_str());
        return 2;
    }
    options.headless = false;
    return desktop::runWindow(options, std::cerr);
}
