// The browser build: the game on the page's canvas, driven by the browser's frame
// callback. The page holds main() back until the player's first tap, so the sound
// device opens inside a user gesture.
//
// Test hooks (exported C functions, called from the page as Module._web_*):
//   web_frameCount()  frames run so far
//   web_pause()       stop running frames (input waits in SDL's queue)
//   web_resume()      run freely again
//   web_step(n)       run n more frames, then pause
//   web_takePhoto()   the outfit photo into /tmp/photo.rgba (1536x2048 RGBA); 0 off the showcase
//   web_backKey()     the browser's back (the page's history): the game's back key
// and, for the page's loader: web_assetArrived(name), a file it has just written
// into the asset folder (web_assets.h); for the page's picture workers (pictures.js):
// web_pictureBuffer(id, w, h) and web_pictureDecoded(id, ok) (web_decoder.h).
//   web_mainThreadDecodes()  pictures decoded here rather than by the page's workers
//   web_soundsDecodedAhead()  effects decoded between frames, before their first play
//   web_soundCopiesLoaded()  effects the mixer loaded from the page's decoded copy
//   web_soundCopiesConverted()  of those, copies the mixer still had to convert
//   web_musicCopiesPlayed()  music files the mixer loaded from the page's decoded copy
// and, for the page's sound decoding (sounds.js): web_soundDecoded(file, ok).
// and the URL parameter ?frames=N: run exactly N frames, then pause. Each pause
// logs "web paused at frame N". ?trace=1 prints the whole engine trace.
// ?decodeahead=0 ignores the prefetch lists (each picture decoded when asked for).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "app/globals.h"
#include "app/native_entry.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/sdl_mixer/sdl_mixer_audio_player.h"
#include "engine/core/log.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "host.h"
#include "platform/core/focus.h"
#include "platform/core/overlay.h"
#include "platform/core/photo.h"
#include "platform/core/shell_core.h"
#include "platform/web/web_assets.h"
#include "platform/web/web_decoder.h"
#include "platform/web/web_host.h"

namespace {

constexpr const char* kAssetRoot = "/assets";
// SDL writes the window title into the tab's, over the page's own.
constexpr const char* kTitle = "Princess Wardrobe";
// The game's design size, 3:4: the visible size on a landscape page.
constexpr int kCanvasWidth = 768;
constexpr int kCanvasHeight = 1024;
constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();
// Pixels handed to the GPU per frame, decoded pictures filled or uploaded ahead (at
// least one picture a frame): a new screen's pictures go up over the frames before
// it, never all in the frame that shows it.
constexpr std::size_t kUploadBytesPerFrame = 1536 * 1024;
// Work for the screens to come (decoded pictures taken in and uploaded) is done
// after the frame's own, until this long after the frame began: on a slow phone a
// frame that draws much (a transition) leaves it little, an idle one more.
constexpr double kAheadUntilMs = 8.0;
// At least this much goes up ahead every frame all the same, so it still comes.
constexpr std::size_t kAheadMinBytes = 64 * 1024;
// Sounds up to this size are effects and voices, decoded whole ahead of their first
// play; the music loops (larger) stream as they play.
constexpr long kEffectBytes = 128 * 1024;
// The first frame waits this long at most for the title's pictures to be decoded.
constexpr double kFirstFrameWaitMs = 5000;

int urlParameter(const char* name)
{
    // clang-format off
    return EM_ASM_INT({
        var v = new URLSearchParams(window.location.search).get(UTF8ToString($0));
        var n = v === null ? -1 : parseInt(v, 10);
        return isNaN(n) ? -1 : n;
    }, name);
    // clang-format on
}

class WebShell {
public:
    WebShell() : host_(AppActivityClassName) {}

    bool start()
    {
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "web: SDL_Init failed: %s\n", SDL_GetError());
            return false;
        }
        input_.onNavigate = [this](engine::NavKey key, bool pressed) { focusInput_.handle(key, pressed); };
        // The ring is drawn over the game: moving it is a change that draws.
        ring_.onChange = [] { engine::Director::instance()->requestRedraw(); };
        // The page's workers answer later; the photo needs its pictures now.
        camera_.setDecoder(&decoder_);
        focusInput_.touch = [](engine::TouchPhase phase, const engine::Vec2& p) {
            engine::Director::instance()->handleTouch(phase, 0, p);
        };
        fullTrace_ = urlParameter("trace") == 1;
        pictures_.setDecodeAhead(urlParameter("decodeahead") != 0);
        // A picture decoded ahead and let go (its screen left, the choice made) leaves the GPU too.
        pictures_.onForget = [this](const std::string& file) {
            if (renderer_) renderer_->dropPreloaded(file);
        };
        assets_.load(kAssetRoot);
        audio_ = std::make_unique<engine::SdlMixerAudioPlayer>(kAssetRoot);
        audio_->setPendingCheck([this](const std::string& file) { return assets_.isPending(file); });
        audio_->setSoundSource([this](const std::string& file) { return soundSource(file); });
        for (const std::string& file : assets_.sounds()) {
            soundsAhead_.push_back(file);
            if (!assets_.isPending(file)) decodeCopy(file);
        }
        std::printf("web: sound %s\n", audio_->isOpen() ? audio_->driverName().c_str() : "off");
        engine::Services services;
        // The engine log goes to the console's ordinary lines: the page reports
        // standard error as console errors.
        services.logOutput = nullptr;
        services.traceCallback = [this](const std::string& line) { printTraceLine(line); };
        services.decoder = &decoder_;
        services.assetRoot = kAssetRoot;
        if (assets_.fileCount() > 0) {
            services.decoder = &pictures_;
            services.pictureSource = &pictures_;
        }
        // Traced as the desktop runner traces it, so the two traces compare whole.
        soundTrace_ = std::make_unique<engine::RecordingAudioPlayer>(audio_.get());
        services.audio = soundTrace_.get();
        services.host = &host_;
        services.viewFactory = [this](const std::string& name) { return createView(name); };
        session_ = std::make_unique<shell::EngineSession>(std::move(services), appNativeEntry);

        const int frames = urlParameter("frames");
        if (frames >= 0) runUntil_ = std::uint64_t(frames);

        if (!session_->start()) {
            std::fprintf(stderr, "web: the application did not launch\n");
            return false;
        }
        if (!renderer_) {
            std::fprintf(stderr, "web: no canvas renderer: %s\n", SDL_GetError());
            return false;
        }
        return true;
    }

    // One browser frame: input, then one game frame of the director's interval. A
    // frame where nothing that shows changed leaves the canvas alone.
    void frame()
    {
        const double began = emscripten_get_now();
        // Whatever the frame asked for ahead goes to the workers in one call as it ends.
        struct SendAhead {
            shell::WebDecoder& pictures;
            ~SendAhead() { pictures.sendAhead(); }
        } sendAhead{pictures_};
        pictures_.sendAhead();
        // The workers' answers: within the frame's budget while it runs (pictures on
        // screen now, those decoded ahead after the frame's own work), all at once
        // while paused (no frame to keep smooth) and for the first frame.
        const bool paused = frames_ >= runUntil_;
        const bool all = paused || frames_ == 0;
        const double budget = all ? -1.0 : double(kUploadBytesPerFrame);
        const double delivered = deliverAnswers(budget, all ? -1 : 0);
        if (paused) return;
        const std::size_t filled = fillWaitingPictures();
        // The title is drawn whole from its first frame, as when it was decoded here.
        if (frames_ == 0 && engine::TextureCache::instance().pendingCount() > 0 && pictures_.decoding() > 0) {
            if (firstFrameWait_ < 0) firstFrameWait_ = emscripten_get_now();
            if (emscripten_get_now() - firstFrameWait_ < kFirstFrameWaitMs) return;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (input_.handle(event, window_, visible_)) continue;
            // The canvas was resized or its context lost and restored: draw the still
            // screen again (otherwise an unchanged frame leaves the canvas as it is).
            if ((event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                   event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                   event.window.event == SDL_WINDOWEVENT_SHOWN)) ||
                event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET)
                engine::Director::instance()->requestRedraw();
        }
        shell::stepFrame();
        ++frames_;
        // The screens to come, with the time the frame has left (and what is left of
        // its budget for taking answers in).
        const double until = began + kAheadUntilMs;
        const double left = double(kUploadBytesPerFrame) - delivered;
        if (left > 0) deliverAnswers(left, until);
        const bool uploaded = preloadAhead(filled, until) || filled > 0;
        // A frame that sent the GPU no pictures decodes one effect that has come, so
        // no tap pays for decoding the sound it plays.
        if (!uploaded) decodeSoundAhead();
        // Something on screen has not arrived: the page shows its progress ring.
        const bool waiting = renderer_->pendingQuads() > 0;
        if (waiting != waiting_) {
            waiting_ = waiting;
            EM_ASM({ if (Module.onWaiting) Module.onWaiting($0); }, waiting ? 1 : 0);
        }
        // The page's camera button shows only while there is an outfit to photograph.
        const bool photo = shell::PhotoCamera::available();
        if (photo != photoAvailable_) {
            photoAvailable_ = photo;
            EM_ASM({ if (Module.onPhotoAvailable) Module.onPhotoAvailable($0); }, photo ? 1 : 0);
        }
        if (frames_ == 1) {
            // From the page's navigation start (the player's tap included).
            EM_ASM({
                console.log("web first frame " + Math.round(performance.now()) + " ms");
                if (Module.onFirstFrame) Module.onFirstFrame();
            });
            // Gamepads through the browser's Gamepad API, once the title shows (nothing
            // on it waits for them); the game plays without them.
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
                std::printf("web: no controllers (%s)\n", SDL_GetError());
        }
        if (engine::Director::instance()->hasEnded()) {
            finish();
            return;
        }
        if (frames_ == runUntil_) std::printf("web paused at frame %llu\n", static_cast<unsigned long long>(frames_));
    }

    [[nodiscard]] std::uint64_t frames() const { return frames_; }
    [[nodiscard]] unsigned soundsDecodedAhead() const { return soundsDecodedAhead_; }
    [[nodiscard]] unsigned soundCopiesLoaded() const { return audio_ ? audio_->effectsFromCopies() : 0; }
    [[nodiscard]] unsigned soundCopiesConverted() const { return audio_ ? audio_->effectCopiesConverted() : 0; }
    [[nodiscard]] double uploadsWhenDrawn(bool bytes) const
    {
        if (!renderer_) return 0;
        return double(bytes ? renderer_->uploadBytesWhenDrawn() : renderer_->uploadsWhenDrawn());
    }
    void assetArrived(const std::string& file)
    {
        assets_.arrived(file);
        if (!pictures_.fileArrived(file)) engine::TextureCache::instance().pictureArrived(file);
        pictures_.sendAhead();
        decodeCopy(file);
        if (audio_) audio_->fileArrived(file);
    }

    // The page's decoded copy of a sound file is made (`ok`) or will not be: music
    // waiting for it starts now, from the copy or from the file itself, and an effect
    // can be decoded ahead.
    void soundDecoded(const std::string& file, bool ok)
    {
        const auto decoding = soundDecoding_.find(file);
        if (decoding == soundDecoding_.end()) return;
        const bool inMemory = decoding->second;
        soundDecoding_.erase(decoding);
        if (ok && inMemory)
            effectCopies_.insert(file);
        else if (ok)
            soundCopies_[file] = copyPath(file);
        if (audio_) audio_->fileArrived(file);
    }
    [[nodiscard]] unsigned musicCopiesPlayed() const { return audio_ ? audio_->musicFromCopies() : 0; }
    shell::WebDecoder& pictures() { return pictures_; }
    void pause()
    {
        if (runUntil_ != frames_) std::printf("web paused at frame %llu\n", static_cast<unsigned long long>(frames_));
        runUntil_ = frames_;
    }
    void resume() { runUntil_ = kForever; }

    // Raw RGBA for the page, which encodes and shares it (canvas.toBlob). False, with
    // one console line, when there is nothing to photograph.
    bool takePhoto()
    {
        engine::Image image;
        std::string problem;
        if (!camera_.take(image, problem)) {
            std::printf("web: no photo: %s\n", problem.c_str());
            return false;
        }
        std::FILE* out = std::fopen(kPhotoFile, "wb");
        const bool ok = out && std::fwrite(image.rgba.data(), 1, image.rgba.size(), out) == image.rgba.size();
        if (out && std::fclose(out) != 0) return false;
        if (!ok) {
            std::printf("web: no photo: cannot write %s\n", kPhotoFile);
            return false;
        }
        if (overlay_) overlay_->flash(12);
        return true;
    }

    // The browser's back button, as a phone's: press and release of the back key.
    void backKey()
    {
        auto* director = engine::Director::instance();
        director->handleKey(engine::KeyCode::Back, true);
        director->handleKey(engine::KeyCode::Back, false);
    }

    static constexpr const char* kPhotoFile = "/tmp/photo.rgba";
    void step(int n)
    {
        if (n <= 0) return;
        runUntil_ = frames_ + std::uint64_t(n);
    }

private:
    // The workers' answers handed to the program (pictures.js's deliver): within
    // `budget` bytes (below 0: all), those decoded ahead until the page's clock reads
    // `ahead` (below 0: all; 0: none). Returns the bytes copied.
    static double deliverAnswers(double budget, double ahead)
    {
        return EM_ASM_DOUBLE({ return Module.webPictures ? Module.webPictures.deliver($0, $1) : 0; }, budget, ahead);
    }

    // Decodes that came back for pictures on screen: those waiting for them are
    // filled, within the frame's budget of pixels for the GPU. Returns the bytes.
    std::size_t fillWaitingPictures()
    {
        for (std::string& file : pictures_.takeFinished()) toFill_.push_back(std::move(file));
        auto& cache = engine::TextureCache::instance();
        const bool unlimited = frames_ == 0;
        std::size_t bytes = 0;
        while (!toFill_.empty() && (unlimited || bytes < kUploadBytesPerFrame)) {
            const std::string file = std::move(toFill_.front());
            toFill_.pop_front();
            engine::Texture* texture = cache.find(file);
            if (!texture || !texture->isPending()) continue;
            cache.pictureArrived(file);
            bytes += std::size_t(texture->pixelsWide()) * std::size_t(texture->pixelsHigh()) * 4;
        }
        return bytes;
    }

    // Pictures of the screens to come, uploaded ahead a band of rows at a time (so
    // even a full-screen picture goes up over a few frames) until the page's clock
    // reads `until` or the frame's budget is spent (`bytes` of it already filled), at least
    // kAheadMinBytes. A band's size follows how fast the last ones went up. True when
    // it handed the GPU any pixels.
    bool preloadAhead(std::size_t bytes, double until)
    {
        if (!renderer_) return false;
        const std::size_t start = bytes;
        while (bytes < kUploadBytesPerFrame) {
            const double now = emscripten_get_now();
            if (bytes >= start + kAheadMinBytes && now >= until) break;
            const engine::Image* image = preloading_.empty() ? nullptr : pictures_.ready(preloading_);
            if (!image) {
                preloading_.clear();
                preloadedRows_ = 0;
                image = pictures_.nextUnshown(preloading_);
                if (!image) break;
            }
            const std::size_t row = std::size_t(image->width) * 4;
            const double spare = std::max(0.0, until - now) * uploadBytesPerMs_;
            const std::size_t want =
                std::min(std::max(std::size_t(spare), kAheadMinBytes), kUploadBytesPerFrame - bytes);
            const int rows = int(std::max<std::size_t>(1, want / row));
            const int before = preloadedRows_;
            const int up = renderer_->preloadRows(preloading_, *image, rows);
            const std::size_t sent = row * std::size_t(std::max(1, (up < 0 ? image->height : up) - before));
            if (up < 0 || up >= image->height) {
                preloading_.clear();
                preloadedRows_ = 0;
            } else {
                preloadedRows_ = up;
            }
            bytes += sent;
            // How fast bands go up here, for the next band's size.
            const double took = std::max(0.05, emscripten_get_now() - now);
            uploadBytesPerMs_ = 0.7 * uploadBytesPerMs_ + 0.3 * (double(sent) / took);
        }
        return bytes > start;
    }

    // The size of a sound file that is in at `path`; -1 when it is not (or the name is
    // refused). From the page's list when it gives one (a file system lookup walks the
    // whole path).
    long soundBytes(const std::string& file, const std::string& path) const
    {
        if (path.empty() || assets_.isPending(file)) return -1;
        if (const int listed = assets_.fileBytes(file); listed >= 0) return listed;
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? long(st.st_size) : -1;
    }

    // A listed sound that has come goes to the page to be decoded off the main thread:
    // music (an MP3 larger than an effect) into a file its music waits for; an effect
    // into a copy the page keeps in memory, at the mixer's own rate and channel count
    // (loading it then converts nothing), decoded ahead once it is made.
    void decodeCopy(const std::string& file)
    {
        if (!audio_ || !audio_->isOpen() || soundDecoding_.count(file) || soundCopies_.count(file) ||
            effectCopies_.count(file))
            return;
        if (audio_->hasDecoded(file)) return;
        const auto dot = file.rfind('.');
        const std::string kind = dot == std::string::npos ? std::string() : file.substr(dot);
        const std::string path = engine::resolveAssetPath(kAssetRoot, file);
        const long bytes = soundBytes(file, path);
        if (bytes < 0) return;
        const bool effect = bytes <= kEffectBytes;
        if (!effect && kind != ".mp3") return;
        const std::string out = effect ? std::string() : copyPath(file);
        const int rate = effect ? audio_->outputRate() : 0;
        const int channels = effect ? audio_->outputChannels() : 0;
        // clang-format off
        const int started = EM_ASM_INT({
            return Module.webSounds ? (Module.webSounds.decode(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), $3, $4) ? 1 : 0) : 0;
        }, file.c_str(), path.c_str(), out.c_str(), rate, channels);
        // clang-format on
        if (started) soundDecoding_.emplace(file, effect);
    }
    engine::SdlMixerAudioPlayer::SoundSource soundSource(const std::string& file) const
    {
        engine::SdlMixerAudioPlayer::SoundSource source;
        source.wait = soundDecoding_.count(file) != 0;
        if (const auto it = soundCopies_.find(file); it != soundCopies_.end()) source.path = it->second;
        if (effectCopies_.count(file)) source.bytes = effectCopy(file);
        return source;
    }
    // An effect's copy from the page's memory; empty when the page has none.
    static std::vector<std::uint8_t> effectCopy(const std::string& file)
    {
        std::vector<std::uint8_t> bytes;
        const int size =
            EM_ASM_INT({ return Module.webSounds ? Module.webSounds.copySize(UTF8ToString($0)) : -1; }, file.c_str());
        if (size <= 0) return bytes;
        bytes.resize(std::size_t(size));
        // clang-format off
        const bool copied = EM_ASM_INT({
            return Module.webSounds.copyInto(UTF8ToString($0), $1, $2) ? 1 : 0;
        }, file.c_str(), bytes.data(), size) != 0;
        // clang-format on
        if (!copied) bytes.clear();
        return bytes;
    }
    // Where the page writes a sound file's decoded copy.
    std::string copyPath(const std::string& file) const
    {
        std::string name = file;
        std::replace(name.begin(), name.end(), '/', '_');
        return std::string("/web/sound-") + name + ".wav";
    }

    // The first listed effect whose file is in and whose page copy is not still on
    // its way, decoded whole: from that copy (a copy, no decoding here) or, when the
    // page could not make one, from the file. Music is left to stream.
    void decodeSoundAhead()
    {
        if (!audio_ || !audio_->isOpen()) return;
        for (auto it = soundsAhead_.begin(); it != soundsAhead_.end(); ++it) {
            if (assets_.isPending(*it) || soundDecoding_.count(*it)) continue;
            const std::string file = *it;
            soundsAhead_.erase(it);
            const std::string path = engine::resolveAssetPath(kAssetRoot, file);
            const long bytes = soundBytes(file, path);
            if (bytes < 0 || bytes > kEffectBytes) return;
            if (!audio_->hasDecoded(file) && audio_->decodeEffectAhead(file)) ++soundsDecodedAhead_;
            // The copy is in the mixer now (or of no use): the page lets it go.
            // clang-format off
            if (effectCopies_.erase(file))
                EM_ASM({ if (Module.webSounds) Module.webSounds.drop(UTF8ToString($0)); }, file.c_str());
            // clang-format on
            return;
        }
    }

    // The canvas is the game's view. On an upright page (a phone) it fills the page
    // and the visible size is its device pixels, as on an Android phone; on a
    // landscape page (a desktop) it is the design's 768x1024 points in a centred 3:4
    // canvas. Either way the canvas draws at its CSS size times the pixel ratio
    // (SDL follows the page's CSS size on every resize); the visible size stays.
    engine::GLView* createView(const std::string& name)
    {
        if (!window_) {
            double cssWidth = 0;
            double cssHeight = 0;
            emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
            const double ratio = emscripten_get_device_pixel_ratio();
            const bool upright = EM_ASM_INT({ return window.innerHeight >= window.innerWidth ? 1 : 0; }) != 0;
            if (upright && cssWidth >= 1 && cssHeight >= 1) {
                visible_ = {float(std::lround(cssWidth * ratio)), float(std::lround(cssHeight * ratio))};
            }
            // The page keeps the game's shape when it turns (shell.html).
            EM_ASM({ document.documentElement.style.setProperty('--aspect', String($0 / $1)); }, visible_.width,
                   visible_.height);
            std::printf("web: visible %gx%g\n", double(visible_.width), double(visible_.height));
            const int width = cssWidth >= 1 ? int(std::lround(cssWidth)) : kCanvasWidth;
            const int height = cssHeight >= 1 ? int(std::lround(cssHeight)) : kCanvasHeight;
            // Made for SDL's GLES2 renderer from the start (OpenGL ES 2.0, WebGL 1): else the
            // renderer makes the window again, sizing the canvas twice more and waiting on a
            // layout of the page each time, ~0.1 s of a phone's main thread.
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                       SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                                           SDL_WINDOW_OPENGL);
            if (!window_) {
                engine::logWarning("Web: cannot create the canvas window: %s", SDL_GetError());
            } else {
                renderer_ = shell::attachWindowRenderer(window_);
                if (renderer_) {
                    decoder_.setMaxTextureSide(renderer_->maxTextureSide());
                    // The focus ring and the photo's flash over the game.
                    overlay_ = std::make_unique<shell::OverlayRenderer>(*renderer_, &ring_);
                    engine::Director::instance()->setRenderer(overlay_.get());
                }
                // A hidden tab is the app in the background, told at once: the browser
                // stops the frame callbacks, so a queued window event would only arrive
                // on the way back. (Takes over SDL's own handler for this event.)
                emscripten_set_visibilitychange_callback(this, false, &WebShell::visibilityChanged);
                // A phone turned sideways pauses the game under the page's hint to turn it back.
                EM_ASM({
                    var sideways = window.matchMedia('(orientation: landscape) and (pointer: coarse)');
                    var tell = function() { Module._web_sideways(sideways.matches ? 1 : 0); };
                    if (sideways.addEventListener) sideways.addEventListener('change', tell);
                    else sideways.addListener(tell);
                    tell();
                });
            }
        }
        return new engine::GLView(name, visible_, {0, 0});
    }

    void printTraceLine(const std::string& line)
    {
        if (fullTrace_) {
            std::printf("%s\n", line.c_str());
            return;
        }
        // "<frame> <channel> <words>": only the log channels, as the desktop prints them.
        const auto a = line.find(' ');
        if (a == std::string::npos) return;
        const auto b = line.find(' ', a + 1);
        const std::string channel = line.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
        const std::string words = b == std::string::npos ? std::string() : line.substr(b + 1);
        if (channel == "log") {
            std::printf("%s\n", words.c_str());
        } else if (channel == "alog" && words.size() > 2) {
            // "<priority> <tag> <text>" -> "<priority>/<tag>: <text>"
            const auto tagEnd = words.find(' ', 2);
            if (tagEnd == std::string::npos) {
                std::printf("%c/%s\n", words[0], words.c_str() + 2);
            } else {
                std::printf("%c/%s: %s\n", words[0], words.substr(2, tagEnd - 2).c_str(), words.c_str() + tagEnd + 1);
            }
        }
    }

    static EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* self)
    {
        auto* shell = static_cast<WebShell*>(self);
        shell->hidden_ = event->hidden != 0;
        shell->background_.set(shell->hidden_ || shell->sideways_);
        return EM_FALSE;
    }

public:
    void setSideways(bool sideways)
    {
        if (!session_) return;  // the game has ended
        sideways_ = sideways;
        background_.set(hidden_ || sideways_);
    }

private:

    // The game ended itself (Exit on the title): stop the frame callback, release
    // everything, and let the page show its end state.
    void finish()
    {
        emscripten_cancel_main_loop();
        std::printf("web: the game ended after %llu frames\n", static_cast<unsigned long long>(frames_));
        session_.reset();
        soundTrace_.reset();
        audio_.reset();
        emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
        overlay_.reset();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_Quit();
        web_gameEnded();
    }

    engine::Size visible_{float(kCanvasWidth), float(kCanvasHeight)};
    shell::WebHostBackend host_;
    engine::SdlImageDecoder decoder_;
    shell::WebAssets assets_;
    shell::WebDecoder pictures_{decoder_, assets_};
    std::deque<std::string> toFill_;
    std::deque<std::string> soundsAhead_;  // effects not decoded yet, in the packs' order
    unsigned soundsDecodedAhead_ = 0;
    std::unordered_map<std::string, bool> soundDecoding_;       // sounds the page is decoding -> kept in memory
    std::unordered_map<std::string, std::string> soundCopies_;  // music file -> its decoded copy
    std::unordered_set<std::string> effectCopies_;              // effects whose copy the page holds
    std::string preloading_;  // the picture going up ahead, a band a frame
    int preloadedRows_ = 0;
    double uploadBytesPerMs_ = 256.0 * 1024;  // measured as bands go up
    double firstFrameWait_ = -1;
    bool waiting_ = false;
    std::unique_ptr<engine::SdlMixerAudioPlayer> audio_;
    std::unique_ptr<engine::RecordingAudioPlayer> soundTrace_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
    shell::FocusRing ring_;
    shell::FocusInput focusInput_{ring_};
    std::unique_ptr<shell::OverlayRenderer> overlay_;
    shell::PhotoCamera camera_;
    bool photoAvailable_ = false;
    std::uint64_t frames_ = 0;
    std::uint64_t runUntil_ = kForever;
    bool fullTrace_ = false;
    engine::SdlInput input_;
    shell::BackgroundSwitch background_;
    bool hidden_ = false;
    bool sideways_ = false;
    std::unique_ptr<shell::EngineSession> session_;  // after what it installs: removed first
};

// Lives for the whole page: the frame callback outlives main().
WebShell* g_shell = nullptr;

void frameCallback()
{
    if (g_shell) g_shell->frame();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE unsigned web_frameCount(void) { return g_shell ? unsigned(g_shell->frames()) : 0; }
EMSCRIPTEN_KEEPALIVE void web_pause(void)
{
    if (g_shell) g_shell->pause();
}
EMSCRIPTEN_KEEPALIVE void web_resume(void)
{
    if (g_shell) g_shell->resume();
}
EMSCRIPTEN_KEEPALIVE void web_step(int frames)
{
    if (g_shell) g_shell->step(frames);
}
EMSCRIPTEN_KEEPALIVE int web_takePhoto(void) { return g_shell && g_shell->takePhoto() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void web_backKey(void)
{
    if (g_shell) g_shell->backKey();
}
EMSCRIPTEN_KEEPALIVE void web_assetArrived(const char* name)
{
    if (g_shell && name) g_shell->assetArrived(name);
}
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_pictureBuffer(int id, int width, int height)
{
    return g_shell ? g_shell->pictures().pixelBuffer(id, width, height) : nullptr;
}
EMSCRIPTEN_KEEPALIVE void web_soundDecoded(const char* file, int ok)
{
    if (g_shell && file) g_shell->soundDecoded(file, ok != 0);
}
EMSCRIPTEN_KEEPALIVE unsigned web_musicCopiesPlayed(void) { return g_shell ? g_shell->musicCopiesPlayed() : 0; }
EMSCRIPTEN_KEEPALIVE void web_sideways(int sideways)
{
    if (g_shell) g_shell->setSideways(sideways != 0);
}
EMSCRIPTEN_KEEPALIVE unsigned web_mainThreadDecodes(void)
{
    return g_shell ? unsigned(g_shell->pictures().mainThreadDecodes()) : 0;
}
EMSCRIPTEN_KEEPALIVE unsigned web_soundsDecodedAhead(void) { return g_shell ? g_shell->soundsDecodedAhead() : 0; }
EMSCRIPTEN_KEEPALIVE unsigned web_soundCopiesLoaded(void) { return g_shell ? g_shell->soundCopiesLoaded() : 0; }
EMSCRIPTEN_KEEPALIVE unsigned web_soundCopiesConverted(void) { return g_shell ? g_shell->soundCopiesConverted() : 0; }
// Pictures uploaded by the frame that drew them, or their bytes (the benchmark's).
EMSCRIPTEN_KEEPALIVE double web_uploadsWhenDrawn(int bytes) { return g_shell ? g_shell->uploadsWhenDrawn(bytes != 0) : 0; }
EMSCRIPTEN_KEEPALIVE void web_pictureDecoded(int id, int ok)
{
    if (g_shell) g_shell->pictures().decoded(id, ok != 0);
}

}  // extern "C"

int main(int, char**)
{
    g_shell = new WebShell();  // NOLINT: the page's lifetime
    if (!g_shell->start()) {
        std::fprintf(stderr, "web: cannot start the game\n");
        return 1;
    }
    // The browser's own frame rate (requestAnimationFrame); every callback is one
    // game frame of the director's interval, as in the headless runs.
    emscripten_set_main_loop(frameCallback, 0, 0);
    return 0;
}
