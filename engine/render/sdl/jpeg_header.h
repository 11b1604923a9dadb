#pragma once
// A JPEG's size as libjpeg itself reads it, so the size limit is checked against what
// will be decoded, not against a frame header a hand-made walk of the segments may
// find elsewhere. Only where libjpeg is linked (DRESSUP_HAVE_LIBJPEG).
#include <string>

#include "engine/render/picture_header.h"

namespace engine {

// True when the file starts as a JPEG does.
bool looksLikeJpeg(const std::string& path);

// The frame's size from jpeg_read_header(); false with the reason (libjpeg's message,
// kept off standard error) when there is no frame header.
bool readJpegHeader(const std::string& path, PictureSize& size, std::string& problem);

}  // namespace engine
