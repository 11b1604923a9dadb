#include "engine/render/picture_header.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::uint32_t bigEndian(const unsigned char* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Signature, then the IHDR chunk, which must come first: length 13, width, height.
bool pngSize(std::FILE* f, PictureSize& size, std::string& problem)
{
    unsigned char h[24];
    if (std::fread(h, 1, sizeof h, f) != sizeof h) {
        problem = "PNG header cut short";
        return false;
    }
    if (bigEndian(h + 8, 4) != 13 || std::memcmp(h + 12, "IHDR", 4) != 0) {
        problem = "PNG without an IHDR chunk first";
        return false;
    }
    size.width = bigEndian(h + 16, 4);
    size.height = bigEndian(h + 20, 4);
    size.format = PictureFormat::Png;
    return true;
}

bool isJpegFrameMarker(int m)
{
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Walks the segments after SOI up to the first frame header. Every step moves
// forward, so the walk ends at the end of the file at the latest.
bool jpegSize(std::FILE* f, PictureSize& size, std::string& problem)
{
    problem = "JPEG without a frame header";
    if (std::fseek(f, 2, SEEK_SET) != 0) return false;
    for (;;) {
        // As libjpeg does: bytes up to an FF are skipped, FF 00 is a stray pair, not a marker.
        int c = std::fgetc(f);
        for (;;) {
            while (c != EOF && c != 0xFF) c = std::fgetc(f);
            while (c == 0xFF) c = std::fgetc(f);  // fill bytes
            if (c != 0) break;
            c = std::fgetc(f);
        }
        if (c == EOF || c == 0xD9 || c == 0xDA) return false;  // end or scan before a frame
        if (c == 0x01 || (c >= 0xD0 && c <= 0xD7)) continue;  // markers without a length
        unsigned char len[2];
        if (std::fread(len, 1, 2, f) != 2) return false;
        const std::uint32_t length = bigEndian(len, 2);
        if (length < 2) return false;
        if (isJpegFrameMarker(c)) {
            unsigned char frame[5];  // precision, height, width
            if (length < 7 || std::fread(frame, 1, sizeof frame, f) != sizeof frame) return false;
            size.height = bigEndian(frame + 1, 2);
            size.width = bigEndian(frame + 3, 2);
            size.format = PictureFormat::Jpeg;
            problem.clear();
            return true;
        }
        if (std::fseek(f, long(length) - 2, SEEK_CUR) != 0) return false;
    }
}

std::uint32_t littleEndian(const unsigned char* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// "RIFF" <size> "WEBP", then the first chunk: a plain lossy frame ("VP8 "), a
// lossless one ("VP8L") or the extended header ("VP8X") with the canvas size.
bool webpSize(std::FILE* f, PictureSize& size, std::string& problem)
{
    // A blank lossless picture takes under 30 bytes in all.
    unsigned char h[30] = {};
    const std::size_t got = std::fseek(f, 0, SEEK_SET) == 0 ? std::fread(h, 1, sizeof h, f) : 0;
    const auto cutShort = [&](std::size_t need) {
        if (got >= need) return false;
        problem = "WebP header cut short";
        return true;
    };
    if (cutShort(16)) return false;
    size.format = PictureFormat::Webp;
    if (std::memcmp(h + 8, "WEBP", 4) != 0) {
        problem = "RIFF file that is not WebP";
        return false;
    }
    if (std::memcmp(h + 12, "VP8X", 4) == 0) {
        if (cutShort(30)) return false;
        size.width = littleEndian(h + 24, 3) + 1;
        size.height = littleEndian(h + 27, 3) + 1;
        return true;
    }
    if (std::memcmp(h + 12, "VP8L", 4) == 0 && h[20] == 0x2F) {
        if (cutShort(25)) return false;
        const std::uint32_t bits = littleEndian(h + 21, 4);
        size.width = (bits & 0x3FFF) + 1;
        size.height = ((bits >> 14) & 0x3FFF) + 1;
        return true;
    }
    if (std::memcmp(h + 12, "VP8 ", 4) == 0 && got >= 30 && h[23] == 0x9D && h[24] == 0x01 && h[25] == 0x2A) {
        size.width = littleEndian(h + 26, 2) & 0x3FFF;
        size.height = littleEndian(h + 28, 2) & 0x3FFF;
        return true;
    }
    problem = "WebP without a known first chunk";
    return false;
}

}  // namespace

bool readPictureSize(const std::string& path, PictureSize& size, std::string& problem)
{
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        problem.clear();  // a missing file needs no reason
        return false;
    }
    unsigned char magic[8] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, f.get());
    static const unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == sizeof magic && std::memcmp(magic, kPng, sizeof kPng) == 0) {
        std::rewind(f.get());
        return pngSize(f.get(), size, problem);
    }
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) return jpegSize(f.get(), size, problem);
    if (got == sizeof magic && std::memcmp(magic, "RIFF", 4) == 0) return webpSize(f.get(), size, problem);
    problem = "not a PNG, JPEG or WebP picture";
    return false;
}

std::string pictureSizeProblem(PictureSize size, int maxTextureSide)
{
    std::uint32_t side = kMaxPictureSide;
    if (maxTextureSide > 0 && std::uint32_t(maxTextureSide) < side) side = std::uint32_t(maxTextureSide);
    const std::string dims = std::to_string(size.width) + "x" + std::to_string(size.height);
    if (size.width == 0 || size.height == 0) return "empty picture " + dims;
    if (size.width > side || size.height > side)
        return dims + " is more than " + std::to_string(side) + " px a side";
    if (std::uint64_t(size.width) * size.height > kMaxPicturePixels)
        return dims + " is more than " + std::to_string(kMaxPicturePixels) + " pixels";
    return {};
}

}  // namespace engine
