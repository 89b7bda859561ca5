// 16-colour packed bitmaps from ASCII art: the header, the standard palette, rows padded to
// 32 bits for any width, and rows stored bottom-up.
#include <gtest/gtest.h>

#include <cstring>

#include "winplat/packed_bitmap.h"

namespace {

// 3 by 2: a width that fills neither a byte nor a 32-bit row.
constexpr char kNarrow[2][4] = {"12F", "A0C"};
constexpr auto kNarrowBitmap = winplat::MakePackedBitmap(kNarrow);

// 9 by 3: one pixel into a second 32-bit word.
constexpr char kWide[3][10] = {"000000001", "FFFFFFFFF", "123456789"};
constexpr auto kWideBitmap = winplat::MakePackedBitmap(kWide);

TEST(PackedBitmap, HeaderDescribesA16ColourBottomUpBitmap) {
  const BITMAPINFOHEADER& h = kWideBitmap.header;
  EXPECT_EQ(h.biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(h.biWidth, 9);
  EXPECT_EQ(h.biHeight, 3);  // positive: bottom-up
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 4);
  EXPECT_EQ(h.biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(h.biSizeImage, 3u * 8u);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biYPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 16u);
  EXPECT_EQ(h.biClrImportant, 0u);
  // Header, palette and bits follow one another without gaps, as a packed DIB does.
  EXPECT_EQ(sizeof(kWideBitmap), 40u + 16u * 4u + 3u * 8u);
  EXPECT_EQ(sizeof(kNarrowBitmap), 40u + 16u * 4u + 2u * 4u);
  EXPECT_EQ(kNarrowBitmap.header.biSizeImage, 2u * 4u);
}

TEST(PackedBitmap, PaletteHoldsTheSixteenStandardColours) {
  struct Rgb {
    BYTE r, g, b;
  };
  constexpr Rgb kExpected[16] = {
      {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
      {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
      {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
      {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    const RGBQUAD& c = kNarrowBitmap.colors[i];
    EXPECT_EQ(c.rgbRed, kExpected[i].r);
    EXPECT_EQ(c.rgbGreen, kExpected[i].g);
    EXPECT_EQ(c.rgbBlue, kExpected[i].b);
    EXPECT_EQ(c.rgbReserved, 0);
  }
}

TEST(PackedBitmap, RowsRunBottomUpTwoPixelsAByteAndArePaddedWithZeros) {
  // Narrow: each row is one 32-bit word; the third pixel fills a high nibble only.
  const uint8_t narrow_bottom[4] = {0xA0, 0xC0, 0, 0};  // "A0C"
  const uint8_t narrow_top[4] = {0x12, 0xF0, 0, 0};     // "12F"
  EXPECT_EQ(std::memcmp(kNarrowBitmap.bits[0], narrow_bottom, 4), 0);
  EXPECT_EQ(std::memcmp(kNarrowBitmap.bits[1], narrow_top, 4), 0);

  // Wide: 9 pixels take 5 bytes, padded to 8.
  const uint8_t wide_rows[3][8] = {
      {0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 0},  // bottom: "123456789"
      {0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0, 0, 0},  // "FFFFFFFFF"
      {0x00, 0x00, 0x00, 0x00, 0x10, 0, 0, 0},  // top: "000000001"
  };
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(std::memcmp(kWideBitmap.bits[row], wide_rows[row], 8), 0);
  }
}

}  // namespace
