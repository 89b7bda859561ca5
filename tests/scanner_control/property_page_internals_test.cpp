// The property page read from inside: its class factory among the module's factories, its
// run-time class and class identifier, and the framework's exchange and dirty protocol that
// a page with fields would use.
#include <gtest/gtest.h>

#include <vector>

#include "brellix_ctrl.h"
#include "page_site.h"
#include "property_page.h"

namespace {

class ExchangeProbe : public CBrellixPropPage {
 public:
  using CBrellixPropPage::GetClassID;
  using COlePropertyPage::SetModifiedFlag;
  ~ExchangeProbe() override = default;

  std::vector<BOOL> exchanges;  // bSaveAndValidate of each exchange, in order

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    exchanges.push_back(pDX->m_bSaveAndValidate);
    CBrellixPropPage::DoDataExchange(pDX);
  }
};

class CountingSite : public brellix_test::RecordingPageSite {
 public:
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
};

INT_PTR CALLBACK FrameProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(PropertyPageInternals, PageFactoryFollowsTheControlsWithItsClassAndProgId) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  std::vector<COleObjectFactory*> factories;
  for (COleObjectFactory* f = AfxGetModuleState()->m_pFactoryList; f; f = f->m_pNextFactory)
    factories.push_back(f);
  ASSERT_EQ(factories.size(), 2u);
  EXPECT_TRUE(IsEqualCLSID(factories[0]->GetClassID(), CLSID_Brellix));
  EXPECT_TRUE(IsEqualCLSID(factories[1]->GetClassID(), CLSID_BrellixPropPage));
  EXPECT_STREQ(factories[1]->GetProgID(), "BRELLIX.BrellixPropPage.1");
  EXPECT_TRUE(IsEqualCLSID(CBrellixPropPage::guid, CLSID_BrellixPropPage));

  const CRuntimeClass* rc = RUNTIME_CLASS(CBrellixPropPage);
  EXPECT_STREQ(rc->m_lpszClassName, "CBrellixPropPage");
  EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(COlePropertyPage)));
  CObject* object = rc->CreateObject();
  ASSERT_NE(object, nullptr);
  auto* page = static_cast<CBrellixPropPage*>(object);
  CLSID clsid{};
  EXPECT_EQ(static_cast<COlePropertyPage*>(page)->GetClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_BrellixPropPage));
  EXPECT_EQ(static_cast<COlePropertyPage*>(page)->GetClassID(nullptr), E_POINTER);
  page->InternalRelease();
}

TEST(PropertyPageInternals, ChangedPageTellsItsSiteOnceAndApplyingSavesAndMakesItCurrent) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  static const DLGTEMPLATE frame_template = {WS_POPUP, 0, 0, 0, 100, 100, nullptr, 0, nullptr};
  HWND frame = CreateDialogIndirectParamW(nullptr, &frame_template, nullptr, &FrameProc, 0);
  ASSERT_NE(frame, nullptr);
  auto* page = new ExchangeProbe;
  CountingSite site;
  ASSERT_EQ(page->SetPageSite(&site), S_OK);
  RECT area{0, 0, 10, 10};
  // Activating fills the page from the objects: one load exchange.
  ASSERT_EQ(page->Activate(frame, &area, TRUE), S_OK);
  EXPECT_EQ(page->exchanges, std::vector<BOOL>{FALSE});

  page->SetModifiedFlag(TRUE);
  page->SetModifiedFlag(TRUE);
  EXPECT_EQ(site.status_changes, std::vector<DWORD>{PROPPAGESTATUS_DIRTY});
  EXPECT_EQ(page->IsPageDirty(), S_OK);
  // Without objects there is nothing to apply to.
  EXPECT_EQ(page->Apply(), E_UNEXPECTED);
  EXPECT_EQ(page->IsPageDirty(), S_OK);

  CountingSite object_stand_in;  // any object with automation would do; this one has none
  IUnknown* none[] = {&object_stand_in};
  EXPECT_EQ(page->SetObjects(1, none), E_NOINTERFACE);
  auto* control_object = static_cast<CCmdTarget*>(RUNTIME_CLASS(CBrellixCtrl)->CreateObject());
  ASSERT_NE(control_object, nullptr);
  IDispatch* control = nullptr;
  ASSERT_EQ(
      control_object->ExternalQueryInterface(IID_IDispatch, reinterpret_cast<void**>(&control)),
      S_OK);
  control_object->InternalRelease();
  IUnknown* objects[] = {control};
  ASSERT_EQ(page->SetObjects(1, objects), S_OK);
  ULONG n = 0;
  LPDISPATCH* held = page->GetObjectArray(&n);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(static_cast<IUnknown*>(held[0]), static_cast<IUnknown*>(control));

  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->exchanges, (std::vector<BOOL>{FALSE, TRUE}));
  EXPECT_EQ(page->IsPageDirty(), S_FALSE);
  // A current page applies without an exchange.
  EXPECT_EQ(page->Apply(), S_OK);
  EXPECT_EQ(page->exchanges.size(), 2u);

  EXPECT_EQ(page->Deactivate(), S_OK);
  EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
  EXPECT_EQ(page->GetObjectArray(&n), nullptr);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(page->SetPageSite(nullptr), S_OK);
  EXPECT_EQ(page->Release(), 0u);
  control->Release();
  DestroyWindow(frame);
}

}  // namespace
