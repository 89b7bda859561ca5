// The scanner control's property page as a property frame and a container meet it: the page
// comes from the module's class object, is driven through IPropertyPage with a page site of
// the test's, and the control's Properties verb shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brellix_host.h"
#include "olectl.h"
#include "page_site.h"
#include "winplat/testing/alloc_faults.h"

namespace {

using brellix_test::CLSID_Brellix;
using brellix_test::CLSID_BrellixPropPage;
using brellix_test::Host;

std::u16string Text(LPCOLESTR s) {
  return s ? std::u16string(s) : std::u16string();
}

// A frame's site for its pages: records what the page reports.
class TestPageSite : public brellix_test::RecordingPageSite {
 public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == __uuidof(IPropertyPageSite)) {
      *ppv = static_cast<IPropertyPageSite*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++refs); }
  STDMETHOD_(ULONG, Release)() override { return static_cast<ULONG>(--refs); }

  int refs = 0;
};

// A container's site for the control, with IOleControlSite when the container offers to
// show property frames itself.
class TestClientSite : public IOleClientSite, public IOleControlSite {
 public:
  explicit TestClientSite(bool control_site, HRESULT show_result = E_NOTIMPL)
      : control_site_(control_site), show_result_(show_result) {}

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == __uuidof(IOleClientSite)) {
      *ppv = static_cast<IOleClientSite*>(this);
    } else if (control_site_ && riid == __uuidof(IOleControlSite)) {
      *ppv = static_cast<IOleControlSite*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++refs); }
  STDMETHOD_(ULONG, Release)() override { return static_cast<ULONG>(--refs); }
  // IOleClientSite
  STDMETHOD(SaveObject)() override { return E_NOTIMPL; }
  STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker** ppmk) override {
    *ppmk = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(GetContainer)(IOleContainer** pp) override {
    *pp = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD(ShowObject)() override { return S_OK; }
  STDMETHOD(OnShowWindow)(BOOL) override { return S_OK; }
  STDMETHOD(RequestNewObjectLayout)() override { return E_NOTIMPL; }
  // IOleControlSite
  STDMETHOD(OnControlInfoChanged)() override { return S_OK; }
  STDMETHOD(LockInPlaceActive)(BOOL) override { return S_OK; }
  STDMETHOD(GetExtendedControl)(IDispatch** pp) override {
    *pp = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(TransformCoords)(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(TranslateAccelerator)(MSG*, DWORD) override { return S_FALSE; }
  STDMETHOD(OnFocus)(BOOL) override { return S_OK; }
  STDMETHOD(ShowPropertyFrame)() override {
    ++show_frame_calls;
    return show_result_;
  }

  int refs = 0;
  int show_frame_calls = 0;

 private:
  bool control_site_;
  HRESULT show_result_;
};

INT_PTR CALLBACK FrameProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The frame's window that the page's window becomes a child of.
HWND CreateFrameWindow() {
  static const DLGTEMPLATE frame = {
      WS_POPUP | DS_MODALFRAME, 0, 0, 0, 300, 120, u"Frame", 0, nullptr};
  return CreateDialogIndirectParamW(nullptr, &frame, nullptr, &FrameProc, 0);
}

class PropertyPage : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(brellix_test::OcxPath().c_str());
    ASSERT_NE(module_, nullptr);
    get_class_object_ = reinterpret_cast<decltype(get_class_object_)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    ASSERT_NE(get_class_object_, nullptr);
    frame_ = CreateFrameWindow();
    ASSERT_NE(frame_, nullptr);
  }
  void TearDown() override {
    winplat::ClearAllocationFaults();
    if (frame_ && IsWindow(frame_)) DestroyWindow(frame_);
    if (module_) FreeLibrary(module_);
  }

  // A page from the module's class object for clsid.
  HRESULT CreatePage(REFCLSID clsid, IPropertyPage** page) {
    IClassFactory* factory = nullptr;
    HRESULT hr = get_class_object_(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(nullptr, __uuidof(IPropertyPage), reinterpret_cast<void**>(page));
    factory->Release();
    return hr;
  }

  Host host_;
  HMODULE module_ = nullptr;
  HRESULT (*get_class_object_)(REFCLSID, REFIID, void**) = nullptr;
  HWND frame_ = nullptr;
};

TEST_F(PropertyPage, ClassObjectServesThePageWhichIsNoControl) {
  IClassFactory* page_factory = nullptr;
  IClassFactory* control_factory = nullptr;
  ASSERT_EQ(get_class_object_(CLSID_BrellixPropPage, IID_IClassFactory,
                              reinterpret_cast<void**>(&page_factory)),
            S_OK);
  ASSERT_EQ(get_class_object_(CLSID_Brellix, IID_IClassFactory,
                              reinterpret_cast<void**>(&control_factory)),
            S_OK);
  EXPECT_NE(static_cast<void*>(page_factory), static_cast<void*>(control_factory));
  control_factory->Release();

  TestPageSite outer;
  IUnknown* unk = nullptr;
  EXPECT_EQ(page_factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&unk)),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(unk, nullptr);

  IPropertyPage* page = nullptr;
  ASSERT_EQ(page_factory->CreateInstance(nullptr, __uuidof(IPropertyPage),
                                         reinterpret_cast<void**>(&page)),
            S_OK);
  page_factory->Release();
  // One identity; the page offers nothing of a control.
  ASSERT_EQ(page->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)), S_OK);
  IPropertyPage* again = nullptr;
  ASSERT_EQ(unk->QueryInterface(__uuidof(IPropertyPage), reinterpret_cast<void**>(&again)), S_OK);
  EXPECT_EQ(again, page);
  again->Release();
  unk->Release();
  void* other = nullptr;
  for (REFIID iid : {IID_IDispatch, __uuidof(IOleObject), __uuidof(IPropertyPage2),
                     __uuidof(ISpecifyPropertyPages)}) {
    EXPECT_EQ(page->QueryInterface(iid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
  }
  // The live page keeps the module loaded.
  EXPECT_EQ(host_.CanUnloadNow(), S_FALSE);
  EXPECT_EQ(page->Release(), 0u);
  EXPECT_EQ(host_.CanUnloadNow(), S_OK);
}

// The whole protocol as a property frame runs it for the control's Properties: the control
// names the page, the page is created, sited, given the control, shown and closed.
TEST_F(PropertyPage, FrameShowsTheGeneralPageOverTheControlAndApplyingChangesNothing) {
  ASSERT_EQ(host_.Create(), S_OK);
  ISpecifyPropertyPages* specify = nullptr;
  ASSERT_EQ(host_.control->QueryInterface(__uuidof(ISpecifyPropertyPages),
                                          reinterpret_cast<void**>(&specify)),
            S_OK);
  CAUUID pages{};
  ASSERT_EQ(specify->GetPages(&pages), S_OK);
  specify->Release();
  ASSERT_EQ(pages.cElems, 1u);
  const CLSID page_clsid = pages.pElems[0];
  CoTaskMemFree(pages.pElems);
  EXPECT_TRUE(IsEqualCLSID(page_clsid, CLSID_BrellixPropPage));

  IPropertyPage* page = nullptr;
  ASSERT_EQ(CreatePage(page_clsid, &page), S_OK);
  TestPageSite site;
  ASSERT_EQ(page->SetPageSite(&site), S_OK);
  EXPECT_EQ(site.refs, 1);
  EXPECT_EQ(page->SetPageSite(&site), E_UNEXPECTED);

  // Caption "General", 250 by 62 dialog units of the 8-point font, no help.
  PROPPAGEINFO info{};
  info.cb = sizeof(info);
  ASSERT_EQ(page->GetPageInfo(&info), S_OK);
  EXPECT_EQ(info.cb, sizeof(PROPPAGEINFO));
  EXPECT_EQ(Text(info.pszTitle), u"General");
  EXPECT_EQ(info.size.cx, 250 * 6 / 4);
  EXPECT_EQ(info.size.cy, 62 * 13 / 8);
  EXPECT_EQ(info.pszDocString, nullptr);
  EXPECT_EQ(info.pszHelpFile, nullptr);
  EXPECT_EQ(info.dwHelpContext, 0u);
  CoTaskMemFree(info.pszTitle);

  IUnknown* objects[] = {host_.control};
  ULONG control_refs = host_.control->AddRef() - 1;
  host_.control->Release();
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  EXPECT_EQ(host_.control->AddRef(), control_refs + 2);  // the page holds the control
  host_.control->Release();

  RECT area{0, 0, info.size.cx, info.size.cy};
  ASSERT_EQ(page->Activate(frame_, &area, TRUE), S_OK);
  EXPECT_EQ(page->Activate(frame_, &area, TRUE), E_UNEXPECTED);
  EXPECT_EQ(page->Show(SW_SHOW), S_OK);
  EXPECT_EQ(page->Move(&area), S_OK);
  EXPECT_EQ(page->Move(nullptr), E_POINTER);
  MSG msg{};
  msg.hwnd = frame_;
  msg.message = WM_KEYDOWN;
  msg.wParam = 0x09;
  EXPECT_EQ(page->TranslateAccelerator(&msg), S_FALSE);
  EXPECT_EQ(page->TranslateAccelerator(nullptr), E_POINTER);
  EXPECT_EQ(page->Help(u"/usr/share/help"), E_NOTIMPL);
  EXPECT_EQ(page->Help(nullptr), E_NOTIMPL);

  // Nothing to edit: the page is never dirty, and applying it leaves the control as it was.
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  EXPECT_TRUE(site.status_changes.empty());
  IPersistStreamInit* persist = nullptr;
  ASSERT_EQ(host_.control->QueryInterface(__uuidof(IPersistStreamInit),
                                          reinterpret_cast<void**>(&persist)),
            S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  persist->Release();

  ASSERT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(page->Deactivate(), E_UNEXPECTED);
  EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);
  EXPECT_EQ(page->Move(&area), E_UNEXPECTED);
  // A frame may activate the page again, e.g. when its tab is chosen again.
  EXPECT_EQ(page->Activate(frame_, &area, TRUE), S_OK);
  EXPECT_EQ(page->Deactivate(), S_OK);

  ASSERT_EQ(page->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(host_.control->AddRef(), control_refs + 1);
  host_.control->Release();
  ASSERT_EQ(page->SetPageSite(nullptr), S_OK);
  EXPECT_EQ(site.refs, 0);
  EXPECT_EQ(page->Release(), 0u);
  host_.Destroy();
  EXPECT_EQ(host_.CanUnloadNow(), S_OK);
}

TEST_F(PropertyPage, RefusedArgumentsHaveDefinedResults) {
  IPropertyPage* page = nullptr;
  ASSERT_EQ(CreatePage(CLSID_BrellixPropPage, &page), S_OK);
  EXPECT_EQ(page->GetPageInfo(nullptr), E_POINTER);
  EXPECT_EQ(page->SetObjects(1, nullptr), E_POINTER);
  EXPECT_EQ(page->Show(SW_SHOW), E_UNEXPECTED);
  EXPECT_EQ(page->Deactivate(), E_UNEXPECTED);

  // The page's window is a child: it needs a live parent.
  RECT area{0, 0, 10, 10};
  EXPECT_EQ(page->Activate(frame_, nullptr, TRUE), E_POINTER);
  EXPECT_EQ(page->Activate(nullptr, &area, TRUE), E_FAIL);
  HWND gone = CreateFrameWindow();
  ASSERT_TRUE(DestroyWindow(gone));
  EXPECT_EQ(page->Activate(gone, &area, TRUE), E_FAIL);

  // An object without automation is refused, and the page then holds no object at all.
  ASSERT_EQ(host_.Create(), S_OK);
  TestPageSite not_automation;
  IUnknown* mixed[] = {host_.control, &not_automation};
  EXPECT_EQ(page->SetObjects(2, mixed), E_NOINTERFACE);
  IUnknown* with_null[] = {host_.control, nullptr};
  EXPECT_EQ(page->SetObjects(2, with_null), E_POINTER);
  EXPECT_EQ(host_.control->AddRef(), 2u);
  host_.control->Release();
  EXPECT_EQ(not_automation.refs, 0);

  // The frame's window closing under the active page: the page's window goes with it, and
  // the page can still be deactivated and activated again.
  ASSERT_EQ(page->Activate(frame_, &area, TRUE), S_OK);
  ASSERT_TRUE(DestroyWindow(frame_));
  frame_ = CreateFrameWindow();
  EXPECT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(page->Activate(frame_, &area, TRUE), S_OK);
  // Released while active: the page's window is destroyed with the page.
  EXPECT_EQ(page->Release(), 0u);
  host_.Destroy();
  EXPECT_EQ(host_.CanUnloadNow(), S_OK);
}

TEST_F(PropertyPage, PageTitleThatCannotBeAllocatedFailsThePageInformation) {
  IPropertyPage* page = nullptr;
  ASSERT_EQ(CreatePage(CLSID_BrellixPropPage, &page), S_OK);
  PROPPAGEINFO info{};
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::CoTaskMem);
    EXPECT_EQ(page->GetPageInfo(&info), E_OUTOFMEMORY);
  }
  EXPECT_EQ(info.pszTitle, nullptr);
  EXPECT_EQ(info.size.cx, 0);
  page->Release();
}

IOleObject* OleObjectOf(Host& host) {
  IOleObject* ole = nullptr;
  EXPECT_EQ(host.control->QueryInterface(__uuidof(IOleObject), reinterpret_cast<void**>(&ole)),
            S_OK);
  return ole;
}

// The Properties verb shows the control's own frame with its page when the container does
// not show one; the frame closes at once (no display), releasing the page. Each case runs
// also with the page information's title failing to allocate, which fails only the control's
// own frame.
TEST_F(PropertyPage, PropertiesVerbShowsThePageUnlessTheContainerShowsItsFrame) {
  struct Case {
    const char* name;
    bool has_site;
    bool control_site;
    HRESULT container_result;
    bool own_frame;
  };
  const Case cases[] = {
      {"no client site", false, false, S_OK, true},
      {"site without IOleControlSite", true, false, S_OK, true},
      {"container declines", true, true, E_NOTIMPL, true},
      {"container fails", true, true, E_FAIL, true},
      {"container shows its frame", true, true, S_OK, false},
  };
  for (const Case& c : cases) {
    for (bool title_fails : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (title_fails ? ", title fails" : ""));
      ASSERT_EQ(host_.Create(), S_OK);
      IOleObject* ole = OleObjectOf(host_);
      TestClientSite client(c.control_site, c.container_result);
      if (c.has_site) {
        ASSERT_EQ(ole->SetClientSite(&client), S_OK);
      }
      RECT rect{0, 0, 100, 50};
      if (title_fails) winplat::FailAllocation(winplat::AllocKind::CoTaskMem, 0, true);
      HRESULT hr = ole->DoVerb(OLEIVERB_PROPERTIES, nullptr, &client, 0, frame_, &rect);
      winplat::ClearAllocationFaults();
      EXPECT_EQ(client.show_frame_calls, c.control_site ? 1 : 0);
      EXPECT_EQ(hr, (c.own_frame && title_fails) ? E_NOTIMPL : S_OK);
      // The frame's page is gone: only the control keeps the module in use.
      EXPECT_EQ(host_.CanUnloadNow(), S_FALSE);
      if (c.has_site) ole->SetClientSite(nullptr);
      ole->Release();
      host_.Destroy();
      EXPECT_EQ(host_.CanUnloadNow(), S_OK);
      EXPECT_EQ(client.refs, 0);
    }
  }
}

TEST_F(PropertyPage, PropertiesVerbWithoutAContainerWindowStillShowsThePage) {
  ASSERT_EQ(host_.Create(), S_OK);
  IOleObject* ole = OleObjectOf(host_);
  EXPECT_EQ(ole->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, nullptr, nullptr), S_OK);
  // Other verbs are not the control's.
  EXPECT_EQ(ole->DoVerb(OLEIVERB_PRIMARY, nullptr, nullptr, 0, frame_, nullptr),
            OLEOBJ_S_INVALIDVERB);
  ole->Release();
  host_.Destroy();
  EXPECT_EQ(host_.CanUnloadNow(), S_OK);
}

}  // namespace
