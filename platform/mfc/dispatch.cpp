// The dispatch table's lookups and the argument conversions of typed invocation.
#include <cstring>
#include "afxdisp.h"

const AFX_DISPMAP_ENTRY* AfxFindDispEntry(const AFX_DISPMAP* pMap, DISPID dispid) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    if (dispid < 0 || dispid > pMap->nMaxDispid) continue;
    int16_t index = pMap->lpEntryOfDispid[dispid];
    if (index >= 0) return &pMap->lpEntries[index];
  }
  return nullptr;
}

DISPID AfxFindDispIdOfName(const AFX_DISPMAP* pMap, LPCOLESTR name) {
  if (!name) return DISPID_UNKNOWN;
  char ansi[256];
  int n = WideCharToMultiByte(CP_ACP, 0, name, -1, ansi, sizeof(ansi), nullptr, nullptr);
  if (n <= 0) return DISPID_UNKNOWN;  // longer than any member name
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
    for (UINT i = 0; i < pMap->nEntries; ++i)
      if (lstrcmpiA(pMap->lpEntries[i].lpszName, ansi) == 0) return pMap->lpEntries[i].lDispID;
  return DISPID_UNKNOWN;
}

HRESULT AfxReportMemoryException(EXCEPINFO* pExcepInfo) {
  if (pExcepInfo) {
    std::memset(pExcepInfo, 0, sizeof(*pExcepInfo));
    pExcepInfo->scode = E_OUTOFMEMORY;
    pExcepInfo->bstrDescription = SysAllocString(u"Out of memory.");
  }
  return DISP_E_EXCEPTION;
}

namespace afx_dispatch {

HRESULT ChangeArgType(VARIANT& tmp, const VARIANT& arg, VARTYPE vt) {
  // A reference to a VARIANT stands for the VARIANT it refers to.
  const VARIANT* src = &arg;
  if (src->vt == (VT_BYREF | VT_VARIANT) && src->pvarVal) src = src->pvarVal;
  if (src->vt == vt) return VariantCopy(&tmp, src);
  return VariantChangeType(&tmp, const_cast<VARIANT*>(src), 0, vt);
}

HRESULT Holder<VT_BSTR>::Load(const VARIANT& arg) {
  if (arg.vt == VT_BSTR) return FromBstr(arg.bstrVal);
  VARIANT tmp;
  tmp.vt = VT_EMPTY;
  HRESULT hr = ChangeArgType(tmp, arg, VT_BSTR);
  if (SUCCEEDED(hr)) {
    try {
      hr = FromBstr(tmp.bstrVal);
    } catch (...) {
      VariantClear(&tmp);
      throw;
    }
  }
  VariantClear(&tmp);
  return hr;
}

HRESULT Holder<VT_BSTR>::FromBstr(BSTR b) {
  UINT len = SysStringLen(b);
  if (len == 0) {
    text = "";
    return S_OK;
  }
  int needed =
      WideCharToMultiByte(CP_ACP, 0, b, static_cast<int>(len), nullptr, 0, nullptr, nullptr);
  if (needed <= 0) {
    text = "";
    return S_OK;
  }
  char* out = inline_text;
  if (static_cast<size_t>(needed) + 1 > sizeof(inline_text)) {
    if (winplat::ShouldFailAllocation(winplat::AllocKind::Heap)) AfxThrowMemoryException();
    heap_text = new (std::nothrow) char[static_cast<size_t>(needed) + 1];
    if (!heap_text) AfxThrowMemoryException();
    out = heap_text;
  }
  int n = WideCharToMultiByte(CP_ACP, 0, b, static_cast<int>(len), out, needed, nullptr, nullptr);
  out[n > 0 ? n : 0] = '\0';
  text = out;
  return S_OK;
}

HRESULT ReportException(EXCEPINFO* pExcepInfo) {
  try {
    throw;
  } catch (CException* e) {
    e->Delete();
    return AfxReportMemoryException(pExcepInfo);
  } catch (const std::bad_alloc&) {
    return AfxReportMemoryException(pExcepInfo);
  } catch (...) {
    if (pExcepInfo) {
      std::memset(pExcepInfo, 0, sizeof(*pExcepInfo));
      pExcepInfo->scode = E_UNEXPECTED;
    }
    return DISP_E_EXCEPTION;
  }
}

}  // namespace afx_dispatch
