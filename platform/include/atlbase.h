// The template library's base: threading models, the object root with its interface map
// lookup, and the module classes that count locks and serve class objects.
#pragma once
#include <ole2.h>
#include <olectl.h>
#include <windows.h>

#include <mutex>

#include "atlcomcli.h"

namespace ATL {

// ---- Threading models ------------------------------------------------------------------

// Objects whose every call arrives on one thread: plain counts, no locking.
struct CComSingleThreadModel {
  static ULONG Increment(LONG* p) { return static_cast<ULONG>(++*p); }
  static ULONG Decrement(LONG* p) { return static_cast<ULONG>(--*p); }
};

// Counts changed with interlocked operations.
struct CComMultiThreadModel {
  static ULONG Increment(LONG* p) { return static_cast<ULONG>(InterlockedIncrement(p)); }
  static ULONG Decrement(LONG* p) { return static_cast<ULONG>(InterlockedDecrement(p)); }
};

// ---- Interface maps --------------------------------------------------------------------

// One entry of a COM map: an IID and the cast from the object to that interface. The map
// ends with an entry whose piid is null. The first entry's interface is the object's
// identity (its IUnknown).
struct _ATL_INTMAP_ENTRY {
  const IID* piid;
  IUnknown* (*pCast)(void* pThis);
};

// Looks riid up in a COM map: IUnknown is the first entry's interface; otherwise the first
// entry with that IID, in map order.
inline HRESULT AtlInternalQueryInterface(void* pThis, const _ATL_INTMAP_ENTRY* pEntries, REFIID iid,
                                         void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (pEntries->piid == nullptr) return E_NOINTERFACE;
  if (IsEqualGUID(iid, IID_IUnknown)) {
    IUnknown* p = pEntries->pCast(pThis);
    p->AddRef();
    *ppvObject = p;
    return S_OK;
  }
  for (; pEntries->piid != nullptr; ++pEntries) {
    if (!IsEqualGUID(*pEntries->piid, iid)) continue;
    IUnknown* p = pEntries->pCast(pThis);
    p->AddRef();
    *ppvObject = p;
    return S_OK;
  }
  return E_NOINTERFACE;
}

// ---- Object root ----------------------------------------------------------------------

class CComObjectRootBase {
 public:
  CComObjectRootBase() : m_dwRef(0) {}
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}
  // Hooks that CComObject and CComAggObject call around construction.
  void SetVoid(void*) {}
  void InternalFinalConstructAddRef() {}
  void InternalFinalConstructRelease() {}

  static HRESULT WINAPI InternalQueryInterface(void* pThis, const _ATL_INTMAP_ENTRY* pEntries,
                                               REFIID iid, void** ppvObject) {
    return AtlInternalQueryInterface(pThis, pEntries, iid, ppvObject);
  }

  ULONG OuterAddRef() { return m_pOuterUnknown->AddRef(); }
  ULONG OuterRelease() { return m_pOuterUnknown->Release(); }
  HRESULT OuterQueryInterface(REFIID iid, void** ppvObject) {
    return m_pOuterUnknown->QueryInterface(iid, ppvObject);
  }

  union {
    LONG m_dwRef;
    IUnknown* m_pOuterUnknown;  // the controlling object, for an aggregated inner object
  };
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
 public:
  typedef ThreadModel _ThreadModel;
  ULONG InternalAddRef() { return ThreadModel::Increment(&m_dwRef); }
  ULONG InternalRelease() { return ThreadModel::Decrement(&m_dwRef); }
  void Lock() {}
  void Unlock() {}
};

// ---- Module ---------------------------------------------------------------------------

class CAtlModule;
// The module object of this library (one per shared object: the templates are header-only
// and the module is built with hidden visibility).
inline CAtlModule* _pAtlModule = nullptr;

class CAtlModule {
 public:
  CAtlModule() : m_nLockCnt(0) { _pAtlModule = this; }
  virtual ~CAtlModule() {
    if (_pAtlModule == this) _pAtlModule = nullptr;
  }
  CAtlModule(const CAtlModule&) = delete;
  CAtlModule& operator=(const CAtlModule&) = delete;

  virtual LONG Lock() { return InterlockedIncrement(&m_nLockCnt); }
  virtual LONG Unlock() { return InterlockedDecrement(&m_nLockCnt); }
  virtual LONG GetLockCount() { return m_nLockCnt; }

  LONG m_nLockCnt;
};

// One entry of the object map: a class with its creators and its cached class object.
struct _ATL_OBJMAP_ENTRY {
  const CLSID* pclsid;
  HRESULT(WINAPI* pfnGetClassObject)(void* pv, REFIID riid, LPVOID* ppv);
  HRESULT(WINAPI* pfnCreateInstance)(void* pv, REFIID riid, LPVOID* ppv);
  IUnknown* pCF;  // the class object, made on first request and kept until the module ends
  _ATL_OBJMAP_ENTRY* pNext;
};

// The object map of this module, filled by OBJECT_ENTRY_AUTO at load time.
inline _ATL_OBJMAP_ENTRY* _pAtlObjMap = nullptr;

struct _ATL_OBJMAP_AUTO_ENTRY {
  explicit _ATL_OBJMAP_AUTO_ENTRY(_ATL_OBJMAP_ENTRY* entry) {
    entry->pNext = _pAtlObjMap;
    _pAtlObjMap = entry;
  }
};

template <class T>
class CAtlModuleT : public CAtlModule {
 public:
  HRESULT AddCommonRGSReplacements(void*) { return S_OK; }
};

template <class T>
class CAtlDllModuleT : public CAtlModuleT<T> {
 public:
  ~CAtlDllModuleT() override {
    for (_ATL_OBJMAP_ENTRY* e = _pAtlObjMap; e != nullptr; e = e->pNext) {
      if (e->pCF != nullptr) e->pCF->Release();
      e->pCF = nullptr;
    }
  }

  HRESULT DllCanUnloadNow() { return this->GetLockCount() == 0 ? S_OK : S_FALSE; }

  HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    for (_ATL_OBJMAP_ENTRY* e = _pAtlObjMap; e != nullptr; e = e->pNext) {
      if (!IsEqualCLSID(*e->pclsid, rclsid)) continue;
      IUnknown* factory = nullptr;
      {
        // Apartments on several threads may ask at once: one class object is made and kept.
        std::lock_guard<std::mutex> guard(m_csObjMap);
        if (e->pCF == nullptr) {
          HRESULT hr = e->pfnGetClassObject(reinterpret_cast<void*>(e->pfnCreateInstance),
                                            IID_IUnknown, reinterpret_cast<void**>(&e->pCF));
          if (FAILED(hr)) return hr;
        }
        factory = e->pCF;
      }
      return factory->QueryInterface(riid, ppv);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
  }

 private:
  std::mutex m_csObjMap;  // guards the class objects of the object map
};

}  // namespace ATL

#ifndef _ATL_NO_AUTOMATIC_NAMESPACE
using namespace ATL;
#endif
