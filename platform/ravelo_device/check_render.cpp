#include "ravelo_device/check_render.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace ravelo::device {
namespace {

int Px(double inches, int dpi) {
  return static_cast<int>(std::lround(inches * dpi));
}

std::string Dollars(int64_t cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", static_cast<long long>(cents / 100),
                static_cast<long long>(cents % 100));
  return buf;
}

// prefix + value, built by appending (GCC 12 warns falsely on "literal" + std::string).
std::string Label(std::string_view prefix, std::string_view value) {
  std::string text;
  text.reserve(prefix.size() + value.size());
  text.append(prefix).append(value);
  return text;
}

}  // namespace

int CheckWidthPixels(int dpi) {
  return Px(kCheckWidthInches, dpi);
}
int CheckHeightPixels(int dpi) {
  return Px(kCheckHeightInches, dpi);
}

PixelRect CodeLineBand(int dpi) {
  int h = Px(0.625, dpi);
  return {0, CheckHeightPixels(dpi) - h, CheckWidthPixels(dpi), h};
}

Raster RenderFront(const Check& check, const std::string& code_line, int dpi) {
  Raster r(CheckWidthPixels(dpi), CheckHeightPixels(dpi), dpi, 250);
  int text = std::max(Px(0.10, dpi), 7);
  int line = std::max(Px(0.01, dpi), 1);
  FrameRect(r, Px(0.05, dpi), Px(0.05, dpi), r.width - 2 * Px(0.05, dpi),
            r.height - 2 * Px(0.05, dpi), line, 60);
  DrawText(r, Px(0.25, dpi), Px(0.20, dpi), text, "FIRST SIMULATED BANK");
  DrawText(r, Px(4.90, dpi), Px(0.20, dpi), text, check.check_number);
  DrawText(r, Px(4.20, dpi), Px(0.55, dpi), text, Label("DATE ", check.date));
  DrawText(r, Px(0.25, dpi), Px(0.95, dpi), text, "PAY TO THE ORDER OF");
  DrawText(r, Px(2.00, dpi), Px(0.95, dpi), text, check.payee);
  FillRect(r, Px(1.95, dpi), Px(0.95, dpi) + text + line, Px(2.30, dpi), line, 40);
  FrameRect(r, Px(4.50, dpi), Px(0.85, dpi), Px(1.25, dpi), Px(0.30, dpi), line, 40);
  DrawText(r, Px(4.58, dpi), Px(0.95, dpi), text, Label("$", Dollars(check.amount_cents)));
  DrawText(r, Px(0.25, dpi), Px(1.60, dpi), text, "MEMO");
  FillRect(r, Px(0.70, dpi), Px(1.60, dpi) + text, Px(2.00, dpi), line, 40);
  FillRect(r, Px(3.60, dpi), Px(1.60, dpi) + text, Px(2.10, dpi), line, 40);
  // E-13B: characters 0.117 inch high on a 0.125 inch pitch, 3/16 inch above the bottom.
  int micr_cell = std::max(Px(0.117, dpi), 7);
  int baseline = r.height - Px(0.1875, dpi);
  DrawText(r, Px(0.40, dpi), baseline - micr_cell, micr_cell, code_line, true, 0);
  return r;
}

Raster RenderRear(const Check& check, const std::vector<std::string>& endorsement, int dpi) {
  Raster r(CheckWidthPixels(dpi), CheckHeightPixels(dpi), dpi, 250);
  int text = std::max(Px(0.10, dpi), 7);
  int line = std::max(Px(0.01, dpi), 1);
  // The endorsement area sits at the trailing edge, 1.5 inches wide.
  int area_x = r.width - Px(1.75, dpi);
  DrawText(r, area_x, Px(0.20, dpi), text, "ENDORSE HERE");
  for (int i = 0; i < 3; ++i) FillRect(r, area_x, Px(0.55 + 0.3 * i, dpi), Px(1.5, dpi), line, 90);
  DrawText(r, area_x, Px(1.60, dpi), text, "DO NOT WRITE BELOW");
  int y = Px(0.40, dpi);
  for (const std::string& l : endorsement) {
    DrawText(r, Px(0.30, dpi), y, text, l);
    y += text * 3 / 2;
  }
  DrawText(r, Px(0.30, dpi), r.height - Px(0.40, dpi), text,
           Label("DOC ", std::to_string(check.doc_number)));
  return r;
}

}  // namespace ravelo::device
