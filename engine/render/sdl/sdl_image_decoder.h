#pragma once
// Picture files through SDL_image: RGBA8, rows top to bottom, straight alpha.
#include "engine/render/image.h"

namespace engine {

class SdlImageDecoder : public ImageDecoder {
public:
    SdlImageDecoder();
    bool decode(const std::string& path, Image& out) override;
    // Reads the header first and refuses pictures beyond pictureSizeProblem()'s limit;
    // PNG through libpng where it is linked, so its messages come back in `problem`.
    bool decode(const std::string& path, Image& out, std::string& problem) override;
    bool encodePng(const Image& image, std::vector<std::uint8_t>& out) override;
};

}  // namespace engine
