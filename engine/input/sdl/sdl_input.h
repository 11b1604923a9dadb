#pragma once
// SDL's input events for the director. Mouse and touch become the game's one finger
// (id 0): the mouse while its left button is held, or the first finger down until it
// lifts; window (or canvas) points become view points of a view of `visible` size
// drawn as the renderer draws it: uniformly scaled to fit, centred. Keys become key presses and releases (no repeats):
// only the back keys; arrows, Enter and Space go to the focus ring instead. Game
// controllers are opened as they come (SDL's mapping database names their buttons).
#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/events.h"

namespace engine {

// Only the back keys reach the game, as a phone has one: Escape and Backspace stay
// themselves, the Android (and browser) back key is Back. False for every other key.
bool keyCodeFromSdl(SDL_Keycode key, KeyCode& code);
// The keys that move the focus ring (arrows, keypad arrows) and tap what it shows
// (Enter, keypad Enter, Space). Alt+Enter is the window's, not this.
bool navKeyFromSdl(SDL_Keycode key, Uint16 mod, NavKey& nav);
// A controller's D-pad and A for the ring; B and Back are the back key (Back).
bool navFromControllerButton(Uint8 button, NavKey& nav);
bool keyFromControllerButton(Uint8 button, KeyCode& code);

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Forwards a pointer or key event to the director; false if `e` is neither.
    bool handle(const SDL_Event& e, SDL_Window* window, const Size& visible);

    // Told of every touch (view point) and key exactly as they go to the director.
    std::function<void(TouchPhase phase, const Vec2& viewPoint)> onTouch;
    std::function<void(KeyCode code, bool pressed)> onKey;
    // Arrows, Enter and Space, a controller's D-pad and A: for the shell's focus ring.
    std::function<void(NavKey key, bool pressed)> onNavigate;

private:
    void touch(TouchPhase phase, const Vec2& viewPoint);
    void key(KeyCode code, bool pressed);
    void navigate(NavKey key, bool pressed);

    bool mouseDown_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
    std::vector<SDL_GameController*> controllers_;  // opened as they are plugged in
};

}  // namespace engine
