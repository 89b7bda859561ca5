// Reading what was drawn on a recording device context (every DC of this platform is one).
#pragma once
#include <string>
#include <vector>

#include "wingdi.h"

namespace winplat {

enum class GdiOperation { kFillRect, kEllipse, kRectangle, kTextOut };

struct GdiRecord {
  GdiOperation kind;
  RECT rect;            // FillRect, Ellipse, Rectangle: the rectangle as given
  POINT origin;         // TextOut: the reference point
  std::u16string text;  // TextOut
  UINT text_align;      // TextOut: the alignment then set
  HBRUSH brush;         // FillRect: the brush given; the others: the brush then selected
  HPEN pen;             // the pen then selected
  HFONT font;           // the font then selected
  bool clipped;         // whether a clip region was selected
  RECT clip;            // its bounds
};

// A new recording DC (the same as CreateCompatibleDC(NULL)); DeleteDC frees it.
WINPLAT_EXPORT HDC CreateRecordingDC();
// The operations drawn on hdc so far, in order (empty for an unknown DC).
WINPLAT_EXPORT std::vector<GdiRecord> RecordedOperations(HDC hdc);
WINPLAT_EXPORT void ClearRecordedOperations(HDC hdc);

}  // namespace winplat
