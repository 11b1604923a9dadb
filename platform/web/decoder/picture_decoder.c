// The page's picture decoder, run in workers (decode_worker.js): WebP through libwebp and
// PNG/JPEG through stb_image, to straight RGBA, the same pixels the program's own
// SDL_image decoder makes. A few exports, no runtime beyond malloc.
#include <emscripten.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <webp/decode.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

// As engine/render/picture_header.h: no side over 16384, no more than 64 Mi pixels.
enum { kMaxSide = 16384 };
static const long long kMaxPixels = 64LL << 20;

static int g_width;
static int g_height;

EMSCRIPTEN_KEEPALIVE void* pd_alloc(int bytes) { return bytes > 0 ? malloc((size_t)bytes) : NULL; }
EMSCRIPTEN_KEEPALIVE void pd_free(void* p) { free(p); }
EMSCRIPTEN_KEEPALIVE int pd_width(void) { return g_width; }
EMSCRIPTEN_KEEPALIVE int pd_height(void) { return g_height; }

// RGBA rows top to bottom (free with pd_free), or null for a file that is not a picture.
EMSCRIPTEN_KEEPALIVE uint8_t* pd_decode(const uint8_t* data, int size)
{
    g_width = g_height = 0;
    if (!data || size <= 0) return NULL;
    int w = 0;
    int h = 0;
    uint8_t* pixels = NULL;
    const int webp = size >= 12 && memcmp(data, "RIFF", 4) == 0 && memcmp(data + 8, "WEBP", 4) == 0;
    int channels = 0;
    // A header may promise gigabytes: the program's own limits, before any pixel.
    if (!(webp ? WebPGetInfo(data, (size_t)size, &w, &h) : stbi_info_from_memory(data, size, &w, &h, &channels)) ||
        w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || (long long)w * h > kMaxPixels)
        return NULL;
    if (webp) {
        // WebPFree is free(): both come from this module's malloc.
        pixels = WebPDecodeRGBA(data, (size_t)size, &w, &h);
    } else {
        pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
    }
    if (!pixels || w <= 0 || h <= 0) {
        free(pixels);
        return NULL;
    }
    g_width = w;
    g_height = h;
    return pixels;
}
