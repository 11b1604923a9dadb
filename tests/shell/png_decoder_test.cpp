// The picture decoder reads PNG through libpng straight into the RGBA buffer: it must
// give SDL_image's own pixels for every asset and every PNG form (grey, palette with
// transparency, 16-bit, interlaced).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

#include "engine/render/sdl/sdl_image_decoder.h"
#include "platform/desktop/runner.h"

namespace {

using engine::Image;

// What SDL_image itself makes of a file, as RGBA rows.
bool imgLoad(const std::string& path, Image& out)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // IMG_Load returns the surface format that suits the file, so both sides are brought to
    // RGBA32, which means the bytes R, G, B, A in that order on any machine. The conversion makes
    // a second surface, so the loaded one is freed before the result is checked and the failure
    // path leaks nothing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    // A surface may pad its rows, so pitch can exceed width * 4. Copying row by row packs them
    // tightly, 20 bytes a row for a width of 5, so that two buffers can be compared with ==.
    const std::size_t row = std::size_t(rgba->w) * 4;
    out.rgba.resize(row * std::size_t(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[row * std::size_t(y)], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
    SDL_FreeSurface(rgba);
    return true;
}

// Gives the full paths of the .png entries directly in the asset folder. A folder that cannot be
// opened gives an empty list, which the caller's count check turns into a failure.
std::vector<std::string> assetPictures()
{
    std::vector<std::string> out;
    const std::string root = shell::defaultAssetRoot();
    if (DIR* dir = opendir(root.c_str())) {
        while (dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            // The size test comes first because size() - 4 would wrap on a shorter name.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) out.push_back(root + "/" + name);
        }
        closedir(dir);
    }
    return out;
}

TEST(PngDecoding, EveryAssetDecodesToSdlImagesPixels)
{
    engine::SdlImageDecoder png;
    const auto files = assetPictures();
    // With a wrong or empty folder the loop below would pass without comparing anything.
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        Image a, b;
        ASSERT_TRUE(imgLoad(file, a)) << file;
        ASSERT_TRUE(png.decode(file, b)) << file;
        EXPECT_EQ(b.width, a.width) << file;
        EXPECT_EQ(b.height, a.height) << file;
        EXPECT_TRUE(b.rgba == a.rgba) << file;
    }
}

// Writes a 5x3 picture in one PNG form; samples are derived from the position.
void writeForm(const std::string& path, int colour, int depth, int interlace, bool transparency)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    const int w = 5, h = 3;
    png_set_IHDR(png, info, w, h, depth, colour, interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 99, 199}};
        png_set_PLTE(png, info, palette, 4);
        if (transparency) {
            // Three alphas for four palette entries: PNG takes entries past the end of the list as
            // opaque, so index 3 must decode to alpha 255.
            png_byte alpha[3] = {0, 128, 255};
            png_set_tRNS(png, info, alpha, 3, nullptr);
        }
    } else if (transparency && colour == PNG_COLOR_TYPE_RGB) {
        png_color_16 key{};
        // For RGB the transparency chunk names one colour, and pixels equal to it become
        // transparent. The first pixel is set to 1, 2, 3 below so that one is sure to match.
        key.red = 1, key.green = 2, key.blue = 3;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // One channel for grey and palette, up to four for RGBA: the 16-bit RGBA form takes 5 * 3 * 4
    // * 2 = 120 bytes.
    const int channels = png_get_channels(png, info);
    const int bytes = depth == 16 ? 2 : 1;
    std::vector<png_byte> rows(std::size_t(w * h * channels * bytes));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = png_byte(i * 37 % 256);
    // Indices must stay below the four palette entries. As 37 % 4 is 1, they run 0, 1, 2, 3, 0 and
    // so on, and the 15 pixels use every entry.
    if (colour == PNG_COLOR_TYPE_PALETTE)
        for (auto& b : rows) b %= 4;
    if (transparency && colour == PNG_COLOR_TYPE_RGB) rows[0] = 1, rows[1] = 2, rows[2] = 3;  // the key colour
    std::vector<png_bytep> pointers(h);
    for (int y = 0; y < h; ++y) pointers[y] = &rows[std::size_t(y * w * channels * bytes)];
    // libpng runs the Adam7 passes itself here, so interlaced forms need no loop of their own.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

TEST(PngDecoding, EveryFormBecomesTheSameRgbaAsSdlImage)
{
    struct Form {
        const char* what;
        int colour, depth, interlace;
        bool transparency;
    } forms[] = {
        {"grey", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE, false},
        {"grey alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, false},
        {"palette with alpha", PNG_COLOR_TYPE_PALETTE, 8, PNG_INTERLACE_NONE, true},
        {"rgb with a key colour", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true},
        {"rgba 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, PNG_INTERLACE_NONE, false},
        {"rgb interlaced", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7, false},
        {"rgba interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, PNG_INTERLACE_ADAM7, false},
    };
    engine::SdlImageDecoder png;
    const std::string path = ::testing::TempDir() + "form.png";
    for (const Form& f : forms) {
        writeForm(path, f.colour, f.depth, f.interlace, f.transparency);
        Image a, b;
        ASSERT_TRUE(imgLoad(path, a)) << f.what;
        ASSERT_TRUE(png.decode(path, b)) << f.what;
        // The size is checked against the written 5x3, not only against SDL_image's answer.
        EXPECT_EQ(b.width, 5) << f.what;
        EXPECT_EQ(b.height, 3) << f.what;
        EXPECT_TRUE(b.rgba == a.rgba) << f.what;
    }
    std::remove(path.c_str());
}

}  // namespace
