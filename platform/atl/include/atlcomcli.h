// The template library's client classes: CComPtr, CComQIPtr, CComBSTR and CComVariant, each
// an owning wrapper of one raw value (winplat::Holder) with the framework's own interface.
#pragma once
#include <climits>
#include <cstring>
#include <new>

#include "objbase.h"
#include "oleauto.h"
#include "stringapiset.h"
#include "winnls.h"
#include "winplat/com_holder.h"

#if __has_include("atlexcept.h")
#include "atlexcept.h"
#else
namespace ATL {
// What the template library throws on failure (allocation failure in constructors and
// assignments). Interface methods catch it and return its HRESULT.
class CAtlException {
 public:
  CAtlException() noexcept : m_hr(E_UNEXPECTED) {}
  explicit CAtlException(HRESULT hr) noexcept : m_hr(hr) {}
  operator HRESULT() const noexcept { return m_hr; }
  HRESULT m_hr;
};
[[noreturn]] inline void AtlThrow(HRESULT hr) {
  throw CAtlException(hr);
}
}  // namespace ATL
#endif

namespace ATL {

// ---- CComPtr ---------------------------------------------------------------------------

template <class T>
class CComPtr : public winplat::Holder<winplat::InterfaceTraits<T>> {
  using Base = winplat::Holder<winplat::InterfaceTraits<T>>;

 public:
  using Base::p;

  CComPtr() noexcept = default;
  CComPtr(T* lp) noexcept : Base(lp) {  // NOLINT: implicit as in the framework
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) noexcept : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : Base(std::move(other)) {}

  CComPtr& operator=(T* lp) noexcept {
    if (lp) lp->AddRef();
    this->adopt(lp);
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) noexcept { return *this = other.p; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    Base::operator=(std::move(other));
    return *this;
  }

  operator T*() const noexcept { return p; }
  T& operator*() const noexcept { return *p; }
  T* operator->() const noexcept { return p; }
  // Out-argument accessor: releases the current pointer first.
  T** operator&() noexcept { return this->receive(); }
  bool operator!() const noexcept { return p == nullptr; }
  bool operator==(T* other) const noexcept { return p == other; }
  bool operator<(T* other) const noexcept { return p < other; }

  void Release() noexcept { this->reset(); }
  void Attach(T* lp) noexcept { this->adopt(lp); }
  T* Detach() noexcept { return this->take(); }
  HRESULT CopyTo(T** ppT) const noexcept {
    if (!ppT) return E_POINTER;
    *ppT = p;
    if (p) p->AddRef();
    return S_OK;
  }
  template <class Q>
  HRESULT QueryInterface(Q** pp) const noexcept {
    if (!pp) return E_POINTER;
    *pp = nullptr;
    if (!p) return E_POINTER;
    return p->QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
  }
  // True when both pointers reach the same object (their IUnknown identities are equal).
  bool IsEqualObject(IUnknown* other) const noexcept {
    if (!p && !other) return true;
    if (!p || !other) return false;
    IUnknown* a = nullptr;
    IUnknown* b = nullptr;
    p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
    other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
    const bool same = a == b;
    if (a) a->Release();
    if (b) b->Release();
    return same;
  }
  HRESULT CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter = nullptr,
                           DWORD dwClsContext = CLSCTX_ALL) noexcept {
    return ::CoCreateInstance(rclsid, pUnkOuter, dwClsContext, __uuidof(T),
                              reinterpret_cast<void**>(this->receive()));
  }
};

// A CComPtr that fills itself by QueryInterface from any interface it is given.
template <class T, const IID* piid = &__uuidof(T)>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() noexcept = default;
  CComQIPtr(T* lp) noexcept : CComPtr<T>(lp) {}  // NOLINT
  CComQIPtr(const CComQIPtr& other) noexcept : CComPtr<T>(other.p) {}
  CComQIPtr(IUnknown* lp) noexcept {  // NOLINT
    if (lp) lp->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
  }
  CComQIPtr& operator=(T* lp) noexcept {
    CComPtr<T>::operator=(lp);
    return *this;
  }
  CComQIPtr& operator=(const CComQIPtr& other) noexcept {
    CComPtr<T>::operator=(other.p);
    return *this;
  }
  CComQIPtr& operator=(IUnknown* lp) noexcept {
    T* q = nullptr;
    if (lp) lp->QueryInterface(*piid, reinterpret_cast<void**>(&q));
    this->adopt(q);
    return *this;
  }
};

// For IUnknown the QI form is the plain form.
template <>
class CComQIPtr<IUnknown, &IID_IUnknown> : public CComPtr<IUnknown> {
 public:
  using CComPtr<IUnknown>::CComPtr;
  using CComPtr<IUnknown>::operator=;
};

// ---- CComBSTR --------------------------------------------------------------------------

class CComBSTR : public winplat::Holder<winplat::BstrTraits> {
  using Base = winplat::Holder<winplat::BstrTraits>;

 public:
  using Base::m_str;

  CComBSTR() noexcept = default;
  // A string of nSize characters, zeroed.
  explicit CComBSTR(int nSize) { Assign(nullptr, nSize, true); }
  CComBSTR(int nSize, LPCOLESTR sz) { Assign(sz, nSize, true); }
  CComBSTR(LPCOLESTR pSrc) {  // NOLINT: implicit as in the framework
    if (pSrc) Assign(pSrc, Length(pSrc), true);
  }
  // Text in the ANSI code page.
  CComBSTR(LPCSTR pSrc) {  // NOLINT
    if (pSrc) AssignAnsi(pSrc);
  }
  CComBSTR(const CComBSTR& src) : Base() {
    if (src.m_str) AssignCopy(src.m_str);
  }
  CComBSTR(CComBSTR&& src) noexcept : Base(std::move(src)) {}
  ~CComBSTR() = default;

  CComBSTR& operator=(const CComBSTR& src) {
    if (this != &src) {
      if (src.m_str)
        AssignCopy(src.m_str);
      else
        reset();
    }
    return *this;
  }
  CComBSTR& operator=(CComBSTR&& src) noexcept {
    Base::operator=(std::move(src));
    return *this;
  }
  CComBSTR& operator=(LPCOLESTR pSrc) {
    if (pSrc != m_str) {
      if (pSrc)
        Assign(pSrc, Length(pSrc), true);
      else
        reset();
    }
    return *this;
  }
  CComBSTR& operator=(LPCSTR pSrc) {
    if (pSrc)
      AssignAnsi(pSrc);
    else
      reset();
    return *this;
  }

  unsigned int Length() const noexcept { return SysStringLen(m_str); }
  unsigned int ByteLength() const noexcept { return SysStringByteLen(m_str); }
  operator BSTR() const noexcept { return m_str; }
  // Out-argument accessor: frees the current string first.
  BSTR* operator&() noexcept { return receive(); }
  BSTR* Receive() noexcept { return receive(); }
  bool operator!() const noexcept { return m_str == nullptr; }

  // A new copy of the string (null when empty or out of memory).
  BSTR Copy() const noexcept {
    if (!m_str) return nullptr;
    return SysAllocStringByteLen(reinterpret_cast<LPCSTR>(m_str), ByteLength());
  }
  HRESULT CopyTo(BSTR* pbstr) const noexcept {
    if (!pbstr) return E_POINTER;
    *pbstr = Copy();
    return (*pbstr || !m_str) ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT CopyTo(VARIANT* pvarDest) const noexcept {
    if (!pvarDest) return E_POINTER;
    BSTR copy = Copy();
    if (!copy && m_str) return E_OUTOFMEMORY;
    pvarDest->vt = VT_BSTR;
    pvarDest->bstrVal = copy;
    return S_OK;
  }
  void Attach(BSTR src) noexcept {
    if (src != m_str) adopt(src);
  }
  BSTR Detach() noexcept { return take(); }
  void Empty() noexcept { reset(); }

  HRESULT Append(LPCOLESTR lpsz, int nLen) noexcept {
    if (!lpsz || nLen <= 0) return (nLen < 0) ? E_INVALIDARG : S_OK;
    if (nLen > INT_MAX / int{sizeof(OLECHAR)}) return E_OUTOFMEMORY;  // no such byte length
    return AppendBytes(reinterpret_cast<const char*>(lpsz), nLen * int{sizeof(OLECHAR)});
  }
  HRESULT Append(LPCOLESTR lpsz) noexcept {
    return lpsz ? Append(lpsz, static_cast<int>(Length(lpsz))) : S_OK;
  }
  HRESULT Append(const CComBSTR& src) noexcept { return AppendBSTR(src.m_str); }
  HRESULT Append(OLECHAR ch) noexcept { return Append(&ch, 1); }
  HRESULT Append(char ch) noexcept {
    const char text[2] = {ch, 0};
    return Append(static_cast<LPCSTR>(text));
  }
  HRESULT Append(LPCSTR lpsz) noexcept {
    if (!lpsz) return S_OK;
    CComBSTR wide;
    try {
      wide.AssignAnsi(lpsz);
    } catch (const CAtlException& e) {
      return e;
    }
    return AppendBSTR(wide.m_str);
  }
  HRESULT AppendBSTR(BSTR p) noexcept {
    return p ? AppendBytes(reinterpret_cast<const char*>(p), static_cast<int>(SysStringByteLen(p)))
             : S_OK;
  }
  // Appends raw bytes (the byte length may be odd).
  HRESULT AppendBytes(const char* lpsz, int nLen) noexcept {
    if (!lpsz || nLen <= 0) return nLen < 0 ? E_INVALIDARG : S_OK;
    const UINT old = ByteLength();
    if (static_cast<UINT>(nLen) > UINT_MAX - old) return E_OUTOFMEMORY;  // the sum would wrap
    BSTR grown = SysAllocStringByteLen(nullptr, old + static_cast<UINT>(nLen));
    if (!grown) return E_OUTOFMEMORY;
    if (m_str) std::memcpy(grown, m_str, old);
    std::memcpy(reinterpret_cast<char*>(grown) + old, lpsz, static_cast<size_t>(nLen));
    adopt(grown);
    return S_OK;
  }
  CComBSTR& operator+=(const CComBSTR& src) {
    if (FAILED(Append(src))) AtlThrow(E_OUTOFMEMORY);
    return *this;
  }
  CComBSTR& operator+=(LPCOLESTR psz) {
    if (FAILED(Append(psz))) AtlThrow(E_OUTOFMEMORY);
    return *this;
  }

  // Ordinal comparisons of the UTF-16 text; a null string equals the empty string.
  bool operator==(const CComBSTR& other) const noexcept { return Compare(other.m_str) == 0; }
  bool operator!=(const CComBSTR& other) const noexcept { return Compare(other.m_str) != 0; }
  bool operator<(const CComBSTR& other) const noexcept { return Compare(other.m_str) < 0; }
  bool operator==(LPCOLESTR other) const noexcept {
    return CompareText(m_str, Length(), other, other ? Length(other) : 0) == 0;
  }
  bool operator!=(LPCOLESTR other) const noexcept { return !(*this == other); }
  bool operator==(std::nullptr_t) const noexcept { return m_str == nullptr; }
  bool operator!=(std::nullptr_t) const noexcept { return m_str != nullptr; }

  // A VT_ARRAY|VT_UI1 vector holding the string's bytes, and back.
  HRESULT BSTRToArray(LPSAFEARRAY* ppArray) const noexcept {
    if (!ppArray) return E_POINTER;
    *ppArray = SafeArrayCreateVector(VT_UI1, 0, ByteLength());
    if (!*ppArray) return E_OUTOFMEMORY;
    if (ByteLength()) std::memcpy((*ppArray)->pvData, m_str, ByteLength());
    return S_OK;
  }
  HRESULT ArrayToBSTR(const SAFEARRAY* pSrc) noexcept {
    if (!pSrc || pSrc->cDims != 1 || pSrc->cbElements != 1) return E_INVALIDARG;
    BSTR b = SysAllocStringByteLen(static_cast<LPCSTR>(pSrc->pvData), pSrc->rgsabound[0].cElements);
    if (!b) return E_OUTOFMEMORY;
    adopt(b);
    return S_OK;
  }

 private:
  static unsigned int Length(LPCOLESTR s) noexcept {
    unsigned int n = 0;
    while (s[n]) ++n;
    return n;
  }
  static int CompareText(const OLECHAR* a, unsigned int na, const OLECHAR* b,
                         unsigned int nb) noexcept {
    const unsigned int n = na < nb ? na : nb;
    for (unsigned int i = 0; i < n; ++i) {
      if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
  }
  int Compare(BSTR other) const noexcept {
    return CompareText(m_str, Length(), other, SysStringLen(other));
  }
  void Assign(LPCOLESTR src, int len, bool throwOnFailure) {
    BSTR b = len >= 0 ? SysAllocStringLen(src, static_cast<UINT>(len)) : nullptr;
    if (!b && throwOnFailure) AtlThrow(E_OUTOFMEMORY);
    adopt(b);
  }
  void AssignCopy(BSTR src) {
    BSTR b = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src), SysStringByteLen(src));
    if (!b) AtlThrow(E_OUTOFMEMORY);
    adopt(b);
  }
  void AssignAnsi(LPCSTR src) {
    const int chars = MultiByteToWideChar(CP_ACP, 0, src, -1, nullptr, 0);
    if (chars <= 0) AtlThrow(E_INVALIDARG);
    BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(chars - 1));
    if (!b) AtlThrow(E_OUTOFMEMORY);
    MultiByteToWideChar(CP_ACP, 0, src, -1, b, chars);
    adopt(b);
  }
};

static_assert(sizeof(CComBSTR) == sizeof(BSTR), "CComBSTR holds exactly a BSTR");
static_assert(sizeof(CComPtr<IUnknown>) == sizeof(IUnknown*), "CComPtr holds one pointer");

// ---- CComVariant -----------------------------------------------------------------------

// A VARIANT that clears itself. A value that cannot be allocated leaves VT_ERROR holding
// E_OUTOFMEMORY, as the framework does.
class CComVariant : public winplat::Holder<winplat::VariantTraits> {
  using Base = winplat::Holder<winplat::VariantTraits>;

 public:
  CComVariant() noexcept = default;
  CComVariant(const VARIANT& src) noexcept { InternalCopy(&src); }  // NOLINT
  CComVariant(const CComVariant& src) noexcept : Base() { InternalCopy(&src); }
  CComVariant(CComVariant&& src) noexcept : Base(std::move(src)) {}
  CComVariant(LPCOLESTR lpszSrc) noexcept { *this = lpszSrc; }  // NOLINT
  CComVariant(LPCSTR lpszSrc) noexcept { *this = lpszSrc; }     // NOLINT
  CComVariant(bool bSrc) noexcept { SetBool(bSrc); }            // NOLINT
  CComVariant(int nSrc, VARTYPE vtSrc = VT_I4) noexcept {       // NOLINT
    vt = (vtSrc == VT_INT) ? VT_INT : VT_I4;
    lVal = nSrc;
  }
  CComVariant(BYTE nSrc) noexcept { Set(VT_UI1, nSrc); }             // NOLINT
  CComVariant(char cSrc) noexcept { Set(VT_I1, cSrc); }              // NOLINT
  CComVariant(short nSrc) noexcept { Set(VT_I2, nSrc); }             // NOLINT
  CComVariant(unsigned short nSrc) noexcept { Set(VT_UI2, nSrc); }   // NOLINT
  CComVariant(unsigned int nSrc, VARTYPE vtSrc = VT_UI4) noexcept {  // NOLINT
    vt = (vtSrc == VT_UINT) ? VT_UINT : VT_UI4;
    ulVal = nSrc;
  }
  CComVariant(LONGLONG nSrc) noexcept { Set(VT_I8, nSrc); }     // NOLINT
  CComVariant(ULONGLONG nSrc) noexcept { Set(VT_UI8, nSrc); }   // NOLINT
  CComVariant(float fltSrc) noexcept { Set(VT_R4, fltSrc); }    // NOLINT
  CComVariant(double dblSrc, VARTYPE vtSrc = VT_R8) noexcept {  // NOLINT
    vt = (vtSrc == VT_DATE) ? VT_DATE : VT_R8;
    dblVal = dblSrc;
  }
  CComVariant(CY cySrc) noexcept {  // NOLINT
    vt = VT_CY;
    cyVal = cySrc;
  }
  CComVariant(IDispatch* pSrc) noexcept { *this = pSrc; }  // NOLINT
  CComVariant(IUnknown* pSrc) noexcept { *this = pSrc; }   // NOLINT

  CComVariant& operator=(const CComVariant& src) noexcept {
    if (this != &src) InternalCopy(&src);
    return *this;
  }
  CComVariant& operator=(CComVariant&& src) noexcept {
    Base::operator=(std::move(src));
    return *this;
  }
  CComVariant& operator=(const VARIANT& src) noexcept {
    if (static_cast<const VARIANT*>(this) != &src) InternalCopy(&src);
    return *this;
  }
  CComVariant& operator=(LPCOLESTR lpszSrc) noexcept {
    BSTR b = SysAllocString(lpszSrc);
    reset();
    if (!b && lpszSrc) return SetOutOfMemory();
    vt = VT_BSTR;
    bstrVal = b;
    return *this;
  }
  CComVariant& operator=(LPCSTR lpszSrc) noexcept {
    reset();
    if (!lpszSrc) {
      vt = VT_BSTR;
      bstrVal = nullptr;
      return *this;
    }
    const int chars = MultiByteToWideChar(CP_ACP, 0, lpszSrc, -1, nullptr, 0);
    BSTR b = chars > 0 ? SysAllocStringLen(nullptr, static_cast<UINT>(chars - 1)) : nullptr;
    if (!b) return SetOutOfMemory();
    MultiByteToWideChar(CP_ACP, 0, lpszSrc, -1, b, chars);
    vt = VT_BSTR;
    bstrVal = b;
    return *this;
  }
  CComVariant& operator=(bool bSrc) noexcept {
    reset();
    SetBool(bSrc);
    return *this;
  }
  CComVariant& operator=(int nSrc) noexcept { return Assign(VT_I4, nSrc); }
  CComVariant& operator=(BYTE nSrc) noexcept { return Assign(VT_UI1, nSrc); }
  CComVariant& operator=(short nSrc) noexcept { return Assign(VT_I2, nSrc); }
  CComVariant& operator=(unsigned short nSrc) noexcept { return Assign(VT_UI2, nSrc); }
  CComVariant& operator=(unsigned int nSrc) noexcept { return Assign(VT_UI4, nSrc); }
  CComVariant& operator=(LONGLONG nSrc) noexcept { return Assign(VT_I8, nSrc); }
  CComVariant& operator=(ULONGLONG nSrc) noexcept { return Assign(VT_UI8, nSrc); }
  CComVariant& operator=(float fltSrc) noexcept { return Assign(VT_R4, fltSrc); }
  CComVariant& operator=(double dblSrc) noexcept { return Assign(VT_R8, dblSrc); }
  CComVariant& operator=(IDispatch* pSrc) noexcept {
    if (pSrc) pSrc->AddRef();
    reset();
    vt = VT_DISPATCH;
    pdispVal = pSrc;
    return *this;
  }
  CComVariant& operator=(IUnknown* pSrc) noexcept {
    if (pSrc) pSrc->AddRef();
    reset();
    vt = VT_UNKNOWN;
    punkVal = pSrc;
    return *this;
  }

  HRESULT Clear() noexcept { return VariantClear(this); }
  HRESULT Copy(const VARIANT* pSrc) noexcept { return VariantCopy(this, pSrc); }
  // Takes over *pSrc's value; *pSrc is left VT_EMPTY.
  HRESULT Attach(VARIANT* pSrc) noexcept {
    if (!pSrc) return E_INVALIDARG;
    if (pSrc == this) return S_OK;
    HRESULT hr = Clear();
    if (FAILED(hr)) return hr;
    std::memcpy(static_cast<void*>(static_cast<VARIANT*>(this)), pSrc, sizeof(VARIANT));
    pSrc->vt = VT_EMPTY;
    return S_OK;
  }
  // Hands this value over to *pDest (cleared first); this variant is left VT_EMPTY.
  HRESULT Detach(VARIANT* pDest) noexcept {
    if (!pDest) return E_POINTER;
    if (pDest == this) return S_OK;
    HRESULT hr = VariantClear(pDest);
    if (FAILED(hr)) return hr;
    *pDest = take();
    return S_OK;
  }
  HRESULT ChangeType(VARTYPE vtNew, const VARIANT* pSrc = nullptr) noexcept {
    return VariantChangeType(this, pSrc ? pSrc : this, 0, vtNew);
  }
  HRESULT CopyTo(BSTR* pstrDest) const noexcept {
    if (!pstrDest) return E_POINTER;
    *pstrDest = nullptr;
    if (vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    if (!bstrVal) return S_OK;
    *pstrDest = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(bstrVal), SysStringByteLen(bstrVal));
    return *pstrDest ? S_OK : E_OUTOFMEMORY;
  }
  // For out-arguments: clears the value and returns the VARIANT to write.
  VARIANT* Receive() noexcept {
    reset();
    return this;
  }

  // Same type and same value: strings by content, interfaces by pointer, others by bits.
  bool operator==(const VARIANT& other) const noexcept {
    if (vt != other.vt) return false;
    switch (vt) {
      case VT_EMPTY:
      case VT_NULL:
        return true;
      case VT_BSTR: {
        const UINT n = SysStringByteLen(bstrVal);
        return n == SysStringByteLen(other.bstrVal) &&
               (n == 0 || std::memcmp(bstrVal, other.bstrVal, n) == 0);
      }
      case VT_BOOL:
        return (boolVal != VARIANT_FALSE) == (other.boolVal != VARIANT_FALSE);
      case VT_I1:
      case VT_UI1:
        return bVal == other.bVal;
      case VT_I2:
      case VT_UI2:
        return iVal == other.iVal;
      case VT_I4:
      case VT_UI4:
      case VT_INT:
      case VT_UINT:
      case VT_ERROR:
        return lVal == other.lVal;
      case VT_R4:
        return fltVal == other.fltVal;
      case VT_R8:
      case VT_DATE:
        return dblVal == other.dblVal;
      case VT_DECIMAL:
        return std::memcmp(&decVal.u, &other.decVal.u, sizeof(DECIMAL) - sizeof(USHORT)) == 0;
      default:
        return llVal == other.llVal;
    }
  }
  bool operator!=(const VARIANT& other) const noexcept { return !(*this == other); }

 private:
  template <class T>
  void Set(VARTYPE type, T value) noexcept {
    vt = type;
    std::memcpy(&llVal, &value, sizeof value);
  }
  template <class T>
  CComVariant& Assign(VARTYPE type, T value) noexcept {
    reset();
    Set(type, value);
    return *this;
  }
  void SetBool(bool b) noexcept {
    vt = VT_BOOL;
    boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  }
  CComVariant& SetOutOfMemory() noexcept {
    vt = VT_ERROR;
    scode = E_OUTOFMEMORY;
    return *this;
  }
  void InternalCopy(const VARIANT* pSrc) noexcept {
    HRESULT hr = VariantCopy(this, pSrc);
    if (FAILED(hr)) {
      vt = VT_ERROR;
      scode = hr;
    }
  }
};

static_assert(sizeof(CComVariant) == sizeof(VARIANT), "CComVariant is exactly a VARIANT");

}  // namespace ATL

#ifndef _ATL_NO_AUTOMATIC_NAMESPACE
using namespace ATL;
#endif
