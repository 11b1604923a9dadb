// Window mode: the game in a portrait window, mouse as finger 0, real sound.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <ostream>
#include <set>
#include <string>
#include <system_error>

#include "engine/application.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "engine/render/texture.h"
#include "platform/core/focus.h"
#include "platform/core/overlay.h"
#include "platform/core/photo.h"
#include "platform/core/shell_core.h"
#include "platform/desktop/dump.h"
#include "platform/desktop/frame_clock.h"
#include "platform/desktop/grown_up_gate.h"
#include "platform/desktop/log_file.h"
#include "platform/desktop/output_file.h"
#include "platform/desktop/output_paths.h"
#include "platform/desktop/recorder.h"
#include "platform/desktop/runner.h"
#include "platform/desktop/session.h"

namespace shell {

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

// Without a sound server or card, SDL would try ALSA and alsa-lib prints its failures on
// stderr; the dummy driver is what it falls back to anyway, so take it at once.
void chooseQuietAudioDriver()
{
    if (std::getenv("SDL_AUDIODRIVER")) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::getenv("PULSE_SERVER") || std::getenv("JACK_DEFAULT_SERVER")) return;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(run) / socket, ec)) return;
    }
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcm", 0) == 0) return;
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::logWarning("Sound: no sound device, playing silently");
}

// Where the photos go: the user's pictures folder (xdg-user-dir, which answers the
// home folder itself when none is set), else ~/Pictures.
std::filesystem::path picturesFolder()
{
    const char* homeEnv = std::getenv("HOME");
    const std::string home = homeEnv ? homeEnv : "";
    std::string dir;
    // A fixed command line: nothing from outside goes into it.
    if (FILE* p = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, p)) dir = line;
        pclose(p);
    }
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (dir.empty() || dir[0] != '/' || (!home.empty() && fs::equivalent(dir, home, ec))) {
        if (home.empty()) return {};
        dir = home + "/Pictures";
    }
    return fs::path(dir);
}

// Saves the showcase's photo; the one line says where, or why not.
void savePhoto(PhotoCamera& camera)
{
    namespace fs = std::filesystem;
    engine::Image image;
    std::string problem;
    if (!camera.take(image, problem)) {
        std::fprintf(stderr, "Photo not saved: %s\n", problem.c_str());
        return;
    }
    const fs::path base = picturesFolder();
    if (base.empty()) {
        std::fprintf(stderr, "Photo not saved: no home folder (HOME is not set)\n");
        return;
    }
    const fs::path folder = base / gameName();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "Photo not saved: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
        return;
    }
    // Two photos in one second keep both.
    const std::string name = photoFileName(std::time(nullptr));
    fs::path path = folder / name;
    for (int n = 2; fs::exists(path, ec) && n < 1000; ++n)
        path = folder / (name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png");
    engine::ImageDecoder* decoder = engine::TextureCache::instance().decoder();
    if (!decoder || !decoder->writePng(path.string(), image)) {
        std::fprintf(stderr, "Photo not saved: cannot write %s: %s\n", path.c_str(),
                     errno ? std::strerror(errno) : "the picture cannot be made");
        fs::remove(path, ec);
        return;
    }
    std::printf("Photo saved to %s\n", path.c_str());
    std::fflush(stdout);
}

// Without X11 or Wayland, SDL falls back to drivers that draw nowhere: the game would
// play invisibly. They are taken only when the user named them (tests, CI).
bool showsAnything(const char* driver)
{
    if (!driver) return false;
    if (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && SDL_strcasecmp(asked, driver) == 0;
}

class WindowShell {
public:
    WindowShell(const RunnerOptions& options, SessionRecorder& recorder)
        : options_(options), visible_(options.size), recorder_(recorder)
    {
        input_.onNavigate = [this](engine::NavKey key, bool pressed) { focusInput_.handle(key, pressed); };
        // The ring is drawn over the game: moving it is a change that draws.
        ring_.onChange = [] { engine::Director::instance()->requestRedraw(); };
        focusInput_.touch = [this](engine::TouchPhase phase, const engine::Vec2& p) {
            if (recorder_.isOpen()) recorder_.touch(phase, p);
            engine::Director::instance()->handleTouch(phase, 0, p);
        };
        if (!recorder_.isOpen()) return;
        input_.onTouch = [this](engine::TouchPhase phase, const engine::Vec2& p) { recorder_.touch(phase, p); };
        input_.onKey = [this](engine::KeyCode code, bool pressed) { recorder_.key(code, pressed); };
    }

    ~WindowShell()
    {
        overlay_.reset();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    // The GL view factory: the game's launch asks for the view, and that makes the window.
    engine::GLView* createView(const std::string& name)
    {
        if (!window_) {
            int w = 0, h = 0;
            Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            fittedWindowSize(options_.size, w, h);
            if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            requestGlContext();
            window_ = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (!window_) {
                engine::logWarning("Window: cannot create the window: %s", SDL_GetError());
            } else {
                renderer_ = attachWindowRenderer(window_);
                if (renderer_) {
                    // The ring and the flash over the game.
                    overlay_ = std::make_unique<OverlayRenderer>(*renderer_, &ring_);
                    engine::Director::instance()->setRenderer(overlay_.get());
                }
                setIcon();
            }
            name_ = name;
        }
        return new engine::GLView(name, visible_, {0, 0});
    }

    [[nodiscard]] bool hasWindow() const { return window_ && renderer_; }
    [[nodiscard]] SDL_Window* window() const { return window_; }

    // Runs frames until the window closes, the game ends or an output cannot be written
    // (`failed` then names the file and why).
    void loop(FrameClock& clock, const OutputFile& trace, std::string& failed)
    {
        auto* director = engine::Director::instance();
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        FramePacer pacer;
        Uint64 statsStart = SDL_GetPerformanceCounter();
        int statsFrames = 0;
        bool quit = false;
        while (!quit && !director->hasEnded()) {
            clock.begin();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (!handle(event)) quit = true;
            }
            if (quit) break;
            engine::Image grabbed;
            const std::uint64_t frame = director->frameCount() + 1;
            const bool grab = options_.grabFrames.count(frame) > 0;
            if (grab) renderer_->grabNextFrame(&grabbed);
            if (options_.alwaysDraw) director->requestRedraw();
            const double interval = stepFrame();
            if (grab && grabbed.rgba.empty()) {
                // The frame drew nothing new: what the window shows is the scene as it is.
                renderer_->grabNextFrame(&grabbed);
                if (overlay_) director->drawScene(*overlay_);
                else director->drawScene(*renderer_);
            }
            if (grab) writeGrab(frame, grabbed);
            clock.end(director->frameCount(), director->drewLastFrame());
            recorder_.frame();
            // Told at once: playing on with nothing saved would lose the whole session.
            if (recorder_.failed()) failed = recorder_.problem();
            else if (trace.failed()) failed = "--trace: " + trace.problem();
            else if (clock.failed()) failed = "--frame-times: " + clock.problem();
            if (!failed.empty()) break;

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
            pacer.waitForNext(interval);
        }
    }

private:
    void writeGrab(std::uint64_t frame, const engine::Image& image)
    {
        renderer_->grabNextFrame(nullptr);
        const std::string file = "grab_" + std::to_string(frame) + ".png";
        engine::ImageDecoder* decoder = engine::TextureCache::instance().decoder();
        if (image.rgba.empty() || !decoder || !decoder->writePng(file, image))
            std::fprintf(stderr, "dressup: --grab: cannot write %s\n", file.c_str());
    }

    void setIcon()
    {
        const std::string path = options_.assets + "/icons/dressup-128.png";
        if (SDL_Surface* icon = IMG_Load(path.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        }
    }

    void setBackground(bool background)
    {
        if (background == inBackground_) return;
        inBackground_ = background;
        if (background) recorder_.background();
        else recorder_.foreground();
        background_.set(background);
    }

    // F11 and Alt+Enter belong to the window, not to the game: their release is kept
    // from the game too (it reacts to key releases).
    bool windowKey(const SDL_Event& e)
    {
        if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
        const SDL_Keycode sym = e.key.keysym.sym;
        if (e.type == SDL_KEYUP) return ownKeys_.erase(sym) > 0;
        const bool altEnter = (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
        if (sym != SDLK_F11 && !altEnter) return false;
        ownKeys_.insert(sym);
        if (!e.key.repeat) {
            const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        return true;
    }

    // Ctrl+S and F12 take the outfit photo on the showcase; elsewhere they do nothing.
    // Neither is a back key, so the game never sees them either way.
    bool photoKey(const SDL_Event& e)
    {
        if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool ctrl = e.key.keysym.mod & KMOD_CTRL;
        if (!(sym == SDLK_F12 || (sym == SDLK_s && ctrl))) return false;
        if (!PhotoCamera::available()) return true;
        savePhoto(camera_);
        if (overlay_) overlay_->flash(12);
        return true;
    }

    // False when the program should stop.
    bool handle(const SDL_Event& e)
    {
        // Mouse positions come in window coordinates (points on a HiDPI screen, where
        // the drawing is in pixels); the game's view is visible_ whatever the window's
        // size, full screen included.
        if (windowKey(e)) return true;
        if (photoKey(e)) return true;
        if (input_.handle(e, window_, visible_)) return true;
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                return false;
            case SDL_WINDOWEVENT_MINIMIZED:
                setBackground(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                setBackground(false);
                engine::Director::instance()->requestRedraw();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                // What was on the window is gone or the wrong size: a still screen is
                // drawn once more.
                engine::Director::instance()->requestRedraw();
                break;
            default:
                break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            engine::Director::instance()->requestRedraw();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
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
    FocusRing ring_;
    FocusInput focusInput_{ring_};
    std::unique_ptr<OverlayRenderer> overlay_;
    PhotoCamera camera_;
    std::string name_;
    SessionRecorder& recorder_;
    engine::SdlInput input_;
    std::set<SDL_Keycode> ownKeys_;
    bool inBackground_ = false;
    BackgroundSwitch background_;
};

}  // namespace

int runWindow(const RunnerOptions& options, std::ostream& err)
{
    std::string error;
    if (!checkOutputPaths(options, {}, error)) {
        err << "dressup: " << error << '\n';
        return 2;
    }
    OutputFile trace;
    if (!options.tracePath.empty() && !trace.open(options.tracePath)) {
        err << "--trace: " << trace.problem() << '\n';
        return 2;
    }
    FrameClock clock(options.frameTimesPath, false);
    if (!clock.ok()) {
        err << "--frame-times: " << clock.problem() << '\n';
        return 2;
    }
    SessionRecorder recorder;
    int recordStatus = 0;
    if (!options.recordPath.empty() && !recorder.open(options.recordPath, options, error, recordStatus)) {
        err << "dressup: " << error << '\n';
        return recordStatus;
    }
    // The terminal is the player's: the log goes to a file unless asked for.
    QuietTerminal quiet;
    if (!options.verbose && !quiet.open(error))
        err << "dressup: " << error << "; the log stays on the terminal\n";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "dressup: cannot open a window (" << SDL_GetError() << "); try --headless\n";
        return 1;
    }
    // Controllers are a bonus: without them the game plays as before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) engine::log("Controllers: %s", SDL_GetError());
    if (!showsAnything(SDL_GetCurrentVideoDriver())) {
        err << "dressup: no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless\n";
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    int status = 0;
    {
        chooseQuietAudioDriver();
        engine::SdlMixerAudioPlayer sound(assetRootFor(options));
        // The recording wrapper only when someone reads the trace.
        engine::RecordingAudioPlayer soundTrace(&sound);
        engine::AudioPlayer* audio = trace.isOpen() ? static_cast<engine::AudioPlayer*>(&soundTrace) : &sound;

        RunnerOptions shellOptions = options;
        shellOptions.assets = assetRootFor(options);
        WindowShell shell(shellOptions, recorder);
        auto banner = [](const std::string*) { SDL_Log("host: advertising banner call (no banner on the desktop)"); };
        // The store is for grown-ups: a question first, then the browser.
        std::mt19937 gateRandom{std::random_device{}()};
        auto moreApps = [&shell, &gateRandom](const std::string* url) {
            if (!url) return;
            openBehindGate(
                *url, makeGateQuestion(gateRandom),
                [&shell](const GateQuestion& q) { return askInMessageBox(q, shell.window()); },
                [](const std::string& address) {
                    if (SDL_OpenURL(address.c_str()) != 0)
                        SDL_Log("host: cannot open %s: %s", address.c_str(), SDL_GetError());
                });
        };
        {
            Session session(options, trace.isOpen() ? &trace : nullptr, audio, banner, moreApps,
                            [&shell](const std::string& name) { return shell.createView(name); });
            // The desktop's glue names the view (the window title) before launch.
            clock.begin();
            const bool started = session.start(gameName());
            clock.end(0);
            if (!started) {
                err << "dressup: the application did not launch\n";
                status = 1;
            } else if (!shell.hasWindow()) {
                err << "dressup: no window: " << SDL_GetError() << '\n';
                status = 1;
            } else {
                std::string failed;
                shell.loop(clock, trace, failed);
                if (!failed.empty()) {
                    err << "dressup: " << failed << '\n';
                    status = 1;
                } else if (!recorder.finish(dumpScene(*engine::Director::instance()), error)) {
                    err << "dressup: " << error << '\n';
                    status = 1;
                }
            }
        }
    }
    SDL_Quit();
    // The session's teardown writes too.
    if (status == 0 && !(trace.close() & clock.close())) {
        err << "dressup: " << (trace.failed() ? "--trace: " + trace.problem() : "--frame-times: " + clock.problem())
            << '\n';
        status = 1;
    }
    return status;
}

}  // namespace shell
