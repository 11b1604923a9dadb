// The phone's answers to device.h.
#include <SDL.h>

#include "platform/android/shell/device.h"

namespace shell::device {

bool displaySize(int& width, int& height)
{
    SDL_DisplayMode display;
    // On failure width and height stay untouched, and createView() falls back to its own 768x1024.
    if (SDL_GetDesktopDisplayMode(0, &display) != 0) return false;
    width = display.w;
    height = display.h;
    return true;
}

std::FILE* engineLog() { return nullptr; }

}  // namespace shell::device
