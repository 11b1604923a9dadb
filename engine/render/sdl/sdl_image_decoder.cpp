#include "engine/render/sdl/sdl_image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/render/picture_header.h"
#include "engine/render/sdl/jpeg_header.h"
#include "engine/render/png_writer.h"
#include "engine/render/sdl/png_reader.h"

namespace engine {

SdlImageDecoder::SdlImageDecoder()
{
    // Loaders are initialised on demand too; doing it once here avoids a first-load stall.
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)initialised;
}

bool SdlImageDecoder::decode(const std::string& path, Image& out)
{
    std::string problem;
    return decode(path, out, problem);
}

bool SdlImageDecoder::decode(const std::string& path, Image& out, std::string& problem)
{
    PictureSize size;
#ifdef DRESSUP_HAVE_LIBJPEG
    // The decoder's own reading of the header, not a walk that can be led astray.
    if (looksLikeJpeg(path)) {
        if (!readJpegHeader(path, size, problem)) return false;
    } else
#endif
        if (!readPictureSize(path, size, problem)) {
        return false;
    }
    problem = pictureSizeProblem(size, maxTextureSide());
    if (!problem.empty()) return false;
#ifdef DRESSUP_HAVE_LIBPNG
    if (size.format == PictureFormat::Png) return readPngFile(path, maxTextureSide(), out, problem);
#endif
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        problem = std::string("SDL_image: ") + IMG_GetError();
        return false;
    }
    // Whatever the header promised, no more than that is kept.
    if (loaded->w != int(size.width) || loaded->h != int(size.height)) {
        problem = "decoded " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) + ", the header says " +
                  std::to_string(size.width) + "x" + std::to_string(size.height);
        SDL_FreeSurface(loaded);
        return false;
    }
    // RGBA files come out of SDL_image as RGBA32 already: only other forms are converted.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            problem = std::string("SDL: ") + SDL_GetError();
            return false;
        }
    }

    out.width = rgba->w;
    out.height = rgba->h;
    const std::size_t row = std::size_t(rgba->w) * 4;
    out.rgba.resize(row * std::size_t(rgba->h));  // not zero-filled: every byte is copied over
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    if (std::size_t(rgba->pitch) == row) {
        std::memcpy(out.rgba.data(), pixels, out.rgba.size());
    } else {
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.rgba[row * std::size_t(y)], pixels + std::size_t(y) * std::size_t(rgba->pitch), row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

#ifndef __EMSCRIPTEN__
namespace {
// An SDL stream that appends to a byte vector: SDL_image encodes, we write.
std::size_t appendBytes(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 endOfBytes(SDL_RWops* rw, Sint64, int)
{
    return Sint64(static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
}
int closeBytes(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace
#endif

bool SdlImageDecoder::encodePng(const Image& image, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
#ifdef __EMSCRIPTEN__
    // The browser build's SDL_image has no PNG saving.
    return encodeUncompressedPng(image, out);
#else
    // SDL only reads the pixels here; the cast does not let it write them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                              image.width, image.height, 32, image.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surface);
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->write = appendBytes;
    rw->seek = endOfBytes;
    rw->close = closeBytes;
    rw->hidden.unknown.data1 = &out;
    const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) out.clear();
    return ok;
#endif
}

}  // namespace engine
