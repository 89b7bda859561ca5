// Control-framework OLE controls: the control module, class factories, the control object
// with its COM interfaces, event tables and property exchange.
#pragma once
#include <vector>
#include "afxdisp.h"
#include "afxpropertypage.h"
#include "ocidl.h"
#include "olectl.h"
#include "oleidl.h"
#include "winplat/com_object.h"

// ---- Module ------------------------------------------------------------------------------

class COleControlModule : public CWinApp {
 public:
  explicit COleControlModule(LPCSTR lpszAppName = nullptr) : CWinApp(lpszAppName) {}
  BOOL InitInstance() override;
  int ExitInstance() override;
};

// ---- Class factories -----------------------------------------------------------------------

// A class factory for one class of the module. Constructing one puts it in the module's
// factory list, which DllGetClassObject and the registration of all factories walk.
class COleObjectFactory : public CCmdTarget, public IClassFactory {
 public:
  COleObjectFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance,
                    LPCSTR lpszProgID);
  ~COleObjectFactory() override;

  REFCLSID GetClassID() const { return m_clsid; }
  LPCSTR GetProgID() const { return m_lpszProgID; }
  // A new object of the class, its initial reference held by the caller; throws the
  // framework's memory exception when it cannot be allocated.
  virtual CCmdTarget* OnCreateObject();

  // Writes (TRUE) or removes (FALSE) the class's registry entries. A factory that knows no
  // entries of its class answers FALSE; the control and page factories override it.
  virtual BOOL UpdateRegistry(BOOL bRegister);
  // Runs UpdateRegistry of every factory of the current module, in construction order,
  // stopping at the first that fails.
  static BOOL UpdateRegistryAll(BOOL bRegister = TRUE);

  // IUnknown, IClassFactory. The factory lives as long as the module; its reference count
  // only tells whether the module is in use.
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
  STDMETHOD(LockServer)(BOOL fLock) override;

  COleObjectFactory* m_pNextFactory = nullptr;

 protected:
  CLSID m_clsid;
  const CRuntimeClass* m_pRuntimeClass;
  BOOL m_bMultiInstance;
  LPCSTR m_lpszProgID;
  AFX_MODULE_STATE* m_pModuleState;
};

typedef COleObjectFactory COleObjectFactoryEx;

// The factory of the module for clsid, as DllGetClassObject answers it.
HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv);
// S_OK when no object of the module is alive and no lock is held, else S_FALSE.
HRESULT AfxDllCanUnloadNow();

// ---- Registration ------------------------------------------------------------------------
// Entries under HKEY_CLASSES_ROOT that a control module writes for its type library, its
// control classes and its property pages (registration_services.cpp). Each answers TRUE
// when every entry was written or removed.

// Registration flags of AfxOleRegisterControlClass and AfxOleRegisterPropertyPageClass.
#define afxRegDefault 0x0000
#define afxRegInsertable 0x0001
#define afxRegApartmentThreading 0x0002
#define afxRegFreeThreading 0x0004
#define afxRegBothThreading (afxRegApartmentThreading | afxRegFreeThreading)

// Registers the type library of the module hInstance (its TYPELIB resource 1, or the file
// pszFileName when given), whose identifier must be tlid.
BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCSTR pszFileName = nullptr,
                           LPCSTR pszHelpDir = nullptr);
// Removes the registration of that version and locale of the library.
BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor, LCID lcid = 0);
// Writes CLSID\{clsid} with its type name (string idTypeName of hInstance), ProgID,
// InprocServer32 (the module's path, ThreadingModel from nRegFlags), Insertable (with
// afxRegInsertable), Control, ToolboxBitmap32 ("<path>, idBitmap"), MiscStatus (content
// aspect 1), TypeLib and Version; and the ProgID's key with its type name, CLSID and
// Insertable.
BOOL AfxOleRegisterControlClass(HINSTANCE hInstance, REFCLSID clsid, LPCSTR pszProgID,
                                UINT idTypeName, UINT idBitmap, int nRegFlags, DWORD dwMiscStatus,
                                REFGUID tlid, WORD wVerMajor, WORD wVerMinor);
// Writes CLSID\{clsid} with its type name and InprocServer32 (ThreadingModel from
// nRegFlags); a property page has no ProgID.
BOOL AfxOleRegisterPropertyPageClass(HINSTANCE hInstance, REFCLSID clsid, UINT idTypeName,
                                     int nRegFlags);
// Removes the entries that the two functions above write, and the ProgID's key when
// pszProgID is given. Subkeys written by others (the component categories a class
// implements) stay, and with them the class's key.
BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCSTR pszProgID);

#define DECLARE_OLECREATE_EX(class_name)                                                         \
 public:                                                                                         \
  class class_name##Factory : public COleObjectFactoryEx {                                       \
   public:                                                                                       \
    class_name##Factory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass, BOOL bMultiInstance, \
                        LPCSTR lpszProgID)                                                       \
        : COleObjectFactoryEx(clsid, pRuntimeClass, bMultiInstance, lpszProgID) {}               \
    BOOL UpdateRegistry(BOOL bRegister) override;                                                \
  };                                                                                             \
  static class_name##Factory factory;                                                            \
  static const GUID guid;                                                                        \
                                                                                                 \
 private:

#define IMPLEMENT_OLECREATE_EX(class_name, external_name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7,   \
                               b8)                                                                 \
  const GUID class_name::guid = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}};                     \
  class_name::class_name##Factory class_name::factory(class_name::guid, RUNTIME_CLASS(class_name), \
                                                      FALSE, external_name);

// ---- Property exchange ---------------------------------------------------------------------

// One property exchange: loading (or resetting to defaults) or saving.
class CPropExchange {
 public:
  CPropExchange(BOOL bLoading, DWORD dwVersionStored)
      : m_bLoading(bLoading), m_dwVersion(dwVersionStored) {}
  BOOL IsLoading() const { return m_bLoading; }
  DWORD GetVersion() const { return m_dwVersion; }
  // Exchanges the control's version. Loading gives the stored version (the default when
  // none was stored); with bConvert the version then becomes the default, so that saving
  // writes it.
  BOOL ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert);

 private:
  BOOL m_bLoading;
  DWORD m_dwVersion;
};

// ---- Events --------------------------------------------------------------------------------

struct AFX_EVENTMAP_ENTRY {
  LPCSTR pszName;
  DISPID dispid;         // DISPID_UNKNOWN: the entry's position (from 1)
  const char* pbParams;  // VTS_ codes
  UINT nParams;
};

struct AFX_EVENTMAP {
  const AFX_EVENTMAP* (*pfnGetBaseMap)();
  const AFX_EVENTMAP_ENTRY* lpEntries;
  UINT nEntries;
};

namespace afx_events {

template <size_t N>
struct EventEntries {
  AFX_EVENTMAP_ENTRY e[N];
};

// The entries with every dispid resolved (position-derived ones numbered from 1).
template <size_t N>
constexpr EventEntries<N> Resolve(const AFX_EVENTMAP_ENTRY (&entries)[N]) {
  EventEntries<N> r{};
  for (size_t i = 0; i < N; ++i) {
    r.e[i] = entries[i];
    if (r.e[i].dispid == DISPID_UNKNOWN) r.e[i].dispid = static_cast<DISPID>(i + 1);
  }
  for (size_t i = 0; i < N; ++i)
    for (size_t k = i + 1; k < N; ++k)
      if (r.e[i].dispid == r.e[k].dispid) throw "two events have one dispid";
  return r;
}

// A by-reference event argument: the address of the firer's 32-bit variable and its value
// before the first sink, restored before each further sink.
struct RefArg {
  void* p;
  uint32_t value;
};

template <class T>
bool Pack(VARIANT& v, BYTE code, T arg, RefArg*& refs) {
  VARTYPE vt = static_cast<VARTYPE>(code & ~AFX_VTS_BYREF);
  if constexpr (std::is_pointer_v<T>) {
    static_assert(sizeof(*arg) == 4, "a by-reference event argument is a 32-bit variable");
    if (!(code & AFX_VTS_BYREF) || !arg) return false;
    v.vt = static_cast<VARTYPE>(vt | VT_BYREF);
    v.byref = arg;
    refs->p = arg;
    std::memcpy(&refs->value, arg, 4);
    ++refs;
    return true;
  } else {
    if (code & AFX_VTS_BYREF) return false;
    v.vt = vt;
    switch (vt) {
      case VT_BOOL:
        v.boolVal = arg ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
      case VT_I2:
        v.iVal = static_cast<SHORT>(arg);
        return true;
      case VT_I4:
        v.lVal = static_cast<LONG>(arg);
        return true;
      case VT_UI4:
        v.ulVal = static_cast<ULONG>(arg);
        return true;
      case VT_UI1:
        v.bVal = static_cast<BYTE>(arg);
        return true;
      default:
        return false;
    }
  }
}

}  // namespace afx_events

#define DECLARE_EVENT_MAP()                         \
 protected:                                         \
  static const AFX_EVENTMAP* GetThisEventMap();     \
  const AFX_EVENTMAP* GetEventMap() const override; \
                                                    \
 private:

#define BEGIN_EVENT_MAP(theClass, baseClass)          \
  const AFX_EVENTMAP* theClass::GetEventMap() const { \
    return GetThisEventMap();                         \
  }                                                   \
  const AFX_EVENTMAP* theClass::GetThisEventMap() {   \
    typedef baseClass TheBaseClass;                   \
    static constexpr AFX_EVENTMAP_ENTRY _eventEntries[] = {
#define END_EVENT_MAP()                                                                    \
  }                                                                                        \
  ;                                                                                        \
  static constexpr auto _resolved = ::afx_events::Resolve(_eventEntries);                  \
  static constexpr AFX_EVENTMAP _eventMap = {&TheBaseClass::GetThisEventMap, _resolved.e,  \
                                             static_cast<UINT>(std::size(_eventEntries))}; \
  return &_eventMap;                                                                       \
  }

// An event whose dispid is its position in the table.
#define EVENT_CUSTOM(pszName, pfnFire, vtsParams) \
  {pszName, DISPID_UNKNOWN, vtsParams, static_cast<UINT>(sizeof(vtsParams) - 1)},
// An event that names its dispid.
#define EVENT_CUSTOM_ID(pszName, dispid, pfnFire, vtsParams) \
  {pszName, dispid, vtsParams, static_cast<UINT>(sizeof(vtsParams) - 1)},

// ---- Type library, class type and property pages ------------------------------------------

// The framework's cache of a type library of the module: loaded once, released with the
// module.
class CTypeLibCache {
 public:
  CTypeLibCache() = default;
  ~CTypeLibCache();
  // The cached library (AddRef'ed), loading it through load_fn the first time.
  HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib, HRESULT (*load_fn)(LCID, ITypeLib**, void*),
                     void* context);

 private:
  ITypeLib* m_ptlib = nullptr;
};

#define DECLARE_OLETYPELIB(class_name)                          \
 protected:                                                     \
  using COleControl::GetTypeInfoCount;                          \
  UINT GetTypeInfoCount() override;                             \
  CTypeLibCache* GetTypeLibCache() override;                    \
  HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) override; \
                                                                \
 private:

#define DECLARE_OLECTLTYPE(class_name) \
 protected:                            \
  using COleControl::GetMiscStatus;    \
  UINT GetUserTypeNameID() override;   \
  DWORD GetMiscStatus() override;      \
                                       \
 private:

#define IMPLEMENT_OLECTLTYPE(class_name, idsUserTypeName, dwOleMisc) \
  UINT class_name::GetUserTypeNameID() {                             \
    return idsUserTypeName;                                          \
  }                                                                  \
  DWORD class_name::GetMiscStatus() {                                \
    return dwOleMisc;                                                \
  }

#define DECLARE_PROPPAGEIDS(class_name)               \
 protected:                                           \
  LPCLSID GetPropPageIDs(ULONG& cPropPages) override; \
                                                      \
 private:

#define BEGIN_PROPPAGEIDS(class_name, count)              \
  LPCLSID class_name::GetPropPageIDs(ULONG& cPropPages) { \
    static const CLSID _rgPropPageIDs[count] = {
#define PROPPAGEID(clsid) clsid,
#define END_PROPPAGEIDS(class_name)                           \
  }                                                           \
  ;                                                           \
  cPropPages = static_cast<ULONG>(std::size(_rgPropPageIDs)); \
  return const_cast<LPCLSID>(_rgPropPageIDs);                 \
  }

// ---- The control -------------------------------------------------------------------------

#define OLECTLFLAG_CLIP_PAINT_DC 0x2
#define OLECTLFLAG_WINDOWLESS_ACTIVATE 0x10

// The base of an OLE control: one COM object with IDispatch over the dispatch table, one
// connection point for the event interface, IProvideClassInfo2, ISpecifyPropertyPages,
// IOleObject, IViewObject (drawing reaches OnDraw) and IPersistStreamInit (property
// exchange). Every interface method runs in the module state of the control's module.
class COleControl : public CWnd,
                    public IDispatch,
                    public IConnectionPointContainer,
                    public IProvideClassInfo2,
                    public ISpecifyPropertyPages,
                    public IOleObject,
                    public IViewObject,
                    public IPersistStreamInit {
  DECLARE_DYNAMIC(COleControl)
 public:
  COleControl();
  ~COleControl() override;

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  void* GetInterface(REFIID iid) override;

  // IDispatch
  STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
  STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  STDMETHOD(GetIDsOfNames)
  (REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  STDMETHOD(Invoke)
  (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // IConnectionPointContainer
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** ppEnum) override;
  STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) override;

  // IProvideClassInfo2
  STDMETHOD(GetClassInfo)(ITypeInfo** ppTI) override;
  STDMETHOD(GetGUID)(DWORD dwGuidKind, GUID* pGUID) override;

  // ISpecifyPropertyPages
  STDMETHOD(GetPages)(CAUUID* pPages) override;

  // IOleObject
  STDMETHOD(SetClientSite)(IOleClientSite* pClientSite) override;
  STDMETHOD(GetClientSite)(IOleClientSite** ppClientSite) override;
  STDMETHOD(SetHostNames)(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj) override;
  STDMETHOD(Close)(DWORD dwSaveOption) override;
  STDMETHOD(SetMoniker)(DWORD dwWhichMoniker, IMoniker* pmk) override;
  STDMETHOD(GetMoniker)(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
  STDMETHOD(InitFromData)(IDataObject* pDataObject, BOOL fCreation, DWORD dwReserved) override;
  STDMETHOD(GetClipboardData)(DWORD dwReserved, IDataObject** ppDataObject) override;
  STDMETHOD(DoVerb)
  (LONG iVerb, struct tagMSG* lpmsg, IOleClientSite* pActiveSite, LONG lindex, HWND hwndParent,
   LPCRECT lprcPosRect) override;
  STDMETHOD(EnumVerbs)(IEnumOLEVERB** ppEnumOleVerb) override;
  STDMETHOD(Update)() override;
  STDMETHOD(IsUpToDate)() override;
  STDMETHOD(GetUserClassID)(CLSID* pClsid) override;
  STDMETHOD(GetUserType)(DWORD dwFormOfType, LPOLESTR* pszUserType) override;
  STDMETHOD(SetExtent)(DWORD dwDrawAspect, SIZEL* psizel) override;
  STDMETHOD(GetExtent)(DWORD dwDrawAspect, SIZEL* psizel) override;
  STDMETHOD(Advise)(IAdviseSink* pAdvSink, DWORD* pdwConnection) override;
  STDMETHOD(Unadvise)(DWORD dwConnection) override;
  STDMETHOD(EnumAdvise)(IEnumSTATDATA** ppenumAdvise) override;
  STDMETHOD(GetMiscStatus)(DWORD dwAspect, DWORD* pdwStatus) override;
  STDMETHOD(SetColorScheme)(struct tagLOGPALETTE* pLogpal) override;

  // IViewObject
  STDMETHOD(Draw)
  (DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hdcTargetDev,
   HDC hdcDraw, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
   BOOL(STDMETHODCALLTYPE* pfnContinue)(ULONG_PTR dwContinue), ULONG_PTR dwContinue) override;
  STDMETHOD(GetColorSet)
  (DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd, HDC hicTargetDev,
   struct tagLOGPALETTE** ppColorSet) override;
  STDMETHOD(Freeze)(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DWORD* pdwFreeze) override;
  STDMETHOD(Unfreeze)(DWORD dwFreeze) override;
  STDMETHOD(SetAdvise)(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) override;
  STDMETHOD(GetAdvise)(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) override;

  // IPersistStreamInit (GetClassID is the framework operation below)
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(LPSTREAM pStm) override;
  STDMETHOD(Save)(LPSTREAM pStm, BOOL fClearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* pCbSize) override;
  STDMETHOD(InitNew)() override;

  // Framework operations a control overrides.
  virtual UINT GetTypeInfoCount();
  virtual CTypeLibCache* GetTypeLibCache();
  virtual HRESULT GetTypeLib(LCID lcid, ITypeLib** ppTypeLib);
  virtual void DoPropExchange(CPropExchange* pPX);
  // Exchanges the control's version (high word major, low word minor).
  BOOL ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert = TRUE);
  virtual void OnResetState();
  virtual void OnDraw(CDC* pDC, const CRect& rcBounds, const CRect& rcInvalid);
  HRESULT GetClassID(LPCLSID pclsid) override = 0;
  virtual DWORD GetControlFlags();
  virtual const AFX_EVENTMAP* GetEventMap() const;
  static const AFX_EVENTMAP* GetThisEventMap();
  virtual LPCLSID GetPropPageIDs(ULONG& cPropPages);
  virtual UINT GetUserTypeNameID() = 0;
  virtual DWORD GetMiscStatus() = 0;

  // Shows the control's property pages (the Properties verb): in the container's frame when
  // its site's IOleControlSite::ShowPropertyFrame shows them, else in the control's own
  // frame (property_frame.cpp).
  BOOL OnProperties(LPMSG lpMsg, HWND hWndParent, LPCRECT lpRect);

  // Fires an event to every connected sink, synchronously, with the argument types of the
  // event table: a pointer for each by-reference argument (a 32-bit variable of the caller,
  // restored before each sink, so that what a sink writes reaches nothing), the value
  // itself otherwise. Nothing is allocated per event.
  template <class... A>
  void FireEvent(DISPID dispid, A... args) {
    static_assert(sizeof...(A) <= kMaxEventArgs, "too many event arguments");
    const AFX_EVENTMAP_ENTRY* entry = FindEventEntry(dispid);
    if (!entry || entry->nParams != sizeof...(A)) return;
    FirePacked(dispid, entry, std::index_sequence_for<A...>{}, args...);
  }

  // Number of sinks connected to the event interface.
  UINT GetEventSinkCount() const;

 protected:
  static constexpr UINT kMaxEventArgs = 8;

  template <size_t... I, class... A>
  void FirePacked(DISPID dispid, const AFX_EVENTMAP_ENTRY* entry, std::index_sequence<I...>,
                  A... args) {
    constexpr UINT n = sizeof...(A);
    VARIANT v[n + 1]{};
    afx_events::RefArg refs[n + 1]{};
    afx_events::RefArg* next_ref = refs;
    // rgvarg holds the arguments last to first.
    bool packed =
        (afx_events::Pack(v[n - 1 - I], static_cast<BYTE>(entry->pbParams[I]), args, next_ref) &&
         ...);
    if (!packed) return;
    FireEventV(dispid, v, n, refs, static_cast<UINT>(next_ref - refs));
  }

  void InitializeIIDs(const IID* piidPrimary, const IID* piidEvents);
  const AFX_EVENTMAP_ENTRY* FindEventEntry(DISPID dispid) const;
  void FireEventV(DISPID dispid, const VARIANT* args, UINT nArgs, const afx_events::RefArg* refs,
                  UINT nRefs);

  const IID* m_piidPrimary = nullptr;
  const IID* m_piidEvents = nullptr;
  AFX_MODULE_STATE* m_pModuleState;
  IOleClientSite* m_pClientSite = nullptr;
  SIZEL m_extent{2540, 2540};
  BOOL m_bModified = FALSE;
  DWORD m_dwVersionLoaded = 0;

  DECLARE_MESSAGE_MAP()

 private:
  class XEventConnPt final
      : public winplat::com::ComObject<XEventConnPt, winplat::com::ForwardedLifetime,
                                       IConnectionPoint> {
   public:
    explicit XEventConnPt(COleControl* owner) : m_pOwner(owner) {}
    ULONG OwnerAddRef();
    ULONG OwnerRelease();
    STDMETHOD(GetConnectionInterface)(IID* pIID) override;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** ppCPC) override;
    STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    STDMETHOD(Unadvise)(DWORD dwCookie) override;
    STDMETHOD(EnumConnections)(IEnumConnections** ppEnum) override;

    void ReleaseAll();
    // Sinks by cookie - 1; a slot of a disconnected sink is null.
    std::vector<IDispatch*> m_sinks;
    UINT m_nFiring = 0;

   private:
    COleControl* m_pOwner;
  };

  XEventConnPt m_xEventConnPt{this};
};
