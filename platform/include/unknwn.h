// IUnknown, the interface-declaration macros and the IID lookup behind __uuidof.
#pragma once
#include "guiddef.h"
#include "winerror.h"

#define interface struct
#define PURE = 0
#define THIS_
#define THIS void
#define STDMETHOD(method) virtual HRESULT STDMETHODCALLTYPE method
#define STDMETHOD_(type, method) virtual type STDMETHODCALLTYPE method
#define STDMETHODIMP HRESULT STDMETHODCALLTYPE
#define STDMETHODIMP_(type) type STDMETHODCALLTYPE
#define STDAPI extern "C" WINPLAT_EXPORT HRESULT STDAPICALLTYPE
#define STDAPI_(type) extern "C" WINPLAT_EXPORT type STDAPICALLTYPE
#define STDAPIV STDAPI
#define EXTERN_C extern "C"

namespace winplat {
// Every interface names its IID here (WINPLAT_INTERFACE_IID); a missing one fails to compile.
template <class T>
struct iid_traits;
}  // namespace winplat

#define __uuidof(T) (::winplat::iid_traits<T>::iid())

// Declares IID_<name> and ties it to the interface type for __uuidof.
#define WINPLAT_INTERFACE_IID(T, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
  DEFINE_GUID(IID_##T, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8);          \
  template <>                                                               \
  struct winplat::iid_traits<T> {                                           \
    static constexpr const IID& iid() { return IID_##T; }                   \
  }

// Ties a class (a coclass) to a CLSID for __uuidof.
#define WINPLAT_CLASS_UUID(T, guid_constant)                     \
  template <>                                                    \
  struct winplat::iid_traits<T> {                                \
    static constexpr const GUID& iid() { return guid_constant; } \
  }

struct IUnknown {
  STDMETHOD(QueryInterface)(REFIID riid, void** ppvObject) = 0;
  STDMETHOD_(ULONG, AddRef)() = 0;
  STDMETHOD_(ULONG, Release)() = 0;

  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(__uuidof(Q), reinterpret_cast<void**>(pp));
  }
};
typedef IUnknown* LPUNKNOWN;
WINPLAT_INTERFACE_IID(IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x46);

struct IClassFactory : public IUnknown {
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  STDMETHOD(LockServer)(BOOL fLock) = 0;
};
typedef IClassFactory* LPCLASSFACTORY;
WINPLAT_INTERFACE_IID(IClassFactory, 0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x46);
