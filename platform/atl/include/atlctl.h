// The template library's control classes: the control base over a window, the OLE control
// interfaces answered minimally (control, embedding, in-place activation, view, quick
// activation, data object) and object safety.
#pragma once
#include <objsafe.h>

#include <ocidl.h>
#include "atlcom.h"
#include "atlwin.h"

namespace ATL {

// What IViewObject::Draw hands the control's drawing code.
struct ATL_DRAWINFO {
  UINT cbSize;
  DWORD dwDrawAspect;
  LONG lindex;
  DVTARGETDEVICE* ptd;
  HDC hicTargetDev;
  HDC hdcDraw;
  LPCRECTL prcBounds;   // in the units of hdcDraw
  LPCRECTL prcWBounds;  // metafile bounds, or null
  BOOL bOptimize;
  BOOL bZoomed;
  BOOL bRectInHimetric;
  SIZEL ZoomNum;
  SIZEL ZoomDen;
};

#define DECLARE_OLEMISC_STATUS(x) \
  static DWORD _GetMiscStatus() { \
    return (x);                   \
  }
#define DECLARE_VIEW_STATUS(x)    \
  static DWORD _GetViewStatus() { \
    return (x);                   \
  }

// The state that the OLE interfaces of a control share: its site, its extents and its
// position, and whether it is active.
class CComControlBase {
 public:
  explicit CComControlBase(HWND& h) : m_hWndCD(h) {
    // Two inches square, in HIMETRIC units.
    m_sizeExtent.cx = m_sizeExtent.cy = 5080;
    m_sizeNatural = m_sizeExtent;
  }
  ~CComControlBase() {
    if (m_spAdviseSink != nullptr) m_spAdviseSink->Release();
  }

  // The default drawing: nothing.
  HRESULT OnDraw(ATL_DRAWINFO&) { return S_OK; }

  CComPtr<IOleClientSite> m_spClientSite;
  IAdviseSink* m_spAdviseSink = nullptr;  // IViewObject::SetAdvise
  DWORD m_dwViewAdviseAspects = 0;
  DWORD m_dwViewAdviseFlags = 0;
  SIZEL m_sizeExtent;
  SIZEL m_sizeNatural;
  RECT m_rcPos{};
  HWND& m_hWndCD;
  BOOL m_bWndLess = FALSE;
  BOOL m_bInPlaceActive = FALSE;
  BOOL m_bUIActive = FALSE;
  LONG m_nFreezeEvents = 0;
};

template <class T, class WinBase = CWindowImpl<T>>
class CComControl : public CComControlBase, public WinBase {
 public:
  CComControl() : CComControlBase(this->m_hWnd) {}
  ~CComControl() {
    if (this->m_hWnd != nullptr) ::DestroyWindow(this->m_hWnd);
  }

  HRESULT OnDrawAdvanced(ATL_DRAWINFO& di) { return static_cast<T*>(this)->OnDraw(di); }

  // Windowed or windowless activation: the control window is made as a child of the
  // container's window at the position given.
  HRESULT InPlaceActivate(HWND hwndParent, LPCRECT prcPos) {
    if (prcPos != nullptr) m_rcPos = *prcPos;
    if (this->m_hWnd == nullptr) {
      if (hwndParent == nullptr) return E_INVALIDARG;
      if (static_cast<T*>(this)->Create(hwndParent, m_rcPos) == nullptr) return E_FAIL;
    }
    m_bInPlaceActive = TRUE;
    return S_OK;
  }
  HRESULT IOleInPlaceObject_InPlaceDeactivate() {
    if (this->m_hWnd != nullptr) ::DestroyWindow(this->m_hWnd);
    m_bInPlaceActive = FALSE;
    m_bUIActive = FALSE;
    return S_OK;
  }

  // WM_PAINT with the device context in wParam: the control draws over its client area.
  // Without one the default window procedure validates the window (this platform has no
  // display to paint).
  LRESULT OnPaint(UINT, WPARAM wParam, LPARAM, BOOL& bHandled) {
    if (wParam == 0) {
      bHandled = FALSE;
      return 0;
    }
    RECTL bounds = {0, 0, m_rcPos.right - m_rcPos.left, m_rcPos.bottom - m_rcPos.top};
    ATL_DRAWINFO di{};
    di.cbSize = sizeof(di);
    di.dwDrawAspect = DVASPECT_CONTENT;
    di.lindex = -1;
    di.hdcDraw = reinterpret_cast<HDC>(wParam);
    di.prcBounds = &bounds;
    OnDrawAdvanced(di);
    return 0;
  }
  LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    bHandled = FALSE;
    return 0;
  }
  LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    bHandled = FALSE;
    return 0;
  }
  LRESULT OnMouseActivate(UINT, WPARAM, LPARAM, BOOL& bHandled) {
    bHandled = FALSE;
    return 0;
  }

  typedef CComControl<T, WinBase> thisClass;
  BEGIN_MSG_MAP(thisClass)
  MESSAGE_HANDLER(WM_PAINT, OnPaint)
  MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
  MESSAGE_HANDLER(WM_KILLFOCUS, OnKillFocus)
  MESSAGE_HANDLER(WM_MOUSEACTIVATE, OnMouseActivate)
  END_MSG_MAP()
};

// ---- OLE control interfaces ------------------------------------------------------------

template <class T>
class IOleControlImpl : public IOleControl {
 public:
  STDMETHOD(GetControlInfo)(CONTROLINFO*) override { return E_NOTIMPL; }
  STDMETHOD(OnMnemonic)(struct tagMSG*) override { return E_NOTIMPL; }
  STDMETHOD(OnAmbientPropertyChange)(DISPID) override { return S_OK; }
  STDMETHOD(FreezeEvents)(BOOL bFreeze) override {
    T* pT = static_cast<T*>(this);
    if (bFreeze) {
      ++pT->m_nFreezeEvents;
    } else if (pT->m_nFreezeEvents > 0) {
      --pT->m_nFreezeEvents;
    }
    return S_OK;
  }
};

template <class T>
class IOleObjectImpl : public IOleObject {
 public:
  STDMETHOD(SetClientSite)(IOleClientSite* pClientSite) override {
    static_cast<T*>(this)->m_spClientSite = pClientSite;
    return S_OK;
  }
  STDMETHOD(GetClientSite)(IOleClientSite** ppClientSite) override {
    if (ppClientSite == nullptr) return E_POINTER;
    return static_cast<T*>(this)->m_spClientSite.CopyTo(ppClientSite);
  }
  STDMETHOD(SetHostNames)(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHOD(Close)(DWORD) override {
    return static_cast<T*>(this)->IOleInPlaceObject_InPlaceDeactivate();
  }
  STDMETHOD(SetMoniker)(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker** ppmk) override {
    if (ppmk != nullptr) *ppmk = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(InitFromData)(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(GetClipboardData)(DWORD, IDataObject** ppDataObject) override {
    if (ppDataObject != nullptr) *ppDataObject = nullptr;
    return E_NOTIMPL;
  }
  // Showing and activating verbs activate in place in the container's window; hiding hides;
  // other negative verbs are not supported, positive ones act as the primary verb.
  STDMETHOD(DoVerb)
  (LONG iVerb, struct tagMSG*, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
   LPCRECT lprcPosRect) override {
    T* pT = static_cast<T*>(this);
    if (pActiveSite != nullptr && pT->m_spClientSite == nullptr) pT->m_spClientSite = pActiveSite;
    switch (iVerb) {
      case OLEIVERB_HIDE:
        if (pT->m_hWnd != nullptr) ::ShowWindow(pT->m_hWnd, 0);
        return S_OK;
      case OLEIVERB_PRIMARY:
      case OLEIVERB_SHOW:
      case OLEIVERB_INPLACEACTIVATE:
      case OLEIVERB_UIACTIVATE:
        return pT->InPlaceActivate(hwndParent, lprcPosRect);
      default:
        return iVerb < 0 ? E_NOTIMPL : pT->InPlaceActivate(hwndParent, lprcPosRect);
    }
  }
  STDMETHOD(EnumVerbs)(IEnumOLEVERB** ppEnumOleVerb) override {
    if (ppEnumOleVerb != nullptr) *ppEnumOleVerb = nullptr;
    return OLE_S_USEREG;
  }
  STDMETHOD(Update)() override { return S_OK; }
  STDMETHOD(IsUpToDate)() override { return S_OK; }
  STDMETHOD(GetUserClassID)(CLSID* pClsid) override {
    if (pClsid == nullptr) return E_POINTER;
    *pClsid = T::GetObjectCLSID();
    return S_OK;
  }
  STDMETHOD(GetUserType)(DWORD, LPOLESTR* pszUserType) override {
    if (pszUserType != nullptr) *pszUserType = nullptr;
    return OLE_S_USEREG;
  }
  STDMETHOD(SetExtent)(DWORD dwDrawAspect, SIZEL* psizel) override {
    if (dwDrawAspect != DVASPECT_CONTENT) return E_FAIL;
    if (psizel == nullptr) return E_POINTER;
    static_cast<T*>(this)->m_sizeExtent = *psizel;
    return S_OK;
  }
  STDMETHOD(GetExtent)(DWORD dwDrawAspect, SIZEL* psizel) override {
    if (dwDrawAspect != DVASPECT_CONTENT) return E_FAIL;
    if (psizel == nullptr) return E_POINTER;
    *psizel = static_cast<T*>(this)->m_sizeExtent;
    return S_OK;
  }
  STDMETHOD(Advise)(IAdviseSink*, DWORD* pdwConnection) override {
    if (pdwConnection != nullptr) *pdwConnection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
  }
  STDMETHOD(Unadvise)(DWORD) override { return OLE_E_NOCONNECTION; }
  STDMETHOD(EnumAdvise)(IEnumSTATDATA** ppenumAdvise) override {
    if (ppenumAdvise != nullptr) *ppenumAdvise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
  }
  STDMETHOD(GetMiscStatus)(DWORD dwAspect, DWORD* pdwStatus) override {
    if (pdwStatus == nullptr) return E_POINTER;
    *pdwStatus = dwAspect == DVASPECT_CONTENT ? T::_GetMiscStatus() : 0;
    return S_OK;
  }
  STDMETHOD(SetColorScheme)(struct tagLOGPALETTE*) override { return E_NOTIMPL; }
};

// IOleWindow's two methods, shared by the in-place interfaces.
template <class T>
struct CComOleWindowMethods {
  static HRESULT GetWindow(T* pT, HWND* phwnd) {
    if (phwnd == nullptr) return E_POINTER;
    *phwnd = pT->m_bWndLess ? nullptr : pT->m_hWnd;
    return *phwnd != nullptr ? S_OK : E_FAIL;
  }
};

template <class T>
class IOleInPlaceActiveObjectImpl : public IOleInPlaceActiveObject {
 public:
  STDMETHOD(GetWindow)(HWND* phwnd) override {
    return CComOleWindowMethods<T>::GetWindow(static_cast<T*>(this), phwnd);
  }
  STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD(TranslateAccelerator)(struct tagMSG*) override { return S_FALSE; }
  STDMETHOD(OnFrameWindowActivate)(BOOL) override { return S_OK; }
  STDMETHOD(OnDocWindowActivate)(BOOL) override { return S_OK; }
  STDMETHOD(ResizeBorder)(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
  STDMETHOD(EnableModeless)(BOOL) override { return S_OK; }
};

template <class T>
class IOleInPlaceObjectWindowlessImpl : public IOleInPlaceObjectWindowless {
 public:
  STDMETHOD(GetWindow)(HWND* phwnd) override {
    return CComOleWindowMethods<T>::GetWindow(static_cast<T*>(this), phwnd);
  }
  STDMETHOD(ContextSensitiveHelp)(BOOL) override { return E_NOTIMPL; }
  STDMETHOD(InPlaceDeactivate)() override {
    return static_cast<T*>(this)->IOleInPlaceObject_InPlaceDeactivate();
  }
  STDMETHOD(UIDeactivate)() override {
    static_cast<T*>(this)->m_bUIActive = FALSE;
    return S_OK;
  }
  STDMETHOD(SetObjectRects)(LPCRECT prcPos, LPCRECT) override {
    if (prcPos == nullptr) return E_POINTER;
    T* pT = static_cast<T*>(this);
    pT->m_rcPos = *prcPos;
    return S_OK;
  }
  STDMETHOD(ReactivateAndUndo)() override { return E_NOTIMPL; }
  // A container's message for a windowless control goes through the control's message map.
  STDMETHOD(OnWindowMessage)(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) override {
    if (plResult == nullptr) return E_POINTER;
    *plResult = 0;
    T* pT = static_cast<T*>(this);
    return pT->ProcessWindowMessage(pT->m_hWnd, msg, wParam, lParam, *plResult, 0) ? S_OK : S_FALSE;
  }
  STDMETHOD(GetDropTarget)(IDropTarget** ppDropTarget) override {
    if (ppDropTarget != nullptr) *ppDropTarget = nullptr;
    return E_NOTIMPL;
  }
};

template <class T>
class IViewObjectExImpl : public IViewObjectEx {
 public:
  STDMETHOD(Draw)
  (DWORD dwDrawAspect, LONG lindex, void*, DVTARGETDEVICE* ptd, HDC hicTargetDev, HDC hdcDraw,
   LPCRECTL prcBounds, LPCRECTL prcWBounds, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR),
   ULONG_PTR) override {
    T* pT = static_cast<T*>(this);
    if (hdcDraw == nullptr) return E_INVALIDARG;
    RECTL pos;
    if (prcBounds == nullptr) {
      if (!pT->m_bWndLess) return E_INVALIDARG;
      pos = {pT->m_rcPos.left, pT->m_rcPos.top, pT->m_rcPos.right, pT->m_rcPos.bottom};
      prcBounds = &pos;
    }
    ATL_DRAWINFO di{};
    di.cbSize = sizeof(di);
    di.dwDrawAspect = dwDrawAspect;
    di.lindex = lindex;
    di.ptd = ptd;
    di.hicTargetDev = hicTargetDev;
    di.hdcDraw = hdcDraw;
    di.prcBounds = prcBounds;
    di.prcWBounds = prcWBounds;
    return pT->OnDrawAdvanced(di);
  }
  STDMETHOD(GetColorSet)
  (DWORD, LONG, void*, DVTARGETDEVICE*, HDC, struct tagLOGPALETTE** ppColorSet) override {
    if (ppColorSet != nullptr) *ppColorSet = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(Freeze)(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  STDMETHOD(Unfreeze)(DWORD) override { return E_NOTIMPL; }
  STDMETHOD(SetAdvise)(DWORD aspects, DWORD advf, IAdviseSink* pAdvSink) override {
    T* pT = static_cast<T*>(this);
    if (pAdvSink != nullptr) pAdvSink->AddRef();
    if (pT->m_spAdviseSink != nullptr) pT->m_spAdviseSink->Release();
    pT->m_spAdviseSink = pAdvSink;
    pT->m_dwViewAdviseAspects = aspects;
    pT->m_dwViewAdviseFlags = advf;
    return S_OK;
  }
  STDMETHOD(GetAdvise)(DWORD* pAspects, DWORD* pAdvf, IAdviseSink** ppAdvSink) override {
    T* pT = static_cast<T*>(this);
    if (pAspects != nullptr) *pAspects = pT->m_dwViewAdviseAspects;
    if (pAdvf != nullptr) *pAdvf = pT->m_dwViewAdviseFlags;
    if (ppAdvSink != nullptr) {
      *ppAdvSink = pT->m_spAdviseSink;
      if (*ppAdvSink != nullptr) (*ppAdvSink)->AddRef();
    }
    return S_OK;
  }
  STDMETHOD(GetExtent)(DWORD dwDrawAspect, LONG, DVTARGETDEVICE*, LPSIZEL lpsizel) override {
    if (lpsizel == nullptr) return E_POINTER;
    if (dwDrawAspect != DVASPECT_CONTENT) return E_FAIL;
    *lpsizel = static_cast<T*>(this)->m_sizeExtent;
    return S_OK;
  }
  STDMETHOD(GetRect)(DWORD, LPRECTL) override { return E_NOTIMPL; }
  STDMETHOD(GetViewStatus)(DWORD* pdwStatus) override {
    if (pdwStatus == nullptr) return E_POINTER;
    *pdwStatus = T::_GetViewStatus();
    return S_OK;
  }
  STDMETHOD(QueryHitPoint)
  (DWORD dwAspect, LPCRECT pRectBounds, POINT ptlLoc, LONG, DWORD* pHitResult) override {
    if (pRectBounds == nullptr || pHitResult == nullptr) return E_POINTER;
    if (dwAspect != DVASPECT_CONTENT) return E_FAIL;
    const bool inside = ptlLoc.x >= pRectBounds->left && ptlLoc.x < pRectBounds->right &&
                        ptlLoc.y >= pRectBounds->top && ptlLoc.y < pRectBounds->bottom;
    *pHitResult = inside ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
  }
  STDMETHOD(QueryHitRect)
  (DWORD dwAspect, LPCRECT pRectBounds, LPCRECT pRectLoc, LONG, DWORD* pHitResult) override {
    if (pRectBounds == nullptr || pRectLoc == nullptr || pHitResult == nullptr) return E_POINTER;
    if (dwAspect != DVASPECT_CONTENT) return E_FAIL;
    const bool meet = pRectLoc->left < pRectBounds->right && pRectLoc->right > pRectBounds->left &&
                      pRectLoc->top < pRectBounds->bottom && pRectLoc->bottom > pRectBounds->top;
    *pHitResult = meet ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return S_OK;
  }
  STDMETHOD(GetNaturalExtent)
  (DWORD dwAspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* pExtentInfo, LPSIZEL pSizel) override {
    if (pExtentInfo == nullptr || pSizel == nullptr) return E_POINTER;
    if (dwAspect != DVASPECT_CONTENT || pExtentInfo->dwExtentMode != DVEXTENT_CONTENT) {
      return E_NOTIMPL;
    }
    *pSizel = static_cast<T*>(this)->m_sizeNatural;
    return S_OK;
  }
};

template <class T>
class IQuickActivateImpl : public IQuickActivate {
 public:
  // Takes the container's client site and answers the control's status bits.
  STDMETHOD(QuickActivate)(QACONTAINER* pQaContainer, QACONTROL* pQaControl) override {
    if (pQaContainer == nullptr || pQaControl == nullptr) return E_POINTER;
    if (pQaContainer->cbSize < sizeof(QACONTAINER) || pQaControl->cbSize < sizeof(QACONTROL)) {
      return E_INVALIDARG;
    }
    T* pT = static_cast<T*>(this);
    pT->m_spClientSite = pQaContainer->pClientSite;
    const ULONG cb = pQaControl->cbSize;
    *pQaControl = QACONTROL{};
    pQaControl->cbSize = cb;
    pQaControl->dwMiscStatus = T::_GetMiscStatus();
    pQaControl->dwViewStatus = T::_GetViewStatus();
    return S_OK;
  }
  STDMETHOD(SetContentExtent)(LPSIZEL pSizel) override {
    if (pSizel == nullptr) return E_POINTER;
    static_cast<T*>(this)->m_sizeExtent = *pSizel;
    return S_OK;
  }
  STDMETHOD(GetContentExtent)(LPSIZEL pSizel) override {
    if (pSizel == nullptr) return E_POINTER;
    *pSizel = static_cast<T*>(this)->m_sizeExtent;
    return S_OK;
  }
};

// A data object that offers no formats.
template <class T>
class IDataObjectImpl : public IDataObject {
 public:
  STDMETHOD(GetData)(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHOD(GetDataHere)(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  STDMETHOD(QueryGetData)(FORMATETC*) override { return E_NOTIMPL; }
  STDMETHOD(GetCanonicalFormatEtc)(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
  STDMETHOD(SetData)(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  STDMETHOD(EnumFormatEtc)(DWORD, IEnumFORMATETC** ppenum) override {
    if (ppenum != nullptr) *ppenum = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(DAdvise)(FORMATETC*, DWORD, IAdviseSink*, DWORD* pdwConnection) override {
    if (pdwConnection != nullptr) *pdwConnection = 0;
    return OLE_E_ADVISENOTSUPPORTED;
  }
  STDMETHOD(DUnadvise)(DWORD) override { return OLE_E_NOCONNECTION; }
  STDMETHOD(EnumDAdvise)(IEnumSTATDATA** ppenumAdvise) override {
    if (ppenumAdvise != nullptr) *ppenumAdvise = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
  }
};

// ---- Object safety ---------------------------------------------------------------------

// The same options for every interface the object answers; one enabled set per object.
template <class T, DWORD dwSupportedSafety>
class IObjectSafetyImpl : public IObjectSafety {
 public:
  STDMETHOD(GetInterfaceSafetyOptions)
  (REFIID riid, DWORD* pdwSupportedOptions, DWORD* pdwEnabledOptions) override {
    if (pdwSupportedOptions == nullptr || pdwEnabledOptions == nullptr) return E_POINTER;
    IUnknown* p = nullptr;
    HRESULT hr =
        static_cast<T*>(this)->GetUnknown()->QueryInterface(riid, reinterpret_cast<void**>(&p));
    if (SUCCEEDED(hr)) {
      p->Release();
      *pdwSupportedOptions = dwSupportedSafety;
      *pdwEnabledOptions = m_dwCurrentSafety;
    } else {
      *pdwSupportedOptions = 0;
      *pdwEnabledOptions = 0;
    }
    return hr;
  }
  STDMETHOD(SetInterfaceSafetyOptions)
  (REFIID riid, DWORD dwOptionSetMask, DWORD dwEnabledOptions) override {
    IUnknown* p = nullptr;
    if (FAILED(static_cast<T*>(this)->GetUnknown()->QueryInterface(riid,
                                                                   reinterpret_cast<void**>(&p)))) {
      return E_NOINTERFACE;
    }
    p->Release();
    if ((dwOptionSetMask & ~dwSupportedSafety) != 0) return E_FAIL;
    m_dwCurrentSafety =
        (dwEnabledOptions & dwOptionSetMask) | (m_dwCurrentSafety & ~dwOptionSetMask);
    return S_OK;
  }

  DWORD m_dwCurrentSafety = 0;
};

}  // namespace ATL
