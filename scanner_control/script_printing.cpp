// Script twins of the printing and virtual-endorsement methods: the WebX frame (webx_frame.h)
// around the typed method, which writes straight into the caller's variables.
#include "brellix_ctrl.h"
#include "webx_frame.h"

using brellix::InI2;
using brellix::InI4;
using brellix::InText;
using brellix::OutI2;
using brellix::OutI4;
using brellix::WebXFrame;

namespace {

// An [in] VARIANT* text argument that the caller may leave out: no variable is an empty text.
const VARIANT& TextVariable(const VARIANT* arg) {
  static const VARIANT kEmpty = [] {
    VARIANT v;
    VariantInit(&v);
    return v;
  }();
  return arg ? *arg : kEmpty;
}

}  // namespace

// Prints through the bitmap-file route of XSendPrinterDataFromFile: the control loads the
// file at ImgPath into its cache and sends it as a bitmap in memory. ImgSrcTy is prepared
// and has no effect; Head and the offsets are 16-bit here.
void CBrellixCtrl::WebXSendPrinterData(const VARIANT& IdDev, const VARIANT& Head,
                                       VARIANT* strBuffer, const VARIANT& TextOffset,
                                       VARIANT* ImgPath, const VARIANT& ImgOffset,
                                       const VARIANT& ImgSrcTy, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSendPrinterData");
  const LONG id = InI4(IdDev);
  const SHORT head = InI2(Head);
  const SHORT textOffset = InI2(TextOffset);
  const SHORT imageOffset = InI2(ImgOffset);
  static_cast<void>(InI2(ImgSrcTy));
  SHORT* result = OutI2(ResultVal);
  InText text(TextVariable(strBuffer));
  InText path(TextVariable(ImgPath));
  BSTR textString = text.Bstr();
  XSendPrinterDataFromFile(id, head, &textString, textOffset, path.Ansi(), imageOffset, result);
}

// The text by value where the typed method takes it by reference; an empty path is no path.
void CBrellixCtrl::WebXSendPrinterDataFromFile(const VARIANT& IdDev, const VARIANT& Head,
                                               const VARIANT& strText, const VARIANT& TextOffset,
                                               const VARIANT& ImgPath, const VARIANT& ImgOffset,
                                               VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSendPrinterDataFromFile");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const LONG head = InI4(Head);
  InText text(strText);
  const LONG textOffset = InI4(TextOffset);
  InText path(ImgPath);
  const LONG imageOffset = InI4(ImgOffset);
  BSTR textString = text.Bstr();
  const LPCSTR pathText = path.Ansi();
  XSendPrinterDataFromFile(id, head, &textString, textOffset, *pathText ? pathText : nullptr,
                           imageOffset, result);
}

// ---- Virtual endorsement: no line of their own ----

void CBrellixCtrl::WebXSetVirtualEndorsementProperty(const VARIANT& DeviceID, const VARIANT& areaID,
                                                     const VARIANT& propID, const VARIANT& value,
                                                     VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG device = InI4(DeviceID);
  const LONG area = InI4(areaID);
  const LONG prop = InI4(propID);
  const LONG number = InI4(value);
  SHORT* result = OutI2(ResultVal);
  XSetVirtualEndorsementProperty(device, area, prop, number, result);
}

void CBrellixCtrl::WebXGetVirtualEndorsementProperty(const VARIANT& DeviceID, const VARIANT& areaID,
                                                     const VARIANT& propID, VARIANT* value,
                                                     VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG device = InI4(DeviceID);
  const LONG area = InI4(areaID);
  const LONG prop = InI4(propID);
  LONG* number = OutI4(value);
  SHORT* result = OutI2(ResultVal);
  XGetVirtualEndorsementProperty(device, area, prop, number, result);
}

void CBrellixCtrl::WebXSetVirtualEndorsementAreaProperty(
    const VARIANT& DeviceID, const VARIANT& areaID, const VARIANT& propID, const VARIANT& LEFT,
    const VARIANT& TOP, const VARIANT& RIGHT, const VARIANT& BOTTOM, VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG device = InI4(DeviceID);
  const LONG area = InI4(areaID);
  const LONG prop = InI4(propID);
  const LONG left = InI4(LEFT);
  const LONG top = InI4(TOP);
  const LONG right = InI4(RIGHT);
  const LONG bottom = InI4(BOTTOM);
  SHORT* result = OutI2(ResultVal);
  XSetVirtualEndorsementAreaProperty(device, area, prop, left, top, right, bottom, result);
}

void CBrellixCtrl::WebXGetVirtualEndorsementAreaProperty(const VARIANT& DeviceID,
                                                         const VARIANT& areaID,
                                                         const VARIANT& propID, VARIANT* LEFT,
                                                         VARIANT* TOP, VARIANT* RIGHT,
                                                         VARIANT* BOTTOM, VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG device = InI4(DeviceID);
  const LONG area = InI4(areaID);
  const LONG prop = InI4(propID);
  LONG* left = OutI4(LEFT);
  LONG* top = OutI4(TOP);
  LONG* right = OutI4(RIGHT);
  LONG* bottom = OutI4(BOTTOM);
  SHORT* result = OutI2(ResultVal);
  XGetVirtualEndorsementAreaProperty(device, area, prop, left, top, right, bottom, result);
}

void CBrellixCtrl::WebXSetVirtualEndorsement(const VARIANT& DeviceID, const VARIANT& areaID,
                                             const VARIANT& sText, const VARIANT& sBmpPath,
                                             const VARIANT& BmpSrcType, VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG device = InI4(DeviceID);
  const LONG area = InI4(areaID);
  InText text(sText, brellix::kCoerceToText);
  InText path(sBmpPath, brellix::kCoerceToText);
  const LONG source = InI4(BmpSrcType);
  SHORT* result = OutI2(ResultVal);
  XSetVirtualEndorsement(device, area, text.Ansi(), path.Ansi(), source, result);
}

void CBrellixCtrl::WebXSetVirtualEndorsementFromFile(const VARIANT& DeviceID, const VARIANT& areaID,
                                                     const VARIANT& sText, const VARIANT& sBmpPath,
                                                     VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG device = InI4(DeviceID);
  const LONG area = InI4(areaID);
  InText text(sText, brellix::kCoerceToText);
  InText path(sBmpPath, brellix::kCoerceToText);
  SHORT* result = OutI2(ResultVal);
  XSetVirtualEndorsementFromFile(device, area, text.Ansi(), path.Ansi(), result);
}
