// SDL's activity runs this on its own thread, which becomes the game's main (GL)
// thread. The activity's nativeInit has already run the native entry and handed over
// the GL attributes, and JNI_OnLoad has installed the JNI host bridge: the Android
// shell adopts both.
#include <SDL.h>

#include "app/native_entry.h"
#include "platform/android/shell/android_shell.h"

extern "C" int SDL_main(int /*argc*/, char* /*argv*/[])
{
    shell::AndroidRun run;
    run.entry = appNativeEntry;
    return shell::runAndroid(run);
}
