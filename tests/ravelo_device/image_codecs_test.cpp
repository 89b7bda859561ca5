// The encoders' files decoded back with the real image libraries.
#include <gtest/gtest.h>

#include <jpeglib.h>
#include <tiffio.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "ravelo_device/check_render.h"
#include "ravelo_device/feeder.h"
#include "ravelo_device/image_codecs.h"
#include "tiff_fields.h"

using namespace ravelo::device;

namespace {

Raster TestFront(int dpi) {
  Check c{1, "021000021", "123456789", "1001", 12550, "Jane Roe", "2026-12-27"};
  return RenderFront(c, MicrCodeLine(c), dpi);
}

uint32_t Le32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

std::string WriteTemp(const Bytes& b, const char* name) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return path.string();
}

}  // namespace

TEST(CheckRender, SizeFollowsResolutionAndCodeLineIsInked) {
  for (int dpi : {100, 200, 240, 300}) {
    Raster r = TestFront(dpi);
    EXPECT_EQ(r.width, CheckWidthPixels(dpi));
    EXPECT_EQ(r.height, CheckHeightPixels(dpi));
    EXPECT_EQ(r.width, static_cast<int>(6.0 * dpi));
    PixelRect band = CodeLineBand(dpi);
    EXPECT_GT(CountDark(r, band.x, band.y, band.w, band.h), 100) << dpi;
  }
  Check c{1, "021000021", "1", "1", 0, "", ""};
  Raster rear = RenderRear(c, {}, 200);
  Raster printed = RenderRear(c, {"PAID 2026-12-27 BATCH 7"}, 200);
  EXPECT_GT(CountDark(printed, 0, 0, 200, 120), CountDark(rear, 0, 0, 200, 120));
}

// A text line far longer than the raster (a hostile deck's payee) draws what fits and no
// glyph beyond, however far its x would run.
TEST(DrawText, TextFarLongerThanTheRasterDrawsOnlyWhatFits) {
  const int cell = 700;  // 100-pixel glyph dots, a glyph every 600 pixels
  Raster fits(2000, 800, 100), all(2000, 800, 100);
  DrawText(fits, 0, 0, cell, "8888");
  const std::string text(8'000'000, '8');
  EXPECT_LE(DrawText(all, 0, 0, cell, text), all.width + 600);
  EXPECT_TRUE(all.pixels == fits.pixels);
}

TEST(BmpEncoder, GreyAndBitonalHeadersAndPixels) {
  Raster r = TestFront(100);
  for (int bits : {8, 1}) {
    Bytes b = EncodeBmp(r, bits);
    ASSERT_GT(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 18), static_cast<uint32_t>(r.width));
    EXPECT_EQ(Le32(b, 22), static_cast<uint32_t>(r.height));
    EXPECT_EQ(b[28], bits);
    EXPECT_EQ(Le32(b, 38), 3937u);  // 100 dpi in pixels per metre
    size_t stride = ((static_cast<size_t>(r.width) * bits + 31) / 32) * 4;
    EXPECT_EQ(b.size(), Le32(b, 10) + stride * r.height);
    // Top-left pixel of the raster is in the last stored row.
    const uint8_t* top = b.data() + Le32(b, 10) + stride * (r.height - 1);
    if (bits == 8) {
      EXPECT_EQ(top[0], r.at(0, 0));
    } else {
      EXPECT_EQ((top[0] & 0x80) != 0, r.at(0, 0) >= 128);
    }
  }
}

TEST(TiffEncoder, GroupFourDecodesAtRightSize) {
  Raster r = TestFront(200);
  auto b = EncodeTiffG4(r);
  ASSERT_TRUE(b.has_value());
  std::string path = WriteTemp(*b, "g4.tif");
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  ASSERT_NE(tif, nullptr);
  const TiffFields f = ReadTiffFields(tif);
  const uint32_t w = f.width, h = f.height;
  EXPECT_EQ(w, static_cast<uint32_t>(r.width));
  EXPECT_EQ(h, static_cast<uint32_t>(r.height));
  EXPECT_EQ(f.bits, 1);
  EXPECT_EQ(f.compression, COMPRESSION_CCITTFAX4);
  std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tif)));
  long black = 0, expected = 0;
  for (uint32_t y = 0; y < h; ++y) {
    ASSERT_EQ(TIFFReadScanline(tif, row.data(), y, 0), 1);
    for (uint32_t x = 0; x < w; ++x) {
      black += (row[x / 8] >> (7 - x % 8)) & 1;
      expected += r.at(static_cast<int>(x), static_cast<int>(y)) < 128;
    }
  }
  EXPECT_EQ(black, expected);
  EXPECT_GT(black, 0);
  TIFFClose(tif);
  EXPECT_FALSE(EncodeTiffG4(Raster{}).has_value());
}

TEST(JpegEncoder, GreyDecodesAtRightSize) {
  Raster r = TestFront(240);
  auto b = EncodeJpegGrey(r, 80);
  ASSERT_TRUE(b.has_value());
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, b->data(), static_cast<unsigned long>(b->size()));
  ASSERT_EQ(jpeg_read_header(&cinfo, TRUE), JPEG_HEADER_OK);
  EXPECT_EQ(cinfo.image_width, static_cast<JDIMENSION>(r.width));
  EXPECT_EQ(cinfo.image_height, static_cast<JDIMENSION>(r.height));
  EXPECT_EQ(cinfo.num_components, 1);
  EXPECT_EQ(cinfo.X_density, 240);
  jpeg_start_decompress(&cinfo);
  std::vector<uint8_t> row(cinfo.output_width);
  long diff = 0;
  while (cinfo.output_scanline < cinfo.output_height) {
    int y = static_cast<int>(cinfo.output_scanline);
    JSAMPROW p = row.data();
    jpeg_read_scanlines(&cinfo, &p, 1);
    for (int x = 0; x < r.width; x += 7) diff += std::abs(row[x] - r.at(x, y));
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  EXPECT_LT(diff / (r.width / 7 * r.height), 12);  // close to the raster on average
}

TEST(Snippet, CropClipsToRaster) {
  Raster r = TestFront(100);
  Raster s = Crop(r, 10, 20, 50, 30);
  EXPECT_EQ(s.width, 50);
  EXPECT_EQ(s.height, 30);
  EXPECT_EQ(s.at(0, 0), r.at(10, 20));
  Raster edge = Crop(r, r.width - 10, r.height - 5, 50, 50);
  EXPECT_EQ(edge.width, 10);
  EXPECT_EQ(edge.height, 5);
  EXPECT_TRUE(Crop(r, r.width, 0, 10, 10).empty());
  EXPECT_TRUE(Crop(r, -100, -100, 50, 50).empty());
}

// Regions whose ends lie past the range of int clip like any other region.
TEST(Snippet, ExtremeRegionsClipWithoutOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  Raster r = TestFront(100);
  Raster tail = Crop(r, r.width - 5, r.height - 4, kMax, kMax);
  EXPECT_EQ(tail.width, 5);
  EXPECT_EQ(tail.height, 4);
  Raster whole = Crop(r, kMin, kMin, kMax, kMax);
  EXPECT_TRUE(whole.empty());  // ends at -1: nothing of the raster
  EXPECT_EQ(CountDark(r, r.width - 1, 0, kMax, kMax, 255),
            CountDark(r, r.width - 1, 0, 1, kMax, 255));
  EXPECT_GT(CountDark(r, 0, 0, kMax, kMax, 255), 0);
  Raster fill(8, 8, 100);
  FillRect(fill, 6, 6, kMax, kMax, 0);
  EXPECT_EQ(CountDark(fill, 0, 0, 8, 8), 4);
}

// A snippet region of the largest sizes a host can set is the whole side, not a failure.
TEST(Snippet, HugeSnippetRegionIsClippedToTheSide) {
  Check c{1, "021000021", "123456789", "1001", 12550, "Jane Roe", "2026-12-27"};
  ScanSetup setup;
  SnippetSpec& s = setup.snippets[0];
  s.enable = true;
  s.front = true;
  s.millimetres = false;
  s.width = s.height = std::numeric_limits<int>::max();
  s.image.format = ImageFormat::Bmp;
  s.image.dpi = 200;
  FedDocument out;
  EXPECT_EQ(ProduceImages(c, "", setup, false, out), SorterError::None);
  ASSERT_EQ(out.snippets.size(), 1u);
  const Raster side = RenderFront(c, "", 200);
  EXPECT_EQ(out.snippets[0].bytes, EncodeBmp(side, 8, 128));
}
