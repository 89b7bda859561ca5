// CBrellixCtrl: the scanner control. Its methods are grouped by subject in the sources named
// for them (startup_and_notifications.cpp, device_parameters.cpp, ...).
#pragma once
#include "RaveloAPI.h"
#include "afxctl.h"
#include "brellix_ids.h"

class OneDlg;

class CBrellixCtrl : public COleControl {
  DECLARE_DYNCREATE(CBrellixCtrl)

 public:
  CBrellixCtrl();

  // Handles one device notification (kind 0 to 12; larger kinds are ignored).
  void OnDeviceMessage(UINT kind, DWORD value);

 protected:
  ~CBrellixCtrl() override;

  DECLARE_OLECREATE_EX(CBrellixCtrl)
  DECLARE_OLETYPELIB(CBrellixCtrl)
  DECLARE_PROPPAGEIDS(CBrellixCtrl)
  DECLARE_OLECTLTYPE(CBrellixCtrl)

 protected:
  void DoPropExchange(CPropExchange* pPX) override;
  void OnResetState() override;
  void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid) override;
  HRESULT GetClassID(LPCLSID pclsid) override;
  DWORD GetControlFlags() override;

  DECLARE_MESSAGE_MAP()
  DECLARE_DISPATCH_MAP()
  DECLARE_EVENT_MAP()

 protected:
  // ---- Methods of _DBrellix (dispatch_table.cpp lists them) ----
  // Start-up (startup_and_notifications.cpp).
  void XStartUp(LONG* ID, SHORT* ResultVal);
  // Device operations (device_operations.cpp).
  void XOffLine(LONG IdDev, SHORT* ResultVal);
  // Print font (device_parameters.cpp).
  void XSetLogFont(LONG IdDev, SHORT ParamId, LONG* ParamValue, SHORT* ResultVal);
  void XSetLogFontFace(LONG IdDev, LPCSTR strFaceName, SHORT* ResultVal);

  // ---- Events of _DBrellixEvents (event_table.cpp) ----
  void FireXEventSorterConnected();
  void FireXEventSorterDisconnected();
  void FireXEventSorterNewDocument(ULONG* ID);
  void FireXEventSorterSetItemOutput(ULONG* ID);
  void FireXEventSorterDocInsidePocket(ULONG* ID);
  void FireXEventDocCompleted(ULONG* ID);
  void FireXEventSorterException(ULONG* Excp);
  void FireXEventMicrAvailable(ULONG* ID);
  void FireXEventSnippetReady(ULONG* ImageStruct);
  void FireXEventImageReady(ULONG* ImageStruct);
  void FireXEventStandBy(ULONG* Mode);
  void FireXEventDocImageReady(ULONG* DocNumber);
  void FireXEventDocSnippetReady(ULONG* DocNumber, BOOL isFront);
  void FireXEventMagCard(ULONG result);
  void FireXEventSetDownStreamOptions(LONG DocNumber);

  // ---- Internals ----
  // Sets the record and the print font to their defaults (device_parameters.cpp).
  void InitDeviceParameters();
  void SetDefaultParameters();
  // Releases every buffered record through the device library (document_buffers.cpp).
  void FreeAllLocalImages();
  void FreeAllLocalSnippets();
  // Releases every record of docNumber in list order, logging as XFreeImages / XFreeSnippets
  // do; false when the device library refused a release.
  bool FreeImagesOfDocument(LONG docNumber);
  bool FreeSnippetsOfDocument(LONG docNumber);

  _DeviceParameters m_DeviceParams;
  LOGFONTA m_PrintFont;
  LPSTR m_CachedImagePath;
  BYTE* m_CachedImageData;
  CPtrList m_ImageList;
  CPtrList m_SnippetList;
  OneDlg* m_pMessageWnd;
};
