/*
 * Builds a PNG in memory from RGBA pixels without compressing them, and can save it to a file.
 * encodeUncompressedPng lays out the scanlines, wraps them in a zlib stream and has chunk() frame
 * that between the header and end chunks. Numbers written through put32 go high byte first, while
 * the lengths of the stored blocks go low byte first.
 */
#include "engine/render/png_writer.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0)
{
    // Built on the first call and kept. Entry i holds the effect of eight shifts on byte i, so the
    // loop below needs one lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    // The length counts the body alone, while the checksum covers type and body. The empty IEND
    // chunk thus has length 0 and a checksum over its four letters.
    put32(out, std::uint32_t(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}
}  // namespace

bool encodeUncompressedPng(const Image& image, std::vector<std::uint8_t>& png)
{
    png.clear();
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
    const std::size_t stride = std::size_t(image.width) * 4;

    // The raw scanlines, each after a filter byte 0.
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto* row = image.rgba.data() + std::size_t(y) * stride;
        raw.insert(raw.end(), row, row + stride);
    }

    // zlib stream of stored blocks, at most 65535 bytes each, then Adler-32.
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        // Reducing at each byte keeps both sums below 65521, so they fit the two 16-bit halves
        // joined after the loop.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        // A 100x200 picture has 401 * 200 = 80200 raw bytes, stored as blocks of 65535 and 14665,
        // the second flagged 1 as the last. Each length is followed by its complement.
        z.push_back(last ? 1 : 0);
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
        if (last) break;
    }
    put32(z, (b << 16) | a);

    png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, std::uint32_t(image.width));
    put32(header, std::uint32_t(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter choice, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return true;
}

bool writeUncompressedPng(const std::string& path, const Image& image)
{
    std::vector<std::uint8_t> png;
    // Encoding comes before opening, so a picture that cannot be encoded leaves an existing file
    // untouched.
    if (!encodeUncompressedPng(image, png)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Buffered bytes may fail to reach the disk as late as fclose, so its result counts too. It
    // stands first so that the file is closed even after a short write.
    return std::fclose(f) == 0 && ok;
}

}  // namespace engine
