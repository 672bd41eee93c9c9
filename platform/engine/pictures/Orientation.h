#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/engine/pictures/Image.h"

namespace engine::pictures {

/// The orientation tag of an EXIF block ("Exif\0\0" and a TIFF structure), 1 when it has none that makes sense.
int exifOrientation(const unsigned char* data, std::size_t size);
/// The orientation in the EXIF block of a file's chunk of that type, given as it stands (a TIFF structure), or after
/// "Exif\0\0" as some programs write it; 1 for none.
int exifChunkOrientation(std::FILE* file, std::uint32_t length);
/// The picture as it stands upright, from one as stored.
Image turned(Image image, int orientation);

}  // namespace engine::pictures
