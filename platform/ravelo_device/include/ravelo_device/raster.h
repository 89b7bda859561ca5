// An 8-bit grey raster (0 black, 255 white) and the few drawing operations the check
// renderer needs.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace ravelo::device {

struct Raster {
  int width = 0;
  int height = 0;
  int dpi = 0;
  std::vector<uint8_t> pixels;  // row-major, top row first

  Raster() = default;
  Raster(int w, int h, int resolution, uint8_t fill = 255)
      : width(w),
        height(h),
        dpi(resolution),
        pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool empty() const { return width <= 0 || height <= 0; }
};

// Fills the rectangle, clipped to the raster.
void FillRect(Raster& r, int x, int y, int w, int h, uint8_t value);
// Draws a rectangle outline of the given thickness.
void FrameRect(Raster& r, int x, int y, int w, int h, int thickness, uint8_t value);
// Draws text in the built-in 5x7 glyphs, each glyph cell `cell` pixels high (the glyph
// scaled to it). With micr set, 'T', 'U', '$' and '-' draw the E-13B transit, on-us,
// amount and dash symbols. Drawing stops at the right edge; returns the x after the last
// glyph drawn.
int DrawText(Raster& r, int x, int y, int cell, std::string_view text, bool micr = false,
             uint8_t value = 0);
// The part of the raster inside the rectangle, clipped; empty when nothing is inside.
Raster Crop(const Raster& r, int x, int y, int w, int h);
// The number of pixels darker than the threshold inside the rectangle.
long CountDark(const Raster& r, int x, int y, int w, int h, uint8_t threshold = 128);

}  // namespace ravelo::device
