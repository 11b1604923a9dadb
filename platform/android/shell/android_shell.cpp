#include "platform/android/shell/android_shell.h"

#include <SDL.h>
#include <android/log.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "platform/android/shell/device.h"
#include "platform/core/shell_core.h"

namespace shell {

namespace {

constexpr const char* Tag = "dressup";

void say(int priority, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    __android_log_write(priority, Tag, text);
}

class AndroidShell {
public:
    ~AndroidShell()
    {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    // The game's launch asks for its view: the window, full screen at the display's size.
    engine::GLView* createView(const std::string& name)
    {
        if (!window_) {
            int w = 0, h = 0;
            if (!device::displaySize(w, h) || w <= 0 || h <= 0) {
                say(ANDROID_LOG_WARN, "no display size (%s): 768x1024", SDL_GetError());
                w = 768;
                h = 1024;
            }
            visible_ = {float(w), float(h)};
            requestGlContext();
            window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                                       SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) say(ANDROID_LOG_ERROR, "cannot create the window: %s", SDL_GetError());
            else renderer_ = attachWindowRenderer(window_);
            if (window_) say(ANDROID_LOG_INFO, "display %dx%d", w, h);
        }
        return new engine::GLView(name, visible_, {0, 0});
    }

    [[nodiscard]] bool hasWindow() const { return window_ && renderer_; }

    void loop(const AndroidRun& run)
    {
        auto* director = engine::Director::instance();
        FramePacer pacer;
        for (std::uint64_t turn = 0; !quit_ && !director->hasEnded(); ++turn) {
            if (run.beforeTurn) run.beforeTurn(turn);
            SDL_Event event;
            while (!quit_ && SDL_PollEvent(&event)) handle(event);
            if (quit_) break;
            // In the background the surface is gone: nothing is stepped or drawn until the
            // app comes back (SDL blocks the loop there on a phone).
            const double interval = background_ ? 1.0 / 60 : stepFrame();
            pacer.waitForNext(interval);
        }
    }

private:
    void setBackground(bool background)
    {
        if (background == background_) return;
        background_ = background;
        say(ANDROID_LOG_INFO, background ? "to the background" : "to the foreground");
        switch_.set(background);
        if (!background) engine::Director::instance()->requestRedraw();
    }

    void handle(const SDL_Event& e)
    {
        // Fingers and the back key (SDL_SCANCODE_AC_BACK, kept from the system by the hint).
        if (input_.handle(e, window_, visible_)) return;
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_APP_LOWMEMORY:
            say(ANDROID_LOG_WARN, "the system is low on memory");
            break;
        case SDL_WINDOWEVENT:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // A new surface or a lost context: what was shown is gone.
            engine::Director::instance()->requestRedraw();
            break;
        default:
            break;
        }
    }

    engine::Size visible_{768, 1024};
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    engine::SdlInput input_;
    BackgroundSwitch switch_;
    bool background_ = false;
    bool quit_ = false;
};

int play(const AndroidRun& run)
{
    engine::SdlImageDecoder decoder;
    // Relative paths: SDL opens them inside the package's assets.
    engine::SdlMixerAudioPlayer sound("");
    AndroidShell shell;
    engine::Services services;
    services.traceCallback = run.trace;
    services.decoder = &decoder;
    services.assetRoot = "";
    services.audio = &sound;
    services.logOutput = device::engineLog();
    services.viewFactory = [&shell](const std::string& name) { return shell.createView(name); };
    EngineSession session(std::move(services), run.entry);
    if (!session.start()) {
        say(ANDROID_LOG_ERROR, "the application did not launch");
        return 1;
    }
    if (!shell.hasWindow()) {
        say(ANDROID_LOG_ERROR, "no window: %s", SDL_GetError());
        return 1;
    }
    shell.loop(run);
    return 0;
}

}  // namespace

int runAndroid(const AndroidRun& run)
{
    // The back key is the game's, not the system's (which would close the activity).
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // Fingers come as fingers only: no mouse events made from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        say(ANDROID_LOG_ERROR, "cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    const int status = play(run);
    SDL_Quit();
    return status;
}

}  // namespace shell
