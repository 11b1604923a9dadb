#pragma once
// PNG files through libpng itself, straight to RGBA: its warnings and errors come back
// as text instead of going to standard error, and the header's size is checked before
// any pixel memory is taken. Only where libpng is linked (DRESSUP_HAVE_LIBPNG).
#include <string>

#include "engine/render/image.h"

namespace engine {

// False with the reason in `problem` (libpng's own messages included) when the file is
// not a usable PNG or is larger than pictureSizeProblem() allows.
bool readPngFile(const std::string& path, int maxTextureSide, Image& out, std::string& problem);

}  // namespace engine
