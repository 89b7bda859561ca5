// Internal helpers shared by the VARIANT, SAFEARRAY and type-library sources.
#pragma once
#include <cstring>

#include "oleauto.h"

namespace winplat::detail {

// True for the value types that a VARIANT holds by value, flags excluded: every automation type
// but VT_EMPTY, VT_NULL and VT_VARIANT.
inline bool IsAutomationValueType(VARTYPE base) {
  switch (base) {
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

// True when `vt` (flags included) is a type that a VARIANT may hold.
inline bool IsValidVariantType(VARTYPE vt) {
  if (vt & (VT_VECTOR | VT_RESERVED)) return false;
  const VARTYPE base = vt & VT_TYPEMASK;
  const bool flagged = (vt & (VT_BYREF | VT_ARRAY)) != 0;
  if (base == VT_EMPTY || base == VT_NULL) return !flagged;
  if (base == VT_VARIANT) return flagged;
  return IsAutomationValueType(base);
}

// Bytes that one value of `vt` (no flags) takes: its VARIANT data area for the scalar types,
// a whole VARIANT for VT_VARIANT and a DECIMAL for VT_DECIMAL; 0 for any other type.
inline ULONG ValueSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
      return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
      return 8;
    case VT_BSTR:
    case VT_UNKNOWN:
    case VT_DISPATCH:
      return sizeof(void*);
    case VT_VARIANT:
      return sizeof(VARIANT);
    case VT_DECIMAL:
      return sizeof(DECIMAL);
    default:
      return 0;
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

// Moves `value` into `dest` after clearing what `dest` held. Clearing may release the source
// that `value` was made from (an in-place change or copy); `value` no longer depends on it.
// When `dest` cannot be cleared, `value` is cleared and `dest` is left as it was.
inline HRESULT ReplaceVariant(VARIANT* dest, VARIANT* value) {
  const HRESULT hr = VariantClear(dest);
  if (FAILED(hr)) {
    VariantClear(value);
    return hr;
  }
  std::memcpy(static_cast<void*>(dest), value, sizeof(VARIANT));
  return S_OK;
}

// Reads the value that a VT_BYREF variant refers to into `view`, which does not own it.
// VT_VARIANT|VT_BYREF is followed one level; a reference to such a reference is E_INVALIDARG.
HRESULT DereferenceView(const VARIANT* src, VARIANT* view);

// The converter behind VariantChangeTypeEx (variant_change_type.cpp). A VT_BSTR source's
// text is `textLen` characters long, or its BSTR length (kBstrLength), or runs up to its
// first null (kUntilNull: a plain OLECHAR string, as the Var*FromStr functions take).
inline constexpr size_t kBstrLength = static_cast<size_t>(-2);
inline constexpr size_t kUntilNull = static_cast<size_t>(-1);
HRESULT ConvertValue(const VARIANT* src, size_t textLen, LCID lcid, USHORT flags, VARTYPE vt,
                     VARIANT* out);

}  // namespace winplat::detail
