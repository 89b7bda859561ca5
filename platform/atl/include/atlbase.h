// The template library's base: threading models, the object root with its interface map
// lookup, and the module classes that count locks, serve class objects and register the
// module (registry scripts through the registrar, and the type library).
#pragma once
#include <ole2.h>
#include <olectl.h>
#include <windows.h>
#include <winplat/modules.h>

#include <mutex>
#include <string>

#include "atlcomcli.h"
#include "statreg.h"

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

// The shared object the templates are compiled into: its instance handle, found while the
// library loads. Initialisation fails when no loaded object holds this code.
class CAtlBaseModule {
 public:
  CAtlBaseModule() : m_hInst(winplat::ModuleFromAddress(this)) {
    if (m_hInst == nullptr) m_bInitFailed = true;
  }
  CAtlBaseModule(const CAtlBaseModule&) = delete;
  CAtlBaseModule& operator=(const CAtlBaseModule&) = delete;
  HINSTANCE GetModuleInstance() const { return m_hInst; }
  HINSTANCE GetResourceInstance() const { return m_hInst; }

  static inline bool m_bInitFailed = false;

 private:
  HINSTANCE m_hInst;
};

inline CAtlBaseModule _AtlBaseModule;

// The full path of a module file. A null module is refused: registration needs the
// library's own path, never the executable's.
inline HRESULT AtlModuleFileName(HMODULE module, std::u16string* path) {
  if (module == nullptr) return E_UNEXPECTED;
  try {
    for (DWORD size = MAX_PATH; size <= 0x8000; size *= 2) {
      path->resize(size);
      const DWORD n = GetModuleFileNameW(module, path->data(), size);
      if (n == 0) {
        const DWORD e = GetLastError();
        return e == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(e);
      }
      if (n < size) {
        path->resize(n);
        return S_OK;
      }
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
}

// A function of the system's automation library, found by name at run time: null when the
// system lacks it (the per-user type-library functions came late to the system).
template <class Fn>
inline Fn AtlAutomationFunction(const char* name) {
  HMODULE oleaut = GetModuleHandleW(u"OLEAUT32.DLL");
  if (oleaut == nullptr) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(oleaut, name)));
}

// Loads the type library stored in the module (TYPELIB resource 1, or the one lpszIndex
// names); *path receives the module's own path.
inline HRESULT AtlLoadModuleTypeLib(HINSTANCE hInstTypeLib, LPCOLESTR lpszIndex,
                                    std::u16string* path, ITypeLib** lib) {
  HRESULT hr = AtlModuleFileName(hInstTypeLib, path);
  if (FAILED(hr)) return hr;
  std::u16string file = *path;
  try {
    if (lpszIndex != nullptr) file += std::u16string(u"\\") + lpszIndex;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return LoadTypeLib(file.c_str(), lib);
}

// The per-user form of a type-library function: null when per-user registration is off or
// the system lacks it, and the caller uses the machine-wide form.
template <class Fn>
inline Fn AtlPerUserFunction(const char* name) {
  bool per_user = false;
  AtlGetPerUserRegistration(&per_user);
  return per_user ? AtlAutomationFunction<Fn>(name) : nullptr;
}

// Registers the type library stored in the module, with the module's path: per user when
// per-user registration is on and the system has RegisterTypeLibForUser, else with
// RegisterTypeLib.
inline HRESULT AtlRegisterTypeLib(HINSTANCE hInstTypeLib, LPCOLESTR lpszIndex) {
  std::u16string path;
  CComPtr<ITypeLib> lib;
  HRESULT hr = AtlLoadModuleTypeLib(hInstTypeLib, lpszIndex, &path, &lib);
  if (FAILED(hr)) return hr;
  const auto for_user =
      AtlPerUserFunction<decltype(&RegisterTypeLibForUser)>("RegisterTypeLibForUser");
  return for_user != nullptr ? for_user(lib, path.c_str(), nullptr)
                             : RegisterTypeLib(lib, path.c_str(), nullptr);
}

// Removes the registration of the module's type library (its identity read from it): per
// user when per-user registration is on and the system has UnRegisterTypeLibForUser, else
// with UnRegisterTypeLib.
inline HRESULT AtlUnRegisterTypeLib(HINSTANCE hInstTypeLib, LPCOLESTR lpszIndex) {
  std::u16string path;
  CComPtr<ITypeLib> lib;
  HRESULT hr = AtlLoadModuleTypeLib(hInstTypeLib, lpszIndex, &path, &lib);
  if (FAILED(hr)) return hr;
  TLIBATTR* attr = nullptr;
  hr = lib->GetLibAttr(&attr);
  if (FAILED(hr)) return hr;
  const TLIBATTR a = *attr;
  lib->ReleaseTLibAttr(attr);
  const auto for_user =
      AtlPerUserFunction<decltype(&UnRegisterTypeLibForUser)>("UnRegisterTypeLibForUser");
  return for_user != nullptr
             ? for_user(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind)
             : UnRegisterTypeLib(a.guid, a.wMajorVerNum, a.wMinorVerNum, a.lcid, a.syskind);
}

// Runs registration with the thread locale set to the system default, and puts it back.
class CAtlThreadLocaleScope {
 public:
  CAtlThreadLocaleScope() : m_lcid(GetThreadLocale()) { SetThreadLocale(LOCALE_SYSTEM_DEFAULT); }
  ~CAtlThreadLocaleScope() { SetThreadLocale(m_lcid); }
  CAtlThreadLocaleScope(const CAtlThreadLocaleScope&) = delete;
  CAtlThreadLocaleScope& operator=(const CAtlThreadLocaleScope&) = delete;

 private:
  LCID m_lcid;
};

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

  // The replacements every script of the module gets; called before each script runs.
  virtual HRESULT AddCommonRGSReplacements(IRegistrarBase* /*pRegistrar*/) { return S_OK; }

  // Runs the module's REGISTRY resource nResID with MODULE (the module's path), the common
  // replacements and those of pMapEntries.
  HRESULT UpdateRegistryFromResource(UINT nResID, BOOL bRegister,
                                     _ATL_REGMAP_ENTRY* pMapEntries = nullptr) {
    std::u16string path;
    HRESULT hr = AtlModuleFileName(_AtlBaseModule.GetModuleInstance(), &path);
    if (FAILED(hr)) return hr;
    CRegObject ro;
    hr = ro.AddReplacement(u"MODULE", path.c_str());
    if (SUCCEEDED(hr)) hr = AddCommonRGSReplacements(&ro);
    for (; SUCCEEDED(hr) && pMapEntries != nullptr && pMapEntries->szKey != nullptr; ++pMapEntries)
      hr = ro.AddReplacement(pMapEntries->szKey, pMapEntries->szData);
    if (FAILED(hr)) return hr;
    return bRegister ? ro.ResourceRegister(path.c_str(), nResID, u"REGISTRY")
                     : ro.ResourceUnregister(path.c_str(), nResID, u"REGISTRY");
  }

  LONG m_nLockCnt;
};

// One entry of the object map: a class with its registration, its creators and its cached
// class object.
struct _ATL_OBJMAP_ENTRY {
  const CLSID* pclsid;
  HRESULT(WINAPI* pfnUpdateRegistry)(BOOL bRegister);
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

// The module's own script (its AppID), run first at registration and last at
// unregistration, with the replacement APPID.
#define DECLARE_REGISTRY_APPID_RESOURCEID(resid, appid)                          \
  static LPCOLESTR GetAppId() {                                                  \
    return u"" appid;                                                            \
  }                                                                              \
  static HRESULT WINAPI UpdateRegistryAppId(BOOL bRegister) {                    \
    ATL::_ATL_REGMAP_ENTRY map[] = {{u"APPID", GetAppId()}, {nullptr, nullptr}}; \
    return ATL::_pAtlModule->UpdateRegistryFromResource(resid, bRegister, map);  \
  }

template <class T>
class CAtlModuleT : public CAtlModule {
 public:
  // A module without a script of its own.
  static HRESULT WINAPI UpdateRegistryAppId(BOOL) { return S_OK; }

  // The module's script, every class's script, then the type library; stops at the first
  // failure and returns it.
  HRESULT RegisterServer(BOOL bRegTypeLib = FALSE) {
    CAtlThreadLocaleScope locale;
    HRESULT hr = T::UpdateRegistryAppId(TRUE);
    for (_ATL_OBJMAP_ENTRY* e = _pAtlObjMap; SUCCEEDED(hr) && e != nullptr; e = e->pNext)
      hr = e->pfnUpdateRegistry(TRUE);
    if (SUCCEEDED(hr) && bRegTypeLib)
      hr = AtlRegisterTypeLib(_AtlBaseModule.GetModuleInstance(), nullptr);
    return FAILED(hr) ? hr : S_OK;
  }
  // The reverse: every class's script, the type library, then the module's script.
  HRESULT UnregisterServer(BOOL bUnRegTypeLib = FALSE) {
    CAtlThreadLocaleScope locale;
    HRESULT hr = S_OK;
    for (_ATL_OBJMAP_ENTRY* e = _pAtlObjMap; SUCCEEDED(hr) && e != nullptr; e = e->pNext)
      hr = e->pfnUpdateRegistry(FALSE);
    if (SUCCEEDED(hr) && bUnRegTypeLib)
      hr = AtlUnRegisterTypeLib(_AtlBaseModule.GetModuleInstance(), nullptr);
    if (SUCCEEDED(hr)) hr = T::UpdateRegistryAppId(FALSE);
    return FAILED(hr) ? hr : S_OK;
  }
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

  // Refuses the load when the base module could not initialise.
  BOOL WINAPI DllMain(DWORD dwReason, LPVOID /*lpReserved*/) {
    return dwReason == DLL_PROCESS_ATTACH && CAtlBaseModule::m_bInitFailed ? FALSE : TRUE;
  }

  HRESULT DllCanUnloadNow() { return this->GetLockCount() == 0 ? S_OK : S_FALSE; }

  HRESULT DllRegisterServer(BOOL bRegTypeLib = TRUE) {
    return static_cast<T*>(this)->RegisterServer(bRegTypeLib);
  }
  HRESULT DllUnregisterServer(BOOL bUnRegTypeLib = TRUE) {
    return static_cast<T*>(this)->UnregisterServer(bUnRegTypeLib);
  }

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
