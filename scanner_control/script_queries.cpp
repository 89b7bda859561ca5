// Script twins of the error, state, parameter, record and serial queries: the WebX frame
// (webx_frame.h) around the device call, which they make themselves so that the device
// library writes straight into the caller's variables, or around the typed method.
#include <cstring>
#include <iterator>
#include "brellix_ctrl.h"
#include "script_text_steps.h"

using brellix::InI2;
using brellix::InI4;
using brellix::NumberBesideText;
using brellix::OutBstr;
using brellix::OutI2;
using brellix::OutI4;
using brellix::OutUI4;
using brellix::RunDeviceOperation;
using brellix::RunWebXText;
using brellix::StoreOut;
using brellix::WebXFrame;

namespace {

// The error and state texts are told a fixed length.
constexpr LONG kErrorTextLength = 256;
constexpr LONG kStateTextLength = 254;

// The code-or-text twins: what the caller's variable holds when the call begins chooses.
// Empty or a string asks for the text (`text(buffer, told)`), anything else, Null included,
// for the code (`code(address)`), which the device library writes into the variable.
template <class Code, class Text>
void RunCodeOrText(SHORT* ResultVal, VARIANT* out, LONG told, Code&& code, Text&& text) {
  StoreOut(ResultVal, 0);
  if (out && (out->vt == VT_EMPTY || out->vt == VT_BSTR)) {
    OutBstr(out);
    RunWebXText(ResultVal, out, [&](char* buffer) { return text(buffer, told); });
    return;
  }
  LONG* value = OutI4(out);
  if (!code(value)) StoreOut(ResultVal, -1);
}

}  // namespace

// ---- Error and state codes or texts ----

void CBrellixCtrl::WebXGetUSBError(const VARIANT& IdDev, VARIANT* ErrorC, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetUSBError");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  RunCodeOrText(
      result, ErrorC, kErrorTextLength, [&](LONG* code) { return GetUsbError(id, code); },
      [&](char* buffer, LONG told) { return GetUsbErrorString(id, buffer, told); });
}

void CBrellixCtrl::WebXGetDeviceError(const VARIANT& IdDev, VARIANT* ErrorC, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetDeviceError");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  RunCodeOrText(
      result, ErrorC, kErrorTextLength, [&](LONG* code) { return GetDeviceError(id, code); },
      [&](char* buffer, LONG told) { return GetDeviceErrorString(id, buffer, told); });
}

void CBrellixCtrl::WebXGetAPIError(VARIANT* Error, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetAPIError");
  SHORT* result = OutI2(ResultVal);
  RunCodeOrText(
      result, Error, kErrorTextLength, [](LONG* code) { return GetApiError(code); },
      [](char* buffer, LONG told) { return GetApiErrorString(buffer, told); });
}

void CBrellixCtrl::WebXGetSorterError(const VARIANT& IdDev, VARIANT* ErrorC, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetSorterError");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  RunCodeOrText(
      result, ErrorC, kErrorTextLength, [&](LONG* code) { return GetSorterError(id, code); },
      [&](char* buffer, LONG told) { return GetSorterErrorString(id, buffer, told); });
}

void CBrellixCtrl::WebXGetDeviceState(const VARIANT& IdDev, VARIANT* DeviceState,
                                      VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetDeviceState");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  RunCodeOrText(
      result, DeviceState, kStateTextLength, [&](LONG* code) { return GetDeviceState(id, code); },
      [&](char* buffer, LONG told) { return GetDeviceStateString(id, buffer, told); });
}

// ---- Sorter parameters and the DPM limit ----

// The record lives only for the call: ParamStruct is left a valid empty variable, as the
// coercion to a VARIANT leaves it, and receives no value.
void CBrellixCtrl::WebXGetSorterParameter(const VARIANT& IdDev, const VARIANT& ParamId,
                                          VARIANT* ParamStruct, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetSorterParameter");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT paramId = InI2(ParamId);
  brellix::CoerceVariantArg(ParamStruct, VT_VARIANT);
  _AParameter record{};
  RunDeviceOperation(nullptr, result,
                     [&] { return GetSorterParameter(id, static_cast<USHORT>(paramId), &record); });
}

void CBrellixCtrl::WebXGetSorterParameterSingle(const VARIANT& IdDev, const VARIANT& ParamId,
                                                VARIANT* Min, VARIANT* Max, VARIANT* DefaultVal,
                                                VARIANT* CurrentVal, VARIANT* Description,
                                                VARIANT* Units, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetSorterParameterSingle");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT paramId = InI2(ParamId);
  SHORT* min = OutI2(Min);
  SHORT* max = OutI2(Max);
  SHORT* defaultVal = OutI2(DefaultVal);
  SHORT* currentVal = OutI2(CurrentVal);
  BSTR* description = OutBstr(Description);
  BSTR* units = OutBstr(Units);
  SHORT scratch[5];
  SHORT** numbers[] = {&result, &min, &max, &defaultVal, &currentVal};
  for (size_t i = 0; i < std::size(numbers); ++i)
    for (VARIANT* text : {Description, Units})
      *numbers[i] = NumberBesideText(*numbers[i], text, &scratch[i]);
  XGetSorterParameterSingle(id, paramId, min, max, defaultVal, currentVal, description, units,
                            result);
}

void CBrellixCtrl::WebXGetMaxDPM(const VARIANT& IdDev, VARIANT* Dpm, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetMaxDPM");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  LONG* dpm = brellix::OutWide(Dpm, VT_I2);
  RunDeviceOperation(nullptr, result, [&] { return GetMaxDPM(id, dpm); });
}

// ---- Documents, the feeder, the track and the pockets ----

void CBrellixCtrl::WebXGetDocumentLength(const VARIANT& IdDev, const VARIANT& IdDoc,
                                         VARIANT* DocLen, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetDocumentLength");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const LONG doc = InI4(IdDoc);
  LONG* length = OutI4(DocLen);
  RunDeviceOperation(nullptr, result, [&] { return GetDocumentLength(id, doc, length); });
}

SHORT CBrellixCtrl::WebXIsFeederEmpty(const VARIANT& DeviceID, VARIANT* pFlag, VARIANT* ResultVal) {
  WebXFrame frame("BrellixCtrl: WebXIsFeederEmpty");
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  SHORT* flag = OutI2(pFlag);
  return XIsFeederEmpty(id, flag, result);
}

SHORT CBrellixCtrl::WebXGetAvailablePockets(const VARIANT& DeviceID, VARIANT* Pockets,
                                            VARIANT* ResultVal) {
  WebXFrame frame("BrellixCtrl: WebXGetAvailablePockets");
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  SHORT* pockets = OutI2(Pockets);
  return XGetAvailablePockets(id, pockets, result);
}

void CBrellixCtrl::WebXGetDocumentType(const VARIANT& DeviceID, const VARIANT& docID,
                                       VARIANT* DocType, VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  const LONG doc = InI4(docID);
  LONG* type = OutI4(DocType);
  XGetDocumentType(id, doc, type, result);
}

void CBrellixCtrl::WebXIsTrackFree(const VARIANT& DeviceID, VARIANT* pFlag, VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  LONG* flag = OutI4(pFlag);
  XIsTrackFree(id, flag, result);
}

// ---- Printer ----

void CBrellixCtrl::WebXReadPrinterDropsCounter(const VARIANT& IdDev, VARIANT* pdwDropsCounter,
                                               VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXReadPrinterDropsCounter");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  LONG* counter = OutI4(pdwDropsCounter);
  RunDeviceOperation(nullptr, result, [&] {
    return ReadPrinterDropsCounter(id, reinterpret_cast<DWORD*>(counter));
  });
}

// pCartridgeID's value goes to the typed method and the library's value comes back in it.
SHORT CBrellixCtrl::WebXGetPrinterCartridgeInfo(const VARIANT& DeviceID, VARIANT* pInserted,
                                                VARIANT* pCartridgeID, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetPrintEnable");
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  LONG* inserted = OutI4(pInserted);
  ULONG* cartridge = OutUI4(pCartridgeID);
  return XGetPrinterCartridgeInfo(id, inserted, reinterpret_cast<LONG*>(cartridge), result);
}

// ---- Serial port: the count waiting, and bytes read into the variable's own four ----

void CBrellixCtrl::WebXRS232GetLen(const VARIANT& IdDev, VARIANT* Len, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRS232GetLen");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  SHORT* len = OutI2(Len);
  brellix::RunWithLocal<BYTE>(nullptr, result, len,
                              [&](BYTE* count) { return Rs232GetLen(id, count); });
}

// A count beyond the variable's four bytes is refused without a device call, so that the
// device library never writes past them.
void CBrellixCtrl::WebXRS232Read(const VARIANT& IdDev, VARIANT* pBuffer, const VARIANT& Len,
                                 VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRS232Read");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  LONG* bytes = OutI4(pBuffer);
  const BYTE count = static_cast<BYTE>(InI2(Len));
  RunDeviceOperation(nullptr, result, [&]() -> BOOL {
    if (!bytes || count > sizeof(LONG)) return FALSE;
    return Rs232Read(id, reinterpret_cast<BYTE*>(bytes), count);
  });
}

// ---- The identification record and its single values ----

// No block is handed out: the record lives only for the call and Devices keeps the value
// its coercion gave it. Description and Len are written whatever the result.
void CBrellixCtrl::WebXGetIDCardDescription(const VARIANT& IdDev, VARIANT* Description,
                                            VARIANT* Len, VARIANT* Devices, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetIDCardDescription");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  StoreOut(result, 0);
  OutBstr(Description);
  LONG* length = brellix::OutWide(Len, VT_I2);
  OutI4(Devices);
  SHORT result_scratch;
  LONG length_scratch;
  result = NumberBesideText(result, Description, &result_scratch);
  length = NumberBesideText(length, Description, &length_scratch);
  brellix::HandedText text;
  _tagDevices record{};
  if (!GetIDCardDescription(id, text.address(), length, &record)) StoreOut(result, -1);
  brellix::StoreTextResult(Description, text.text(), text.length());
}

// The typed method's 16-bit Len is the low 16 bits of the variable's, and its result comes
// back as the whole 32-bit value, sign-extended.
void CBrellixCtrl::WebXGetIdCardDescriptionSingle(const VARIANT& IdDev, VARIANT* Description,
                                                  VARIANT* Len, const VARIANT& ParamId,
                                                  VARIANT* ParamValue, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetIdCardDescriptionSingle");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT paramId = InI2(ParamId);
  BSTR* description = OutBstr(Description);
  BSTR* value = OutBstr(ParamValue);
  LONG* len = OutI4(Len);
  SHORT result_scratch[2];
  LONG len_scratch[2];
  VARIANT* texts[] = {Description, ParamValue};
  for (size_t i = 0; i < std::size(texts); ++i) {
    result = NumberBesideText(result, texts[i], &result_scratch[i]);
    len = NumberBesideText(len, texts[i], &len_scratch[i]);
  }
  SHORT len16 = len ? static_cast<SHORT>(*len) : 0;
  XGetIdCardDescriptionSingle(id, description, len ? &len16 : nullptr, paramId, value, result);
  StoreOut(len, LONG{len16});
}

// ---- Features, the magnetic card and the engine's error: a 32-bit ResultVal ----

VARIANT CBrellixCtrl::WebXGetDeviceFeature(const VARIANT& DeviceID, const VARIANT& FeatureID,
                                           VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRApiGetErrorString");
  const LONG id = InI4(DeviceID);
  const LONG feature = InI4(FeatureID);
  ULONG* result = OutUI4(ResultVal);
  return XGetDeviceFeature(id, feature, reinterpret_cast<LONG*>(result));
}

BSTR CBrellixCtrl::WebXGetMagCardResult(const VARIANT& DeviceID, VARIANT* ResultVal) {
  WebXFrame frame("BrellixCtrl: WebXGetMagCardResult\n");
  const LONG id = InI4(DeviceID);
  ULONG* result = OutUI4(ResultVal);
  return XGetMagCardResult(id, reinterpret_cast<LONG*>(result));
}

LONG CBrellixCtrl::WebXRApiGetError(VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRApiGetError");
  ULONG* result = OutUI4(ResultVal);
  return XRApiGetError(reinterpret_cast<LONG*>(result));
}
