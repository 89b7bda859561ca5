// 16-colour packed device-independent bitmaps built at compile time from ASCII art, as a
// module's RT_BITMAP resource holds them: BITMAPINFOHEADER, the 16 standard colours, then the
// rows bottom-up, 4 bits a pixel (high nibble first), each row padded to 32 bits.
#pragma once
#include <cstddef>
#include <cstdint>

#include "wingdi.h"

namespace winplat {

// The 16 standard colours, in the order of their palette indexes.
inline constexpr RGBQUAD kStandardColors16[16] = {
    {0x00, 0x00, 0x00, 0}, {0x00, 0x00, 0x80, 0}, {0x00, 0x80, 0x00, 0}, {0x00, 0x80, 0x80, 0},
    {0x80, 0x00, 0x00, 0}, {0x80, 0x00, 0x80, 0}, {0x80, 0x80, 0x00, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0x00, 0x00, 0xFF, 0}, {0x00, 0xFF, 0x00, 0}, {0x00, 0xFF, 0xFF, 0},
    {0xFF, 0x00, 0x00, 0}, {0xFF, 0x00, 0xFF, 0}, {0xFF, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
};

template <size_t Width, size_t Height>
struct PackedBitmap16 {
  static constexpr size_t kRowBytes = (Width * 4 + 31) / 32 * 4;

  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
  uint8_t bits[Height][kRowBytes];  // bits[0] is the bottom row
};

// The palette index of an art character: a hexadecimal digit, 0-9 or A-F.
constexpr uint8_t ArtIndex(char c) {
  if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
  throw "bitmap art holds a character that is no palette index";
}

// The bitmap of art, whose rows run top to bottom, one character a pixel.
template <size_t Width, size_t Height>
consteval PackedBitmap16<Width - 1, Height> MakePackedBitmap(const char (&art)[Height][Width]) {
  constexpr size_t kPixels = Width - 1;  // each row ends with its terminator
  using Bitmap = PackedBitmap16<kPixels, Height>;
  static_assert(sizeof(Bitmap) ==
                    sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD) + Height * Bitmap::kRowBytes,
                "packed DIB layout");
  Bitmap b{};
  b.header = {sizeof(BITMAPINFOHEADER),
              static_cast<LONG>(kPixels),
              static_cast<LONG>(Height),
              1,
              4,
              BI_RGB,
              static_cast<DWORD>(sizeof(b.bits)),
              0,
              0,
              16,
              0};
  for (size_t i = 0; i < 16; ++i) b.colors[i] = kStandardColors16[i];
  for (size_t row = 0; row < Height; ++row) {
    if (art[row][kPixels] != '\0') throw "bitmap art rows differ in length";
    for (size_t x = 0; x < kPixels; ++x) {
      const uint8_t index = ArtIndex(art[row][x]);
      b.bits[Height - 1 - row][x / 2] |= static_cast<uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
  }
  return b;
}

}  // namespace winplat
