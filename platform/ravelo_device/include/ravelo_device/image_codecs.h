// Encoders of the simulated scanner's image files, each writing one whole file into memory.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "ravelo_device/raster.h"

namespace ravelo::device {

using Bytes = std::vector<uint8_t>;

// Uncompressed Windows bitmap, bottom-up rows padded to 4 bytes, resolution in pixels per
// metre: 8-bit grey with a 256-entry grey palette, or 1-bit bitonal (pixels darker than
// threshold black) with a black-and-white palette.
Bytes EncodeBmp(const Raster& r, int bits_per_pixel, uint8_t threshold = 128);
// Bitonal TIFF, CCITT Group 4, min-is-white, one strip, resolution in dots per inch.
// nullopt when libtiff fails.
std::optional<Bytes> EncodeTiffG4(const Raster& r, uint8_t threshold = 128);
// Grey (one component) baseline JPEG at the given quality (1..100), density in dpi.
// nullopt when libjpeg fails.
std::optional<Bytes> EncodeJpegGrey(const Raster& r, int quality = 75);

}  // namespace ravelo::device
