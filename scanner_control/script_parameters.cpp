// Script twins of the device-parameter methods on the control's copy of the record: the
// scalar fields (one row each), the whole record, the reject symbol, the print font and the
// print flags word, in the WebX frame (webx_frame.h). The snippet and image groups are in
// script_image_parameters.cpp.
#include <cstring>
#include "brellix_ctrl.h"
#include "parameter_record.h"
#include "webx_frame.h"

using brellix::InI2;
using brellix::InI4;
using brellix::OutI2;
using brellix::RunDeviceOperation;
using brellix::SendRecord;
using brellix::StoreOut;
using brellix::WebXFrame;

namespace {

// A scalar field with its two twins. Unlike the typed methods, the setter stores the 16-bit
// value sign-extended whatever the field (no absolute value, no 0 or 1), and the getter hands
// out the low 16 bits as VT_I2 whatever the field.
struct ScriptField {
  const char* set_line;
  const char* get_line;
  LONG _DeviceParameters::*field;
};

enum Field {
  kMICREnabl,
  kMICRFont,
  kSaveMICRSamples,
  kMICRSpaces,
  kPrintEnable,
  kFeedingMode,
  kOneDocMode
};

constexpr ScriptField kFields[] = {
    {"CBrellixCtrl: WebXSetMICREnabling", "CBrellixCtrl: WebXGetMICREnabling",
     &_DeviceParameters::MICREnabl},
    {"CBrellixCtrl: WebXSetMICRFont", "CBrellixCtrl: WebXGetMICRFont",
     &_DeviceParameters::MICRFont},
    {"CBrellixCtrl: WebXSetSaveMICRSamples", "CBrellixCtrl: WebXGetSaveMICRSamples",
     &_DeviceParameters::SaveMICRSamples},
    {"CBrellixCtrl: WebXSetMICRSpaces", "CBrellixCtrl: WebXGetMICRSpaces",
     &_DeviceParameters::MICRSpaces},
    {"CBrellixCtrl: WebXSetPrintEnable", "CBrellixCtrl: WebXGetPrintEnable",
     &_DeviceParameters::PrintEnable},
    {"CBrellixCtrl: WebXSetFeedingMode", "CBrellixCtrl: WebXGetFeedingMode",
     &_DeviceParameters::FeedingMode},
    {"CBrellixCtrl: WebXSetOneDocMode", "CBrellixCtrl: WebXGetOneDocMode",
     &_DeviceParameters::OneDocMode},
};

// The setter: store, then send the whole record; a refused record keeps the value.
void SetField(Field which, _DeviceParameters& record, const VARIANT& IdDev, const VARIANT& value,
              VARIANT* ResultVal) {
  const ScriptField& f = kFields[which];
  WebXFrame frame(f.set_line);
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT v = InI2(value);
  RunDeviceOperation(nullptr, result, [&] {
    record.*f.field = v;
    return SendRecord(id, record);
  });
}

// The getter: the low 16 bits of the field from the copy; never asks the device.
void GetField(Field which, const _DeviceParameters& record, VARIANT* value, VARIANT* ResultVal) {
  const ScriptField& f = kFields[which];
  WebXFrame frame(f.get_line);
  SHORT* result = OutI2(ResultVal);
  SHORT* out = OutI2(value);
  StoreOut(result, 0);
  StoreOut(out, record.*f.field);
}

// The print-flag setters that the twins hand on to: XSetPrintAlignment, XSetPrintQuality.
using PrintFlagMethod = void (CBrellixCtrl::*)(LONG, SHORT, SHORT*);

void RunWebXPrintFlag(CBrellixCtrl* ctrl, PrintFlagMethod typed, const char* line,
                      const VARIANT& IdDev, const VARIANT& value, VARIANT* ResultVal) {
  WebXFrame frame(line);
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT v = InI2(value);
  (ctrl->*typed)(id, v, result);
}

}  // namespace

// ---- The scalar fields ----

void CBrellixCtrl::WebXSetMICREnabling(const VARIANT& IdDev, const VARIANT& MICREnabl,
                                       VARIANT* ResultVal) {
  SetField(kMICREnabl, m_DeviceParams, IdDev, MICREnabl, ResultVal);
}
void CBrellixCtrl::WebXGetMICREnabling(const VARIANT&, VARIANT* MICREnabl, VARIANT* ResultVal) {
  GetField(kMICREnabl, m_DeviceParams, MICREnabl, ResultVal);
}
void CBrellixCtrl::WebXSetMICRFont(const VARIANT& IdDev, const VARIANT& MICRFont,
                                   VARIANT* ResultVal) {
  SetField(kMICRFont, m_DeviceParams, IdDev, MICRFont, ResultVal);
}
void CBrellixCtrl::WebXGetMICRFont(const VARIANT&, VARIANT* MICRFont, VARIANT* ResultVal) {
  GetField(kMICRFont, m_DeviceParams, MICRFont, ResultVal);
}
void CBrellixCtrl::WebXSetSaveMICRSamples(const VARIANT& IdDev, const VARIANT& SaveMICRSamples,
                                          VARIANT* ResultVal) {
  SetField(kSaveMICRSamples, m_DeviceParams, IdDev, SaveMICRSamples, ResultVal);
}
void CBrellixCtrl::WebXGetSaveMICRSamples(const VARIANT&, VARIANT* SaveMICRSamples,
                                          VARIANT* ResultVal) {
  GetField(kSaveMICRSamples, m_DeviceParams, SaveMICRSamples, ResultVal);
}
void CBrellixCtrl::WebXSetMICRSpaces(const VARIANT& IdDev, const VARIANT& MICRSpaces,
                                     VARIANT* ResultVal) {
  SetField(kMICRSpaces, m_DeviceParams, IdDev, MICRSpaces, ResultVal);
}
void CBrellixCtrl::WebXGetMICRSpaces(const VARIANT&, VARIANT* MICRSpaces, VARIANT* ResultVal) {
  GetField(kMICRSpaces, m_DeviceParams, MICRSpaces, ResultVal);
}
// The whole word is replaced: a negative value sets bits 16 to 31, the Stipra bit among them.
void CBrellixCtrl::WebXSetPrintEnable(const VARIANT& IdDev, const VARIANT& PrintEnable,
                                      VARIANT* ResultVal) {
  SetField(kPrintEnable, m_DeviceParams, IdDev, PrintEnable, ResultVal);
}
void CBrellixCtrl::WebXGetPrintEnable(const VARIANT&, VARIANT* PrintEnable, VARIANT* ResultVal) {
  GetField(kPrintEnable, m_DeviceParams, PrintEnable, ResultVal);
}
void CBrellixCtrl::WebXSetFeedingMode(const VARIANT& IdDev, const VARIANT& FeedingMode,
                                      VARIANT* ResultVal) {
  SetField(kFeedingMode, m_DeviceParams, IdDev, FeedingMode, ResultVal);
}
void CBrellixCtrl::WebXGetFeedingMode(const VARIANT&, VARIANT* FeedingMode, VARIANT* ResultVal) {
  GetField(kFeedingMode, m_DeviceParams, FeedingMode, ResultVal);
}
void CBrellixCtrl::WebXSetOneDocMode(const VARIANT& IdDev, const VARIANT& OneDocMode,
                                     VARIANT* ResultVal) {
  SetField(kOneDocMode, m_DeviceParams, IdDev, OneDocMode, ResultVal);
}
void CBrellixCtrl::WebXGetOneDocMode(const VARIANT&, VARIANT* OneDocMode, VARIANT* ResultVal) {
  GetField(kOneDocMode, m_DeviceParams, OneDocMode, ResultVal);
}

// ---- The whole record: taken as it arrives, the copy changes only once the device accepted
// it ----

void CBrellixCtrl::WebXSetDeviceParameters(const VARIANT& IdDev, VARIANT* DeviceParam,
                                           VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetDeviceParameters");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  StoreOut(result, 0);
  _DeviceParameters record;
  if (!brellix::TakeWholeRecord(DeviceParam, &record) || !SendRecord(id, record)) {
    StoreOut(result, -1);
    return;
  }
  m_DeviceParams = record;
}

// ---- The reject symbol ----

// Unlike XSetRejectSymbol, the record is sent at once and a refusal is reported. The symbol is
// the low byte of the first UTF-16 code unit, without code-page conversion; a text argument
// that holds no string stores 0.
void CBrellixCtrl::WebXSetRejectSymbol(const VARIANT& IdDev, const VARIANT& RejectSymbol,
                                       VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetRejectSymbol");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  brellix::InText symbol(RejectSymbol);
  const BSTR text = symbol.Bstr();
  RunDeviceOperation(nullptr, result, [&] {
    m_DeviceParams.RejectSymbol = SysStringLen(text) ? static_cast<CHAR>(text[0] & 0xFF) : '\0';
    return SendRecord(id, m_DeviceParams);
  });
}

// Unlike XGetRejectSymbol, running out of memory for the text reaches the caller as an
// automation exception; RejectSymbol then holds what its coercion left in it.
void CBrellixCtrl::WebXGetRejectSymbol(const VARIANT&, VARIANT* RejectSymbol, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetRejectSymbol");
  SHORT* result = OutI2(ResultVal);
  brellix::OutBstr(RejectSymbol);
  // One variable passed for both holds the string now: a 16-bit store would corrupt it.
  if (ResultVal != RejectSymbol) StoreOut(result, 0);
  const CHAR symbol = m_DeviceParams.RejectSymbol;
  brellix::StoreTextResult(RejectSymbol, &symbol, symbol ? 1 : 0);
}

// ---- The print font ----

// ParamValue is the caller's variable, coerced to VT_I4 where it stands; XSetLogFont reads it
// through its address.
void CBrellixCtrl::WebXSetLogFont(const VARIANT& IdDev, const VARIANT& ParamId, VARIANT* ParamValue,
                                  VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetLogFont");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT paramId = InI2(ParamId);
  LONG* value = brellix::OutI4(ParamValue);
  XSetLogFont(id, paramId, value, result);
}

// The face name as XSetLogFontFace stores it: its ANSI form, at most 31 bytes and a zero.
void CBrellixCtrl::WebXSetLogFontFace(const VARIANT& IdDev, const VARIANT& strFaceName,
                                      VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetLogFontFace");
  static_cast<void>(InI4(IdDev));  // coerced as every twin's, not used: no device call
  SHORT* result = OutI2(ResultVal);
  brellix::InText face(strFaceName);
  StoreOut(result, 0);
  const LPCSTR ansi = face.Ansi();
  const size_t n = strnlen(ansi, LF_FACESIZE - 1);
  std::memcpy(m_PrintFont.lfFaceName, ansi, n);
  m_PrintFont.lfFaceName[n] = '\0';
}

// ---- The print flags word ----

void CBrellixCtrl::WebXSetPrintAlignment(const VARIANT& IdDev, const VARIANT& PrintLeadingTrailing,
                                         VARIANT* ResultVal) {
  RunWebXPrintFlag(this, &CBrellixCtrl::XSetPrintAlignment, "CBrellixCtrl: WebXSetPrintAlignment",
                   IdDev, PrintLeadingTrailing, ResultVal);
}

void CBrellixCtrl::WebXSetPrintQuality(const VARIANT& IdDev, const VARIANT& PrintHQDraftNorm,
                                       VARIANT* ResultVal) {
  RunWebXPrintFlag(this, &CBrellixCtrl::XSetPrintQuality, "CBrellixCtrl: WebXSetPrintQuality",
                   IdDev, PrintHQDraftNorm, ResultVal);
}

// Writes the line of WebXSetPrintEnable. Any nonzero VT_BOOL value sets the Stipra bit; no
// device call, the bit goes with the next record sent.
void CBrellixCtrl::WebXSetStipraEnable(const VARIANT& IdDev, const VARIANT& boolEnable,
                                       VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetPrintEnable");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const VARIANT_BOOL enable = brellix::InBool(boolEnable);
  StoreOut(result, 0);
  XSetStipraEnable(id, enable != 0 ? TRUE : FALSE, result);
}
