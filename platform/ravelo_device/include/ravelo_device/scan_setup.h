// What the scanner is set to produce for each document: code-line reading, up to two images
// per side, up to ten snippets and the endorsement printed on the rear. The device library
// fills it from its parameter record.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace ravelo::device {

enum class ImageFormat { None = 0, Bmp = 1, TiffG4 = 2, Jpeg = 3 };

struct ImageSpec {
  ImageFormat format = ImageFormat::None;
  int dpi = 200;
  int bits = 8;  // 8 grey or 1 bitonal; TIFF G4 is always bitonal, JPEG always grey
  int threshold = 128;
  int jpeg_quality = 75;
};

// A snippet region measured from the top-left corner of its side, in millimetres or in
// hundredths of an inch.
struct SnippetSpec {
  bool enable = false;
  bool front = true;
  int x = 0, y = 0, width = 0, height = 0;
  bool millimetres = true;
  ImageSpec image;
};

inline constexpr int kMaxImagesPerSide = 2;
inline constexpr int kMaxSnippets = 10;

struct ScanSetup {
  bool read_micr = true;
  char reject_symbol = '?';
  std::array<ImageSpec, kMaxImagesPerSide> front{};
  std::array<ImageSpec, kMaxImagesPerSide> rear{};
  std::array<SnippetSpec, kMaxSnippets> snippets{};
  std::vector<std::string> endorsement;  // lines printed on the rear of each document
};

}  // namespace ravelo::device
