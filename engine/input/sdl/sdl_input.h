#pragma once
// SDL's input events for the director. Mouse and touch become the game's one finger
// (id 0): the mouse while its left button is held, or the first finger down until it
// lifts; window (or canvas) points become view points of a view of `visible` size
// drawn as the renderer draws it: uniformly scaled to fit, centred. Keys become key presses and releases (no repeats).
#include <SDL.h>

#include <functional>

#include "engine/core/geometry.h"
#include "engine/input/events.h"

namespace engine {

// Escape and Backspace stay themselves; the Android back key is Back (the game reacts
// to any key release the same way). False for keys the game does not know.
bool keyCodeFromSdl(SDL_Keycode key, KeyCode& code);

class SdlInput {
public:
    // Forwards a pointer or key event to the director; false if `e` is neither.
    bool handle(const SDL_Event& e, SDL_Window* window, const Size& visible);

    // Told of every touch (view point) and key exactly as they go to the director.
    std::function<void(TouchPhase phase, const Vec2& viewPoint)> onTouch;
    std::function<void(KeyCode code, bool pressed)> onKey;

private:
    void touch(TouchPhase phase, const Vec2& viewPoint);

    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
