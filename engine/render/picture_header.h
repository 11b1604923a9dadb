#pragma once
// Picture sizes read from a file's header before anything is decoded, and the limit a
// picture must keep to be decoded at all: a header can promise gigabytes of pixels.
#include <cstdint>
#include <string>

namespace engine {

enum class PictureFormat { Png, Jpeg, Webp };

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PictureFormat format = PictureFormat::Png;
};

// No side longer than this is decoded, whatever the renderer could take.
constexpr std::uint32_t kMaxPictureSide = 16384;
// Nor more pixels than this (64 Mi, 8192 x 8192: 256 MB of RGBA).
constexpr std::uint64_t kMaxPicturePixels = std::uint64_t(64) << 20;

// Width and height from the header of a PNG, JPEG or WebP file (the browser build's
// pictures are WebP). False when the file cannot
// be opened (`problem` empty), or with a short reason when it is neither or its
// header is cut short.
bool readPictureSize(const std::string& path, PictureSize& size, std::string& problem);

// Empty when a picture of `size` may be decoded for a renderer whose textures are at
// most `maxTextureSide` a side (0: no limit of its own); otherwise why not.
std::string pictureSizeProblem(PictureSize size, int maxTextureSide);

}  // namespace engine
