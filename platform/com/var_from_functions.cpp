// The Var*From* conversions of single values, on the converter behind VariantChangeType.
#include <cstring>

#include "variant_internal.h"

using namespace winplat::detail;

namespace {

// Converts a text (up to its null) for the Var*FromStr functions.
template <class T>
HRESULT FromText(LPCOLESTR strIn, LCID lcid, VARTYPE vt, T* out) {
  if (!out) return E_INVALIDARG;
  VARIANT src;
  src.vt = VT_BSTR;
  src.bstrVal = const_cast<BSTR>(strIn);
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = ConvertValue(&src, kUntilNull, lcid, 0, vt, &r);
  if (SUCCEEDED(hr)) std::memcpy(out, &r.llVal, sizeof(T));
  return hr;
}

// Converts a scalar held in a VARIANT of type `from` for the other Var*From* functions.
template <class In, class Out>
HRESULT FromScalar(In value, VARTYPE from, VARTYPE vt, Out* out) {
  if (!out) return E_INVALIDARG;
  VARIANT src;
  VariantInit(&src);
  src.vt = from;
  std::memcpy(&src.llVal, &value, sizeof(In));
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = ConvertValue(&src, kBstrLength, LOCALE_USER_DEFAULT, 0, vt, &r);
  if (SUCCEEDED(hr)) std::memcpy(out, &r.llVal, sizeof(Out));
  return hr;
}

template <class In>
HRESULT ToBstr(In value, VARTYPE from, USHORT flags, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  VARIANT src;
  VariantInit(&src);
  src.vt = from;
  std::memcpy(&src.llVal, &value, sizeof(In));
  VARIANT r;
  VariantInit(&r);
  HRESULT hr = ConvertValue(&src, kBstrLength, LOCALE_USER_DEFAULT, flags, VT_BSTR, &r);
  if (SUCCEEDED(hr)) *out = r.bstrVal;
  return hr;
}

}  // namespace

STDAPI VarI1FromStr(LPCOLESTR s, LCID lcid, ULONG, CHAR* out) {
  return FromText(s, lcid, VT_I1, out);
}
STDAPI VarUI1FromStr(LPCOLESTR s, LCID lcid, ULONG, BYTE* out) {
  return FromText(s, lcid, VT_UI1, out);
}
STDAPI VarI2FromStr(LPCOLESTR s, LCID lcid, ULONG, SHORT* out) {
  return FromText(s, lcid, VT_I2, out);
}
STDAPI VarUI2FromStr(LPCOLESTR s, LCID lcid, ULONG, USHORT* out) {
  return FromText(s, lcid, VT_UI2, out);
}
STDAPI VarI4FromStr(LPCOLESTR s, LCID lcid, ULONG, LONG* out) {
  return FromText(s, lcid, VT_I4, out);
}
STDAPI VarUI4FromStr(LPCOLESTR s, LCID lcid, ULONG, ULONG* out) {
  return FromText(s, lcid, VT_UI4, out);
}
STDAPI VarI8FromStr(LPCOLESTR s, LCID lcid, ULONG, LONGLONG* out) {
  return FromText(s, lcid, VT_I8, out);
}
STDAPI VarUI8FromStr(LPCOLESTR s, LCID lcid, ULONG, ULONGLONG* out) {
  return FromText(s, lcid, VT_UI8, out);
}
STDAPI VarR4FromStr(LPCOLESTR s, LCID lcid, ULONG, FLOAT* out) {
  return FromText(s, lcid, VT_R4, out);
}
STDAPI VarR8FromStr(LPCOLESTR s, LCID lcid, ULONG, double* out) {
  return FromText(s, lcid, VT_R8, out);
}
STDAPI VarBoolFromStr(LPCOLESTR s, LCID lcid, ULONG, VARIANT_BOOL* out) {
  return FromText(s, lcid, VT_BOOL, out);
}
STDAPI VarCyFromStr(LPCOLESTR s, LCID lcid, ULONG, CY* out) {
  return FromText(s, lcid, VT_CY, out);
}

STDAPI VarI2FromI4(LONG in, SHORT* out) {
  return FromScalar(in, VT_I4, VT_I2, out);
}
STDAPI VarI2FromR8(double in, SHORT* out) {
  return FromScalar(in, VT_R8, VT_I2, out);
}
STDAPI VarI4FromR8(double in, LONG* out) {
  return FromScalar(in, VT_R8, VT_I4, out);
}
STDAPI VarI4FromI8(LONGLONG in, LONG* out) {
  return FromScalar(in, VT_I8, VT_I4, out);
}
STDAPI VarUI1FromI4(LONG in, BYTE* out) {
  return FromScalar(in, VT_I4, VT_UI1, out);
}
// A negative value does not fit: unlike VariantChangeType, which keeps the bits between
// integer types of one width, this function checks the range.
STDAPI VarUI4FromI4(LONG in, ULONG* out) {
  if (out && in < 0) return DISP_E_OVERFLOW;
  return FromScalar(in, VT_I4, VT_UI4, out);
}
STDAPI VarR8FromI4(LONG in, double* out) {
  return FromScalar(in, VT_I4, VT_R8, out);
}
STDAPI VarBoolFromI4(LONG in, VARIANT_BOOL* out) {
  return FromScalar(in, VT_I4, VT_BOOL, out);
}
STDAPI VarCyFromR8(double in, CY* out) {
  return FromScalar(in, VT_R8, VT_CY, out);
}
STDAPI VarR8FromCy(CY in, double* out) {
  return FromScalar(in, VT_CY, VT_R8, out);
}

STDAPI VarBstrFromI2(SHORT v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_I2, 0, out);
}
STDAPI VarBstrFromI4(LONG v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_I4, 0, out);
}
STDAPI VarBstrFromUI4(ULONG v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_UI4, 0, out);
}
STDAPI VarBstrFromI8(LONGLONG v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_I8, 0, out);
}
STDAPI VarBstrFromR4(FLOAT v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_R4, 0, out);
}
STDAPI VarBstrFromR8(double v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_R8, 0, out);
}
STDAPI VarBstrFromCy(CY v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_CY, 0, out);
}
// The word form ("True", "False") is this function's own default.
STDAPI VarBstrFromBool(VARIANT_BOOL v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_BOOL, VARIANT_ALPHABOOL, out);
}
