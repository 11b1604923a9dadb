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
    // The same, saying in `problem` why a picture was refused ("" when no reason is known).
    virtual bool decode(const std::string& path, Image& out, std::string& problem)
    {
        problem.clear();
        return decode(path, out);
    }
    // The renderer's largest texture side (0: no limit of its own); larger pictures are
    // refused before they are decoded.
    void setMaxTextureSide(int side) { maxTextureSide_ = side; }
    [[nodiscard]] int maxTextureSide() const { return maxTextureSide_; }
    // PNG writer for screenshots; false if unsupported.
    virtual bool writePng(const std::string& path, const Image& image) { (void)path; (void)image; return false; }

private:
    int maxTextureSide_ = 0;
};

}  // namespace engine
