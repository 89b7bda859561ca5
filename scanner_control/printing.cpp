// Print jobs and the virtual endorsement: the text in the control's print font with an image
// given by path or loaded into the print-image cache (print_image_cache.cpp), and the
// properties, text and bitmap of the device's endorsement areas.
#include <string>
#include "brellix_ctrl.h"
#include "device_operation_rule.h"

using brellix::RunDeviceOperation;
using brellix::StoreOut;

namespace {

// The ANSI form of the string a BSTR* refers to; a null reference or string is empty text.
std::string AnsiOf(const BSTR* ref) {
  if (!ref || !*ref) return {};
  const BSTR b = *ref;
  const int length = static_cast<int>(SysStringLen(b));
  if (length == 0) return {};
  const int needed = WideCharToMultiByte(CP_ACP, 0, b, length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string text(static_cast<size_t>(needed), '\0');
  const int n = WideCharToMultiByte(CP_ACP, 0, b, length, text.data(), needed, nullptr, nullptr);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// The image argument for a path the caller gave: the device library would read a path given
// with the memory source as a bitmap, past the end of the text, so it gets no image then.
const void* PathImage(const char* path, LONG source) {
  if (!path || !*path || source == RAVELO_IMAGE_SOURCE_MEMORY) return nullptr;
  return path;
}

// The data of an endorsement area property is always a rectangle's 16 bytes; a single value
// is its first 32 bits, the rest zero.
using ValueData = LONG[4];
static_assert(sizeof(ValueData) == sizeof(RECT), "an area property's data is a rectangle");

}  // namespace

void CBrellixCtrl::XSendPrinterData(LONG IdDev, LONG Head, BSTR* Text, LONG TextOffset,
                                    BSTR* ImgPath, LONG ImgOffset, LONG ImgSrcTy,
                                    SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XSendPrinterData\n", ResultVal, [&] {
    const std::string text = AnsiOf(Text);
    const std::string path = AnsiOf(ImgPath);
    return SendPrinterData(IdDev, Head, m_PrintFont, text.c_str(), TextOffset,
                           PathImage(path.c_str(), ImgSrcTy), ImgOffset, ImgSrcTy);
  });
}

void CBrellixCtrl::XSendPrinterDataFromFile(LONG IdDev, LONG Head, BSTR* Text, LONG TextOffset,
                                            LPCSTR ImgPath, LONG ImgOffset, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XSendPrinterDataFromFile\n", ResultVal, [&] {
    const std::string text = AnsiOf(Text);
    LoadPrintImage(ImgPath);
    return SendPrinterData(IdDev, Head, m_PrintFont, text.c_str(), TextOffset, m_CachedImageData,
                           ImgOffset, RAVELO_IMAGE_SOURCE_MEMORY);
  });
}

// ---- Virtual endorsement: module-state guarded, no log line ----

void CBrellixCtrl::XSetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                      LONG LEFT, LONG TOP, LONG RIGHT, LONG BOTTOM,
                                                      SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RunDeviceOperation(nullptr, ResultVal, [&] {
    const RECT rect = {LEFT, TOP, RIGHT, BOTTOM};
    return SetVirtualEndorsementAreaProperty(DeviceID, areaID, propID, &rect) == RAVELO_VE_OK;
  });
}

void CBrellixCtrl::XGetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                      LONG* LEFT, LONG* TOP, LONG* RIGHT,
                                                      LONG* BOTTOM, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  StoreOut(ResultVal, 0);
  RECT data{};
  const bool ok =
      GetVirtualEndorsementAreaProperty(DeviceID, areaID, propID, &data) == RAVELO_VE_OK;
  // A failed read reports zero edges, never a failure.
  const RECT rect = ok ? data : RECT{};
  StoreOut(LEFT, rect.left);
  StoreOut(TOP, rect.top);
  StoreOut(RIGHT, rect.right);
  StoreOut(BOTTOM, rect.bottom);
}

void CBrellixCtrl::XSetVirtualEndorsementProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                  LONG value, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RunDeviceOperation(nullptr, ResultVal, [&] {
    const ValueData data = {value, 0, 0, 0};
    return SetVirtualEndorsementAreaProperty(DeviceID, areaID, propID, &data) == RAVELO_VE_OK;
  });
}

void CBrellixCtrl::XGetVirtualEndorsementProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                  LONG* value, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  ValueData data = {};
  const bool ok = RunDeviceOperation(nullptr, ResultVal, [&] {
    return GetVirtualEndorsementAreaProperty(DeviceID, areaID, propID, data) == RAVELO_VE_OK;
  });
  StoreOut(value, ok ? data[0] : 0);
}

void CBrellixCtrl::XSetVirtualEndorsement(LONG DeviceID, LONG areaID, LPCSTR sText, LPCSTR sBmpPath,
                                          LONG BmpSrcType, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RunDeviceOperation(nullptr, ResultVal, [&] {
    return SetVirtualEndorsement(DeviceID, areaID, sText, PathImage(sBmpPath, BmpSrcType),
                                 BmpSrcType);
  });
}

void CBrellixCtrl::XSetVirtualEndorsementFromFile(LONG DeviceID, LONG areaID, LPCSTR sText,
                                                  LPCSTR sBmpPath, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  XSetVirtualEndorsement(DeviceID, areaID, sText, sBmpPath, RAVELO_IMAGE_SOURCE_PATH, ResultVal);
}
