// The control object's COM identity, automation dispatch, class information, property pages,
// OLE object and view, and persistence through property exchange.
#include <cstring>
#include "afxctl.h"

IMPLEMENT_DYNAMIC(COleControl, CWnd)

BEGIN_MESSAGE_MAP(COleControl, CWnd)
END_MESSAGE_MAP()

COleControl::COleControl() : m_pModuleState(AfxGetModuleState()) {
  InterlockedIncrement(&m_pModuleState->m_nObjectCount);
}

COleControl::~COleControl() {
  m_xEventConnPt.ReleaseAll();
  if (m_pClientSite) m_pClientSite->Release();
  m_pClientSite = nullptr;
  InterlockedDecrement(&m_pModuleState->m_nObjectCount);
}

void COleControl::InitializeIIDs(const IID* piidPrimary, const IID* piidEvents) {
  m_piidPrimary = piidPrimary;
  m_piidEvents = piidEvents;
}

// ---- IUnknown --------------------------------------------------------------------------

STDMETHODIMP COleControl::QueryInterface(REFIID riid, void** ppv) {
  return ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COleControl::AddRef() {
  return ExternalAddRef();
}
STDMETHODIMP_(ULONG) COleControl::Release() {
  return ExternalRelease();
}

void* COleControl::GetInterface(REFIID iid) {
  if (iid == IID_IUnknown || iid == IID_IDispatch || (m_piidPrimary && iid == *m_piidPrimary))
    return static_cast<IDispatch*>(this);
  if (iid == __uuidof(IConnectionPointContainer))
    return static_cast<IConnectionPointContainer*>(this);
  if (iid == __uuidof(IProvideClassInfo) || iid == __uuidof(IProvideClassInfo2))
    return static_cast<IProvideClassInfo2*>(this);
  if (iid == __uuidof(ISpecifyPropertyPages)) return static_cast<ISpecifyPropertyPages*>(this);
  if (iid == __uuidof(IOleObject)) return static_cast<IOleObject*>(this);
  if (iid == __uuidof(IViewObject)) return static_cast<IViewObject*>(this);
  if (iid == __uuidof(IPersist) || iid == __uuidof(IPersistStreamInit))
    return static_cast<IPersistStreamInit*>(this);
  return nullptr;
}

// ---- Type library --------------------------------------------------------------------------

UINT COleControl::GetTypeInfoCount() {
  return 0;
}
CTypeLibCache* COleControl::GetTypeLibCache() {
  return nullptr;
}
HRESULT COleControl::GetTypeLib(LCID, ITypeLib** ppTypeLib) {
  if (ppTypeLib) *ppTypeLib = nullptr;
  return TYPE_E_CANTLOADLIBRARY;
}

namespace {

// Loads the control's type library: the registered one (GetTypeLib), else the one in the
// module's own resources, so that type information is served before registration too.
HRESULT LoadControlTypeLib(LCID lcid, ITypeLib** ppTypeLib, void* context) {
  auto* control = static_cast<COleControl*>(context);
  HRESULT hr = control->GetTypeLib(lcid, ppTypeLib);
  if (SUCCEEDED(hr)) return hr;
  WCHAR path[MAX_PATH];
  DWORD n = GetModuleFileNameW(AfxGetInstanceHandle(), path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return hr;
  return LoadTypeLib(path, ppTypeLib);
}

HRESULT CachedTypeLib(COleControl* control, CTypeLibCache* cache, LCID lcid, ITypeLib** pptl) {
  if (!cache) return TYPE_E_CANTLOADLIBRARY;
  return cache->GetTypeLib(lcid, pptl, &LoadControlTypeLib, control);
}

}  // namespace

CTypeLibCache::~CTypeLibCache() {
  if (m_ptlib) m_ptlib->Release();
}

HRESULT CTypeLibCache::GetTypeLib(LCID lcid, ITypeLib** ppTypeLib,
                                  HRESULT (*load_fn)(LCID, ITypeLib**, void*), void* context) {
  if (!ppTypeLib) return E_POINTER;
  *ppTypeLib = nullptr;
  if (!m_ptlib) {
    HRESULT hr = load_fn(lcid, &m_ptlib, context);
    if (FAILED(hr)) {
      m_ptlib = nullptr;
      return hr;
    }
  }
  m_ptlib->AddRef();
  *ppTypeLib = m_ptlib;
  return S_OK;
}

// ---- IDispatch -----------------------------------------------------------------------------

STDMETHODIMP COleControl::GetTypeInfoCount(UINT* pctinfo) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pctinfo) return E_POINTER;
  *pctinfo = GetTypeInfoCount();
  return S_OK;
}

STDMETHODIMP COleControl::GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!ppTInfo) return E_POINTER;
  *ppTInfo = nullptr;
  if (iTInfo != 0 || GetTypeInfoCount() == 0 || !m_piidPrimary) return DISP_E_BADINDEX;
  ITypeLib* ptl = nullptr;
  HRESULT hr = CachedTypeLib(this, GetTypeLibCache(), lcid, &ptl);
  if (FAILED(hr)) return hr;
  hr = ptl->GetTypeInfoOfGuid(*m_piidPrimary, ppTInfo);
  ptl->Release();
  return hr;
}

STDMETHODIMP COleControl::GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID,
                                        DISPID* rgDispId) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!rgszNames || !rgDispId || cNames == 0) return E_INVALIDARG;
  rgDispId[0] = AfxFindDispIdOfName(GetDispatchMap(), rgszNames[0]);
  // Parameter names are not known to the dispatch table.
  for (UINT i = 1; i < cNames; ++i) rgDispId[i] = DISPID_UNKNOWN;
  return (rgDispId[0] == DISPID_UNKNOWN || cNames > 1) ? DISP_E_UNKNOWNNAME : S_OK;
}

STDMETHODIMP COleControl::Invoke(DISPID dispIdMember, REFIID riid, LCID, WORD wFlags,
                                 DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                 EXCEPINFO* pExcepInfo, UINT* puArgErr) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!pDispParams || (pDispParams->cArgs != 0 && !pDispParams->rgvarg) ||
      (pDispParams->cNamedArgs != 0 && !pDispParams->rgdispidNamedArgs) ||
      pDispParams->cNamedArgs > pDispParams->cArgs)
    return E_INVALIDARG;
  const AFX_DISPMAP_ENTRY* entry = AfxFindDispEntry(GetDispatchMap(), dispIdMember);
  if (!entry || !(wFlags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
  if (pVarResult) pVarResult->vt = VT_EMPTY;
  return entry->pfnInvoke(this, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

// ---- IProvideClassInfo2, ISpecifyPropertyPages --------------------------------------------

STDMETHODIMP COleControl::GetClassInfo(ITypeInfo** ppTI) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!ppTI) return E_POINTER;
  *ppTI = nullptr;
  CLSID clsid;
  HRESULT hr = GetClassID(&clsid);
  if (FAILED(hr)) return hr;
  ITypeLib* ptl = nullptr;
  hr = CachedTypeLib(this, GetTypeLibCache(), 0, &ptl);
  if (FAILED(hr)) return hr;
  hr = ptl->GetTypeInfoOfGuid(clsid, ppTI);
  ptl->Release();
  return hr;
}

STDMETHODIMP COleControl::GetGUID(DWORD dwGuidKind, GUID* pGUID) {
  if (!pGUID) return E_POINTER;
  if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID || !m_piidEvents) {
    *pGUID = GUID_NULL;
    return E_INVALIDARG;
  }
  *pGUID = *m_piidEvents;
  return S_OK;
}

LPCLSID COleControl::GetPropPageIDs(ULONG& cPropPages) {
  cPropPages = 0;
  return nullptr;
}

STDMETHODIMP COleControl::GetPages(CAUUID* pPages) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pPages) return E_POINTER;
  pPages->cElems = 0;
  pPages->pElems = nullptr;
  ULONG n = 0;
  LPCLSID ids = GetPropPageIDs(n);
  if (n == 0) return S_OK;
  auto* elems = static_cast<GUID*>(CoTaskMemAlloc(n * sizeof(GUID)));
  if (!elems) return E_OUTOFMEMORY;
  std::memcpy(elems, ids, n * sizeof(GUID));
  pPages->cElems = n;
  pPages->pElems = elems;
  return S_OK;
}

// ---- IOleObject ----------------------------------------------------------------------------

STDMETHODIMP COleControl::SetClientSite(IOleClientSite* pClientSite) {
  if (pClientSite) pClientSite->AddRef();
  if (m_pClientSite) m_pClientSite->Release();
  m_pClientSite = pClientSite;
  return S_OK;
}

STDMETHODIMP COleControl::GetClientSite(IOleClientSite** ppClientSite) {
  if (!ppClientSite) return E_POINTER;
  *ppClientSite = m_pClientSite;
  if (m_pClientSite) m_pClientSite->AddRef();
  return S_OK;
}

STDMETHODIMP COleControl::SetHostNames(LPCOLESTR, LPCOLESTR) {
  return S_OK;
}
STDMETHODIMP COleControl::Close(DWORD) {
  return S_OK;
}
STDMETHODIMP COleControl::SetMoniker(DWORD, IMoniker*) {
  return E_NOTIMPL;
}
STDMETHODIMP COleControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk) *ppmk = nullptr;
  return E_NOTIMPL;
}
STDMETHODIMP COleControl::InitFromData(IDataObject*, BOOL, DWORD) {
  return E_NOTIMPL;
}
STDMETHODIMP COleControl::GetClipboardData(DWORD, IDataObject** ppDataObject) {
  if (ppDataObject) *ppDataObject = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP COleControl::DoVerb(LONG iVerb, struct tagMSG* lpmsg, IOleClientSite*, LONG,
                                 HWND hwndParent, LPCRECT lprcPosRect) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (iVerb == OLEIVERB_PROPERTIES)
    return OnProperties(lpmsg, hwndParent, lprcPosRect) ? S_OK : E_NOTIMPL;
  return OLEOBJ_S_INVALIDVERB;
}

STDMETHODIMP COleControl::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) {
  if (ppEnumOleVerb) *ppEnumOleVerb = nullptr;
  return OLEOBJ_E_NOVERBS;
}

STDMETHODIMP COleControl::Update() {
  return S_OK;
}
STDMETHODIMP COleControl::IsUpToDate() {
  return S_OK;
}

STDMETHODIMP COleControl::GetUserClassID(CLSID* pClsid) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pClsid) return E_POINTER;
  return GetClassID(pClsid);
}

STDMETHODIMP COleControl::GetUserType(DWORD, LPOLESTR* pszUserType) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pszUserType) return E_POINTER;
  *pszUserType = nullptr;
  WCHAR text[256];
  int n = LoadStringW(AfxGetResourceHandle(), GetUserTypeNameID(), text, 256);
  if (n <= 0) return E_FAIL;
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((static_cast<size_t>(n) + 1) * sizeof(OLECHAR)));
  if (!out) return E_OUTOFMEMORY;
  std::memcpy(out, text, static_cast<size_t>(n) * sizeof(OLECHAR));
  out[n] = 0;
  *pszUserType = out;
  return S_OK;
}

STDMETHODIMP COleControl::SetExtent(DWORD, SIZEL* psizel) {
  if (!psizel) return E_INVALIDARG;
  m_extent = *psizel;
  return S_OK;
}

STDMETHODIMP COleControl::GetExtent(DWORD, SIZEL* psizel) {
  if (!psizel) return E_INVALIDARG;
  *psizel = m_extent;
  return S_OK;
}

STDMETHODIMP COleControl::Advise(IAdviseSink*, DWORD* pdwConnection) {
  if (pdwConnection) *pdwConnection = 0;
  return OLE_E_ADVISENOTSUPPORTED;
}
STDMETHODIMP COleControl::Unadvise(DWORD) {
  return OLE_E_ADVISENOTSUPPORTED;
}
STDMETHODIMP COleControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (ppenumAdvise) *ppenumAdvise = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP COleControl::GetMiscStatus(DWORD, DWORD* pdwStatus) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pdwStatus) return E_POINTER;
  *pdwStatus = GetMiscStatus();
  return S_OK;
}

STDMETHODIMP COleControl::SetColorScheme(struct tagLOGPALETTE*) {
  return E_NOTIMPL;
}

DWORD COleControl::GetControlFlags() {
  return OLECTLFLAG_CLIP_PAINT_DC;
}

// ---- IViewObject ---------------------------------------------------------------------------

STDMETHODIMP COleControl::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                               LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
                               ULONG_PTR) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (dwDrawAspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
  if (!hdcDraw || !lprcBounds) return E_INVALIDARG;
  CDC dc(hdcDraw);
  CRect bounds(*lprcBounds);
  OnDraw(&dc, bounds, bounds);
  return S_OK;
}

STDMETHODIMP COleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC,
                                      struct tagLOGPALETTE** ppColorSet) {
  if (ppColorSet) *ppColorSet = nullptr;
  return S_FALSE;
}
STDMETHODIMP COleControl::Freeze(DWORD, LONG, void*, DWORD* pdwFreeze) {
  if (pdwFreeze) *pdwFreeze = 0;
  return E_NOTIMPL;
}
STDMETHODIMP COleControl::Unfreeze(DWORD) {
  return E_NOTIMPL;
}
STDMETHODIMP COleControl::SetAdvise(DWORD, DWORD, IAdviseSink*) {
  return OLE_E_ADVISENOTSUPPORTED;
}
STDMETHODIMP COleControl::GetAdvise(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) {
  if (pAspects) *pAspects = 0;
  if (pAdvf) *pAdvf = 0;
  if (ppAdvSink) *ppAdvSink = nullptr;
  return S_OK;
}

void COleControl::OnDraw(CDC*, const CRect&, const CRect&) {}

// ---- Persistence ---------------------------------------------------------------------------

BOOL CPropExchange::ExchangeVersion(DWORD& dwVersionLoaded, DWORD dwVersionDefault, BOOL bConvert) {
  if (m_bLoading) {
    dwVersionLoaded = m_dwVersion ? m_dwVersion : dwVersionDefault;
    if (bConvert) m_dwVersion = dwVersionDefault;
  } else {
    m_dwVersion = bConvert ? dwVersionDefault : dwVersionLoaded;
  }
  return TRUE;
}

BOOL COleControl::ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert) {
  return pPX->ExchangeVersion(m_dwVersionLoaded, dwVersionDefault, bConvert);
}

void COleControl::DoPropExchange(CPropExchange*) {}

void COleControl::OnResetState() {
  CPropExchange px(TRUE, 0);
  DoPropExchange(&px);
}

STDMETHODIMP COleControl::IsDirty() {
  return m_bModified ? S_OK : S_FALSE;
}

STDMETHODIMP COleControl::Load(LPSTREAM pStm) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pStm) return E_POINTER;
  DWORD version = 0;
  ULONG read = 0;
  HRESULT hr = pStm->Read(&version, sizeof(version), &read);
  if (FAILED(hr)) return hr;
  if (read != sizeof(version)) return STG_E_READFAULT;
  CPropExchange px(TRUE, version);
  DoPropExchange(&px);
  m_bModified = FALSE;
  return S_OK;
}

STDMETHODIMP COleControl::Save(LPSTREAM pStm, BOOL fClearDirty) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pStm) return E_POINTER;
  CPropExchange px(FALSE, m_dwVersionLoaded);
  DoPropExchange(&px);
  DWORD version = px.GetVersion();
  ULONG written = 0;
  HRESULT hr = pStm->Write(&version, sizeof(version), &written);
  if (FAILED(hr)) return hr;
  if (written != sizeof(version)) return STG_E_WRITEFAULT;
  if (fClearDirty) m_bModified = FALSE;
  return S_OK;
}

STDMETHODIMP COleControl::GetSizeMax(ULARGE_INTEGER* pCbSize) {
  if (!pCbSize) return E_POINTER;
  pCbSize->QuadPart = sizeof(DWORD);
  return S_OK;
}

STDMETHODIMP COleControl::InitNew() {
  AFX_MANAGE_STATE(m_pModuleState);
  OnResetState();
  return S_OK;
}
