// Small builders for the automation tests: VARIANTs of one type and value, and a counted
// IUnknown that lives on the test's stack.
#pragma once
#include <cstdint>

#include "oleauto.h"

namespace com_test {

// A VARIANT of type vt whose 8-byte data area holds bits (the value's own bytes for the
// narrower types on this little-endian platform).
inline VARIANT Typed(VARTYPE vt, int64_t bits) {
  VARIANT x;
  VariantInit(&x);
  x.vt = vt;
  x.llVal = bits;
  return x;
}
inline VARIANT I2(SHORT v) {
  VARIANT x = Typed(VT_I2, 0);
  x.iVal = v;
  return x;
}
inline VARIANT I4(LONG v) {
  VARIANT x = Typed(VT_I4, 0);
  x.lVal = v;
  return x;
}
inline VARIANT R4(float v) {
  VARIANT x = Typed(VT_R4, 0);
  x.fltVal = v;
  return x;
}
inline VARIANT R8(double v) {
  VARIANT x = Typed(VT_R8, 0);
  x.dblVal = v;
  return x;
}
inline VARIANT Bool(bool v) {
  VARIANT x = Typed(VT_BOOL, 0);
  x.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE;
  return x;
}
// The caller owns the string (VariantClear).
inline VARIANT Str(const char16_t* text) {
  VARIANT x = Typed(VT_BSTR, 0);
  x.bstrVal = SysAllocString(text);
  return x;
}
inline VARIANT ByRef(VARTYPE vt, void* p) {
  VARIANT x = Typed(static_cast<VARTYPE>(vt | VT_BYREF), 0);
  x.byref = p;
  return x;
}

// The integer that v holds, read by its type's width and signedness (VT_BOOL as its 16 bits,
// VT_I8 and VT_UI8 by their 64).
inline int64_t IntegerOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1:
      return static_cast<int8_t>(v.cVal);
    case VT_UI1:
      return v.bVal;
    case VT_I2:
    case VT_BOOL:
      return v.iVal;
    case VT_UI2:
      return v.uiVal;
    case VT_I4:
    case VT_INT:
      return v.lVal;
    case VT_UI4:
    case VT_UINT:
      return v.ulVal;
    default:
      return v.llVal;
  }
}

// An IUnknown that counts its references and never deletes itself.
struct CountedUnknown : IUnknown {
  ULONG refs = 1;
  STDMETHODIMP QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override { return --refs; }
};

}  // namespace com_test
