// OLE control interfaces: connection points, class information, property pages, persistence
// through streams and property bags, the control and its site, property notifications, and
// windowless drawing and quick activation (IViewObjectEx, IOleInPlaceObjectWindowless,
// IQuickActivate).
#pragma once
#include "oleidl.h"

struct IConnectionPoint;
struct IConnectionPointContainer;
struct IEnumConnections;
struct IEnumConnectionPoints;
struct IPropertyPageSite;
struct IPropertyBag;
struct IErrorLog;
struct IDropTarget;

typedef DWORD OLE_COLOR;
typedef UINT OLE_HANDLE;
typedef LONG OLE_XPOS_HIMETRIC;
typedef LONG OLE_YPOS_HIMETRIC;
typedef LONG OLE_XSIZE_HIMETRIC;
typedef LONG OLE_YSIZE_HIMETRIC;
typedef FLOAT OLE_XPOS_CONTAINER;
typedef FLOAT OLE_YPOS_CONTAINER;
typedef FLOAT OLE_XSIZE_CONTAINER;
typedef FLOAT OLE_YSIZE_CONTAINER;
typedef LONG OLE_XPOS_PIXELS;
typedef LONG OLE_YPOS_PIXELS;
typedef LONG OLE_XSIZE_PIXELS;
typedef LONG OLE_YSIZE_PIXELS;
typedef VARIANT_BOOL OLE_OPTEXCLUSIVE;
typedef VARIANT_BOOL OLE_CANCELBOOL;
typedef VARIANT_BOOL OLE_ENABLEDEFAULTBOOL;

typedef struct tagPOINTF {
  FLOAT x;
  FLOAT y;
} POINTF, *LPPOINTF;

// ---- Connection points -----------------------------------------------------------------

typedef struct tagCONNECTDATA {
  IUnknown* pUnk;
  DWORD dwCookie;
} CONNECTDATA, *PCONNECTDATA, *LPCONNECTDATA;

struct IEnumConnections : public IUnknown {
  STDMETHOD(Next)(ULONG cConnections, LPCONNECTDATA rgcd, ULONG* pcFetched) = 0;
  STDMETHOD(Skip)(ULONG cConnections) = 0;
  STDMETHOD(Reset)() = 0;
  STDMETHOD(Clone)(IEnumConnections** ppEnum) = 0;
};
typedef IEnumConnections* PENUMCONNECTIONS;
typedef IEnumConnections* LPENUMCONNECTIONS;
WINPLAT_INTERFACE_IID(IEnumConnections, 0xB196B287, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

struct IConnectionPoint : public IUnknown {
  STDMETHOD(GetConnectionInterface)(IID* pIID) = 0;
  STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** ppCPC) = 0;
  STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
  STDMETHOD(Unadvise)(DWORD dwCookie) = 0;
  STDMETHOD(EnumConnections)(IEnumConnections** ppEnum) = 0;
};
typedef IConnectionPoint* PCONNECTIONPOINT;
typedef IConnectionPoint* LPCONNECTIONPOINT;
WINPLAT_INTERFACE_IID(IConnectionPoint, 0xB196B286, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

struct IEnumConnectionPoints : public IUnknown {
  STDMETHOD(Next)(ULONG cConnections, LPCONNECTIONPOINT* ppCP, ULONG* pcFetched) = 0;
  STDMETHOD(Skip)(ULONG cConnections) = 0;
  STDMETHOD(Reset)() = 0;
  STDMETHOD(Clone)(IEnumConnectionPoints** ppEnum) = 0;
};
typedef IEnumConnectionPoints* PENUMCONNECTIONPOINTS;
typedef IEnumConnectionPoints* LPENUMCONNECTIONPOINTS;
WINPLAT_INTERFACE_IID(IEnumConnectionPoints, 0xB196B285, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA,
                      0x00, 0x34, 0x1D, 0x07);

struct IConnectionPointContainer : public IUnknown {
  STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** ppEnum) = 0;
  STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) = 0;
};
typedef IConnectionPointContainer* PCONNECTIONPOINTCONTAINER;
typedef IConnectionPointContainer* LPCONNECTIONPOINTCONTAINER;
WINPLAT_INTERFACE_IID(IConnectionPointContainer, 0xB196B284, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA,
                      0x00, 0x34, 0x1D, 0x07);

// ---- Class information -----------------------------------------------------------------

struct IProvideClassInfo : public IUnknown {
  STDMETHOD(GetClassInfo)(ITypeInfo** ppTI) = 0;
};
typedef IProvideClassInfo* LPPROVIDECLASSINFO;
WINPLAT_INTERFACE_IID(IProvideClassInfo, 0xB196B283, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

enum tagGUIDKIND { GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1 };

struct IProvideClassInfo2 : public IProvideClassInfo {
  STDMETHOD(GetGUID)(DWORD dwGuidKind, GUID* pGUID) = 0;
};
typedef IProvideClassInfo2* LPPROVIDECLASSINFO2;
WINPLAT_INTERFACE_IID(IProvideClassInfo2, 0xA6BC3AC0, 0xDBAA, 0x11CE, 0x9D, 0xE3, 0x00, 0xAA, 0x00,
                      0x4B, 0xB8, 0x51);

// ---- Licensing class factory -----------------------------------------------------------

typedef struct tagLICINFO {
  LONG cbLicInfo;
  BOOL fRuntimeKeyAvail;
  BOOL fLicVerified;
} LICINFO, *LPLICINFO;

struct IClassFactory2 : public IClassFactory {
  STDMETHOD(GetLicInfo)(LICINFO* pLicInfo) = 0;
  STDMETHOD(RequestLicKey)(DWORD dwReserved, BSTR* pBstrKey) = 0;
  STDMETHOD(CreateInstanceLic)
  (IUnknown* pUnkOuter, IUnknown* pUnkReserved, REFIID riid, BSTR bstrKey, PVOID* ppvObj) = 0;
};
typedef IClassFactory2* LPCLASSFACTORY2;
WINPLAT_INTERFACE_IID(IClassFactory2, 0xB196B28F, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

// ---- Property pages --------------------------------------------------------------------

// A counted array of GUIDs in task memory (CoTaskMemAlloc); the caller frees pElems.
typedef struct tagCAUUID {
  ULONG cElems;
  GUID* pElems;
} CAUUID, *LPCAUUID;

struct ISpecifyPropertyPages : public IUnknown {
  STDMETHOD(GetPages)(CAUUID* pPages) = 0;
};
typedef ISpecifyPropertyPages* LPSPECIFYPROPERTYPAGES;
WINPLAT_INTERFACE_IID(ISpecifyPropertyPages, 0xB196B28B, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA,
                      0x00, 0x34, 0x1D, 0x07);

typedef struct tagPROPPAGEINFO {
  ULONG cb;
  LPOLESTR pszTitle;
  SIZE size;
  LPOLESTR pszDocString;
  LPOLESTR pszHelpFile;
  DWORD dwHelpContext;
} PROPPAGEINFO, *LPPROPPAGEINFO;

enum tagPROPPAGESTATUS {
  PROPPAGESTATUS_DIRTY = 0x1,
  PROPPAGESTATUS_VALIDATE = 0x2,
  PROPPAGESTATUS_CLEAN = 0x4
};

struct IPropertyPage : public IUnknown {
  STDMETHOD(SetPageSite)(IPropertyPageSite* pPageSite) = 0;
  STDMETHOD(Activate)(HWND hWndParent, LPCRECT pRect, BOOL bModal) = 0;
  STDMETHOD(Deactivate)() = 0;
  STDMETHOD(GetPageInfo)(PROPPAGEINFO* pPageInfo) = 0;
  STDMETHOD(SetObjects)(ULONG cObjects, IUnknown** ppUnk) = 0;
  STDMETHOD(Show)(UINT nCmdShow) = 0;
  STDMETHOD(Move)(LPCRECT pRect) = 0;
  STDMETHOD(IsPageDirty)() = 0;
  STDMETHOD(Apply)() = 0;
  STDMETHOD(Help)(LPCOLESTR pszHelpDir) = 0;
  STDMETHOD(TranslateAccelerator)(struct tagMSG* pMsg) = 0;
};
typedef IPropertyPage* LPPROPERTYPAGE;
WINPLAT_INTERFACE_IID(IPropertyPage, 0xB196B28D, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34,
                      0x1D, 0x07);

struct IPropertyPage2 : public IPropertyPage {
  STDMETHOD(EditProperty)(DISPID dispID) = 0;
};
typedef IPropertyPage2* LPPROPERTYPAGE2;
WINPLAT_INTERFACE_IID(IPropertyPage2, 0x01E44665, 0x24AC, 0x101B, 0x84, 0xED, 0x08, 0x00, 0x2B,
                      0x2E, 0xC7, 0x13);

struct IPropertyPageSite : public IUnknown {
  STDMETHOD(OnStatusChange)(DWORD dwFlags) = 0;
  STDMETHOD(GetLocaleID)(LCID* pLocaleID) = 0;
  STDMETHOD(GetPageContainer)(IUnknown** ppUnk) = 0;
  STDMETHOD(TranslateAccelerator)(struct tagMSG* pMsg) = 0;
};
typedef IPropertyPageSite* LPPROPERTYPAGESITE;
WINPLAT_INTERFACE_IID(IPropertyPageSite, 0xB196B28C, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

struct IPropertyNotifySink : public IUnknown {
  STDMETHOD(OnChanged)(DISPID dispID) = 0;
  STDMETHOD(OnRequestEdit)(DISPID dispID) = 0;
};
typedef IPropertyNotifySink* LPPROPERTYNOTIFYSINK;
WINPLAT_INTERFACE_IID(IPropertyNotifySink, 0x9BFBBC02, 0xEFF1, 0x101A, 0x84, 0xED, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

// ---- Persistence -----------------------------------------------------------------------

struct IPersistStreamInit : public IPersist {
  STDMETHOD(IsDirty)() = 0;
  STDMETHOD(Load)(LPSTREAM pStm) = 0;
  STDMETHOD(Save)(LPSTREAM pStm, BOOL fClearDirty) = 0;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* pCbSize) = 0;
  STDMETHOD(InitNew)() = 0;
};
typedef IPersistStreamInit* LPPERSISTSTREAMINIT;
WINPLAT_INTERFACE_IID(IPersistStreamInit, 0x7FD52380, 0x4E07, 0x101B, 0xAE, 0x2D, 0x08, 0x00, 0x2B,
                      0x2E, 0xC7, 0x13);

struct IErrorLog : public IUnknown {
  STDMETHOD(AddError)(LPCOLESTR pszPropName, EXCEPINFO* pExcepInfo) = 0;
};
typedef IErrorLog* LPERRORLOG;
WINPLAT_INTERFACE_IID(IErrorLog, 0x3127CA40, 0x446E, 0x11CE, 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B,
                      0xB8, 0x51);

struct IPropertyBag : public IUnknown {
  STDMETHOD(Read)(LPCOLESTR pszPropName, VARIANT* pVar, IErrorLog* pErrorLog) = 0;
  STDMETHOD(Write)(LPCOLESTR pszPropName, VARIANT* pVar) = 0;
};
typedef IPropertyBag* LPPROPERTYBAG;
WINPLAT_INTERFACE_IID(IPropertyBag, 0x55272A00, 0x42CB, 0x11CE, 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B,
                      0xB8, 0x51);

struct IPersistPropertyBag : public IPersist {
  STDMETHOD(InitNew)() = 0;
  STDMETHOD(Load)(IPropertyBag* pPropBag, IErrorLog* pErrorLog) = 0;
  STDMETHOD(Save)(IPropertyBag* pPropBag, BOOL fClearDirty, BOOL fSaveAllProperties) = 0;
};
typedef IPersistPropertyBag* LPPERSISTPROPERTYBAG;
WINPLAT_INTERFACE_IID(IPersistPropertyBag, 0x37D84F60, 0x42CB, 0x11CE, 0x81, 0x35, 0x00, 0xAA, 0x00,
                      0x4B, 0xB8, 0x51);

// ---- The control and its site ----------------------------------------------------------

// hAccel is an accelerator-table handle (HACCEL); no accelerator tables exist here.
typedef struct tagCONTROLINFO {
  ULONG cb;
  HANDLE hAccel;
  USHORT cAccel;
  DWORD dwFlags;
} CONTROLINFO, *LPCONTROLINFO;

enum tagCTRLINFO { CTRLINFO_EATS_RETURN = 1, CTRLINFO_EATS_ESCAPE = 2 };

struct IOleControl : public IUnknown {
  STDMETHOD(GetControlInfo)(CONTROLINFO* pCI) = 0;
  STDMETHOD(OnMnemonic)(struct tagMSG* pMsg) = 0;
  STDMETHOD(OnAmbientPropertyChange)(DISPID dispID) = 0;
  STDMETHOD(FreezeEvents)(BOOL bFreeze) = 0;
};
typedef IOleControl* LPOLECONTROL;
WINPLAT_INTERFACE_IID(IOleControl, 0xB196B288, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34,
                      0x1D, 0x07);

enum tagXFORMCOORDS {
  XFORMCOORDS_POSITION = 0x1,
  XFORMCOORDS_SIZE = 0x2,
  XFORMCOORDS_HIMETRICTOCONTAINER = 0x4,
  XFORMCOORDS_CONTAINERTOHIMETRIC = 0x8,
  XFORMCOORDS_EVENTCOMPAT = 0x10
};

struct IOleControlSite : public IUnknown {
  STDMETHOD(OnControlInfoChanged)() = 0;
  STDMETHOD(LockInPlaceActive)(BOOL fLock) = 0;
  STDMETHOD(GetExtendedControl)(IDispatch** ppDisp) = 0;
  STDMETHOD(TransformCoords)(POINTL* pPtlHimetric, POINTF* pPtfContainer, DWORD dwFlags) = 0;
  STDMETHOD(TranslateAccelerator)(struct tagMSG* pMsg, DWORD grfModifiers) = 0;
  STDMETHOD(OnFocus)(BOOL fGotFocus) = 0;
  STDMETHOD(ShowPropertyFrame)() = 0;
};
typedef IOleControlSite* LPOLECONTROLSITE;
WINPLAT_INTERFACE_IID(IOleControlSite, 0xB196B289, 0xBAB4, 0x101A, 0xB6, 0x9C, 0x00, 0xAA, 0x00,
                      0x34, 0x1D, 0x07);

// ---- Inactive pointer handling ---------------------------------------------------------

enum tagPOINTERINACTIVE {
  POINTERINACTIVE_ACTIVATEONENTRY = 1,
  POINTERINACTIVE_DEACTIVATEONLEAVE = 2,
  POINTERINACTIVE_ACTIVATEONDRAG = 4
};

struct IPointerInactive : public IUnknown {
  STDMETHOD(GetActivationPolicy)(DWORD* pdwPolicy) = 0;
  STDMETHOD(OnInactiveMouseMove)(LPCRECT pRectBounds, LONG x, LONG y, DWORD grfKeyState) = 0;
  STDMETHOD(OnInactiveSetCursor)
  (LPCRECT pRectBounds, LONG x, LONG y, DWORD dwMouseMsg, BOOL fSetAlways) = 0;
};
typedef IPointerInactive* LPPOINTERINACTIVE;
WINPLAT_INTERFACE_IID(IPointerInactive, 0x55980BA0, 0x35AA, 0x11CF, 0xB6, 0x71, 0x00, 0xAA, 0x00,
                      0x4C, 0xD6, 0xD8);

// ---- Windowless controls and quick activation ------------------------------------------

enum tagVIEWSTATUS {
  VIEWSTATUS_OPAQUE = 1,
  VIEWSTATUS_SOLIDBKGND = 2,
  VIEWSTATUS_DVASPECTOPAQUE = 4,
  VIEWSTATUS_DVASPECTTRANSPARENT = 8,
  VIEWSTATUS_SURFACE = 16,
  VIEWSTATUS_3DSURFACE = 32
};
enum tagHITRESULT {
  HITRESULT_OUTSIDE = 0,
  HITRESULT_TRANSPARENT = 1,
  HITRESULT_CLOSE = 2,
  HITRESULT_HIT = 3
};
enum tagDVASPECT2 { DVASPECT_OPAQUE = 16, DVASPECT_TRANSPARENT = 32 };
enum tagExtentMode { DVEXTENT_CONTENT = 0, DVEXTENT_INTEGRAL = 1 };

typedef struct tagExtentInfo {
  ULONG cb;
  DWORD dwExtentMode;
  SIZEL sizelProposed;
} DVEXTENTINFO;

struct IViewObjectEx : public IViewObject2 {
  STDMETHOD(GetRect)(DWORD dwAspect, LPRECTL pRect) = 0;
  STDMETHOD(GetViewStatus)(DWORD* pdwStatus) = 0;
  STDMETHOD(QueryHitPoint)
  (DWORD dwAspect, LPCRECT pRectBounds, POINT ptlLoc, LONG lCloseHint, DWORD* pHitResult) = 0;
  STDMETHOD(QueryHitRect)
  (DWORD dwAspect, LPCRECT pRectBounds, LPCRECT pRectLoc, LONG lCloseHint, DWORD* pHitResult) = 0;
  STDMETHOD(GetNaturalExtent)
  (DWORD dwAspect, LONG lindex, DVTARGETDEVICE* ptd, HDC hicTargetDev, DVEXTENTINFO* pExtentInfo,
   LPSIZEL pSizel) = 0;
};
WINPLAT_INTERFACE_IID(IViewObjectEx, 0x3AF24292, 0x0C96, 0x11CE, 0xA0, 0xCF, 0x00, 0xAA, 0x00, 0x60,
                      0x0A, 0xB8);

struct IOleInPlaceObjectWindowless : public IOleInPlaceObject {
  STDMETHOD(OnWindowMessage)(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) = 0;
  STDMETHOD(GetDropTarget)(IDropTarget** ppDropTarget) = 0;
};
WINPLAT_INTERFACE_IID(IOleInPlaceObjectWindowless, 0x1C2056CC, 0x5EF4, 0x101B, 0x8B, 0xC8, 0x00,
                      0xAA, 0x00, 0x3E, 0x3B, 0x29);

// The interface pointers of these records that this platform does not declare are IUnknown.
typedef struct tagQACONTAINER {
  ULONG cbSize;
  IOleClientSite* pClientSite;
  IUnknown* pAdviseSink;  // IAdviseSinkEx
  IPropertyNotifySink* pPropertyNotifySink;
  IUnknown* pUnkEventSink;
  DWORD dwAmbientFlags;
  OLE_COLOR colorFore;
  OLE_COLOR colorBack;
  IUnknown* pFont;     // IFont
  IUnknown* pUndoMgr;  // IOleUndoManager
  DWORD dwAppearance;
  LONG lcid;
  HANDLE hpal;          // HPALETTE
  IUnknown* pBindHost;  // IBindHost
  IOleControlSite* pOleControlSite;
  IUnknown* pServiceProvider;  // IServiceProvider
} QACONTAINER;

typedef struct tagQACONTROL {
  ULONG cbSize;
  DWORD dwMiscStatus;
  DWORD dwViewStatus;
  DWORD dwEventCookie;
  DWORD dwPropNotifyCookie;
  DWORD dwPointerActivationPolicy;
} QACONTROL;

struct IQuickActivate : public IUnknown {
  STDMETHOD(QuickActivate)(QACONTAINER* pQaContainer, QACONTROL* pQaControl) = 0;
  STDMETHOD(SetContentExtent)(LPSIZEL pSizel) = 0;
  STDMETHOD(GetContentExtent)(LPSIZEL pSizel) = 0;
};
WINPLAT_INTERFACE_IID(IQuickActivate, 0xCF51ED10, 0x62FE, 0x11CF, 0xBF, 0x86, 0x00, 0xA0, 0xC9,
                      0x03, 0x48, 0x36);
