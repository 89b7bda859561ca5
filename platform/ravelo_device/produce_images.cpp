// Renders a document's sides once and encodes every image and snippet the setup asks for.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "ravelo_device/check_render.h"
#include "ravelo_device/feeder.h"

namespace ravelo::device {
namespace {

std::optional<Bytes> Encode(const Raster& r, const ImageSpec& wanted) {
  switch (wanted.format) {
    case ImageFormat::Bmp:
      return EncodeBmp(r, wanted.bits == 1 ? 1 : 8, static_cast<uint8_t>(wanted.threshold));
    case ImageFormat::TiffG4:
      return EncodeTiffG4(r, static_cast<uint8_t>(wanted.threshold));
    case ImageFormat::Jpeg:
      return EncodeJpegGrey(r, wanted.jpeg_quality);
    case ImageFormat::None:
      break;
  }
  return std::nullopt;
}

// A host's region value in pixels, held to the range of int: a huge region is clipped to the
// side later rather than wrapping round.
int ToPixels(int value, bool millimetres, int dpi) {
  double inches = millimetres ? value / 25.4 : value / 100.0;
  const double pixels = std::round(inches * dpi);
  constexpr double kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  return static_cast<int>(std::clamp(pixels, kMin, kMax));
}

// Renders a side at a resolution once per document, however many images use it.
class SideCache {
 public:
  SideCache(const Check& check, const std::string& code_line, const ScanSetup& setup)
      : check_(check), code_line_(code_line), setup_(setup) {}
  const Raster& Get(bool front, int dpi) {
    for (auto& [f, d, r] : cache_)
      if (f == front && d == dpi) return r;
    cache_.push_back({front, dpi,
                      front ? RenderFront(check_, code_line_, dpi)
                            : RenderRear(check_, setup_.endorsement, dpi)});
    return std::get<2>(cache_.back());
  }

 private:
  const Check& check_;
  const std::string& code_line_;
  const ScanSetup& setup_;
  std::vector<std::tuple<bool, int, Raster>> cache_;
};

int ValidDpi(int dpi) {
  return dpi >= 50 && dpi <= 600 ? dpi : 200;
}

}  // namespace

SorterError ProduceImages(const Check& check, const std::string& code_line, const ScanSetup& setup,
                          bool rear_missing, FedDocument& out) {
  SideCache sides(check, code_line, setup);
  SorterError result = SorterError::None;
  for (int side = 0; side < 2; ++side) {
    bool front = side == 0;
    if (!front && rear_missing) continue;
    const auto& wanted_side = front ? setup.front : setup.rear;
    for (int n = 0; n < kMaxImagesPerSide; ++n) {
      const ImageSpec& wanted = wanted_side[static_cast<size_t>(n)];
      if (wanted.format == ImageFormat::None) continue;
      auto bytes = Encode(sides.Get(front, ValidDpi(wanted.dpi)), wanted);
      if (!bytes) {
        result = SorterError::EncodeFailed;
        continue;
      }
      out.images.push_back({n + 1, front, std::move(*bytes)});
    }
  }
  for (int slot = 0; slot < kMaxSnippets; ++slot) {
    const SnippetSpec& s = setup.snippets[static_cast<size_t>(slot)];
    if (!s.enable || s.image.format == ImageFormat::None) continue;
    if (!s.front && rear_missing) continue;
    int dpi = ValidDpi(s.image.dpi);
    const Raster& side = sides.Get(s.front, dpi);
    Raster cut =
        Crop(side, ToPixels(s.x, s.millimetres, dpi), ToPixels(s.y, s.millimetres, dpi),
             ToPixels(s.width, s.millimetres, dpi), ToPixels(s.height, s.millimetres, dpi));
    auto bytes = cut.empty() ? std::nullopt : Encode(cut, s.image);
    if (!bytes) {
      result = SorterError::EncodeFailed;
      continue;
    }
    out.snippets.push_back({slot, s.front, std::move(*bytes)});
  }
  return result;
}

}  // namespace ravelo::device
