/*
 * Sorts each SDL event in handle() into one of three outputs: a touch or a key for the director,
 * or a step for the focus ring. Pointer positions pass through the window-to-view mapping first,
 * and the pressed flags decide whether a move or release belongs to a touch already begun. Keys
 * and controller buttons go through lookup functions that return false for what they don't map.
 * Touches and keys reach their observer callback and then the director, while ring steps go to
 * onNavigate alone.
 */
#include "engine/input/sdl/sdl_input.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

namespace {

Size windowSize(SDL_Window* window)
{
    // The 1 x 1 default stands in when there is no window, and the clamp below keeps both sides at
    // least 1, so later divisions and fits never see an empty window.
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return {float(std::max(w, 1)), float(std::max(h, 1))};
}

// Window points (top-left) to view points, undoing the renderer's fit with bars.
Vec2 fromWindow(SDL_Window* window, const Size& visible, float x, float y)
{
    // With a 400 x 800 view in a 1000 x 1000 window the fit is 500 x 1000 at x = 250, so scale is
    // 0.8 and window x 750 becomes 400. A point on a bar isn't clamped: window x 0 becomes -200,
    // outside the view.
    const Rect fit = fitInside(visible, windowSize(window));
    const float scale = fit.size.width > 0 ? visible.width / fit.size.width : 1.0f;
    return {(x - fit.origin.x) * scale, (y - fit.origin.y) * scale};
}

Vec2 fromFinger(SDL_Window* window, const Size& visible, const SDL_TouchFingerEvent& f)
{
    // The 0..1 position is scaled to window points first, since the bars are part of the window:
    // 0.5 across an 800-point window is 400, which then goes the same way as a mouse position.
    const Size w = windowSize(window);
    return fromWindow(window, visible, f.x * w.width, f.y * w.height);
}

}  // namespace

void SdlInput::touch(TouchPhase phase, const Vec2& viewPoint)
{
    // The observer is optional, and calling an empty std::function would throw. It runs before the
    // director has acted on the touch.
    if (onTouch) onTouch(phase, viewPoint);
    Director::instance()->handleTouch(phase, 0, viewPoint);
}

bool keyCodeFromSdl(SDL_Keycode key, KeyCode& code)
{
    switch (key) {
    case SDLK_AC_BACK: code = KeyCode::Back; return true;
    case SDLK_ESCAPE: code = KeyCode::Escape; return true;
    case SDLK_BACKSPACE: code = KeyCode::Backspace; return true;
    default: return false;
    }
}

bool navKeyFromSdl(SDL_Keycode key, Uint16 mod, NavKey& nav)
{
    switch (key) {
    case SDLK_UP:
    // Keypad digits count as arrows only while Num Lock is off. `nav` is written even when the
    // answer is false (keypad 8 with Num Lock on sets Up and returns false), so callers must go by
    // the result.
    case SDLK_KP_8: nav = NavKey::Up; return key == SDLK_UP || !(mod & KMOD_NUM);
    case SDLK_DOWN:
    case SDLK_KP_2: nav = NavKey::Down; return key == SDLK_DOWN || !(mod & KMOD_NUM);
    case SDLK_LEFT:
    case SDLK_KP_4: nav = NavKey::Left; return key == SDLK_LEFT || !(mod & KMOD_NUM);
    case SDLK_RIGHT:
    case SDLK_KP_6: nav = NavKey::Right; return key == SDLK_RIGHT || !(mod & KMOD_NUM);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: nav = NavKey::Select; return !(mod & KMOD_ALT);
    case SDLK_SPACE: nav = NavKey::Select; return true;
    default: return false;
    }
}

bool navFromControllerButton(Uint8 button, NavKey& nav)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: nav = NavKey::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: nav = NavKey::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: nav = NavKey::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: nav = NavKey::Right; return true;
    case SDL_CONTROLLER_BUTTON_A: nav = NavKey::Select; return true;
    default: return false;
    }
}

bool keyFromControllerButton(Uint8 button, KeyCode& code)
{
    if (button != SDL_CONTROLLER_BUTTON_B && button != SDL_CONTROLLER_BUTTON_BACK) return false;
    code = KeyCode::Back;
    return true;
}

SdlInput::~SdlInput()
{
    // Each stored handle stands for one open reference, because handle() closes duplicates at
    // once, so one close apiece balances them.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
}

void SdlInput::key(KeyCode code, bool pressed)
{
    if (onKey) onKey(code, pressed);
    Director::instance()->handleKey(code, pressed);
}

void SdlInput::navigate(NavKey nav, bool pressed)
{
    if (onNavigate) onNavigate(nav, pressed);
}

// True means the event is of a kind dealt with here, even when it was ignored, such as a right
// click or a second finger.
bool SdlInput::handle(const SDL_Event& e, SDL_Window* window, const Size& visible)
{
    switch (e.type) {
    // Mouse events that SDL synthesises from touches are left to the finger events.
    case SDL_MOUSEBUTTONDOWN:
        // A second press while the button is already held is dropped, so one touch can't begin
        // twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) return true;
        mouseDown_ = true;
        touch(TouchPhase::Began, fromWindow(window, visible, float(e.button.x), float(e.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        // Motion with the button up is mere hovering and has no touch to move.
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
        // finger_ keeps its old id after the lift, so the flag has to be tested as well as the id.
        // Other fingers' moves and lifts are dropped here.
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
        // Auto-repeat stops here for both kinds of key, so a held arrow gives one press and one
        // release.
        if (e.key.repeat) return true;
        const bool pressed = e.type == SDL_KEYDOWN;
        KeyCode code;
        NavKey nav;
        // `code` and `nav` start uninitialised and are read only after their lookup has returned
        // true. A key that neither lookup knows is swallowed.
        if (keyCodeFromSdl(e.key.keysym.sym, code)) key(code, pressed);
        else if (navKeyFromSdl(e.key.keysym.sym, e.key.keysym.mod, nav)) navigate(nav, pressed);
        return true;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index, as SDL_GameControllerOpen expects; in the removal event
        // it is an instance id, hence the different lookup there.
        if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
            if (std::find(controllers_.begin(), controllers_.end(), c) == controllers_.end()) controllers_.push_back(c);
            else SDL_GameControllerClose(c);  // already open: drop the second reference
        }
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
            if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                SDL_GameControllerClose(*it);
                controllers_.erase(it);
                // erase() invalidates the iterator, so the loop must stop here.
                break;
            }
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
        KeyCode code;
        NavKey nav;
        if (keyFromControllerButton(e.cbutton.button, code)) key(code, pressed);
        else if (navFromControllerButton(e.cbutton.button, nav)) navigate(nav, pressed);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace engine
