// SDL's activity runs this on its own thread, which becomes the game's main (GL)
// thread: the window loop in device mode, full screen. The activity's nativeInit has
// already run the native entry and handed over the GL attributes, and JNI_OnLoad has
// installed the JNI host bridge; assets are read from the package (SDL opens relative
// paths inside the APK's assets).
#include <SDL.h>

#include <iostream>

#include "platform/desktop/runner.h"

extern "C" int SDL_main(int /*argc*/, char* /*argv*/[])
{
    shell::RunnerOptions options;
    options.device = true;
    return shell::runWindow(options, std::cerr);
}
