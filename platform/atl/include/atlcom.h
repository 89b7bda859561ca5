// The template library's COM classes: the COM map, object creation (plain, aggregated and
// cached), the class factory, the coclass base, the object map, IDispatch from a registered
// type library, class information, and connection points.
#pragma once
#include <ocidl.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>
#include <winplat/com_enumerator.h>

#include "atlbase.h"

namespace ATL {

// ---- COM map ---------------------------------------------------------------------------

// The first entry is the object's identity. Entries cast the object to their interface, so a
// map holds no offsets: COM_INTERFACE_ENTRY2(I, Via) names the base through which an
// interface reached by several paths is answered.
#define BEGIN_COM_MAP(x)                                                      \
 public:                                                                      \
  typedef x _ComMapClass;                                                     \
  IUnknown* _GetRawUnknown() {                                                \
    return _GetEntries()->pCast(this);                                        \
  }                                                                           \
  IUnknown* GetUnknown() {                                                    \
    return _GetRawUnknown();                                                  \
  }                                                                           \
  HRESULT _InternalQueryInterface(REFIID iid, void** ppvObject) {             \
    return this->InternalQueryInterface(this, _GetEntries(), iid, ppvObject); \
  }                                                                           \
  static const ATL::_ATL_INTMAP_ENTRY* _GetEntries() {                        \
    static const ATL::_ATL_INTMAP_ENTRY _entries[] = {
#define COM_INTERFACE_ENTRY(x) \
  {&__uuidof(x),               \
   [](void* p) -> IUnknown* { return static_cast<x*>(static_cast<_ComMapClass*>(p)); }},
#define COM_INTERFACE_ENTRY_IID(iid, x) \
  {&iid, [](void* p) -> IUnknown* { return static_cast<x*>(static_cast<_ComMapClass*>(p)); }},
#define COM_INTERFACE_ENTRY2(x, x2)                                           \
  {&__uuidof(x), [](void* p) -> IUnknown* {                                   \
     return static_cast<x*>(static_cast<x2*>(static_cast<_ComMapClass*>(p))); \
   }},
#define END_COM_MAP()               \
  { nullptr, nullptr }              \
  }                                 \
  ;                                 \
  return _entries;                  \
  }                                 \
  STDMETHOD_(ULONG, AddRef)() = 0;  \
  STDMETHOD_(ULONG, Release)() = 0; \
  STDMETHOD(QueryInterface)(REFIID, void**) = 0;

// ---- Objects ---------------------------------------------------------------------------

// A plain object: its own reference count; holds one lock on the module while it lives.
template <class Base>
class CComObject final : public Base {
 public:
  explicit CComObject(void* = nullptr) { _pAtlModule->Lock(); }
  ~CComObject() {
    this->m_dwRef = -(1 << 30);
    this->FinalRelease();
    _pAtlModule->Unlock();
  }
  STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG l = this->InternalRelease();
    if (l == 0) delete this;
    return l;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** ppvObject) override {
    return this->_InternalQueryInterface(iid, ppvObject);
  }

  // A new object with a reference count of 0, FinalConstruct run.
  static HRESULT WINAPI CreateInstance(CComObject<Base>** pp) {
    if (pp == nullptr) return E_POINTER;
    *pp = nullptr;
    auto* p = new (std::nothrow) CComObject<Base>();
    if (p == nullptr) return E_OUTOFMEMORY;
    p->SetVoid(nullptr);
    HRESULT hr = p->FinalConstruct();
    if (FAILED(hr)) {
      delete p;
      return hr;
    }
    *pp = p;
    return hr;
  }
};

// A module-held object (the class factory): the module's own reference does not lock the
// module, every further reference does.
template <class Base>
class CComObjectCached final : public Base {
 public:
  explicit CComObjectCached(void* = nullptr) {}
  ~CComObjectCached() {
    this->m_dwRef = -(1 << 30);
    this->FinalRelease();
  }
  STDMETHOD_(ULONG, AddRef)() override {
    ULONG l = this->InternalAddRef();
    if (l == 2) _pAtlModule->Lock();
    return l;
  }
  STDMETHOD_(ULONG, Release)() override {
    ULONG l = this->InternalRelease();
    if (l == 0) {
      delete this;
    } else if (l == 1) {
      _pAtlModule->Unlock();
    }
    return l;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** ppvObject) override {
    return this->_InternalQueryInterface(iid, ppvObject);
  }
};

// The inner object of an aggregate: IUnknown calls go to the controlling object.
template <class Base>
class CComContainedObject final : public Base {
 public:
  explicit CComContainedObject(void* pv) { this->m_pOuterUnknown = static_cast<IUnknown*>(pv); }
  STDMETHOD_(ULONG, AddRef)() override { return this->OuterAddRef(); }
  STDMETHOD_(ULONG, Release)() override { return this->OuterRelease(); }
  STDMETHOD(QueryInterface)(REFIID iid, void** ppvObject) override {
    return this->OuterQueryInterface(iid, ppvObject);
  }
  IUnknown* GetControllingUnknown() { return this->m_pOuterUnknown; }
};

// An aggregated object: its own (non-delegating) IUnknown, which the outer object holds,
// and the contained object that answers every other interface.
template <class contained>
class CComAggObject final : public IUnknown, public CComObjectRootEx<CComSingleThreadModel> {
 public:
  explicit CComAggObject(void* pv) : m_contained(pv) { _pAtlModule->Lock(); }
  ~CComAggObject() {
    m_dwRef = -(1 << 30);
    m_contained.FinalRelease();
    _pAtlModule->Unlock();
  }
  HRESULT FinalConstruct() { return m_contained.FinalConstruct(); }
  void SetVoid(void*) {}

  STDMETHOD_(ULONG, AddRef)() override { return InternalAddRef(); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG l = InternalRelease();
    if (l == 0) delete this;
    return l;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** ppvObject) override {
    if (ppvObject == nullptr) return E_POINTER;
    *ppvObject = nullptr;
    if (IsEqualGUID(iid, IID_IUnknown)) {
      *ppvObject = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return m_contained._InternalQueryInterface(iid, ppvObject);
  }

  CComContainedObject<contained> m_contained;
};

// ---- Creators --------------------------------------------------------------------------

typedef HRESULT(WINAPI _ATL_CREATORFUNC)(void* pv, REFIID riid, LPVOID* ppv);

// Makes a T1 (with pv as its outer object), runs FinalConstruct and asks it for riid.
template <class T1>
class CComCreator {
 public:
  static HRESULT WINAPI CreateInstance(void* pv, REFIID riid, LPVOID* ppv) {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    T1* p = new (std::nothrow) T1(pv);
    if (p == nullptr) return E_OUTOFMEMORY;
    p->SetVoid(pv);
    HRESULT hr = p->FinalConstruct();
    if (SUCCEEDED(hr)) hr = p->QueryInterface(riid, ppv);
    if (hr != S_OK) delete p;
    return hr;
  }
};

// T1 without an outer object, T2 with one.
template <class T1, class T2>
class CComCreator2 {
 public:
  static HRESULT WINAPI CreateInstance(void* pv, REFIID riid, LPVOID* ppv) {
    return pv == nullptr ? T1::CreateInstance(nullptr, riid, ppv)
                         : T2::CreateInstance(pv, riid, ppv);
  }
};

template <HRESULT hr>
class CComFailCreator {
 public:
  static HRESULT WINAPI CreateInstance(void*, REFIID, LPVOID* ppv) {
    if (ppv != nullptr) *ppv = nullptr;
    return hr;
  }
};

#define DECLARE_AGGREGATABLE(x)                                      \
 public:                                                             \
  typedef ATL::CComCreator2<ATL::CComCreator<ATL::CComObject<x>>,    \
                            ATL::CComCreator<ATL::CComAggObject<x>>> \
      _CreatorClass;
#define DECLARE_NOT_AGGREGATABLE(x)                                      \
 public:                                                                 \
  typedef ATL::CComCreator2<ATL::CComCreator<ATL::CComObject<x>>,        \
                            ATL::CComFailCreator<CLASS_E_NOAGGREGATION>> \
      _CreatorClass;

// ---- Class factory ---------------------------------------------------------------------

class CComClassFactory : public IClassFactory, public CComObjectRootEx<CComMultiThreadModel> {
 public:
  BEGIN_COM_MAP(CComClassFactory)
  COM_INTERFACE_ENTRY(IClassFactory)
  END_COM_MAP()

  // An outer object must ask for IUnknown.
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppvObj) override {
    if (ppvObj == nullptr) return E_POINTER;
    *ppvObj = nullptr;
    if (pUnkOuter != nullptr && !IsEqualIID(riid, IID_IUnknown)) return CLASS_E_NOAGGREGATION;
    return m_pfnCreateInstance(pUnkOuter, riid, ppvObj);
  }
  STDMETHOD(LockServer)(BOOL fLock) override {
    if (fLock) {
      _pAtlModule->Lock();
    } else {
      _pAtlModule->Unlock();
    }
    return S_OK;
  }
  // The object map hands the class's creator in as pv.
  void SetVoid(void* pv) { m_pfnCreateInstance = reinterpret_cast<_ATL_CREATORFUNC*>(pv); }

  _ATL_CREATORFUNC* m_pfnCreateInstance = nullptr;
};

#define DECLARE_CLASSFACTORY_EX(cf) \
  typedef ATL::CComCreator<ATL::CComObjectCached<cf>> _ClassFactoryCreatorClass;
#define DECLARE_CLASSFACTORY() DECLARE_CLASSFACTORY_EX(ATL::CComClassFactory)

// ---- Coclass ---------------------------------------------------------------------------

template <class T, const CLSID* pclsid = &CLSID_NULL>
class CComCoClass {
 public:
  DECLARE_CLASSFACTORY()
  DECLARE_AGGREGATABLE(T)
  static const CLSID& WINAPI GetObjectCLSID() { return *pclsid; }
};

// Enters a class in the module's object map. Use once, in one source file of the module.
// The class registers itself with its static UpdateRegistry(BOOL bRegister).
#define OBJECT_ENTRY_AUTO(clsid, class)                  \
  static ATL::_ATL_OBJMAP_ENTRY __objMap_##class = {     \
      &clsid,                                            \
      class ::UpdateRegistry,                            \
      class ::_ClassFactoryCreatorClass::CreateInstance, \
      class ::_CreatorClass::CreateInstance,             \
      nullptr,                                           \
      nullptr};                                          \
  static const ATL::_ATL_OBJMAP_AUTO_ENTRY __objMapAuto_##class(&__objMap_##class);

// ---- Type information and IDispatch ----------------------------------------------------

// The type information of one type of a registered library, loaded on first use and kept
// for the life of the module.
class CComTypeInfoHolder {
 public:
  CComTypeInfoHolder(const GUID* pguid, const GUID* plibid, WORD wMajor, WORD wMinor)
      : m_pguid(pguid), m_plibid(plibid), m_wMajor(wMajor), m_wMinor(wMinor) {}
  ~CComTypeInfoHolder() {
    if (ITypeInfo* p = m_pInfo.load()) p->Release();
  }
  CComTypeInfoHolder(const CComTypeInfoHolder&) = delete;
  CComTypeInfoHolder& operator=(const CComTypeInfoHolder&) = delete;

  // The cached type information, not AddRef'd; loads it when needed.
  HRESULT GetTIRaw(LCID lcid, ITypeInfo** ppInfo) {
    *ppInfo = m_pInfo.load(std::memory_order_acquire);
    if (*ppInfo != nullptr) return S_OK;
    std::lock_guard<std::mutex> guard(m_lock);
    if ((*ppInfo = m_pInfo.load()) != nullptr) return S_OK;
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadRegTypeLib(*m_plibid, m_wMajor, m_wMinor, lcid, &lib);
    if (FAILED(hr)) return hr;
    ITypeInfo* info = nullptr;
    hr = lib->GetTypeInfoOfGuid(*m_pguid, &info);
    lib->Release();
    if (FAILED(hr)) return hr;
    m_pInfo.store(info, std::memory_order_release);
    *ppInfo = info;
    return S_OK;
  }
  HRESULT GetTI(LCID lcid, ITypeInfo** ppInfo) {
    if (ppInfo == nullptr) return E_POINTER;
    HRESULT hr = GetTIRaw(lcid, ppInfo);
    if (SUCCEEDED(hr)) {
      (*ppInfo)->AddRef();
    } else {
      *ppInfo = nullptr;
    }
    return hr;
  }

 private:
  const GUID* m_pguid;
  const GUID* m_plibid;
  WORD m_wMajor;
  WORD m_wMinor;
  std::atomic<ITypeInfo*> m_pInfo{nullptr};
  std::mutex m_lock;
};

// IDispatch of a dual interface T, served from the registered type library's description
// of T: names and dispids from it, calls through it onto T's vtable.
template <class T, const IID* piid, const GUID* plibid, WORD wMajor = 1, WORD wMinor = 0>
class IDispatchImpl : public T {
 public:
  STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override {
    if (pctinfo == nullptr) return E_POINTER;
    *pctinfo = 1;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT itinfo, LCID lcid, ITypeInfo** pptinfo) override {
    if (pptinfo == nullptr) return E_POINTER;
    *pptinfo = nullptr;
    if (itinfo != 0) return DISP_E_BADINDEX;
    return _tih.GetTI(lcid, pptinfo);
  }
  STDMETHOD(GetIDsOfNames)
  (REFIID, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgdispid) override {
    ITypeInfo* info = nullptr;
    HRESULT hr = _tih.GetTIRaw(lcid, &info);
    if (FAILED(hr)) return hr;
    return info->GetIDsOfNames(rgszNames, cNames, rgdispid);
  }
  STDMETHOD(Invoke)
  (DISPID dispidMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pdispparams,
   VARIANT* pvarResult, EXCEPINFO* pexcepinfo, UINT* puArgErr) override {
    if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    ITypeInfo* info = nullptr;
    HRESULT hr = _tih.GetTIRaw(lcid, &info);
    if (FAILED(hr)) return hr;
    return info->Invoke(static_cast<T*>(this), dispidMember, wFlags, pdispparams, pvarResult,
                        pexcepinfo, puArgErr);
  }

  static inline CComTypeInfoHolder _tih{piid, plibid, wMajor, wMinor};
};

// Class information: the coclass's type information, and its default source interface.
template <const CLSID* pcoclsid, const IID* psrcid, const GUID* plibid, WORD wMajor = 1,
          WORD wMinor = 0>
class IProvideClassInfo2Impl : public IProvideClassInfo2 {
 public:
  STDMETHOD(GetClassInfo)(ITypeInfo** pptinfo) override {
    return _tih.GetTI(LOCALE_USER_DEFAULT, pptinfo);
  }
  STDMETHOD(GetGUID)(DWORD dwGuidKind, GUID* pGUID) override {
    if (pGUID == nullptr) return E_POINTER;
    if (dwGuidKind == GUIDKIND_DEFAULT_SOURCE_DISP_IID && psrcid != nullptr) {
      *pGUID = *psrcid;
      return S_OK;
    }
    *pGUID = GUID_NULL;
    return E_FAIL;
  }

  static inline CComTypeInfoHolder _tih{pcoclsid, plibid, wMajor, wMinor};
};

// ---- Connection points -----------------------------------------------------------------

// The sinks of one connection point, in slots that Unadvise empties and Advise reuses. The
// cookie of a sink is its slot number plus one.
class CComDynamicUnkArray {
 public:
  CComDynamicUnkArray() = default;
  ~CComDynamicUnkArray() { std::free(m_ppUnk); }
  CComDynamicUnkArray(const CComDynamicUnkArray&) = delete;
  CComDynamicUnkArray& operator=(const CComDynamicUnkArray&) = delete;

  // Takes the pointer as it is (the caller has AddRef'd it); 0 when no slot can be made.
  DWORD Add(IUnknown* pUnk) {
    for (int i = 0; i < m_nSize; ++i) {
      if (m_ppUnk[i] == nullptr) {
        m_ppUnk[i] = pUnk;
        return static_cast<DWORD>(i + 1);
      }
    }
    int grown = m_nSize == 0 ? 4 : m_nSize * 2;
    auto* p = static_cast<IUnknown**>(std::realloc(m_ppUnk, sizeof(IUnknown*) * grown));
    if (p == nullptr) return 0;
    for (int i = m_nSize; i < grown; ++i) p[i] = nullptr;
    m_ppUnk = p;
    m_ppUnk[m_nSize] = pUnk;
    DWORD cookie = static_cast<DWORD>(m_nSize + 1);
    m_nSize = grown;
    return cookie;
  }
  // Empties the cookie's slot; false when it holds no sink.
  BOOL Remove(DWORD dwCookie) {
    if (dwCookie == 0 || dwCookie > static_cast<DWORD>(m_nSize)) return FALSE;
    if (m_ppUnk[dwCookie - 1] == nullptr) return FALSE;
    m_ppUnk[dwCookie - 1] = nullptr;
    return TRUE;
  }
  IUnknown* GetUnknown(DWORD dwCookie) const {
    if (dwCookie == 0 || dwCookie > static_cast<DWORD>(m_nSize)) return nullptr;
    return m_ppUnk[dwCookie - 1];
  }
  IUnknown** begin() const { return m_ppUnk; }
  IUnknown** end() const { return m_ppUnk + m_nSize; }
  int GetSize() const { return m_nSize; }

 private:
  IUnknown** m_ppUnk = nullptr;
  int m_nSize = 0;
};

// Finds the connection point for *piid within its object (the connection-point map casts the
// object to this base).
template <const IID* piid>
class _ICPLocator {
 public:
  virtual IConnectionPoint* _GetConnectionPoint() = 0;

 protected:
  ~_ICPLocator() = default;
};

// One connection point for the outgoing interface *piid, a base of its object T. The
// IConnectionPoint it hands out is a member with its own QueryInterface, counted on T.
template <class T, const IID* piid, class CDV = CComDynamicUnkArray>
class IConnectionPointImpl : public _ICPLocator<piid> {
 public:
  IConnectionPointImpl() : m_point(this) {}
  ~IConnectionPointImpl() {
    for (IUnknown* p : m_vec) {
      if (p != nullptr) p->Release();
    }
  }
  IConnectionPointImpl(const IConnectionPointImpl&) = delete;
  IConnectionPointImpl& operator=(const IConnectionPointImpl&) = delete;

  IConnectionPoint* _GetConnectionPoint() override { return &m_point; }

  HRESULT GetConnectionInterface(IID* piid2) {
    if (piid2 == nullptr) return E_POINTER;
    *piid2 = *piid;
    return S_OK;
  }
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
    if (ppCPC == nullptr) return E_POINTER;
    return static_cast<T*>(this)->QueryInterface(IID_IConnectionPointContainer,
                                                 reinterpret_cast<void**>(ppCPC));
  }
  // The sink must answer the outgoing interface; the point keeps that reference.
  HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
    if (pdwCookie == nullptr) return E_POINTER;
    *pdwCookie = 0;
    if (pUnkSink == nullptr) return E_POINTER;
    IUnknown* sink = nullptr;
    if (FAILED(pUnkSink->QueryInterface(*piid, reinterpret_cast<void**>(&sink))) ||
        sink == nullptr) {
      return CONNECT_E_CANNOTCONNECT;
    }
    DWORD cookie = m_vec.Add(sink);
    if (cookie == 0) {
      sink->Release();
      return CONNECT_E_ADVISELIMIT;
    }
    *pdwCookie = cookie;
    return S_OK;
  }
  HRESULT Unadvise(DWORD dwCookie) {
    IUnknown* sink = m_vec.GetUnknown(dwCookie);
    if (sink == nullptr || !m_vec.Remove(dwCookie)) return CONNECT_E_NOCONNECTION;
    sink->Release();
    return S_OK;
  }
  HRESULT EnumConnections(IEnumConnections** ppEnum) {
    if (ppEnum == nullptr) return E_POINTER;
    *ppEnum = nullptr;
    try {
      // Handed over whole: the enumerator keeps this vector as its copy.
      std::vector<CONNECTDATA> items;
      for (DWORD cookie = 1; cookie <= static_cast<DWORD>(m_vec.GetSize()); ++cookie) {
        if (IUnknown* p = m_vec.GetUnknown(cookie)) items.push_back({p, cookie});
      }
      return winplat::com::Enumerator<IEnumConnections, CONNECTDATA>::Create(std::move(items),
                                                                             ppEnum);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  CDV m_vec;

 private:
  class Point final
      : public winplat::com::ComObject<Point, winplat::com::ForwardedLifetime, IConnectionPoint> {
   public:
    explicit Point(IConnectionPointImpl* owner) : m_owner(owner) {}
    ULONG OwnerAddRef() { return static_cast<T*>(m_owner)->AddRef(); }
    ULONG OwnerRelease() { return static_cast<T*>(m_owner)->Release(); }
    STDMETHOD(GetConnectionInterface)(IID* p) override {
      return m_owner->GetConnectionInterface(p);
    }
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** pp) override {
      return m_owner->GetConnectionPointContainer(pp);
    }
    STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) override {
      return m_owner->Advise(pUnkSink, pdwCookie);
    }
    STDMETHOD(Unadvise)(DWORD dwCookie) override { return m_owner->Unadvise(dwCookie); }
    STDMETHOD(EnumConnections)(IEnumConnections** ppEnum) override {
      return m_owner->EnumConnections(ppEnum);
    }

   private:
    IConnectionPointImpl* m_owner;
  };
  Point m_point;
};

// One entry of a connection-point map: the cast from the object to its connection point.
struct _ATL_CONNMAP_ENTRY {
  IConnectionPoint* (*pCast)(void* pThis);
};

#define BEGIN_CONNECTION_POINT_MAP(x)                                \
  typedef x _atl_conn_classtype;                                     \
  static const ATL::_ATL_CONNMAP_ENTRY* GetConnMap(int* pnEntries) { \
    static const ATL::_ATL_CONNMAP_ENTRY _entries[] = {
#define CONNECTION_POINT_ENTRY(iid)                                                   \
  {[](void* p) -> IConnectionPoint* {                                                 \
    return static_cast<ATL::_ICPLocator<&iid>*>(static_cast<_atl_conn_classtype*>(p)) \
        ->_GetConnectionPoint();                                                      \
  }},
#define END_CONNECTION_POINT_MAP()                                                   \
  { nullptr }                                                                        \
  }                                                                                  \
  ;                                                                                  \
  if (pnEntries != nullptr) *pnEntries = sizeof(_entries) / sizeof(_entries[0]) - 1; \
  return _entries;                                                                   \
  }

template <class T>
class IConnectionPointContainerImpl : public IConnectionPointContainer {
 public:
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** ppEnum) override {
    if (ppEnum == nullptr) return E_POINTER;
    *ppEnum = nullptr;
    int n = 0;
    const _ATL_CONNMAP_ENTRY* entries = T::GetConnMap(&n);
    IConnectionPoint* points[16];
    if (n > 16) return E_OUTOFMEMORY;
    for (int i = 0; i < n; ++i) points[i] = entries[i].pCast(static_cast<T*>(this));
    return winplat::com::Enumerator<IEnumConnectionPoints, IConnectionPoint*>::Create(
        points, static_cast<size_t>(n), ppEnum);
  }
  STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) override {
    if (ppCP == nullptr) return E_POINTER;
    *ppCP = nullptr;
    for (const _ATL_CONNMAP_ENTRY* e = T::GetConnMap(nullptr); e->pCast != nullptr; ++e) {
      IConnectionPoint* cp = e->pCast(static_cast<T*>(this));
      IID iid;
      if (SUCCEEDED(cp->GetConnectionInterface(&iid)) && IsEqualGUID(iid, riid)) {
        cp->AddRef();
        *ppCP = cp;
        return S_OK;
      }
    }
    return CONNECT_E_NOCONNECTION;
  }
};

}  // namespace ATL
