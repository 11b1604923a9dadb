// Window mode: the game in a portrait window, mouse as finger 0, real sound.
#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>

#include "engine/application.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/texture.h"
#include "platform/common/shell_core.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/session.h"

namespace desktop {

namespace {

// The window fits the usable screen area and keeps the visible size's shape.
void fittedWindowSize(const engine::Size& visible, int& w, int& h)
{
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float room = 0.92f;
    const float scale = std::min({1.0f, room * float(usable.w) / visible.width, room * float(usable.h) / visible.height});
    w = std::max(1, int(std::lround(visible.width * scale)));
    h = std::max(1, int(std::lround(visible.height * scale)));
}

class WindowShell {
public:
    explicit WindowShell(const RunnerOptions& options) : options_(options), visible_(options.size) {}

    ~WindowShell()
    {
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    // The GL view factory: the game's launch asks for the view, and that makes the window.
    engine::GLView* createView(const std::string& name)
    {
        if (!window_) {
            int w = 0, h = 0;
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            SDL_DisplayMode display;
            if (options_.device && SDL_GetDesktopDisplayMode(0, &display) == 0) {
                // A device shows the game full screen: its visible size is the display's.
                w = display.w;
                h = display.h;
                visible_ = {float(w), float(h)};
                flags = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_ALLOW_HIGHDPI;
            } else {
                fittedWindowSize(options_.size, w, h);
            }
            // The context attributes the application asked for (8/8/8/8, depth 24, stencil 8).
            const engine::GLContextAttrs attrs = engine::GLView::glContextAttrs();
            SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
            SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
            SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
            SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
            SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
            window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (!window_) {
                engine::log("Window: cannot create the window: %s", SDL_GetError());
            } else {
                renderer_ = shell::attachWindowRenderer(window_);
            }
            name_ = name;
        }
        return new engine::GLView(name, visible_, {0, 0});
    }

    [[nodiscard]] bool hasWindow() const { return window_ && renderer_; }

    // Runs frames until the window closes or the game ends.
    void loop()
    {
        auto* director = engine::Director::instance();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        Uint64 statsStart = next;
        int statsFrames = 0;
        bool quit = false;
        while (!quit && !director->hasEnded()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (!handle(event)) quit = true;
            }
            if (quit) break;
            const double interval = shell::stepFrame();

            const Uint64 now = SDL_GetPerformanceCounter();
            ++statsFrames;
            if (options_.stats && now - statsStart >= frequency) {
                const double fps = double(statsFrames) * double(frequency) / double(now - statsStart);
                char title[128];
                std::snprintf(title, sizeof title, "%s  %.1f fps", name_.c_str(), fps);
                SDL_SetWindowTitle(window_, title);
                statsStart = now;
                statsFrames = 0;
            }
            next += Uint64(interval * double(frequency));
            if (now > next + frequency / 4) next = now;  // fell far behind: do not race to catch up
            if (next > now) SDL_Delay(Uint32((next - now) * 1000 / frequency));
        }
    }

private:
    // False when the program should stop.
    bool handle(const SDL_Event& e)
    {
        // Mouse positions come in window coordinates (points on a HiDPI screen, where
        // the drawing is in pixels); the game's view is visible_ whatever the window's
        // size, full screen included.
        if (input_.handle(e, window_, visible_)) return true;
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) background_.set(true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) background_.set(false);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_.set(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_.set(false);
            break;
        default:
            break;
        }
        return true;
    }

    const RunnerOptions& options_;
    engine::Size visible_;  // the view's visible size in points
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    std::string name_;
    engine::SdlInput input_;
    shell::BackgroundSwitch background_;
};

}  // namespace

int runWindow(const RunnerOptions& options, std::ostream& err)
{
    shell::TraceOutput trace(options.tracePath);
    if (trace.failed()) {
        err << "--trace: cannot write '" << options.tracePath << "': " << std::strerror(errno) << '\n';
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "dressup: cannot open a window (" << SDL_GetError() << "); try --headless\n";
        return 1;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int status = 0;
    {
        engine::SdlMixerAudioPlayer sound(assetRootFor(options));
        // The recording wrapper only when someone reads the trace.
        engine::RecordingAudioPlayer recorder(&sound);
        engine::AudioPlayer* audio = trace.get() ? static_cast<engine::AudioPlayer*>(&recorder) : &sound;

        WindowShell shell(options);
        engine::GLView::setFactory([&shell](const std::string& name) { return shell.createView(name); });
        auto banner = [](const std::string*) { SDL_Log("host: advertising banner call (no banner on the desktop)"); };
        auto moreApps = [](const std::string* url) {
            if (url && SDL_OpenURL(url->c_str()) != 0) SDL_Log("host: cannot open %s: %s", url->c_str(), SDL_GetError());
        };
        {
            Session session(options, trace.get(), audio, banner, moreApps);
            if (!session.start()) {
                err << "dressup: the application did not launch\n";
                status = 1;
            } else if (!shell.hasWindow()) {
                err << "dressup: no window: " << SDL_GetError() << '\n';
                status = 1;
            } else {
                shell.loop();
            }
        }
    }
    SDL_Quit();
    return status;
}

}  // namespace desktop
