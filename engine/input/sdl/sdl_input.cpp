#include "engine/input/sdl/sdl_input.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

namespace {

Vec2 fromPixels(SDL_Window* window, const Size& visible, float x, float y)
{
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return {x * visible.width / float(std::max(w, 1)), y * visible.height / float(std::max(h, 1))};
}

void touch(TouchPhase phase, const Vec2& viewPoint)
{
    Director::instance()->handleTouch(phase, 0, viewPoint);
}

}  // namespace

bool keyCodeFromSdl(SDL_Keycode key, KeyCode& code)
{
    switch (key) {
    case SDLK_AC_BACK: code = KeyCode::Back; return true;
    case SDLK_ESCAPE: code = KeyCode::Escape; return true;
    case SDLK_BACKSPACE: code = KeyCode::Backspace; return true;
    case SDLK_MENU:
    case SDLK_APPLICATION: code = KeyCode::Menu; return true;
    case SDLK_SPACE: code = KeyCode::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: code = KeyCode::Enter; return true;
    default:
        if (key >= SDLK_a && key <= SDLK_z) {
            code = KeyCode(int(KeyCode::A) + int(key - SDLK_a));
            return true;
        }
        return false;
    }
}

bool SdlInput::handle(const SDL_Event& e, SDL_Window* window, const Size& visible)
{
    switch (e.type) {
    // Mouse events that SDL synthesises from touches are left to the finger events.
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) return true;
        mouseDown_ = true;
        touch(TouchPhase::Began, fromPixels(window, visible, float(e.button.x), float(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
        touch(TouchPhase::Moved, fromPixels(window, visible, float(e.motion.x), float(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
        mouseDown_ = false;
        touch(TouchPhase::Ended, fromPixels(window, visible, float(e.button.x), float(e.button.y)));
        return true;
    // Fingers come in 0..1 of the window.
    case SDL_FINGERDOWN:
        if (fingerDown_) return true;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        touch(TouchPhase::Began, {e.tfinger.x * visible.width, e.tfinger.y * visible.height});
        return true;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
        touch(TouchPhase::Moved, {e.tfinger.x * visible.width, e.tfinger.y * visible.height});
        return true;
    case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
        fingerDown_ = false;
        touch(TouchPhase::Ended, {e.tfinger.x * visible.width, e.tfinger.y * visible.height});
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode code;
        if (!e.key.repeat && keyCodeFromSdl(e.key.keysym.sym, code))
            Director::instance()->handleKey(code, e.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace engine
