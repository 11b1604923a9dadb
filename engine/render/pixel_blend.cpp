/*
 * Scales, tints and blends a rectangle of one picture into raw RGBA memory, pixel by pixel.
 * blendCopy first cuts the rectangles to what exists, then turns each visible destination column
 * into a byte offset within a source row and reuses that table for all rows. Nothing is written
 * when a rectangle comes out empty, the target has no pixels or the picture's buffer is too short
 * for its size.
 */
#include "engine/render/pixel_blend.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

void blendCopy(const Image& src, PixelRect from, PixelTarget& target, PixelRect dst, PixelRect clip, bool flipX,
               bool flipY, BlitColor mod, BlendMode blend)
{
    // The source rectangle must lie in the picture; the destination is clipped.
    from.x = std::clamp(from.x, 0, src.width);
    from.y = std::clamp(from.y, 0, src.height);
    from.w = std::min(from.w, src.width - from.x);
    from.h = std::min(from.h, src.height - from.y);
    if (from.w <= 0 || from.h <= 0 || dst.w <= 0 || dst.h <= 0 || !target.pixels) return;
    if (src.rgba.size() < std::size_t(src.width) * std::size_t(src.height) * 4) return;

    // Edges are summed in 64 bits because dst.x + dst.w may not fit an int.
    const long long x0 = std::max({(long long)dst.x, (long long)clip.x, 0LL});
    const long long y0 = std::max({(long long)dst.y, (long long)clip.y, 0LL});
    const long long x1 = std::min({(long long)dst.x + dst.w, (long long)clip.x + clip.w, (long long)target.width});
    const long long y1 = std::min({(long long)dst.y + dst.h, (long long)clip.y + clip.h, (long long)target.height});
    if (x0 >= x1 || y0 >= y1) return;

    const long long stepX = ((long long)from.w << 16) / dst.w;
    const long long stepY = ((long long)from.h << 16) / dst.h;
    const unsigned mr = mod.r, mg = mod.g, mb = mod.b, ma = mod.a;
    // Opaque texels then replace the pixel exactly as the arithmetic below would.
    const bool plainCopy = blend == BlendMode::Alpha && (mr & mg & mb & ma) == 255;

    // Texel column of every destination column, worked out once.
    std::vector<std::uint32_t> columns(std::size_t(x1 - x0));
    for (long long x = x0; x < x1; ++x) {
        // Measured from dst.x, not from the clipped x0, so clipping does not shift the picture.
        // Enlarging 4 texels to 8 pixels gives a step of 32768, and columns 0, 1 and 2 read texels
        // 0, 0 and 1.
        long long sx = (stepX / 2 + (x - dst.x) * stepX) >> 16;
        sx = std::min<long long>(sx, from.w - 1);
        if (flipX) sx = from.w - 1 - sx;
        columns[std::size_t(x - x0)] = std::uint32_t(sx) * 4;
    }

    for (long long y = y0; y < y1; ++y) {
        long long sy = (stepY / 2 + (y - dst.y) * stepY) >> 16;
        sy = std::min<long long>(sy, from.h - 1);
        if (flipY) sy = from.h - 1 - sy;
        const std::uint8_t* row = src.rgba.data() + (std::size_t(from.y + sy) * std::size_t(src.width) + std::size_t(from.x)) * 4;
        std::uint8_t* out = target.pixels + std::size_t(y) * std::size_t(target.pitch) + std::size_t(x0) * 4;
        for (std::uint32_t column : columns) {
            std::uint8_t* const px = out;
            out += 4;
            const std::uint8_t* t = row + column;
            if (plainCopy && t[3] == 255) {
                px[0] = t[0];
                px[1] = t[1];
                px[2] = t[2];
                px[3] = 255;
                continue;
            }
            // Texel alpha 128 with mod alpha 128 gives a = 64; red 200 then becomes 200 * 64 / 255
            // = 50. Over a red of 100, Alpha keeps 191 * 100 / 255 = 74 and stores 124.
            const unsigned a = t[3] * ma / 255;
            if (a == 0) continue;  // leaves the pixel as it is in both modes
            const unsigned r = t[0] * mr / 255 * a / 255;
            const unsigned g = t[1] * mg / 255 * a / 255;
            const unsigned b = t[2] * mb / 255 * a / 255;
            if (blend == BlendMode::Additive) {
                px[0] = std::uint8_t(std::min(255u, r + px[0]));
                px[1] = std::uint8_t(std::min(255u, g + px[1]));
                px[2] = std::uint8_t(std::min(255u, b + px[2]));
            } else {
                const unsigned keep = 255 - a;
                // Needs no clamp: the new part is at most a and the kept part at most 255 - a.
                px[0] = std::uint8_t(r + keep * px[0] / 255);
                px[1] = std::uint8_t(g + keep * px[1] / 255);
                px[2] = std::uint8_t(b + keep * px[2] / 255);
                px[3] = std::uint8_t(a + keep * px[3] / 255);
            }
        }
    }
}

}  // namespace engine
