// The yardstick for the window benchmarks: a plain SDL2 program with no engine, in a
// window of the game's size under the same renderer, holding the given pictures as
// textures. It draws them all once (or every frame with --redraw), then polls its
// events at 60 Hz until it is closed or killed. "ready" on standard output once every
// picture is uploaded and the first frame shown.
//
//     dressup_plain_window [--size WxH] [--redraw] --assets DIR picture.png...
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int w = 768, h = 1024;
    bool redraw = false;
    std::string assets = ".";
    std::vector<std::string> pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2) return 2;
        } else if (a == "--redraw") {
            redraw = true;
        } else if (a == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else {
            pictures.push_back(a);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "plain_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("plain", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "plain_window: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<SDL_Texture*> textures;
    for (const std::string& name : pictures) {
        SDL_Surface* surface = IMG_Load((assets + "/" + name).c_str());
        if (!surface) continue;
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface)) textures.push_back(t);
        SDL_FreeSurface(surface);
    }
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (SDL_Texture* t : textures) {
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            const SDL_Rect dst{(w - tw) / 2, (h - th) / 2, tw, th};
            SDL_RenderCopy(renderer, t, nullptr, &dst);
        }
        SDL_RenderPresent(renderer);
    };
    draw();
    std::printf("ready %zu\n", textures.size());
    std::fflush(stdout);
    for (bool quit = false; !quit;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
        if (redraw) draw();
        SDL_Delay(16);
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
