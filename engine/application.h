#pragma once
// The application object: the engine asks it for GL settings and tells it about
// launch, background and foreground. Constructing one makes it the current application.
namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // Sets the GL context attributes (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}
    // The surface is ready: configure the director and run the first scene.
    virtual bool onLaunch() = 0;
    virtual void onBackground() {}
    virtual void onForeground() {}
};

// The game's native entry: called once at start with the host's environment and
// activity (both may be null off-device); it creates the application object.
using NativeEntry = void (*)(void* hostEnv, void* hostActivity);

// What a device's glue does when the host activity starts: the native entry, then the
// GL attributes (trace "app glattrs ..."). False if no application was made.
bool createApplication(NativeEntry entry, void* hostEnv, void* hostActivity);
// The surface is ready: trace "app launch", then the application's launch.
bool launchApplication();
// Both, as every off-device shell runs them. Returns what launch returned.
bool startApplication(NativeEntry entry, void* hostEnv, void* hostActivity);
// Trace "app background" / "app foreground", then the application's handler.
void enterBackground();
void enterForeground();

}  // namespace engine
