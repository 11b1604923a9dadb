// The application icon: a rounded square for desktops, a full-bleed square whose art
// stays inside the central safe circle for launchers that mask it (maskable).
#pragma once
#include <array>

#include "draw.hpp"

namespace art {

Img app_icon(int size, bool maskable, const Img& dress);
// True when the maskable icon's art (everything but its background) lies inside the
// circle of 40 % of the size round the centre.
bool icon_art_in_safe_circle(int size, const Img& dress);

}  // namespace art
