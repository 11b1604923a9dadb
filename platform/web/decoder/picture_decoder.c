// The page's picture decoder, run in workers (decode_worker.js): WebP through libwebp,
// to straight RGBA, the same pixels the program's own SDL_image decoder makes. The packer
// turns every picture into WebP unless its PNG is smaller; those (none today) and anything
// else are decoded by the program itself. A few exports, no runtime beyond malloc.
#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <webp/decode.h>

// As engine/render/picture_header.h: no side over 16384, no more than 64 Mi pixels.
enum { kMaxSide = 16384 };
static const long long kMaxPixels = 64LL << 20;

static int g_width;
static int g_height;

EMSCRIPTEN_KEEPALIVE void* pd_alloc(int bytes) { return bytes > 0 ? malloc((size_t)bytes) : NULL; }
EMSCRIPTEN_KEEPALIVE void pd_free(void* p) { free(p); }
EMSCRIPTEN_KEEPALIVE int pd_width(void) { return g_width; }
EMSCRIPTEN_KEEPALIVE int pd_height(void) { return g_height; }

// RGBA rows top to bottom (free with pd_free), or null for a file it does not decode.
EMSCRIPTEN_KEEPALIVE uint8_t* pd_decode(const uint8_t* data, int size)
{
    g_width = g_height = 0;
    if (!data || size < 12 || memcmp(data, "RIFF", 4) != 0 || memcmp(data + 8, "WEBP", 4) != 0) return NULL;
    int w = 0;
    int h = 0;
    // A header may promise gigabytes: the program's own limits, before any pixel.
    if (!WebPGetInfo(data, (size_t)size, &w, &h) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        (long long)w * h > kMaxPixels)
        return NULL;
    // WebPFree is free(): both come from this module's malloc.
    uint8_t* pixels = WebPDecodeRGBA(data, (size_t)size, &w, &h);
    if (!pixels || w <= 0 || h <= 0) {
        free(pixels);
        return NULL;
    }
    g_width = w;
    g_height = h;
    return pixels;
}
