// Internal helpers shared by the VARIANT and SAFEARRAY sources.
#pragma once
#include "oleauto.h"

namespace winplat::detail {

// True when `vt` (flags included) is a type that a VARIANT may hold.
inline bool IsValidVariantType(VARTYPE vt) {
  if (vt & (VT_VECTOR | VT_RESERVED)) return false;
  const VARTYPE base = vt & VT_TYPEMASK;
  const bool flagged = (vt & (VT_BYREF | VT_ARRAY)) != 0;
  switch (base) {
    case VT_EMPTY:
    case VT_NULL:
      return !flagged;
    case VT_VARIANT:
      return flagged;
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    case VT_DECIMAL:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

// Duplicates a BSTR with its exact byte length (embedded nulls and odd lengths kept).
// A null BSTR duplicates to null.
inline HRESULT DuplicateBstr(BSTR src, BSTR* out) {
  *out = nullptr;
  if (!src) return S_OK;
  *out = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src), SysStringByteLen(src));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Reads the value that a VT_BYREF variant refers to into `view`, which does not own it.
// VT_VARIANT|VT_BYREF is followed one level; a reference to such a reference is E_INVALIDARG.
HRESULT DereferenceView(const VARIANT* src, VARIANT* view);

}  // namespace winplat::detail
