// The device library's texts as strings: the releases of the library and its driver, the
// scanner's firmware version and serial number, the texts of the USB, device, API and
// sorter errors and of the device state, and the engine's version and error texts.
#include <cstdint>
#include "afx.h"
#include "brellix_ctrl.h"
#include "device_texts.h"

using brellix::DeviceBuffer;
using brellix::NewTextString;
using brellix::RunDeviceText;
using brellix::StoreOut;
using brellix::TextLength;

namespace {

// Release, version and serial texts: the device takes the length as one byte, so a length
// from 0 to 254 (as an unsigned 16-bit number) is told as it is and any other one as 254,
// with a 512-byte buffer.
constexpr size_t kVersionBuffer = 512;
BYTE VersionLength(SHORT max_len) {
  const USHORT len = static_cast<USHORT>(max_len);
  return static_cast<BYTE>(len < 255 ? len : 254);
}

// Error and state texts: at least 256 bytes are told, with one byte more in the buffer.
LONG ErrorLength(SHORT max_len) {
  return max_len > 256 ? max_len : 256;
}

// The engine's texts: a buffer one byte longer than the length told. A negative length has
// no buffer of its size, so the device is told 0 with a buffer of one byte.
LONG EngineLength(LONG max_len) {
  return max_len < 0 ? 0 : max_len;
}

// The engine rule: the device's result in ResultVal as it is, the buffer's text to the
// caller's string whatever the result, and a second string with the same text as the
// method's result. An out-of-memory condition reaches the caller.
template <class Call>
BSTR RunEngineText(const char* line, BSTR* out, LONG max_len, LONG* ResultVal, Call&& call) {
  OutputDebugStringA(line);
  const LONG told = EngineLength(max_len);
  DeviceBuffer buffer(static_cast<size_t>(told) + 1);
  if (!buffer.ok()) AfxThrowMemoryException();
  const LONG result = call(buffer.data(), told);
  StoreOut(ResultVal, result);
  const size_t length = TextLength(buffer.data(), buffer.size());
  if (out) {
    BSTR fresh = NewTextString(buffer.data(), length);
    SysFreeString(*out);
    *out = fresh;
  }
  return NewTextString(buffer.data(), length);
}

}  // namespace

void CBrellixCtrl::XGetAPIRelease(BSTR* sVersion, SHORT MaxLen, SHORT* ResultVal) {
  RunDeviceText("CBrellixCtrl: XGetAPIRelease.\n", ResultVal, sVersion, kVersionBuffer,
                [&](char* buffer) { return GetApiRelease(buffer, VersionLength(MaxLen)); });
}

void CBrellixCtrl::XGetDriverRelease(BSTR* sVersion, SHORT MaxLen, SHORT* ResultVal) {
  RunDeviceText("CBrellixCtrl: XGetDriverRelease\n", ResultVal, sVersion, kVersionBuffer,
                [&](char* buffer) { return GetDriverRelease(buffer, VersionLength(MaxLen)); });
}

void CBrellixCtrl::XGetFWVersion(LONG IdDev, BSTR* sVersion, SHORT MaxLen, SHORT* ResultVal) {
  RunDeviceText("CBrellixCtrl: XGetFWVersion\n", ResultVal, sVersion, kVersionBuffer,
                [&](char* buffer) { return GetFwVersion(IdDev, buffer, VersionLength(MaxLen)); });
}

void CBrellixCtrl::XGetSerialNumber(LONG IdDev, BSTR* SerialNumber, SHORT MaxLen,
                                    SHORT* ResultVal) {
  RunDeviceText(
      "CBrellix: XGetSerialNumber\n", ResultVal, SerialNumber, kVersionBuffer,
      [&](char* buffer) { return GetSerialNumber(IdDev, buffer, VersionLength(MaxLen)); });
}

void CBrellixCtrl::XGetUSBErrorString(LONG IdDev, BSTR* ErrorString, SHORT MaxLen,
                                      SHORT* ResultVal) {
  const LONG told = ErrorLength(MaxLen);
  RunDeviceText("CBrellixCtrl: XGetUSBErrorString\n", ResultVal, ErrorString, told + 1,
                [&](char* buffer) { return GetUsbErrorString(IdDev, buffer, told); });
}

void CBrellixCtrl::XGetDeviceErrorString(LONG IdDev, BSTR* ErrorString, SHORT MaxLen,
                                         SHORT* ResultVal) {
  const LONG told = ErrorLength(MaxLen);
  RunDeviceText("CBrellixCtrl: XGetDeviceErrorString\n", ResultVal, ErrorString, told + 1,
                [&](char* buffer) { return GetDeviceErrorString(IdDev, buffer, told); });
}

void CBrellixCtrl::XGetApiErrorString(BSTR* ErrorString, SHORT MaxLen, SHORT* ResultVal) {
  const LONG told = ErrorLength(MaxLen);
  RunDeviceText("CBrellixCtrl: XGetApiErrorString\n", ResultVal, ErrorString, told + 1,
                [&](char* buffer) { return GetApiErrorString(buffer, told); });
}

void CBrellixCtrl::XGetSorterErrorString(LONG IdDev, BSTR* ErrorString, SHORT MaxLen,
                                         SHORT* ResultVal) {
  const LONG told = ErrorLength(MaxLen);
  RunDeviceText("CBrellixCtrl: XGetSorterErrorString\n", ResultVal, ErrorString, told + 1,
                [&](char* buffer) { return GetSorterErrorString(IdDev, buffer, told); });
}

void CBrellixCtrl::XGetDeviceStateString(LONG IdDev, BSTR* DeviceStateSring, SHORT MaxLen,
                                         SHORT* ResultVal) {
  const LONG told = ErrorLength(MaxLen);
  RunDeviceText("CBrellixCtrl: XGetDeviceStateString\n", ResultVal, DeviceStateSring, told + 1,
                [&](char* buffer) { return GetDeviceStateString(IdDev, buffer, told); });
}

// Len is read through its pointer and never written; the buffer is always longer than the
// length told. A missing Len gives no length to tell, so the device is not called.
void CBrellixCtrl::XDeviceStateStringBstr(LONG IdDevice, BSTR* DevStateString, SHORT* Len,
                                          SHORT* resV) {
  const SHORT len = Len ? *Len : 0;
  const USHORT unsigned_len = static_cast<USHORT>(len);
  const LONG told = unsigned_len < 255 ? unsigned_len : 254;
  const size_t size = len >= 0 ? static_cast<size_t>(len) + 1 : 255;
  RunDeviceText(
      "CBrellixCtrl: XDeviceStateStringBstr\n", resV, DevStateString, size,
      [&](char* buffer) { return Len != nullptr && GetDeviceStateString(IdDevice, buffer, told); });
}

void CBrellixCtrl::XDeviceErrorString(LONG IdDev, BSTR* DevErrorString, SHORT Len, SHORT* ResVal) {
  OutputDebugStringA("CBrellixCtrl: XDeviceErrorString\n");
  StoreOut(ResVal, 0);
  XGetDeviceErrorString(IdDev, DevErrorString, Len, ResVal);
}

BSTR CBrellixCtrl::XRApiGetVersion(BSTR* sVersion, LONG MaxLen, LONG* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return RunEngineText("BrellixCtrl: XRApiGetVersion\n", sVersion, MaxLen, ResultVal,
                       [](char* buffer, LONG told) { return RApiGetVersion(buffer, told); });
}

BSTR CBrellixCtrl::XRApiGetErrorString(LONG errorcode, BSTR* sErrorString, LONG MaxLen,
                                       LONG* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return RunEngineText(
      "BrellixCtrl: XRApiGetErrorString\n", sErrorString, MaxLen, ResultVal,
      [&](char* buffer, LONG told) { return RApiGetErrorString(errorcode, buffer, told); });
}
