// SAFEARRAY: descriptors, data, lock counts, element access and deep copies.
// A descriptor is allocated with 16 bytes in front of it: the IID of an interface array at
// offset -16 and the element VARTYPE at offset -4, as the FADF_HAVEIID and FADF_HAVEVARTYPE
// features promise. Bounds are stored in reverse order (rgsabound[0] is the last dimension),
// and the first index varies fastest in memory.
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "live_counts.h"
#include "oleauto.h"
#include "variant_internal.h"
#include "winplat/testing/alloc_faults.h"

using winplat::AllocKind;
using winplat::ShouldFailAllocation;

namespace {

constexpr size_t kPrefix = 16;
constexpr USHORT kNotOwnedData = FADF_AUTO | FADF_STATIC | FADF_EMBEDDED;
constexpr USHORT kTypeFeatures = FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH | FADF_VARIANT |
                                 FADF_HAVEVARTYPE | FADF_HAVEIID | FADF_RECORD;

char* PrefixOf(SAFEARRAY* psa) {
  return reinterpret_cast<char*>(psa) - kPrefix;
}
void StoreVartype(SAFEARRAY* psa, VARTYPE vt) {
  const DWORD v = vt;
  std::memcpy(reinterpret_cast<char*>(psa) - 4, &v, 4);
}
VARTYPE LoadVartype(SAFEARRAY* psa) {
  DWORD v;
  std::memcpy(&v, reinterpret_cast<char*>(psa) - 4, 4);
  return static_cast<VARTYPE>(v);
}

// Element size of an array of `vt`, or 0 when no SAFEARRAY may hold that type.
ULONG ElementSize(VARTYPE vt) {
  return winplat::detail::ValueSize(vt);
}

USHORT FeaturesOf(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR:
      return FADF_BSTR | FADF_HAVEVARTYPE;
    case VT_UNKNOWN:
      return FADF_UNKNOWN | FADF_HAVEIID;
    case VT_DISPATCH:
      return FADF_DISPATCH | FADF_HAVEIID;
    case VT_VARIANT:
      return FADF_VARIANT | FADF_HAVEVARTYPE;
    default:
      return FADF_HAVEVARTYPE;
  }
}

// Sets the element type of a fresh descriptor: size, features, VARTYPE or IID.
void SetElementType(SAFEARRAY* psa, VARTYPE vt, const IID* iid) {
  psa->cbElements = ElementSize(vt);
  psa->fFeatures = FeaturesOf(vt);
  if (psa->fFeatures & FADF_HAVEIID) {
    const IID& use = iid ? *iid : (vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown);
    std::memcpy(PrefixOf(psa), &use, sizeof(IID));
  } else {
    StoreVartype(psa, vt);
  }
}

// Number of elements, or false when the product overflows.
bool CountElements(const SAFEARRAY* psa, size_t* count) {
  size_t n = 1;
  for (USHORT d = 0; d < psa->cDims; ++d) {
    if (__builtin_mul_overflow(n, static_cast<size_t>(psa->rgsabound[d].cElements), &n))
      return false;
  }
  *count = n;
  return true;
}

bool DataBytes(const SAFEARRAY* psa, size_t* bytes) {
  size_t n;
  return CountElements(psa, &n) && !__builtin_mul_overflow(n, size_t{psa->cbElements}, bytes);
}

// Releases what the elements own (strings, interfaces, variants) and zeroes them.
void ReleaseElements(SAFEARRAY* psa) {
  if (!psa->pvData) return;
  size_t n;
  if (!CountElements(psa, &n)) return;
  char* p = static_cast<char*>(psa->pvData);
  if (psa->fFeatures & FADF_BSTR) {
    for (size_t i = 0; i < n; ++i) SysFreeString(reinterpret_cast<BSTR*>(p)[i]);
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    for (size_t i = 0; i < n; ++i) {
      IUnknown* u = reinterpret_cast<IUnknown**>(p)[i];
      if (u) u->Release();
    }
  } else if (psa->fFeatures & FADF_VARIANT) {
    for (size_t i = 0; i < n; ++i) VariantClear(reinterpret_cast<VARIANT*>(p) + i);
  }
  std::memset(p, 0, n * psa->cbElements);
}

// Copies element data from `src` into the zeroed data of `dst` (same shape), deeply.
HRESULT CopyElements(SAFEARRAY* src, SAFEARRAY* dst) {
  size_t n;
  if (!CountElements(src, &n)) return E_INVALIDARG;
  const char* from = static_cast<const char*>(src->pvData);
  char* to = static_cast<char*>(dst->pvData);
  if (!from || !to) return n == 0 ? S_OK : E_INVALIDARG;
  if (src->fFeatures & FADF_BSTR) {
    for (size_t i = 0; i < n; ++i) {
      HRESULT hr = winplat::detail::DuplicateBstr(reinterpret_cast<const BSTR*>(from)[i],
                                                  reinterpret_cast<BSTR*>(to) + i);
      if (FAILED(hr)) return hr;
    }
  } else if (src->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    for (size_t i = 0; i < n; ++i) {
      IUnknown* u = reinterpret_cast<IUnknown* const*>(from)[i];
      if (u) u->AddRef();
      reinterpret_cast<IUnknown**>(to)[i] = u;
    }
  } else if (src->fFeatures & FADF_VARIANT) {
    for (size_t i = 0; i < n; ++i) {
      VARIANT* v = reinterpret_cast<VARIANT*>(to) + i;
      VariantInit(v);
      HRESULT hr = VariantCopy(v, reinterpret_cast<const VARIANT*>(from) + i);
      if (FAILED(hr)) return hr;
    }
  } else {
    std::memcpy(to, from, n * src->cbElements);
  }
  return S_OK;
}

// Byte offset of the element at `idx` (first index first), or false when out of bounds.
bool OffsetOf(SAFEARRAY* psa, const LONG* idx, size_t* offset) {
  size_t off = 0;
  size_t stride = 1;
  for (USHORT d = 0; d < psa->cDims; ++d) {
    const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - 1 - d];
    const int64_t rel = int64_t{idx[d]} - b.lLbound;
    if (rel < 0 || rel >= int64_t{b.cElements}) return false;
    off += static_cast<size_t>(rel) * stride;
    stride *= b.cElements;
  }
  *offset = off * psa->cbElements;
  return true;
}

// The descriptor-and-data creation shared by the Create functions.
SAFEARRAY* Create(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* bounds, const IID* iid,
                  bool reverse) {
  if (!bounds || cDims == 0 || ElementSize(vt) == 0) return nullptr;
  SAFEARRAY* psa = nullptr;
  if (FAILED(SafeArrayAllocDescriptor(cDims, &psa))) return nullptr;
  SetElementType(psa, vt, iid);
  for (UINT d = 0; d < cDims; ++d) psa->rgsabound[reverse ? cDims - 1 - d : d] = bounds[d];
  if (FAILED(SafeArrayAllocData(psa))) {
    SafeArrayDestroyDescriptor(psa);
    return nullptr;
  }
  return psa;
}

std::atomic_ref<ULONG> Locks(SAFEARRAY* psa) {
  return std::atomic_ref<ULONG>(psa->cLocks);
}

}  // namespace

STDAPI SafeArrayAllocDescriptor(UINT cDims, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_POINTER;
  *ppsaOut = nullptr;
  if (cDims == 0 || cDims > 0xFFFF) return E_INVALIDARG;
  if (ShouldFailAllocation(AllocKind::SafeArray)) return E_OUTOFMEMORY;
  const size_t size = kPrefix + sizeof(SAFEARRAY) + (cDims - 1) * sizeof(SAFEARRAYBOUND);
  char* block = static_cast<char*>(std::calloc(1, size));
  if (!block) return E_OUTOFMEMORY;
  SAFEARRAY* psa = reinterpret_cast<SAFEARRAY*>(block + kPrefix);
  psa->cDims = static_cast<USHORT>(cDims);
  winplat::detail::CountSafeArray(1);
  *ppsaOut = psa;
  return S_OK;
}

STDAPI SafeArrayAllocDescriptorEx(VARTYPE vt, UINT cDims, SAFEARRAY** ppsaOut) {
  if (ppsaOut) *ppsaOut = nullptr;
  if (ElementSize(vt) == 0) return E_INVALIDARG;
  HRESULT hr = SafeArrayAllocDescriptor(cDims, ppsaOut);
  if (SUCCEEDED(hr)) SetElementType(*ppsaOut, vt, nullptr);
  return hr;
}

STDAPI SafeArrayAllocData(SAFEARRAY* psa) {
  if (!psa || psa->cbElements == 0) return E_INVALIDARG;
  size_t bytes;
  if (!DataBytes(psa, &bytes)) return E_OUTOFMEMORY;
  if (ShouldFailAllocation(AllocKind::SafeArray)) return E_OUTOFMEMORY;
  void* data = std::calloc(bytes ? bytes : 1, 1);
  if (!data) return E_OUTOFMEMORY;
  psa->pvData = data;
  return S_OK;
}

STDAPI_(SAFEARRAY*) SafeArrayCreate(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound) {
  return Create(vt, cDims, rgsabound, nullptr, true);
}

STDAPI_(SAFEARRAY*)
SafeArrayCreateEx(VARTYPE vt, UINT cDims, SAFEARRAYBOUND* rgsabound, PVOID pvExtra) {
  const IID* iid = nullptr;
  if (vt == VT_UNKNOWN || vt == VT_DISPATCH) iid = static_cast<const IID*>(pvExtra);
  return Create(vt, cDims, rgsabound, iid, true);
}

STDAPI_(SAFEARRAY*) SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements) {
  SAFEARRAYBOUND bound{cElements, lLbound};
  return Create(vt, 1, &bound, nullptr, false);
}

STDAPI SafeArrayDestroyData(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (Locks(psa).load() != 0) return DISP_E_ARRAYISLOCKED;
  ReleaseElements(psa);
  if (!(psa->fFeatures & kNotOwnedData)) {
    std::free(psa->pvData);
    psa->pvData = nullptr;
  }
  return S_OK;
}

STDAPI SafeArrayDestroyDescriptor(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  if (Locks(psa).load() != 0) return DISP_E_ARRAYISLOCKED;
  if (!(psa->fFeatures & (FADF_STATIC | FADF_EMBEDDED))) {
    winplat::detail::CountSafeArray(-1);
    std::free(PrefixOf(psa));
  }
  return S_OK;
}

STDAPI SafeArrayDestroy(SAFEARRAY* psa) {
  if (!psa) return S_OK;
  if (Locks(psa).load() != 0) return DISP_E_ARRAYISLOCKED;
  HRESULT hr = SafeArrayDestroyData(psa);
  if (FAILED(hr)) return hr;
  return SafeArrayDestroyDescriptor(psa);
}

STDAPI SafeArrayLock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  ULONG c = Locks(psa).load();
  do {
    if (c >= 0xFFFF) return E_UNEXPECTED;
  } while (!Locks(psa).compare_exchange_weak(c, c + 1));
  return S_OK;
}

STDAPI SafeArrayUnlock(SAFEARRAY* psa) {
  if (!psa) return E_INVALIDARG;
  ULONG c = Locks(psa).load();
  do {
    if (c == 0) return E_UNEXPECTED;
  } while (!Locks(psa).compare_exchange_weak(c, c - 1));
  return S_OK;
}

STDAPI SafeArrayAccessData(SAFEARRAY* psa, void** ppvData) {
  if (!psa || !ppvData) return E_INVALIDARG;
  HRESULT hr = SafeArrayLock(psa);
  *ppvData = SUCCEEDED(hr) ? psa->pvData : nullptr;
  return hr;
}

STDAPI SafeArrayUnaccessData(SAFEARRAY* psa) {
  return SafeArrayUnlock(psa);
}

STDAPI_(UINT) SafeArrayGetDim(SAFEARRAY* psa) {
  return psa ? psa->cDims : 0;
}

STDAPI_(UINT) SafeArrayGetElemsize(SAFEARRAY* psa) {
  return psa ? psa->cbElements : 0;
}

STDAPI SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound) {
  if (!psa || !plLbound) return E_INVALIDARG;
  if (nDim == 0 || nDim > psa->cDims) return DISP_E_BADINDEX;
  *plLbound = psa->rgsabound[psa->cDims - nDim].lLbound;
  return S_OK;
}

STDAPI SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound) {
  if (!psa || !plUbound) return E_INVALIDARG;
  if (nDim == 0 || nDim > psa->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = psa->rgsabound[psa->cDims - nDim];
  *plUbound = static_cast<LONG>(int64_t{b.lLbound} + int64_t{b.cElements} - 1);
  return S_OK;
}

STDAPI SafeArrayPtrOfIndex(SAFEARRAY* psa, LONG* rgIndices, void** ppvData) {
  if (!psa || !rgIndices || !ppvData) return E_INVALIDARG;
  size_t off;
  if (!OffsetOf(psa, rgIndices, &off)) return DISP_E_BADINDEX;
  *ppvData = static_cast<char*>(psa->pvData) + off;
  return S_OK;
}

STDAPI SafeArrayGetElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !pv || !psa->pvData) return E_INVALIDARG;
  size_t off;
  if (!OffsetOf(psa, rgIndices, &off)) return DISP_E_BADINDEX;
  HRESULT hr = SafeArrayLock(psa);
  if (FAILED(hr)) return hr;
  const char* elem = static_cast<const char*>(psa->pvData) + off;
  if (psa->fFeatures & FADF_BSTR) {
    hr = winplat::detail::DuplicateBstr(*reinterpret_cast<const BSTR*>(elem),
                                        static_cast<BSTR*>(pv));
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    IUnknown* u = *reinterpret_cast<IUnknown* const*>(elem);
    if (u) u->AddRef();
    *static_cast<IUnknown**>(pv) = u;
  } else if (psa->fFeatures & FADF_VARIANT) {
    VariantInit(static_cast<VARIANT*>(pv));
    hr = VariantCopy(static_cast<VARIANT*>(pv), reinterpret_cast<const VARIANT*>(elem));
  } else {
    std::memcpy(pv, elem, psa->cbElements);
  }
  SafeArrayUnlock(psa);
  return hr;
}

STDAPI SafeArrayPutElement(SAFEARRAY* psa, LONG* rgIndices, void* pv) {
  if (!psa || !rgIndices || !psa->pvData) return E_INVALIDARG;
  size_t off;
  if (!OffsetOf(psa, rgIndices, &off)) return DISP_E_BADINDEX;
  HRESULT hr = SafeArrayLock(psa);
  if (FAILED(hr)) return hr;
  char* elem = static_cast<char*>(psa->pvData) + off;
  if (psa->fFeatures & FADF_BSTR) {
    // pv is the BSTR itself; a copy is stored.
    BSTR copy;
    hr = winplat::detail::DuplicateBstr(static_cast<BSTR>(pv), &copy);
    if (SUCCEEDED(hr)) {
      SysFreeString(*reinterpret_cast<BSTR*>(elem));
      *reinterpret_cast<BSTR*>(elem) = copy;
    }
  } else if (psa->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
    // pv is the interface pointer itself.
    IUnknown* u = static_cast<IUnknown*>(pv);
    if (u) u->AddRef();
    IUnknown* old = *reinterpret_cast<IUnknown**>(elem);
    *reinterpret_cast<IUnknown**>(elem) = u;
    if (old) old->Release();
  } else if (psa->fFeatures & FADF_VARIANT) {
    if (!pv) {
      hr = E_INVALIDARG;
    } else {
      VARIANT copy;
      VariantInit(&copy);
      hr = VariantCopy(&copy, static_cast<const VARIANT*>(pv));
      if (SUCCEEDED(hr)) {
        VARIANT* slot = reinterpret_cast<VARIANT*>(elem);
        VariantClear(slot);
        std::memcpy(static_cast<void*>(slot), &copy, sizeof(VARIANT));
      }
    }
  } else if (!pv) {
    hr = E_INVALIDARG;
  } else {
    std::memcpy(elem, pv, psa->cbElements);
  }
  SafeArrayUnlock(psa);
  return hr;
}

STDAPI SafeArrayCopyData(SAFEARRAY* psaSource, SAFEARRAY* psaTarget) {
  if (!psaSource || !psaTarget || psaSource == psaTarget) return E_INVALIDARG;
  if (psaSource->cDims != psaTarget->cDims || psaSource->cbElements != psaTarget->cbElements ||
      (psaSource->fFeatures & kTypeFeatures) != (psaTarget->fFeatures & kTypeFeatures))
    return E_INVALIDARG;
  for (USHORT d = 0; d < psaSource->cDims; ++d) {
    if (psaSource->rgsabound[d].cElements != psaTarget->rgsabound[d].cElements) return E_INVALIDARG;
  }
  ReleaseElements(psaTarget);
  HRESULT hr = CopyElements(psaSource, psaTarget);
  if (FAILED(hr)) ReleaseElements(psaTarget);
  return hr;
}

STDAPI SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut) {
  if (!ppsaOut) return E_INVALIDARG;
  *ppsaOut = nullptr;
  if (!psa) return S_OK;
  if (psa->cbElements == 0) return E_INVALIDARG;
  SAFEARRAY* copy = nullptr;
  HRESULT hr = SafeArrayAllocDescriptor(psa->cDims, &copy);
  if (FAILED(hr)) return hr;
  std::memcpy(PrefixOf(copy), PrefixOf(psa), kPrefix);
  copy->fFeatures = psa->fFeatures & kTypeFeatures;
  copy->cbElements = psa->cbElements;
  std::memcpy(copy->rgsabound, psa->rgsabound, psa->cDims * sizeof(SAFEARRAYBOUND));
  if (psa->pvData) {
    hr = SafeArrayAllocData(copy);
    if (SUCCEEDED(hr)) hr = CopyElements(psa, copy);
    if (FAILED(hr)) {
      SafeArrayDestroy(copy);
      return hr;
    }
  }
  *ppsaOut = copy;
  return S_OK;
}

STDAPI SafeArrayRedim(SAFEARRAY* psa, SAFEARRAYBOUND* psaboundNew) {
  if (!psa || !psaboundNew) return E_INVALIDARG;
  if (Locks(psa).load() != 0) return DISP_E_ARRAYISLOCKED;
  if (psa->fFeatures & (FADF_FIXEDSIZE | kNotOwnedData)) return E_INVALIDARG;
  SAFEARRAYBOUND& last = psa->rgsabound[0];
  // Bytes of one step of the last dimension: the other dimensions times the element size.
  size_t slice = psa->cbElements;
  for (USHORT d = 1; d < psa->cDims; ++d) {
    if (__builtin_mul_overflow(slice, size_t{psa->rgsabound[d].cElements}, &slice))
      return E_INVALIDARG;
  }
  size_t oldBytes, newBytes;
  if (__builtin_mul_overflow(slice, size_t{last.cElements}, &oldBytes) ||
      __builtin_mul_overflow(slice, size_t{psaboundNew->cElements}, &newBytes))
    return E_OUTOFMEMORY;
  if (ShouldFailAllocation(AllocKind::SafeArray)) return E_OUTOFMEMORY;
  // A descriptor whose bounds were set without data has no elements yet.
  if (!psa->pvData) oldBytes = 0;
  if (newBytes < oldBytes) {
    // Release what the dropped elements own before the block shrinks.
    SAFEARRAY tail = *psa;
    tail.cDims = 1;
    tail.rgsabound[0].cElements = static_cast<ULONG>((oldBytes - newBytes) / psa->cbElements);
    tail.pvData = static_cast<char*>(psa->pvData) + newBytes;
    ReleaseElements(&tail);
  }
  void* data = std::realloc(psa->pvData, newBytes ? newBytes : 1);
  if (!data) return E_OUTOFMEMORY;
  if (newBytes > oldBytes) std::memset(static_cast<char*>(data) + oldBytes, 0, newBytes - oldBytes);
  psa->pvData = data;
  last = *psaboundNew;
  return S_OK;
}

STDAPI SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt) {
  if (!psa || !pvt) return E_INVALIDARG;
  if (psa->fFeatures & FADF_HAVEVARTYPE) {
    *pvt = LoadVartype(psa);
  } else if (psa->fFeatures & FADF_BSTR) {
    *pvt = VT_BSTR;
  } else if (psa->fFeatures & FADF_UNKNOWN) {
    *pvt = VT_UNKNOWN;
  } else if (psa->fFeatures & FADF_DISPATCH) {
    *pvt = VT_DISPATCH;
  } else if (psa->fFeatures & FADF_VARIANT) {
    *pvt = VT_VARIANT;
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}
