// Renders the front and rear of a check as grey rasters at a given resolution: a check is
// 6 by 2.75 inches, its code line printed in the E-13B band along the bottom edge.
#pragma once
#include <string>
#include <vector>

#include "ravelo_device/check.h"
#include "ravelo_device/raster.h"

namespace ravelo::device {

inline constexpr double kCheckWidthInches = 6.0;
inline constexpr double kCheckHeightInches = 2.75;

// The pixel size of a check side at dpi (rounded to whole pixels).
int CheckWidthPixels(int dpi);
int CheckHeightPixels(int dpi);

// The rectangle of the code-line band (bottom 5/8 inch), in pixels.
struct PixelRect {
  int x, y, w, h;
};
PixelRect CodeLineBand(int dpi);

Raster RenderFront(const Check& check, const std::string& code_line, int dpi);
// The rear shows the endorsement area and the given endorsement lines (printed text).
Raster RenderRear(const Check& check, const std::vector<std::string>& endorsement, int dpi);

}  // namespace ravelo::device
