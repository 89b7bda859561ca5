// The OLE control interfaces for windowless and quick activation that the control framework
// implements: IViewObjectEx, IOleInPlaceObjectWindowless and IQuickActivate, with their
// records and constants. Each is skipped when the platform's ocidl.h already declares it.
#pragma once
#include <ocidl.h>

#ifndef __IViewObjectEx_INTERFACE_DEFINED__
#define __IViewObjectEx_INTERFACE_DEFINED__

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
#endif

#ifndef __IOleInPlaceObjectWindowless_INTERFACE_DEFINED__
#define __IOleInPlaceObjectWindowless_INTERFACE_DEFINED__
struct IDropTarget;
struct IOleInPlaceObjectWindowless : public IOleInPlaceObject {
  STDMETHOD(OnWindowMessage)(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* plResult) = 0;
  STDMETHOD(GetDropTarget)(IDropTarget** ppDropTarget) = 0;
};
WINPLAT_INTERFACE_IID(IOleInPlaceObjectWindowless, 0x1C2056CC, 0x5EF4, 0x101B, 0x8B, 0xC8, 0x00,
                      0xAA, 0x00, 0x3E, 0x3B, 0x29);
#endif

#ifndef __IQuickActivate_INTERFACE_DEFINED__
#define __IQuickActivate_INTERFACE_DEFINED__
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
#endif
