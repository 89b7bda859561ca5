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

// Converts a scalar held in a VARIANT of type `from` to type vt into *r.
template <class In>
HRESULT ConvertScalar(In value, VARTYPE from, USHORT flags, VARTYPE vt, VARIANT* r) {
  VARIANT src;
  VariantInit(&src);
  src.vt = from;
  std::memcpy(&src.llVal, &value, sizeof(In));
  VariantInit(r);
  return ConvertValue(&src, kBstrLength, LOCALE_USER_DEFAULT, flags, vt, r);
}

// Converts a scalar for the other Var*From* functions.
template <class In, class Out>
HRESULT FromScalar(In value, VARTYPE from, VARTYPE vt, Out* out) {
  if (!out) return E_INVALIDARG;
  VARIANT r;
  HRESULT hr = ConvertScalar(value, from, 0, vt, &r);
  if (SUCCEEDED(hr)) std::memcpy(out, &r.llVal, sizeof(Out));
  return hr;
}

template <class In>
HRESULT ToBstr(In value, VARTYPE from, USHORT flags, BSTR* out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  VARIANT r;
  HRESULT hr = ConvertScalar(value, from, flags, VT_BSTR, &r);
  if (SUCCEEDED(hr)) *out = r.bstrVal;
  return hr;
}

}  // namespace

// The conversions from text: function, result type, result VARTYPE.
#define VAR_FROM_STR(name, Out, vt)                      \
  STDAPI name(LPCOLESTR s, LCID lcid, ULONG, Out* out) { \
    return FromText(s, lcid, vt, out);                   \
  }
VAR_FROM_STR(VarI1FromStr, CHAR, VT_I1)
VAR_FROM_STR(VarUI1FromStr, BYTE, VT_UI1)
VAR_FROM_STR(VarI2FromStr, SHORT, VT_I2)
VAR_FROM_STR(VarUI2FromStr, USHORT, VT_UI2)
VAR_FROM_STR(VarI4FromStr, LONG, VT_I4)
VAR_FROM_STR(VarUI4FromStr, ULONG, VT_UI4)
VAR_FROM_STR(VarI8FromStr, LONGLONG, VT_I8)
VAR_FROM_STR(VarUI8FromStr, ULONGLONG, VT_UI8)
VAR_FROM_STR(VarR4FromStr, FLOAT, VT_R4)
VAR_FROM_STR(VarR8FromStr, double, VT_R8)
VAR_FROM_STR(VarBoolFromStr, VARIANT_BOOL, VT_BOOL)
VAR_FROM_STR(VarCyFromStr, CY, VT_CY)
#undef VAR_FROM_STR

// The conversions between scalars: function, source type and VARTYPE, result type and VARTYPE.
#define VAR_FROM_SCALAR(name, In, from, Out, vt) \
  STDAPI name(In in, Out* out) {                 \
    return FromScalar(in, from, vt, out);        \
  }
VAR_FROM_SCALAR(VarI2FromI4, LONG, VT_I4, SHORT, VT_I2)
VAR_FROM_SCALAR(VarI2FromR8, double, VT_R8, SHORT, VT_I2)
VAR_FROM_SCALAR(VarI4FromR8, double, VT_R8, LONG, VT_I4)
VAR_FROM_SCALAR(VarI4FromI8, LONGLONG, VT_I8, LONG, VT_I4)
VAR_FROM_SCALAR(VarUI1FromI4, LONG, VT_I4, BYTE, VT_UI1)
VAR_FROM_SCALAR(VarR8FromI4, LONG, VT_I4, double, VT_R8)
VAR_FROM_SCALAR(VarBoolFromI4, LONG, VT_I4, VARIANT_BOOL, VT_BOOL)
VAR_FROM_SCALAR(VarCyFromR8, double, VT_R8, CY, VT_CY)
VAR_FROM_SCALAR(VarR8FromCy, CY, VT_CY, double, VT_R8)
#undef VAR_FROM_SCALAR

// A negative value does not fit: unlike VariantChangeType, which keeps the bits between
// integer types of one width, this function checks the range.
STDAPI VarUI4FromI4(LONG in, ULONG* out) {
  if (out && in < 0) return DISP_E_OVERFLOW;
  return FromScalar(in, VT_I4, VT_UI4, out);
}

// The conversions to text: function, source type and VARTYPE.
#define VAR_BSTR_FROM(name, In, from)         \
  STDAPI name(In v, LCID, ULONG, BSTR* out) { \
    return ToBstr(v, from, 0, out);           \
  }
VAR_BSTR_FROM(VarBstrFromI2, SHORT, VT_I2)
VAR_BSTR_FROM(VarBstrFromI4, LONG, VT_I4)
VAR_BSTR_FROM(VarBstrFromUI4, ULONG, VT_UI4)
VAR_BSTR_FROM(VarBstrFromI8, LONGLONG, VT_I8)
VAR_BSTR_FROM(VarBstrFromR4, FLOAT, VT_R4)
VAR_BSTR_FROM(VarBstrFromR8, double, VT_R8)
VAR_BSTR_FROM(VarBstrFromCy, CY, VT_CY)
#undef VAR_BSTR_FROM

// The word form ("True", "False") is this function's own default.
STDAPI VarBstrFromBool(VARIANT_BOOL v, LCID, ULONG, BSTR* out) {
  return ToBstr(v, VT_BOOL, VARIANT_ALPHABOOL, out);
}
