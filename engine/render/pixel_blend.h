#pragma once
// Integer blending of a picture into RGBA8 memory: the same bytes on every processor.
// SDL's own blitters pick SIMD code per CPU (MMX/SSE on x86, NEON on ARM) that rounds
// differently, so the offscreen screenshot target blends picture copies itself.
#include <cstdint>

#include "engine/render/image.h"
#include "engine/render/renderer.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// RGBA8 rows, top row first, `pitch` bytes apart.
struct PixelTarget {
    std::uint8_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

struct BlitColor {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Copies `from` (a rectangle of `src`) onto `dst` of the target, nearest texel, scaled
// in 16.16 steps from the centre of the first texel, mirrored on request, clipped to
// `clip` and the target. Colour and alpha are multiplied by `mod`; Alpha blends
// dst = src * a + dst * (1 - a) (alpha too), Additive adds src * a with saturation and
// keeps the destination's alpha. All in integers, /255 truncated.
void blendCopy(const Image& src, PixelRect from, PixelTarget& target, PixelRect dst, PixelRect clip, bool flipX,
               bool flipY, BlitColor mod, BlendMode blend);

}  // namespace engine
