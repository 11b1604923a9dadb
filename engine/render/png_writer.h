#pragma once
// A plain PNG writer (RGBA8, zlib stored blocks: no compression) for builds whose
// picture library cannot save PNG, e.g. the WebAssembly runner under node.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

bool encodeUncompressedPng(const Image& image, std::vector<std::uint8_t>& out);
bool writeUncompressedPng(const std::string& path, const Image& image);

}  // namespace engine
