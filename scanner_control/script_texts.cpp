// Script twins of the version and code-line texts: the WebX frame (webx_frame.h), then the
// text steps (script_text_steps.h) around the device call, which they make themselves; and
// the twins of the engine's texts, which run the typed method.
#include "brellix_ctrl.h"
#include "script_text_steps.h"
#include "winplat/address32.h"

using brellix::InI2;
using brellix::InI4;
using brellix::InUI4;
using brellix::NumberBesideText;
using brellix::OutBstr;
using brellix::OutI2;
using brellix::OutUI4;
using brellix::RunWebXText;
using brellix::WebXFrame;
using brellix::WebXVersionLength;

// ---- Versions: the device is told the version rule's length ----

void CBrellixCtrl::WebXGetAPIRelease(VARIANT* sVersion, const VARIANT& MaxLen, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetAPIRelease");
  const BYTE told = WebXVersionLength(InI2(MaxLen));
  OutBstr(sVersion);
  SHORT* result = OutI2(ResultVal);
  RunWebXText(result, sVersion, [&](char* buffer) { return GetApiRelease(buffer, told); });
}

void CBrellixCtrl::WebXGetDriverRelease(VARIANT* sVersion, const VARIANT& MaxLen,
                                        VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetDriverRelease");
  const BYTE told = WebXVersionLength(InI2(MaxLen));
  OutBstr(sVersion);
  SHORT* result = OutI2(ResultVal);
  RunWebXText(result, sVersion, [&](char* buffer) { return GetDriverRelease(buffer, told); });
}

void CBrellixCtrl::WebXGetFWVersion(const VARIANT& IdDev, VARIANT* sVersion, const VARIANT& MaxLen,
                                    VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetFWVersion");
  const LONG id = InI4(IdDev);
  const BYTE told = WebXVersionLength(InI2(MaxLen));
  OutBstr(sVersion);
  SHORT* result = OutI2(ResultVal);
  RunWebXText(result, sVersion, [&](char* buffer) { return GetFwVersion(id, buffer, told); });
}

void CBrellixCtrl::WebXGetSerialNumber(const VARIANT& IdDev, VARIANT* SerialNumber,
                                       const VARIANT& MaxLen, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetSerialNumber");
  const LONG id = InI4(IdDev);
  const BYTE told = WebXVersionLength(InI2(MaxLen));
  OutBstr(SerialNumber);
  SHORT* result = OutI2(ResultVal);
  RunWebXText(result, SerialNumber,
              [&](char* buffer) { return GetSerialNumber(id, buffer, told); });
}

// ---- Code lines: the version rule's length too, in the 512-byte buffer ----

void CBrellixCtrl::WebXGetMicrCodeline(const VARIANT& IdDev, VARIANT* Destination,
                                       const VARIANT& MaxLen, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetMicrCodeline");
  const LONG id = InI4(IdDev);
  const LONG told = WebXVersionLength(InI2(MaxLen));
  OutBstr(Destination);
  SHORT* result = OutI2(ResultVal);
  RunWebXText(result, Destination, [&](char* buffer) { return GetMicrCodeline(id, buffer, told); });
}

// Bmp must be the data address of an image or snippet the control holds; any other number
// is refused without a device call.
void CBrellixCtrl::WebXGetOCRCodeline(const VARIANT& IdDev, const VARIANT& Bmp, VARIANT* DestString,
                                      const VARIANT& StringLen, const VARIANT& sFont,
                                      const VARIANT& Threshold, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetOCRCodeline");
  const LONG id = InI4(IdDev);
  const DWORD image = static_cast<DWORD>(InI4(Bmp));
  const ULONG length = static_cast<ULONG>(InI4(StringLen));
  const SHORT font = InI2(sFont);
  const SHORT threshold = InI2(Threshold);
  OutBstr(DestString);
  SHORT* result = OutI2(ResultVal);
  const LONG told = static_cast<LONG>(length < 255 ? length : 254);
  RunWebXText(result, DestString, [&](char* buffer) -> BOOL {
    if (!HoldsImageData(image)) return FALSE;
    return GetOCRCodeline(id, winplat::FromAddress32<const void>(image), buffer, told, LONG{font},
                          LONG{threshold});
  });
}

// ---- The engine's texts: the typed method, with a 32-bit ResultVal ----

BSTR CBrellixCtrl::WebXRApiGetVersion(VARIANT* sVersion, const VARIANT& MaxLen,
                                      VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRApiGetVersion");
  const ULONG maxLen = InUI4(MaxLen);
  BSTR* version = OutBstr(sVersion);
  ULONG scratch;
  ULONG* result = NumberBesideText(OutUI4(ResultVal), sVersion, &scratch);
  return XRApiGetVersion(version, static_cast<LONG>(maxLen), reinterpret_cast<LONG*>(result));
}

BSTR CBrellixCtrl::WebXRApiGetErrorString(const VARIANT& errorcode, VARIANT* sErrorString,
                                          const VARIANT& MaxLen, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRApiGetErrorString");
  const ULONG code = InUI4(errorcode);
  const ULONG maxLen = InUI4(MaxLen);
  BSTR* text = OutBstr(sErrorString);
  ULONG scratch;
  ULONG* result = NumberBesideText(OutUI4(ResultVal), sErrorString, &scratch);
  return XRApiGetErrorString(static_cast<LONG>(code), text, static_cast<LONG>(maxLen),
                             reinterpret_cast<LONG*>(result));
}
