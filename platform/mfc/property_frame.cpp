// The Properties verb of a control: the container's frame when its site shows one, else the
// control's own property frame over the pages that the control names.
#include <vector>

#include "afxctl.h"
#include "winplat/com_object.h"

namespace {

// The frame's site for each of its pages. The frame closes as soon as it is shown, so a
// change that a page reports needs no answer: the closing applies every dirty page. The site
// is the frame's own object: it lives on the frame's stack and outlives every page.
class PageSite final
    : public winplat::com::ComObject<PageSite, winplat::com::OwnedLifetime, IPropertyPageSite> {
 public:
  STDMETHOD(OnStatusChange)(DWORD) override { return S_OK; }
  STDMETHOD(GetLocaleID)(LCID* pLocaleID) override {
    if (!pLocaleID) return E_POINTER;
    *pLocaleID = GetUserDefaultLCID();
    return S_OK;
  }
  STDMETHOD(GetPageContainer)(IUnknown** ppUnk) override {
    if (ppUnk) *ppUnk = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(TranslateAccelerator)(struct tagMSG*) override { return S_FALSE; }
};

INT_PTR CALLBACK FrameProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The frame: a hidden pop-up window with a modal frame, owned by the container's window.
constexpr DLGTEMPLATE kFrameTemplate = {
    WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 0, 0, nullptr, 8, u"MS Sans Serif"};

// One page of the frame, released on every path.
struct FramePage {
  IPropertyPage* page = nullptr;
  bool sited = false;
  bool has_objects = false;
};

void ClosePage(FramePage& p) {
  if (p.has_objects) p.page->SetObjects(0, nullptr);
  if (p.sited) p.page->SetPageSite(nullptr);
  p.page->Release();
}

// Creates the page of clsid through its factory in this module, sites it and gives it the
// control; accumulates the page's size into *size.
HRESULT OpenPage(REFCLSID clsid, IPropertyPageSite* site, IUnknown* control, FramePage* p,
                 SIZE* size) {
  IClassFactory* factory = nullptr;
  HRESULT hr = AfxDllGetClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr =
      factory->CreateInstance(nullptr, __uuidof(IPropertyPage), reinterpret_cast<void**>(&p->page));
  factory->Release();
  if (FAILED(hr)) return hr;
  hr = p->page->SetPageSite(site);
  if (FAILED(hr)) return hr;
  p->sited = true;
  hr = p->page->SetObjects(1, &control);
  if (FAILED(hr)) return hr;
  p->has_objects = true;
  PROPPAGEINFO info{};
  info.cb = sizeof(info);
  hr = p->page->GetPageInfo(&info);
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszDocString);
  CoTaskMemFree(info.pszHelpFile);
  if (FAILED(hr)) return hr;
  if (info.size.cx > size->cx) size->cx = info.size.cx;
  if (info.size.cy > size->cy) size->cy = info.size.cy;
  return S_OK;
}

// Shows the pages in a frame and closes it with OK at once, as this platform's message boxes
// answer: the first page is activated and shown, every dirty page is applied, and the pages
// are released.
HRESULT RunFrame(HWND owner, IUnknown* control, const CLSID* ids, ULONG count) {
  PageSite site;
  std::vector<FramePage> pages;
  pages.reserve(count);
  SIZE size{0, 0};
  HRESULT hr = S_OK;
  for (ULONG i = 0; i < count && SUCCEEDED(hr); ++i) {
    pages.emplace_back();
    hr = OpenPage(ids[i], &site, control, &pages.back(), &size);
    if (!pages.back().page) pages.pop_back();
  }
  HWND frame = nullptr;
  if (SUCCEEDED(hr)) {
    frame = CreateDialogIndirectParamW(AfxGetInstanceHandle(), &kFrameTemplate,
                                       IsWindow(owner) ? owner : nullptr, &FrameProc, 0);
    if (!frame) hr = E_FAIL;
  }
  if (SUCCEEDED(hr)) {
    RECT area{0, 0, size.cx, size.cy};
    hr = pages.front().page->Activate(frame, &area, TRUE);
    if (SUCCEEDED(hr)) {
      pages.front().page->Show(SW_SHOW);
      for (FramePage& p : pages)
        if (p.page->IsPageDirty() == S_OK && FAILED(hr = p.page->Apply())) break;
      pages.front().page->Deactivate();
    }
  }
  if (frame) DestroyWindow(frame);
  for (FramePage& p : pages) ClosePage(p);
  return hr;
}

}  // namespace

BOOL COleControl::OnProperties(LPMSG, HWND hWndParent, LPCRECT) {
  // The container comes first: it may show the pages in a frame of its own.
  if (m_pClientSite) {
    IOleControlSite* control_site = nullptr;
    if (SUCCEEDED(m_pClientSite->QueryInterface(__uuidof(IOleControlSite),
                                                reinterpret_cast<void**>(&control_site)))) {
      HRESULT hr = control_site->ShowPropertyFrame();
      control_site->Release();
      if (hr == S_OK) return TRUE;
    }
  }
  ULONG count = 0;
  LPCLSID ids = GetPropPageIDs(count);
  if (count == 0 || !ids) return FALSE;
  try {
    return SUCCEEDED(RunFrame(hWndParent, static_cast<IDispatch*>(this), ids, count));
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
