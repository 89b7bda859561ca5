// Device-parameter methods on the control's copy of the record: the scalar fields (one row
// each), the print flags word, the reject symbol and the whole record from the caller. The
// snippet and image methods are in image_and_snippet_parameters.cpp.
#include <cstring>
#include "brellix_ctrl.h"
#include "device_operation_rule.h"
#include "device_texts.h"
#include "parameter_record.h"

using brellix::AbsoluteValue;
using brellix::RunDeviceOperation;
using brellix::SendRecord;
using brellix::StoreOut;

namespace {

// How a scalar setter stores the number it receives. BOOL arguments arrive as 0 or 1 and
// I2 arguments sign-extended, so that only the 32-bit ones can tell the two apart.
enum class Store { Absolute, AsReceived };

// A scalar field with its setter and getter.
struct ScalarField {
  const char* set_line;
  const char* get_line;
  LONG _DeviceParameters::*field;
  Store store;
};

enum Scalar {
  kMICREnabl,
  kMICRFont,
  kSaveMICRSamples,
  kMICRSpaces,
  kPrintEnable,
  kOneDocMode,
  kFeedingMode
};

constexpr ScalarField kScalars[] = {
    {"CBrellixCtrl: XSetMICREnabling\n", "CBrellixCtrl: XGetMICREnabling\n",
     &_DeviceParameters::MICREnabl, Store::Absolute},
    {"CBrellixCtrl: XSetMICRFont\n", "CBrellixCtrl: XGetMICRFont\n", &_DeviceParameters::MICRFont,
     Store::AsReceived},
    {"CBrellixCtrl: XSetSaveMICRSamples\n", "CBrellixCtrl: XGetSaveMICRSamples\n",
     &_DeviceParameters::SaveMICRSamples, Store::Absolute},
    {"CBrellixCtrl: XSetMICRSpaces\n", "CBrellixCtrl: XGetMICRSpaces\n",
     &_DeviceParameters::MICRSpaces, Store::AsReceived},
    {"CBrellixCtrl: XSetPrintEnable\n", "CBrellixCtrl: XGetPrintEnable\n",
     &_DeviceParameters::PrintEnable, Store::Absolute},
    {"CBrellixCtrl: XSetOneDocMode\n", "CBrellixCtrl: XGetOneDocMode\n",
     &_DeviceParameters::OneDocMode, Store::Absolute},
    {"CBrellixCtrl: XSetFeedingMode\n", "CBrellixCtrl: XGetFeedingMode\n",
     &_DeviceParameters::FeedingMode, Store::AsReceived},
};

// The scalar setter: store, then send the whole record; a refused record keeps the value.
void SetScalar(Scalar which, _DeviceParameters& record, LONG IdDev, LONG value, SHORT* ResultVal) {
  const ScalarField& f = kScalars[which];
  RunDeviceOperation(f.set_line, ResultVal, [&] {
    record.*f.field = f.store == Store::Absolute ? AbsoluteValue(value) : value;
    return SendRecord(IdDev, record);
  });
}

// The scalar getter: the field from the copy, narrowed to the out-argument (an I2 receives
// the low 16 bits); never asks the device.
template <class T>
void GetScalar(Scalar which, const _DeviceParameters& record, T* out, SHORT* ResultVal) {
  const ScalarField& f = kScalars[which];
  OutputDebugStringA(f.get_line);
  StoreOut(ResultVal, 0);
  StoreOut(out, record.*f.field);
}

constexpr LONG kQualityBits = RAVELO_PRINT_HIGH_QUALITY | RAVELO_PRINT_DRAFT;

// The quality that an alignment keeps: draft wins over high quality; a word of 16 or less
// (as a signed number) keeps none.
LONG QualityKeptByAlignment(LONG word) {
  if (word <= 16) return 0;
  return (word & RAVELO_PRINT_DRAFT) ? RAVELO_PRINT_DRAFT : (word & RAVELO_PRINT_HIGH_QUALITY);
}

}  // namespace

// ---- The scalar fields ----

void CBrellixCtrl::XSetMICREnabling(LONG IdDev, BOOL MICREnabl, SHORT* ResultVal) {
  SetScalar(kMICREnabl, m_DeviceParams, IdDev, MICREnabl, ResultVal);
}
void CBrellixCtrl::XGetMICREnabling(LONG, BOOL* MICREnabl, SHORT* ResultVal) {
  GetScalar(kMICREnabl, m_DeviceParams, MICREnabl, ResultVal);
}
void CBrellixCtrl::XSetMICRFont(LONG IdDev, SHORT MICRFont, SHORT* ResultVal) {
  SetScalar(kMICRFont, m_DeviceParams, IdDev, MICRFont, ResultVal);
}
void CBrellixCtrl::XGetMICRFont(LONG, SHORT* MICRFont, SHORT* ResultVal) {
  GetScalar(kMICRFont, m_DeviceParams, MICRFont, ResultVal);
}
void CBrellixCtrl::XSetSaveMICRSamples(LONG IdDev, BOOL SaveMICRSamples, SHORT* ResultVal) {
  SetScalar(kSaveMICRSamples, m_DeviceParams, IdDev, SaveMICRSamples, ResultVal);
}
void CBrellixCtrl::XGetSaveMICRSamples(LONG, BOOL* SaveMICRSamples, SHORT* ResultVal) {
  GetScalar(kSaveMICRSamples, m_DeviceParams, SaveMICRSamples, ResultVal);
}
void CBrellixCtrl::XSetMICRSpaces(LONG IdDev, SHORT MICRSpaces, SHORT* ResultVal) {
  SetScalar(kMICRSpaces, m_DeviceParams, IdDev, MICRSpaces, ResultVal);
}
void CBrellixCtrl::XGetMICRSpaces(LONG, SHORT* MICRSpaces, SHORT* ResultVal) {
  GetScalar(kMICRSpaces, m_DeviceParams, MICRSpaces, ResultVal);
}
void CBrellixCtrl::XSetPrintEnable(LONG IdDev, LONG PrintEnable, SHORT* ResultVal) {
  SetScalar(kPrintEnable, m_DeviceParams, IdDev, PrintEnable, ResultVal);
}
void CBrellixCtrl::XGetPrintEnable(LONG, LONG* PrintEnable, SHORT* ResultVal) {
  GetScalar(kPrintEnable, m_DeviceParams, PrintEnable, ResultVal);
}
void CBrellixCtrl::XSetOneDocMode(LONG IdDev, BOOL OneDocMode, SHORT* ResultVal) {
  SetScalar(kOneDocMode, m_DeviceParams, IdDev, OneDocMode, ResultVal);
}
void CBrellixCtrl::XGetOneDocMode(LONG, BOOL* OneDocMode, SHORT* ResultVal) {
  GetScalar(kOneDocMode, m_DeviceParams, OneDocMode, ResultVal);
}
void CBrellixCtrl::XSetFeedingMode(LONG IdDev, BOOL FeedingMode, SHORT* ResultVal) {
  SetScalar(kFeedingMode, m_DeviceParams, IdDev, FeedingMode, ResultVal);
}
void CBrellixCtrl::XGetFeedingMode(LONG, BOOL* FeedingMode, SHORT* ResultVal) {
  GetScalar(kFeedingMode, m_DeviceParams, FeedingMode, ResultVal);
}

// ---- The print flags word: alignment and quality are sent, the Stipra bit is not ----

void CBrellixCtrl::XSetPrintAlignment(LONG IdDev, SHORT PrintLeadingTrailing, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XSetPrintAlignment\n");
  StoreOut(ResultVal, 0);
  LONG& word = m_DeviceParams.PrintEnable;
  const LONG quality = QualityKeptByAlignment(word);
  if (PrintLeadingTrailing == 1) word = quality | RAVELO_PRINT_ON;
  if (PrintLeadingTrailing == 2) word = quality | RAVELO_PRINT_ON | RAVELO_PRINT_TRAILING;
  SendRecord(IdDev, m_DeviceParams);  // the answer is not reported
}

void CBrellixCtrl::XSetPrintQuality(LONG IdDev, SHORT PrintHQDraftNorm, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XSetPrintQuality\n");
  StoreOut(ResultVal, 0);
  LONG& word = m_DeviceParams.PrintEnable;
  const LONG normal = word & ~kQualityBits;
  if (PrintHQDraftNorm == 1) word = normal | RAVELO_PRINT_HIGH_QUALITY;
  if (PrintHQDraftNorm == 2) word = normal | RAVELO_PRINT_DRAFT;
  if (PrintHQDraftNorm == 3) word = normal;
  SendRecord(IdDev, m_DeviceParams);  // the answer is not reported
}

void CBrellixCtrl::XSetStipraEnable(LONG, BOOL boolEnable, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XSetStipraEnable\n");
  if (boolEnable)
    m_DeviceParams.PrintEnable |= RAVELO_PRINT_STIPRA;
  else
    m_DeviceParams.PrintEnable &= ~RAVELO_PRINT_STIPRA;
  StoreOut(ResultVal, 0);
}

// ---- The reject symbol: kept in the copy, sent with the next record ----

void CBrellixCtrl::XGetRejectSymbol(LONG, BSTR* RejectSymbol, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XGetRejectSymbol\n");
  StoreOut(ResultVal, 0);
  const char symbol = m_DeviceParams.RejectSymbol;
  brellix::HandTextToCaller(RejectSymbol, &symbol, symbol ? 1 : 0);
}

void CBrellixCtrl::XSetRejectSymbol(LONG, LPCSTR RejectSymbol, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XSetRejectSymbol\n");
  StoreOut(ResultVal, 0);
  m_DeviceParams.RejectSymbol = RejectSymbol ? RejectSymbol[0] : '\0';
}

// ---- The whole record: the copy changes only once the device accepted the caller's ----

void CBrellixCtrl::XSetDeviceParameters(LONG IdDev, const VARIANT& DeviceParam, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XSetDeviceParameters\n");
  StoreOut(ResultVal, 0);
  _DeviceParameters record;
  if (!brellix::TakeWholeRecord(&DeviceParam, &record) || !SendRecord(IdDev, record)) {
    StoreOut(ResultVal, -1);
    return;
  }
  m_DeviceParams = record;
}
