#include "ravelo_device/raster.h"

#include <algorithm>
#include <cstdint>

#include "ravelo_device/glyphs.h"

namespace ravelo::device {

namespace {

// The part of a region that lies on the raster, as [x0, x1) x [y0, y1); the ends are worked
// out in 64 bits, so that a region reaching past the range of int still clips.
struct Clip {
  int x0, y0, x1, y1;
  Clip(const Raster& r, int x, int y, int w, int h)
      : x0(std::max(x, 0)),
        y0(std::max(y, 0)),
        x1(static_cast<int>(std::min<int64_t>(int64_t{x} + w, r.width))),
        y1(static_cast<int>(std::min<int64_t>(int64_t{y} + h, r.height))) {}
};

}  // namespace

void FillRect(Raster& r, int x, int y, int w, int h, uint8_t value) {
  const auto [x0, y0, x1, y1] = Clip(r, x, y, w, h);
  for (int row = y0; row < y1; ++row)
    std::fill_n(r.pixels.begin() + static_cast<long>(row) * r.width + x0, std::max(x1 - x0, 0),
                value);
}

void FrameRect(Raster& r, int x, int y, int w, int h, int t, uint8_t value) {
  FillRect(r, x, y, w, t, value);
  FillRect(r, x, y + h - t, w, t, value);
  FillRect(r, x, y, t, h, value);
  FillRect(r, x + w - t, y, t, h, value);
}

int DrawText(Raster& r, int x, int y, int cell, std::string_view text, bool micr, uint8_t value) {
  int dot = std::max(cell / kGlyphRows, 1);
  int advance = dot * (kGlyphColumns + 1);
  for (char ch : text) {
    if (x >= r.width) break;  // nothing further shows, and x must not run past int
    const uint8_t* rows = GlyphRows(ch, micr);
    for (int gy = 0; gy < kGlyphRows; ++gy)
      for (int gx = 0; gx < kGlyphColumns; ++gx)
        if (rows[gy] & (0x10 >> gx)) FillRect(r, x + gx * dot, y + gy * dot, dot, dot, value);
    x += advance;
  }
  return x;
}

Raster Crop(const Raster& r, int x, int y, int w, int h) {
  const auto [x0, y0, x1, y1] = Clip(r, x, y, w, h);
  if (x1 <= x0 || y1 <= y0) return Raster{};
  Raster out(x1 - x0, y1 - y0, r.dpi);
  for (int row = y0; row < y1; ++row)
    std::copy_n(r.pixels.begin() + static_cast<long>(row) * r.width + x0, out.width,
                out.pixels.begin() + static_cast<long>(row - y0) * out.width);
  return out;
}

long CountDark(const Raster& r, int x, int y, int w, int h, uint8_t threshold) {
  long n = 0;
  const auto [x0, y0, x1, y1] = Clip(r, x, y, w, h);
  for (int row = y0; row < y1; ++row)
    for (int col = x0; col < x1; ++col) n += r.at(col, row) < threshold;
  return n;
}

}  // namespace ravelo::device
