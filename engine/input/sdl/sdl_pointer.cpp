/*
 * Turns mouse and finger events into touches for the director, with the view stretched over the
 * whole window, so each axis has its own scale and there are no bars to subtract. The two flags
 * and the stored finger id carry a touch from its press to its release; events that fit no touch
 * in progress are dropped.
 */
#include "engine/input/sdl/sdl_pointer.h"

#include <algorithm>

#include "engine/director.h"

namespace engine {

namespace {

Vec2 fromPixels(SDL_Window* window, const Size& visible, float x, float y)
{
    int w = 1, h = 1;
    if (window) SDL_GetWindowSize(window, &w, &h);
    // In a 1000 x 500 window showing a 500 x 500 view, the point (1000, 250) becomes (500, 250).
    // The clamp to 1 avoids dividing by zero.
    return {x * visible.width / float(std::max(w, 1)), y * visible.height / float(std::max(h, 1))};
}

void touch(TouchPhase phase, const Vec2& viewPoint)
{
    Director::instance()->handleTouch(phase, 0, viewPoint);
}

}  // namespace

// Returns true for every mouse button, motion and finger event handled below, including those it
// ignores.
bool SdlPointer::handle(const SDL_Event& e, SDL_Window* window, const Size& visible)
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
        // The window's size would cancel out here, so the 0..1 position is multiplied by the view
        // size directly.
        touch(TouchPhase::Began, {e.tfinger.x * visible.width, e.tfinger.y * visible.height});
        return true;
    case SDL_FINGERMOTION:
        // The id is compared only while a finger is down, as finger_ still holds the last one
        // after a lift.
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
        touch(TouchPhase::Moved, {e.tfinger.x * visible.width, e.tfinger.y * visible.height});
        return true;
    case SDL_FINGERUP:
        if (!fingerDown_ || e.tfinger.fingerId != finger_) return true;
        fingerDown_ = false;
        touch(TouchPhase::Ended, {e.tfinger.x * visible.width, e.tfinger.y * visible.height});
        return true;
    default:
        return false;
    }
}

}  // namespace engine
