// The device-parameter record turned into what the simulated scanner produces per document
// (the codes are documented in RaveloAPI_operations.h).
#include "ravelo_device_state.h"

namespace ravelo {
namespace {

using device::ImageFormat;
using device::ImageSpec;

ImageFormat FormatOf(LONG code) {
  switch (code) {
    case RAVELO_FORMAT_BMP:
      return ImageFormat::Bmp;
    case RAVELO_FORMAT_TIFF_G4:
      return ImageFormat::TiffG4;
    case RAVELO_FORMAT_JPEG:
      return ImageFormat::Jpeg;
    default:
      return ImageFormat::None;
  }
}

int DpiOf(LONG resolution) {
  return resolution >= 50 && resolution <= 600 ? resolution : 200;
}
int ThresholdOf(LONG t) {
  return t >= 1 && t <= 255 ? t : 128;
}
int BitsOf(LONG depth) {
  return depth == 1 ? 1 : 8;
}

ImageSpec WantedImage(const ImageProperties& p, int jpeg_quality) {
  ImageSpec s;
  s.format = FormatOf(p.Format);
  s.dpi = DpiOf(p.Resolution);
  s.bits = s.format == ImageFormat::TiffG4 ? 1
           : s.format == ImageFormat::Jpeg ? 8
                                           : BitsOf(p.ColorDepth);
  s.threshold = ThresholdOf(p.Threshold);
  s.jpeg_quality = jpeg_quality;
  return s;
}

}  // namespace

device::ScanSetup ScanSetupFromParams(const _DeviceParameters& p) {
  device::ScanSetup setup;
  setup.read_micr = p.MICREnabl != 0;
  setup.reject_symbol = p.RejectSymbol ? p.RejectSymbol : '?';
  const int quality = p.ExtraParam1 >= 1 && p.ExtraParam1 <= 100 ? p.ExtraParam1 : 75;
  setup.front[0] = WantedImage(p.FrontImage1, quality);
  setup.front[1] = WantedImage(p.FrontImage2, quality);
  setup.rear[0] = WantedImage(p.RearImage1, quality);
  setup.rear[1] = WantedImage(p.RearImage2, quality);
  for (int i = 0; i < MAX_SNIPPETS; ++i) {
    const SnippetProperties& in = p.Snippets[i];
    device::SnippetSpec& out = setup.snippets[static_cast<size_t>(i)];
    out.enable = in.Enable != 0;
    out.front = in.Front != 0;
    out.x = in.XPos;
    out.y = in.YPos;
    out.width = in.Width;
    out.height = in.Height;
    out.millimetres = in.Millimiters != 0;
    // A snippet is cut at the resolution and threshold of image 1 of its side.
    const ImageProperties& side = out.front ? p.FrontImage1 : p.RearImage1;
    ImageProperties props{in.Compression, 0, side.Resolution, in.Color, side.Threshold};
    out.image = WantedImage(props, quality);
  }
  return setup;
}

}  // namespace ravelo
