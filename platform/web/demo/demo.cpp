// A small SDL program that proves the browser build end to end: a 768x1024
// canvas, a PNG from the preloaded asset folder, a WAV on click, an MP3,
// pugixml, the host functions, and the end of the main loop.
//
// Keys: a loadAdmob, s showAd, h hideAd, m showMoreApps, p plays the MP3,
// q or Escape ends.
// Every click or touch prints "click X Y" / "touch X Y" in design points.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <pugixml.hpp>

#include <cstdio>
#include <string>

#include "host.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr const char* kMoreAppsUrl = "https://example.com/more-apps";

// A default Demo holds only null handles, which shutdown and the drawing code test for, and puts
// the mark at the centre, (384, 512).
struct Demo {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* badge = nullptr;
    Mix_Chunk* click = nullptr;
    Mix_Music* music = nullptr;
    SDL_Point mark{kWidth / 2, kHeight / 2};
    int frames = 0;
};

Demo demo;

// Releases in dependency order: music and chunk before the mixer closes, texture before its
// renderer, renderer before its window, and SDL itself last. Null handles are skipped, so assets
// that failed to load need no special case.
void shutdown() {
    if (demo.music) Mix_FreeMusic(demo.music);
    if (demo.click) Mix_FreeChunk(demo.click);
    if (demo.badge) SDL_DestroyTexture(demo.badge);
    if (demo.renderer) SDL_DestroyRenderer(demo.renderer);
    if (demo.window) SDL_DestroyWindow(demo.window);
    // Leaves no dangling handles behind; it also zeroes the frame count.
    demo = Demo{};
    Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    SDL_Quit();
}

// The count is printed first because shutdown resets it. Cancelling the loop stops later calls of
// frame but does not leave the current one, so handle must still return false. The page is told
// last, when everything has been released.
void end() {
    std::printf("demo end after %d frames\n", demo.frames);
    emscripten_cancel_main_loop();
    shutdown();
    web_gameEnded();
}

// The badge moves even when there is no sound. Channel -1 takes any free channel, so quick clicks
// overlap; when none is free the call returns -1 and the failure is printed.
void pointer(const char* kind, int x, int y) {
    std::printf("%s %d %d\n", kind, x, y);
    demo.mark = {x, y};
    if (demo.click && Mix_PlayChannel(-1, demo.click, 0) < 0) {
        std::printf("demo sound failed: %s\n", Mix_GetError());
    }
}

// false when the loop has ended
bool handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as synthetic mouse events: count them once.
        if (e.button.which != SDL_TOUCH_MOUSEID) pointer("click", e.button.x, e.button.y);
        break;
    case SDL_FINGERDOWN:
        // Finger positions arrive as fractions of the window, 0 to 1, so they are scaled to design
        // points and rounded: (0.25, 0.75) gives 192.5 and 768.5, cut to (192, 768).
        pointer("touch", static_cast<int>(e.tfinger.x * kWidth + 0.5f),
                static_cast<int>(e.tfinger.y * kHeight + 0.5f));
        break;
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        switch (e.key.keysym.sym) {
        case SDLK_a: web_loadAdmob(); break;
        case SDLK_s: web_showAd(); break;
        case SDLK_h: web_hideAd(); break;
        case SDLK_m: web_showMoreApps(kMoreAppsUrl); break;
        // A loop count of -1 repeats the music until it is stopped.
        case SDLK_p:
            if (demo.music && Mix_PlayMusic(demo.music, -1) == 0) std::printf("demo music playing\n");
            else std::printf("demo music failed: %s\n", Mix_GetError());
            break;
        case SDLK_q:
        case SDLK_ESCAPE: end(); return false;
        default: break;
        }
        break;
    default:
        break;
    }
    return true;
}

// One turn of the main loop: all waiting events first, then one picture. After handle returns
// false the renderer is destroyed and demo is reset, so it must return without drawing or
// counting.
void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!handle(e)) return;
    }
    ++demo.frames;
    SDL_SetRenderDrawColor(demo.renderer, 40, 90, 160, 255);
    SDL_RenderClear(demo.renderer);
    SDL_SetRenderDrawColor(demo.renderer, 250, 250, 250, 255);
    // The strip covers the bottom 120 rows, from y = 904 down to the canvas edge.
    const SDL_Rect band{0, kHeight - 120, kWidth, 120};
    SDL_RenderFillRect(demo.renderer, &band);
    if (demo.badge) {
        // Centres the 256-point badge on the mark: at the starting mark (384, 512) its top left
        // corner is (256, 384).
        const SDL_Rect dst{demo.mark.x - 128, demo.mark.y - 128, 256, 256};
        SDL_RenderCopy(demo.renderer, demo.badge, nullptr, &dst);
    }
    SDL_RenderPresent(demo.renderer);
    if (demo.frames == 1) std::printf("demo first frame\n");
}

// The engine reads its data files with pugixml: show that it links and parses.
std::string xmlCheck() {
    pugi::xml_document doc;
    const char* text = "<plist><dict><key>name</key><string>demo</string></dict></plist>";
    // The parse result converts to false on an error. Past this point a missing node is harmless,
    // as pugixml gives an empty node and empty text; the sample text yields "name=demo".
    if (!doc.load_string(text)) return "broken";
    const pugi::xml_node dict = doc.child("plist").child("dict");
    return std::string(dict.child_value("key")) + "=" + dict.child_value("string");
}

std::string musicDecoders() {
    std::string names;
    for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
        if (!names.empty()) names += ' ';
        names += Mix_GetMusicDecoder(i);
    }
    return names;
}

}  // namespace

// Only SDL, the window and the renderer are required, and their failure returns 1. A missing
// picture or sound is printed and its handle stays null, so the demo runs on without it.
int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    demo.window = SDL_CreateWindow("demo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   kWidth, kHeight, SDL_WINDOW_SHOWN);
    // With no window the renderer stays null too, so the one check below covers both failures.
    demo.renderer = demo.window ? SDL_CreateRenderer(demo.window, -1, SDL_RENDERER_ACCELERATED |
                                                                           SDL_RENDERER_PRESENTVSYNC)
                                : nullptr;
    if (!demo.renderer) {
        std::fprintf(stderr, "window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(demo.renderer, &info);

    const int imageFlags = IMG_Init(IMG_INIT_PNG);
    demo.badge = IMG_LoadTexture(demo.renderer, "assets/badge.png");
    if (!demo.badge) std::printf("demo missing assets/badge.png: %s\n", IMG_GetError());

    // The device must be open before the click is loaded, because the mixer converts samples to
    // the device's format as it loads them.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
        Mix_Init(MIX_INIT_MP3);
        demo.click = Mix_LoadWAV("assets/click.wav");
        if (!demo.click) std::printf("demo missing assets/click.wav: %s\n", Mix_GetError());
        demo.music = Mix_LoadMUS("assets/music.mp3");
        if (demo.music) {
            std::printf("demo music %s %.1f s\n", Mix_GetMusicType(demo.music) == MUS_MP3 ? "mp3" : "other",
                        Mix_MusicDuration(demo.music));
        } else {
            std::printf("demo missing assets/music.mp3: %s\n", Mix_GetError());
        }
    } else {
        std::printf("demo no audio: %s\n", Mix_GetError());
    }

    std::printf("demo start %dx%d renderer=%s png=%d music=[%s] xml=%s\n", kWidth, kHeight, info.name,
                (imageFlags & IMG_INIT_PNG) ? 1 : 0, musicDecoders().c_str(), xmlCheck().c_str());
    // A rate of 0 lets the browser's animation frames set the pace. The last argument makes the
    // call leave main by throwing instead of returning, so the return below is not reached in the
    // browser; the state frame needs is in the global demo, not in main's locals.
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
