#ifdef DRESSUP_HAVE_LIBPNG
#include "engine/render/sdl/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/render/picture_header.h"

namespace engine {

namespace {

constexpr std::size_t kMaxMessages = 400;  // characters of libpng text kept

struct ReadState {
    std::string messages;
    int maxTextureSide = 0;
    std::string refusal;  // the size check's reason
    Image* out = nullptr;
    std::vector<png_bytep> rows;
};

void note(ReadState& state, const char* text)
{
    if (state.messages.size() >= kMaxMessages) return;
    if (!state.messages.empty()) state.messages += "; ";
    state.messages.append(text ? text : "?");
    if (state.messages.size() > kMaxMessages) state.messages.resize(kMaxMessages);
}

void onError(png_structp png, png_const_charp text)
{
    note(*static_cast<ReadState*>(png_get_error_ptr(png)), text);
    png_longjmp(png, 1);
}

void onWarning(png_structp png, png_const_charp text)
{
    note(*static_cast<ReadState*>(png_get_error_ptr(png)), text);
}

// Everything between setjmp and a possible longjmp lives in `state` (no C++ objects
// are made on this frame after setjmp).
bool readInto(png_structp png, png_infop info, std::FILE* file, ReadState& state)
{
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    png_read_info(png, info);
    const PictureSize size{png_get_image_width(png, info), png_get_image_height(png, info)};
    state.refusal = pictureSizeProblem(size, state.maxTextureSide);
    if (!state.refusal.empty()) return false;

    png_set_expand(png);  // palette and low-bit grey to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(size.width) * 4) {
        note(state, "unexpected row layout");
        return false;
    }
    Image& out = *state.out;
    out.width = int(size.width);
    out.height = int(size.height);
    out.rgba.resize(std::size_t(size.width) * size.height * 4);
    state.rows.resize(size.height);
    for (std::uint32_t y = 0; y < size.height; ++y) state.rows[y] = &out.rgba[std::size_t(y) * size.width * 4];
    png_read_image(png, state.rows.data());
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool readPngFile(const std::string& path, int maxTextureSide, Image& out, std::string& problem)
{
    problem.clear();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        problem.clear();  // a missing file needs no reason
        return false;
    }
    ReadState state;
    state.maxTextureSide = maxTextureSide;
    state.out = &out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(png ? &png : nullptr, nullptr, nullptr);
        problem = "libpng: out of memory";
        return false;
    }
    bool ok = false;
    try {
        ok = readInto(png, info, file.get(), state);
    } catch (...) {
        // No memory for the pixels (the buffer's allocation throws): libpng's own
        // structures still go back before the caller hears of it.
        png_destroy_read_struct(&png, &info, nullptr);
        throw;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (ok) return true;  // warnings about a picture that decoded are not worth a line
    out = Image{};
    problem = !state.refusal.empty() ? state.refusal : "libpng: " + state.messages;
    return false;
}

}  // namespace engine
#endif
