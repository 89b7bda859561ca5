// Records and single values the device reports: one sorter parameter, the identification
// record, device features, the magnetic card and text read from the serial port.
#include <cstdio>
#include <cstring>
#include "brellix_ctrl.h"
#include "device_texts.h"
#include "winplat/address32.h"

using brellix::DeviceBuffer;
using brellix::HandTextToCaller;
using brellix::NewTextString;
using brellix::StoreOut;
using brellix::TextLength;

namespace {

// The field of the identification record that a parameter number reads: 1 the model text,
// 2, 3 and 10 one-byte numbers, 4 to 9 and 11 to 20 the 32-bit numbers in record order.
enum class FieldKind { None, Text, Byte, Number };
struct IdField {
  FieldKind kind;
  size_t offset;
};

IdField IdFieldOf(SHORT paramId) {
  if (paramId == 1) return {FieldKind::Text, offsetof(_tagDevices, Model)};
  if (paramId == 2) return {FieldKind::Byte, offsetof(_tagDevices, FwMajor)};
  if (paramId == 3) return {FieldKind::Byte, offsetof(_tagDevices, FwMinor)};
  if (paramId >= 4 && paramId <= 9)
    return {FieldKind::Number, offsetof(_tagDevices, SerialNumber) + 4 * (paramId - 4)};
  if (paramId == 10) return {FieldKind::Byte, offsetof(_tagDevices, PrinterType)};
  if (paramId >= 11 && paramId <= 20)
    return {FieldKind::Number, offsetof(_tagDevices, PrinterLines) + 4 * (paramId - 11)};
  return {FieldKind::None, 0};
}

// The text of one field in decimal (the model as it stands); empty for an unknown number.
size_t FormatIdField(const _tagDevices& record, SHORT paramId, char (&text)[16]) {
  const IdField field = IdFieldOf(paramId);
  const BYTE* raw = reinterpret_cast<const BYTE*>(&record) + field.offset;
  switch (field.kind) {
    case FieldKind::Text: {
      const size_t n = TextLength(record.Model, sizeof(record.Model));
      std::memcpy(text, record.Model, n);
      return n;
    }
    case FieldKind::Byte:
      return static_cast<size_t>(std::snprintf(text, sizeof(text), "%d", raw[0]));
    case FieldKind::Number: {
      LONG value;
      std::memcpy(&value, raw, sizeof(value));
      return static_cast<size_t>(std::snprintf(text, sizeof(text), "%d", value));
    }
    case FieldKind::None:
      break;
  }
  return 0;
}

}  // namespace

void CBrellixCtrl::XGetSorterParameterSingle(LONG IdDev, SHORT ParamId, SHORT* Min, SHORT* Max,
                                             SHORT* DefaultVal, SHORT* CurrentVal,
                                             BSTR* Description, BSTR* Units, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XGetSorterParameterSingle\n");
  StoreOut(ResultVal, 0);
  _AParameter record{};
  if (!GetSorterParameter(IdDev, static_cast<USHORT>(ParamId), &record)) {
    StoreOut(ResultVal, -1);
    return;
  }
  HandTextToCaller(Description, record.Description,
                   TextLength(record.Description, sizeof(record.Description)));
  HandTextToCaller(Units, record.Units, TextLength(record.Units, sizeof(record.Units)));
  StoreOut(CurrentVal, record.CurrentVal);
  StoreOut(DefaultVal, record.DefaultVal);
  StoreOut(Min, record.Min);
  StoreOut(Max, record.Max);
}

// The record's block is handed to the caller as a 32-bit number; the caller releases it
// with GlobalFree. A block that cannot be obtained reports -1 without a device call.
void CBrellixCtrl::XGetIDCardDescription(LONG IdDev, BSTR* Description, SHORT* Len, LONG* Devices,
                                         SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XGetIDCardDescription\n");
  StoreOut(ResultVal, 0);
  auto* block = static_cast<_tagDevices*>(GlobalAlloc(GMEM_FIXED, sizeof(_tagDevices)));
  if (!block) {
    StoreOut(ResultVal, -1);
    return;
  }
  brellix::HandedText text;
  LONG length = 0;
  if (!GetIDCardDescription(IdDev, text.address(), &length, block)) {
    StoreOut(ResultVal, -1);
    GlobalFree(block);
    return;
  }
  StoreOut(Len, length);
  HandTextToCaller(Description, text.text(), text.length());
  // Without a variable to receive it the block would be lost: it is released instead.
  if (Devices)
    *Devices = static_cast<LONG>(winplat::ToAddress32(block));
  else
    GlobalFree(block);
}

void CBrellixCtrl::XGetIdCardDescriptionSingle(LONG IdDev, BSTR* Description, SHORT* Len,
                                               SHORT ParamId, BSTR* ParamValue, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XGetIdCardDescriptionSingle\n");
  StoreOut(ResultVal, 0);
  brellix::HandedText text;
  LONG length = Len ? *Len : 0;
  _tagDevices record{};
  const BOOL ok = GetIDCardDescription(IdDev, text.address(), &length, &record);
  StoreOut(Len, length);
  if (!ok) {
    StoreOut(ResultVal, -1);
    return;
  }
  HandTextToCaller(Description, text.text(), text.length());
  char value[16];
  HandTextToCaller(ParamValue, value, FormatIdField(record, ParamId, value));
}

// An out-of-memory condition reaches the caller as an automation exception.
void CBrellixCtrl::XRS232ReadString(LONG IdDev, BSTR* ChBuff, SHORT Len, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XRS232ReadString\n");
  StoreOut(ResultVal, 0);
  BYTE buffer[256] = {};
  if (!Rs232Read(IdDev, buffer, static_cast<BYTE>(Len))) {
    StoreOut(ResultVal, -1);
    return;
  }
  const char* text = reinterpret_cast<const char*>(buffer);
  BSTR fresh = NewTextString(text, TextLength(text, sizeof(buffer)));
  if (!ChBuff) {
    SysFreeString(fresh);
    return;
  }
  // The string the variable held is replaced, not lost.
  SysFreeString(*ChBuff);
  *ChBuff = fresh;
}

VARIANT CBrellixCtrl::XGetDeviceFeature(LONG DeviceID, LONG FeatureID, LONG* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XGetDeviceFeature\n");
  VARIANT result;
  VariantInit(&result);
  BYTE buffer[64] = {};
  if (GetDeviceFeature(DeviceID, FeatureID, buffer, sizeof(buffer)) != RAVELO_FEATURE_OK) {
    StoreOut(ResultVal, -1);
    return result;
  }
  if (FeatureID == 1 || FeatureID == 2 || FeatureID == 4) {
    const char* text = reinterpret_cast<const char*>(buffer);
    result.bstrVal = NewTextString(text, TextLength(text, sizeof(buffer)));
    result.vt = VT_BSTR;
  } else {
    result.vt = VT_UI4;
    result.ulVal = static_cast<ULONG>(buffer[0]) | static_cast<ULONG>(buffer[1]) << 8 |
                   static_cast<ULONG>(buffer[2]) << 16 | static_cast<ULONG>(buffer[3]) << 24;
  }
  StoreOut(ResultVal, 0);
  return result;
}

// The result carries the buffer's text whatever the device returned.
BSTR CBrellixCtrl::XGetMagCardResult(LONG DeviceID, LONG* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XGetMagCardResult\n");
  DeviceBuffer buffer(768);
  const BOOL ok = GetMagCardResult(DeviceID, buffer.data(), 768);
  StoreOut(ResultVal, ok ? 0 : -1);
  return NewTextString(buffer.data(), TextLength(buffer.data(), buffer.size()));
}
