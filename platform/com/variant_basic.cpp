// VARIANT lifetime: init, clear, deep copy and copy through references.
#include <cstring>

#include "oleauto.h"
#include "variant_internal.h"

using winplat::detail::DuplicateBstr;
using winplat::detail::IsValidVariantType;
using winplat::detail::ValueSize;

namespace {

// Copies the value of `src` (not a reference) into `dst`, which holds nothing: strings are
// duplicated, interfaces AddRef'd, arrays copied. On failure `dst` is VT_EMPTY.
HRESULT CopyValue(VARIANT* dst, const VARIANT* src) {
  const VARTYPE vt = src->vt;
  std::memcpy(static_cast<void*>(dst), src, sizeof(VARIANT));
  if (vt & VT_BYREF) return S_OK;
  HRESULT hr = S_OK;
  if (vt & VT_ARRAY) {
    hr = SafeArrayCopy(src->parray, &dst->parray);
  } else if (vt == VT_BSTR) {
    hr = DuplicateBstr(src->bstrVal, &dst->bstrVal);
  } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && src->punkVal) {
    src->punkVal->AddRef();
  }
  if (FAILED(hr)) dst->vt = VT_EMPTY;
  return hr;
}

// Reads the value a reference points at into a VARIANT that does not own it. The VARIANT
// that a VT_VARIANT reference points at must hold a valid type, and not another such
// reference.
HRESULT Dereference(const VARIANT* src, VARIANT* view) {
  const VARTYPE vt = src->vt & ~VT_BYREF;
  VariantInit(view);
  if (vt == VT_VARIANT) {
    const VARIANT* inner = src->pvarVal;
    if (!inner) return E_INVALIDARG;
    if (inner->vt == (VT_VARIANT | VT_BYREF)) return E_INVALIDARG;
    if (!IsValidVariantType(inner->vt)) return DISP_E_BADVARTYPE;
    std::memcpy(static_cast<void*>(view), inner, sizeof(VARIANT));
    return S_OK;
  }
  if (!src->byref) return E_INVALIDARG;
  view->vt = vt;
  if (vt & VT_ARRAY) {
    view->parray = *src->pparray;
    return S_OK;
  }
  if (vt == VT_DECIMAL) {
    std::memcpy(static_cast<void*>(view), src->pdecVal, sizeof(DECIMAL));
    view->vt = VT_DECIMAL;
    return S_OK;
  }
  const ULONG size = ValueSize(vt);  // VT_VARIANT was taken above
  if (size == 0) return DISP_E_BADVARTYPE;
  std::memcpy(&view->llVal, src->byref, size);
  return S_OK;
}

}  // namespace

namespace winplat::detail {
// Used by VariantChangeType to read through a reference without copying.
HRESULT DereferenceView(const VARIANT* src, VARIANT* view) {
  return Dereference(src, view);
}
}  // namespace winplat::detail

STDAPI_(void) VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
}

STDAPI VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  const VARTYPE vt = pvarg->vt;
  if (!IsValidVariantType(vt)) return DISP_E_BADVARTYPE;
  if (!(vt & VT_BYREF)) {
    if (vt & VT_ARRAY) {
      HRESULT hr = SafeArrayDestroy(pvarg->parray);
      if (FAILED(hr)) return hr;
    } else if (vt == VT_BSTR) {
      SysFreeString(pvarg->bstrVal);
    } else if ((vt == VT_UNKNOWN || vt == VT_DISPATCH) && pvarg->punkVal) {
      pvarg->punkVal->Release();
    }
  }
  VariantInit(pvarg);
  return S_OK;
}

STDAPI VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (!IsValidVariantType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) return hr;
  return CopyValue(pvargDest, pvargSrc);
}

// A reference is followed to its value; a VARIANT reference whose VARIANT holds a reference
// is followed one level further. Every failure of a reference leaves the destination as it
// was.
STDAPI VariantCopyInd(VARIANT* pvarDest, const VARIANTARG* pvargSrc) {
  if (!pvarDest || !pvargSrc) return E_INVALIDARG;
  if (!IsValidVariantType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  if (!(pvargSrc->vt & VT_BYREF)) return VariantCopy(pvarDest, pvargSrc);
  VARIANT view;
  HRESULT hr = Dereference(pvargSrc, &view);
  if (FAILED(hr)) return hr;
  if (view.vt & VT_BYREF) {
    VARIANT inner;
    hr = Dereference(&view, &inner);
    if (FAILED(hr)) return hr;
    view = inner;
  }
  VARIANT copy;
  hr = CopyValue(&copy, &view);
  if (FAILED(hr)) return hr;
  // The destination may be the source itself: a reference owns nothing, so clearing it is safe.
  return winplat::detail::ReplaceVariant(pvarDest, &copy);
}
