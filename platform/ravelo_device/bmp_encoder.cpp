#include <cmath>
#include <cstring>

#include "ravelo_device/image_codecs.h"

namespace ravelo::device {
namespace {

void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

Bytes EncodeBmp(const Raster& r, int bits_per_pixel, uint8_t threshold) {
  const bool bitonal = bits_per_pixel == 1;
  const uint32_t colors = bitonal ? 2 : 256;
  const size_t stride = ((static_cast<size_t>(r.width) * (bitonal ? 1 : 8) + 31) / 32) * 4;
  const size_t header = 14 + 40 + 4 * colors;
  const size_t image = stride * static_cast<size_t>(r.height);
  Bytes b(header + image, 0);
  const uint32_t ppm = static_cast<uint32_t>(std::lround(r.dpi / 0.0254));
  // BITMAPFILEHEADER
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(header));
  // BITMAPINFOHEADER
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(r.width));
  Put32(b, 22, static_cast<uint32_t>(r.height));  // positive: bottom-up
  Put16(b, 26, 1);
  Put16(b, 28, static_cast<uint16_t>(bitonal ? 1 : 8));
  Put32(b, 30, 0);  // BI_RGB
  Put32(b, 34, static_cast<uint32_t>(image));
  Put32(b, 38, ppm);
  Put32(b, 42, ppm);
  Put32(b, 46, colors);
  Put32(b, 50, colors);
  for (uint32_t i = 0; i < colors; ++i) {
    uint8_t v = bitonal ? static_cast<uint8_t>(i * 255) : static_cast<uint8_t>(i);
    b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = v;
  }
  for (int y = 0; y < r.height; ++y) {
    uint8_t* row = b.data() + header + stride * static_cast<size_t>(r.height - 1 - y);
    const uint8_t* src = r.pixels.data() + static_cast<size_t>(y) * r.width;
    if (!bitonal) {
      std::memcpy(row, src, static_cast<size_t>(r.width));
      continue;
    }
    for (int x = 0; x < r.width; ++x)
      if (src[x] >= threshold) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));  // white
  }
  return b;
}

}  // namespace ravelo::device
