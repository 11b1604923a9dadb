#pragma once
// SDL's mouse and touch events as the game's one finger (id 0): the mouse while its
// left button is held, or the first finger down until it lifts. Window (or canvas)
// pixels become view points of a view of `visible` size drawn over the whole window.
#include <SDL.h>

#include "engine/core/geometry.h"

namespace engine {

class SdlPointer {
public:
    // Forwards a pointer event to the director; false if `e` is not a pointer event.
    bool handle(const SDL_Event& e, SDL_Window* window, const Size& visible);

private:
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
