// Pictures are refused from their header when they are too large, and broken ones say
// why in the one log line of the texture cache, never on standard error.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/render/picture_header.h"
#include "engine/render/sdl/sdl_image_decoder.h"
#include "engine/render/texture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A blank 122x118 picture, lossless: 28 bytes, shorter than an extended header.
const Bytes kBlankWebp = {0x52, 0x49, 0x46, 0x46, 0x14, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50,
                          0x38, 0x4c, 0x08, 0x00, 0x00, 0x00, 0x2f, 0x79, 0x40, 0x1d, 0x10, 0x88, 0x88, 0x08};

std::uint32_t crc32(const Bytes& data, std::size_t from)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        c ^= data[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void be32(Bytes& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}

void chunk(Bytes& png, const char* type, const Bytes& data)
{
    be32(png, std::uint32_t(data.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(png, crc32(png, start));
}

// zlib stream of stored blocks (no compression needed for a test picture).
Bytes zlibStored(const Bytes& raw)
{
    Bytes z{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    be32(z, (b << 16) | a);
    return z;
}

// An RGBA PNG whose header says w x h but whose data holds `rows` rows of grey.
Bytes png(std::uint32_t w, std::uint32_t h, std::uint32_t rows)
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    be32(ihdr, w);
    be32(ihdr, h);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    if (rows > 0) {
        Bytes raw;
        for (std::uint32_t y = 0; y < rows; ++y) {
            raw.push_back(0);  // filter: none
            raw.insert(raw.end(), std::size_t(w) * 4, 0x80);
        }
        chunk(out, "IDAT", zlibStored(raw));
    }
    chunk(out, "IEND", {});
    return out;
}

// A baseline JPEG start: SOI, an APP0 segment, then a frame header of w x h.
Bytes jpegHeader(std::uint16_t w, std::uint16_t h)
{
    return {0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC0, 0, 11, 8, std::uint8_t(h >> 8), std::uint8_t(h),
            std::uint8_t(w >> 8), std::uint8_t(w), 1, 1, 0x11, 0};
}

// A frame header of w x h: SOF0, 8 bits, one component.
Bytes jpegFrame(std::uint16_t w, std::uint16_t h)
{
    return {0xFF, 0xC0, 0, 11, 8, std::uint8_t(h >> 8), std::uint8_t(h), std::uint8_t(w >> 8), std::uint8_t(w),
            1, 1, 0x11, 0};
}

// A JPEG that shows a 3x2 frame header to a walk that takes FF 00 for a marker (hidden
// in an APP1 segment) while libjpeg, which skips FF 00 as a stray pair and the APP1
// segment whole, finds the real one: 20000x20000.
Bytes lyingJpeg()
{
    Bytes b{0xFF, 0xD8, 0xFF, 0x00, 0x00, 0x06};
    const Bytes hidden = jpegFrame(3, 2);
    b.insert(b.end(), {0xFF, 0xE1, 0, std::uint8_t(2 + hidden.size())});
    b.insert(b.end(), hidden.begin(), hidden.end());
    const Bytes real = jpegFrame(20000, 20000);
    b.insert(b.end(), real.begin(), real.end());
    return b;
}

// A PNG whose first IHDR says 3x2 and a second one 20000x20000.
Bytes lyingPng()
{
    Bytes b = png(3, 2, 0);
    b.resize(b.size() - 12);  // without IEND
    Bytes ihdr;
    be32(ihdr, 20000);
    be32(ihdr, 20000);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk(b, "IHDR", ihdr);
    Bytes raw;
    for (int y = 0; y < 2; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), 3 * 4, 0x80);
    }
    chunk(b, "IDAT", zlibStored(raw));
    chunk(b, "IEND", {});
    return b;
}

// A lossless 3x2 WebP of 0x80 in every channel (cwebp -lossless -exact).
const Bytes kWebp3x2 = {0x52, 0x49, 0x46, 0x46, 0x1e, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56,
                        0x50, 0x38, 0x4c, 0x11, 0x00, 0x00, 0x00, 0x2f, 0x02, 0x40, 0x00, 0x10, 0x07,
                        0x50, 0xc0, 0x02, 0x16, 0xb0, 0x80, 0x81, 0x88, 0xe8, 0x7f, 0x00, 0x00};

// A 3x2 JPEG of 0x80 in every channel (ImageMagick, quality 100, no subsampling).
const Bytes kJpeg3x2 = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01,
    0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xff,
    0xdb, 0x00, 0x43, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xff, 0xc0, 0x00, 0x11,
    0x08, 0x00, 0x02, 0x00, 0x03, 0x03, 0x01, 0x11, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xff, 0xc4, 0x00,
    0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0xff, 0xc4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x14, 0x11, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0c, 0x03,
    0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0x03, 0xff, 0xd9
};

// An extended WebP header claiming a w x h canvas, and nothing after it.
Bytes webpExtended(std::uint32_t w, std::uint32_t h)
{
    Bytes b = {'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'X', 10, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint32_t v : {w - 1, h - 1})
        for (int i = 0; i < 3; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    return b;
}

std::string writeFile(const std::string& name, const Bytes& bytes)
{
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    return path;
}

// A picture file and the size, or the reason, its header gives.
struct HeaderCase {
    const char* name;
    Bytes bytes;
    std::uint32_t w, h;
    std::string problem;  // empty: the header reads
};

template <std::size_t N>
void checkHeaders(const HeaderCase (&cases)[N])
{
    for (const HeaderCase& c : cases) {
        const std::string path = writeFile(c.name, c.bytes);
        engine::PictureSize size;
        std::string problem = "left over";
        const bool ok = engine::readPictureSize(path, size, problem);
        EXPECT_EQ(ok, c.problem.empty()) << c.name;
        if (ok) {
            EXPECT_EQ(size.width, c.w) << c.name;
            EXPECT_EQ(size.height, c.h) << c.name;
            EXPECT_TRUE(problem.empty() || problem == "left over") << c.name << ": a header that reads gives no reason";
        } else {
            EXPECT_EQ(problem, c.problem) << c.name;
        }
        std::remove(path.c_str());
    }
}

TEST(PictureLimit, WebpSizesFromTheHeader)
{
    const Bytes& blank = kBlankWebp;
    const HeaderCase cases[] = {
        {"blank.webp", blank, 122, 118, ""},
        {"small.webp", kWebp3x2, 3, 2, ""},
        {"extended.webp", webpExtended(20000, 30000), 20000, 30000, ""},
        {"cut.webp", Bytes(blank.begin(), blank.begin() + 22), 0, 0, "WebP header cut short"},
        {"cutx.webp", Bytes(kWebp3x2.begin(), kWebp3x2.begin() + 12), 0, 0, "WebP header cut short"},
    };
    checkHeaders(cases);
}

// A PNG signature and one chunk of `length` bytes typed `type`, with 13 bytes of w x h after.
Bytes pngFirstChunk(std::uint32_t length, const char* type, std::uint32_t w, std::uint32_t h)
{
    Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    be32(b, length);
    b.insert(b.end(), type, type + 4);
    be32(b, w);
    be32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

// A JPEG of these bytes after SOI, then a frame header of w x h with marker `sof`.
Bytes jpegWith(const Bytes& before, std::uint8_t sof, std::uint16_t w, std::uint16_t h)
{
    Bytes b{0xFF, 0xD8};
    b.insert(b.end(), before.begin(), before.end());
    Bytes frame = jpegFrame(w, h);
    frame[1] = sof;
    b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

// A lossy WebP's first bytes: the frame tag, the start code, then width and height
// with their two scale bits.
Bytes webpLossy(std::uint16_t w, std::uint16_t h, std::uint8_t startCode = 0x9D)
{
    Bytes b = {'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', ' ', 10, 0, 0, 0, 0x10, 0x02, 0x00,
               startCode, 0x01, 0x2A};
    for (std::uint16_t v : {w, h}) b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    return b;
}

Bytes withoutLastByte(Bytes b)
{
    b.pop_back();
    return b;
}

// Every form of header gives its size, and every broken one its reason.
TEST(PictureLimit, HeadersGiveTheSizeOrWhyNot)
{
    // Segments a walk must step over: DHT, JPG and DAC are no frames, RSTn and TEM have
    // no length, fill bytes come before a marker.
    const Bytes tables = {0xFF, 0xC4, 0, 7, 8, 0, 1, 0, 1, 0xFF, 0xC8, 0, 7, 8, 0, 2, 0, 2, 0xFF, 0xCC, 0, 7, 8, 0, 3, 0, 3};
    const Bytes bare = {0xFF, 0xD0, 0xFF, 0xD7, 0xFF, 0x01, 0xFF, 0xFF, 0xFF, 0xE0, 0, 4, 0xFF, 0xFF};
    // Its header whole and nothing after it.
    const Bytes blankLossless(kBlankWebp.begin(), kBlankWebp.begin() + 25);
    Bytes unsigned_ = blankLossless;
    unsigned_[20] = 0x2E;
    const HeaderCase cases[] = {
        {"wide.png", png(300, 2, 0), 300, 2, ""},
        {"tall.png", png(2, 300, 0), 2, 300, ""},
        {"data-first.png", pngFirstChunk(13, "IDAT", 3, 2), 0, 0, "PNG without an IHDR chunk first"},
        {"long-ihdr.png", pngFirstChunk(14, "IHDR", 3, 2), 0, 0, "PNG without an IHDR chunk first"},
        {"short-ihdr.png", pngFirstChunk(12, "IHDR", 3, 2), 0, 0, "PNG without an IHDR chunk first"},
        {"tables.jpg", jpegWith(tables, 0xC0, 640, 480), 640, 480, ""},
        {"bare-markers.jpg", jpegWith(bare, 0xC0, 64, 48), 64, 48, ""},
        {"progressive.jpg", jpegWith({}, 0xC2, 300, 200), 300, 200, ""},
        {"last-kind.jpg", jpegWith({}, 0xCF, 7, 9), 7, 9, ""},
        {"scan-first.jpg", jpegWith({0xFF, 0xDA, 0, 2}, 0xC0, 64, 48), 0, 0, "JPEG without a frame header"},
        {"ended.jpg", jpegWith({0xFF, 0xD9}, 0xC0, 64, 48), 0, 0, "JPEG without a frame header"},
        {"no-length.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0xFF, 0xC0, 0, 11, 8, 0, 2, 0, 3}, 0, 0,
         "JPEG without a frame header"},
        {"short-frame.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 6, 8, 0, 2, 0, 3, 1}, 0, 0, "JPEG without a frame header"},
        {"lossy.webp", webpLossy(640, 480), 640, 480, ""},
        {"lossy-scaled.webp", webpLossy(0xC000 | 640, 0x4000 | 480), 640, 480, ""},
        {"lossy-no-start.webp", webpLossy(640, 480, 0x9C), 0, 0, "WebP without a known first chunk"},
        {"lossy-cut.webp", withoutLastByte(webpLossy(640, 480)), 0, 0,
         "WebP without a known first chunk"},
        {"lossless-just-whole.webp", blankLossless, 122, 118, ""},
        {"lossless-unsigned.webp", unsigned_, 0, 0, "WebP without a known first chunk"},
        {"extended-cut.webp", withoutLastByte(webpExtended(3, 2)), 0, 0,
         "WebP header cut short"},
        {"extended-small.webp", webpExtended(1, 2), 1, 2, ""},
        {"riff-only.webp", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P'}, 0, 0,
         "WebP header cut short"},
        {"two-bytes.jpg", Bytes{0xFF, 0xD8}, 0, 0, "not a PNG, JPEG or WebP picture"},
    };
    checkHeaders(cases);
    engine::PictureSize size;
    std::string problem = "left over";
    EXPECT_FALSE(engine::readPictureSize(::testing::TempDir() + "no-such-picture.png", size, problem));
    EXPECT_EQ(problem, "") << "a missing file needs no reason";
}

// The walk of the segments (the browser build's, without libjpeg) skips what libjpeg skips.
TEST(PictureLimit, JpegWalkFindsTheFrameLibjpegUses)
{
    const std::string path = writeFile("walk.jpg", lyingJpeg());
    engine::PictureSize size;
    std::string problem;
    ASSERT_TRUE(engine::readPictureSize(path, size, problem)) << problem;
    EXPECT_EQ(size.width, 20000u);
    EXPECT_EQ(size.height, 20000u);
    std::remove(path.c_str());
}

TEST(PictureLimit, SizeRule)
{
    struct Case {
        std::uint32_t w, h;
        int maxTexture;
        std::string problem;
    } cases[] = {
        {16384, 1, 0, ""},
        {1, 16384, 0, ""},
        {16384, 2, 16384, ""},
        {4096, 4096, 4096, ""},
        {10, 4097, 4096, "10x4097 is more than 4096 px a side"},
        {16385, 16385, -1, "16385x16385 is more than 16384 px a side"},
        {4097, 1, -1, ""},
        {16385, 1, 0, "16385x1 is more than 16384 px a side"},
        {1, 16385, 32768, "1x16385 is more than 16384 px a side"},
        {4097, 10, 4096, "4097x10 is more than 4096 px a side"},
        {8192, 8192, 0, ""},
        {8192, 8193, 0, "8192x8193 is more than 67108864 pixels"},
        {65535, 65535, 0, "65535x65535 is more than 16384 px a side"},
        {0, 5, 0, "empty picture 0x5"},
        {5, 0, 0, "empty picture 5x0"},
        {8193, 8192, 0, "8193x8192 is more than 67108864 pixels"},
        {16384, 4096, 0, ""},
        {16384, 4097, 0, "16384x4097 is more than 67108864 pixels"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::pictureSizeProblem({c.w, c.h}, c.maxTexture), c.problem) << c.w << "x" << c.h;
}

TEST(PictureLimit, DecoderRefusesFromTheHeaderAndKeepsLibpngOffStderr)
{
    struct Case {
        const char* name;
        Bytes bytes;
        int maxTexture;
        bool decodes;
        std::string problem;  // a prefix of the reason
        std::uint8_t alpha = 0x80;  // the picture's alpha (grey 0x80 in every colour)
    } cases[] = {
        {"small.png", png(3, 2, 2), 0, true, ""},
        {"wide.png", png(20000, 20000, 0), 0, false, "20000x20000 is more than 16384 px a side"},
        {"onerow.png", png(65535, 65535, 1), 0, false, "65535x65535 is more than 16384 px a side"},
        {"gpu.png", png(300, 2, 2), 256, false, "300x2 is more than 256 px a side"},
        {"short.png", png(40, 40, 3), 0, false, "libpng: "},
        {"cut.png", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}, 0, false, "PNG header cut short"},
        {"text.png", Bytes{'h', 'e', 'l', 'l', 'o'}, 0, false, "not a PNG, JPEG or WebP picture"},
        // The browser build's pictures: WebP bytes under the .png name.
        {"packed.png", kWebp3x2, 0, true, ""},
        {"small.jpg", kJpeg3x2, 0, true, "", 0xFF},
        {"small-gpu.jpg", kJpeg3x2, 2, false, "3x2 is more than 2 px a side"},
        {"jpeg-named.webp", kJpeg3x2, 0, true, "", 0xFF},
        {"packed-gpu.png", kWebp3x2, 2, false, "3x2 is more than 2 px a side"},
        {"huge.webp", webpExtended(20000, 30000), 0, false, "20000x30000 is more than 16384 px a side"},
        {"wave.webp", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 0, 0,
                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, false, "RIFF file that is not WebP"},
        {"huge.jpg", jpegHeader(30000, 20000), 0, false, "30000x20000 is more than 16384 px a side"},
        {"noframe.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xD9}, 0, false,
         "JPEG without a frame header"},
        // Headers that lie: the size checked is the one the decoder will use.
        {"lying.jpg", lyingJpeg(), 0, false, "20000x20000 is more than 16384 px a side"},
        {"lying-png.png", lyingPng(), 0, false, "libpng: "},
        {"jpeg-named.png", lyingJpeg(), 0, false, "20000x20000 is more than 16384 px a side"},
        {"cut.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8}, 0, false, "libjpeg: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SdlImageDecoder decoder;
        decoder.setMaxTextureSide(c.maxTexture);
        const std::string path = writeFile(c.name, c.bytes);
        engine::Image out;
        std::string problem;
        ::testing::internal::CaptureStderr();
        const bool ok = decoder.decode(path, out, problem);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(ok, c.decodes) << problem;
        EXPECT_EQ(problem.compare(0, c.problem.size(), c.problem), 0) << problem;
        if (ok) {
            Bytes expected;
            for (int i = 0; i < out.width * out.height; ++i) expected.insert(expected.end(), {0x80, 0x80, 0x80, c.alpha});
            EXPECT_EQ(Bytes(out.rgba.begin(), out.rgba.end()), expected);
        } else {
            EXPECT_TRUE(out.rgba.empty());
        }
        std::remove(path.c_str());
    }
}

TEST(PictureLimit, RefusedPictureIsAPlaceholderWithOneLogLine)
{
    engine::setLogToStderr(false);
    std::vector<std::string> lines;
    engine::Trace::setCallback([&lines](const std::string& line) { lines.push_back(line.substr(line.find(' ') + 1)); });
    engine::SdlImageDecoder decoder;
    auto& cache = engine::TextureCache::instance();
    cache.setDecoder(&decoder);
    cache.setAssetRoot(::testing::TempDir());
    const std::string path = writeFile("limit_big.png", png(20000, 20000, 0));

    engine::Texture* texture = cache.addImage("limit_big.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isPlaceholder());
    EXPECT_EQ(cache.addImage("limit_big.png"), texture);
    const std::vector<std::string> expected = {
        "log missing picture: limit_big.png (20000x20000 is more than 16384 px a side)",
        "texture missing limit_big.png"};
    EXPECT_EQ(lines, expected);

    cache.removeAll();
    cache.setDecoder(nullptr);
    engine::Trace::setCallback(nullptr);
    engine::setLogToStderr(true);
    std::remove(path.c_str());
}

}  // namespace
