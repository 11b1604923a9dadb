#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decoded picture: RGBA8, rows top to bottom, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Decodes picture files (a backend, e.g. SDL_image).
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    virtual bool decode(const std::string& path, Image& out) = 0;
    // PNG writer for screenshots; false if unsupported.
    virtual bool writePng(const std::string& path, const Image& image) { (void)path; (void)image; return false; }
};

}  // namespace engine
