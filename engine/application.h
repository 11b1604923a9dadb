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

// Start-up sequence shared by every platform shell, as a device's glue runs it:
// the native entry, the GL attributes (trace "app glattrs ..."), then launch
// (trace "app launch"). Returns what onLaunch returned (false if no application).
bool startApplication(NativeEntry entry, void* hostEnv, void* hostActivity);
// Trace "app background" / "app foreground", then the application's handler.
void enterBackground();
void enterForeground();

}  // namespace engine
