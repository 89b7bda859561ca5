// CBrellixCtrl: the scanner control. Its methods are grouped by subject in the sources named
// for them (startup_and_notifications.cpp, device_parameters.cpp, ...).
#pragma once
#include "RaveloAPI.h"
#include "afxctl.h"
#include "brellix_ids.h"
#include "brellix_member_types.h"

class OneDlg;

namespace brellix_members {

// The function type R(A...): a member declared with it is a member function.
template <class R, class... A>
using Function = R(A...);

}  // namespace brellix_members

class CBrellixCtrl : public COleControl {
  DECLARE_DYNCREATE(CBrellixCtrl)

 public:
  CBrellixCtrl();

  // Handles one device notification (kind RAVELO_NOTIFY_*; other kinds are ignored).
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
  // ---- Methods of _DBrellix and firing operations of _DBrellixEvents ----
  // Declared from brellix_members.h: each method with the C++ parameter types of its VTS_
  // codes, each firing operation with the argument types of its event table entry. They are
  // defined by subject: start-up (startup_and_notifications.cpp); device operations
  // (device_operations.cpp, device_operation_departures.cpp); device parameters
  // (parameter_methods.cpp, image_and_snippet_parameters.cpp, device_parameters.cpp);
  // printing and virtual endorsement (printing.cpp); document buffers (document_buffers.cpp);
  // code lines (code_lines.cpp); device records (device_records.cpp); device texts
  // (device_text_methods.cpp); the script twins (script_operations.cpp, script_buffers.cpp,
  // script_printing.cpp, script_queries.cpp, script_texts.cpp, script_parameters.cpp,
  // script_image_parameters.cpp); the firing operations (event_table.cpp).
#define BRELLIX_METHOD_AS(dispid, type_library_name, name, result, help, params)                   \
  brellix_members::Function<typename afx_dispatch::ResultType<result>::type BRELLIX_UNWRAP params> \
      name;
#define BRELLIX_PARAM(name, type_library_type, dispatch_type, direction) \
  , afx_dispatch::Holder<VTS_##dispatch_type[0]>::type
#include "brellix_members.h"
#define BRELLIX_EVENT(dispid, name, help, params) \
  brellix_members::Function<void BRELLIX_UNWRAP params> Fire##name;
#define BRELLIX_PARAM(name, type_library_type, event_type, direction) \
  , BRELLIX_EVENT_ARG_##event_type
#include "brellix_members.h"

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
  // Whether address is the data address of an image or snippet of a buffered record.
  bool HoldsImageData(DWORD address);
  // The print-image cache (print_image_cache.cpp): loads the BMP file at path into it unless
  // it holds that path already (in any letter case); an empty path releases it.
  void LoadPrintImage(LPCSTR path);
  void ReleasePrintImage();

  _DeviceParameters m_DeviceParams;
  LOGFONTA m_PrintFont;
  LPSTR m_CachedImagePath;
  BYTE* m_CachedImageData;
  CPtrList m_ImageList;
  CPtrList m_SnippetList;
  OneDlg* m_pMessageWnd;
};
