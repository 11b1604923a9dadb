#include "engine/input/sdl/sdl_input.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

namespace {

Size windowSize(SDL_Window* window)
{
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return {float(std::max(w, 1)), float(std::max(h, 1))};
}

// Window points (top-left) to view points, undoing the renderer's fit with bars.
Vec2 fromWindow(SDL_Window* window, const Size& visible, float x, float y)
{
    const Rect fit = fitInside(visible, windowSize(window));
    const float scale = fit.size.width > 0 ? visible.width / fit.size.width : 1.0f;
    return {(x - fit.origin.x) * scale, (y - fit.origin.y) * scale};
}

Vec2 fromFinger(SDL_Window* window, const Size& visible, const SDL_TouchFingerEvent& f)
{
    const Size w = windowSize(window);
    return fromWindow(window, visible, f.x * w.width, f.y * w.height);
}

}  // namespace

void SdlInput::touch(TouchPhase phase, const Vec2& viewPoint)
{
    if (onTouch) onTouch(phase, viewPoint);
    Director::instance()->handleTouch(phase, 0, viewPoint);
}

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
        touch(TouchPhase::Began, fromWindow(window, visible, float(e.button.x), float(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
        touch(TouchPhase::Moved, fromWindow(window, visible, float(e.motion.x), float(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return true;
        mouseDown_ = false;
        touch(TouchPhase::Ended, fromWindow(window, visible, float(e.button.x), float(e.button.y)));
        return true;
    // Fingers come in 0..1 of the window.
    case SDL_FINGERDOWN:
        if (fingerDown_) return true;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        touch(TouchPhase::Began, fromFinger(window, visible, e.tfinger));
        return true;
    case SDL_FINGERMOTION:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
        touch(TouchPhase::Moved, fromFinger(window, visible, e.tfinger));
        return true;
    case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
        fingerDown_ = false;
        touch(TouchPhase::Ended, fromFinger(window, visible, e.tfinger));
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode code;
        if (!e.key.repeat && keyCodeFromSdl(e.key.keysym.sym, code)) {
            if (onKey) onKey(code, e.type == SDL_KEYDOWN);
            Director::instance()->handleKey(code, e.type == SDL_KEYDOWN);
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace engine
