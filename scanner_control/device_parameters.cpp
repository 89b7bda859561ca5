// The cached device-parameter record and the print font: their defaults and the font setters.
#include <cstring>
#include "brellix_ctrl.h"
#include "out_argument.h"

namespace {
// The print font's default clipping precision, the same number as its output precision.
constexpr BYTE kDefaultClipPrecision = 5;
}  // namespace

void CBrellixCtrl::SetDefaultParameters() {
  _DeviceParameters& p = m_DeviceParams;
  p.MICREnabl = 1;
  p.MICRFont = 1;
  p.SaveMICRSamples = 0;
  p.MICRSpaces = 0;
  p.RejectSymbol = '?';
  p.ExtraParam1 = 0;
  p.ExtraParam2 = 0;
  for (ImageProperties* image : {&p.FrontImage1, &p.FrontImage2, &p.RearImage1, &p.RearImage2})
    *image = ImageProperties{};
  for (SnippetProperties& snippet : p.Snippets) {
    snippet = SnippetProperties{};
    snippet.Millimiters = 1;
  }
  p.PrintEnable = 0;
  p.OneDocMode = 1;
  p.FeedingMode = 1;
  // The reserved bytes 17 to 19 are the caller's once a whole record was taken; until then
  // they are zero (set once, in the constructor).

  LOGFONTA& f = m_PrintFont;
  f.lfHeight = -16;
  f.lfWidth = 0;
  f.lfEscapement = 0;
  f.lfOrientation = 0;
  f.lfWeight = FW_NORMAL;
  f.lfItalic = 0;
  f.lfUnderline = 0;
  f.lfStrikeOut = 0;
  f.lfCharSet = DEFAULT_CHARSET;
  f.lfOutPrecision = OUT_DEVICE_PRECIS;
  f.lfClipPrecision = kDefaultClipPrecision;
  f.lfQuality = 0;
  f.lfPitchAndFamily = 0;
  std::memcpy(f.lfFaceName, "Arial", sizeof("Arial"));
}

void CBrellixCtrl::InitDeviceParameters() {
  OutputDebugStringA("CBrellixCtrl: Initializing device parameters and print font.\n");
  SetDefaultParameters();
}

void CBrellixCtrl::XSetLogFont(LONG, SHORT ParamId, LONG* ParamValue, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XSetLogFont\n");
  brellix::StoreOut(ResultVal, 0);
  if (!ParamValue) return;  // no value given: the font stays as it is
  const LONG value = *ParamValue;
  const BYTE low = static_cast<BYTE>(value & 0xFF);
  LOGFONTA& f = m_PrintFont;
  switch (ParamId) {
    case 1:
      f.lfHeight = value;
      break;
    case 2:
      f.lfWidth = value;
      break;
    case 3:
      f.lfEscapement = value;
      break;
    case 4:
      f.lfOrientation = value;
      break;
    case 5:
      f.lfWeight = value;
      break;
    case 6:
      f.lfItalic = low;
      break;
    case 7:
      f.lfUnderline = low;
      break;
    case 8:
      f.lfStrikeOut = low;
      break;
    case 9:
      f.lfCharSet = low;
      break;
    case 10:
      f.lfOutPrecision = low;
      break;
    case 11:
      f.lfClipPrecision = low;
      break;
    case 12:
      f.lfQuality = low;
      break;
    case 13:
      f.lfPitchAndFamily = low;
      break;
    default:
      break;
  }
}

void CBrellixCtrl::XSetLogFontFace(LONG, LPCSTR strFaceName, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XSetLogFontFace\n");
  brellix::StoreOut(ResultVal, 0);
  size_t n = strFaceName ? strnlen(strFaceName, LF_FACESIZE - 1) : 0;
  if (n) std::memcpy(m_PrintFont.lfFaceName, strFaceName, n);
  m_PrintFont.lfFaceName[n] = '\0';
}
