// The control object as a container meets it: creation through the registry, the interfaces
// it answers, its properties, object safety, class information, its connection point,
// aggregation, the module's lock count, drawing and its message map.
#include <gtest/gtest.h>
#include <atlctl.h>
#include <winplat/testing/alloc_faults.h>
#include <winplat/testing/gdi_recording.h>
#include <winplat/testing/live_objects.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "remitra_host.h"
#include "stub_dispatch.h"

namespace upload_test {
namespace {

using ATL::CComBSTR;
using ATL::CComPtr;
using ATL::CComVariant;

// A frame window of a class of its own, for in-place activation.
HWND MakeFrame(const char16_t* class_name) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = class_name;
  EXPECT_NE(RegisterClassExW(&wc), 0);
  return CreateWindowExW(0, class_name, u"frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                         nullptr, nullptr, nullptr);
}

// Remitra.dll loaded once more by path, with its class-object exports (null where missing).
struct RemitraExports {
  HMODULE module = nullptr;
  LPFNGETCLASSOBJECT get_class = nullptr;
  LPFNCANUNLOADNOW can_unload = nullptr;
  bool complete() const { return module && get_class && can_unload; }
};
RemitraExports LoadRemitraExports() {
  RemitraExports e;
  e.module = LoadLibraryW(U16(RemitraPath().string()).c_str());
  if (e.module == nullptr) return e;
  e.get_class = reinterpret_cast<LPFNGETCLASSOBJECT>(
      reinterpret_cast<void*>(GetProcAddress(e.module, "DllGetClassObject")));
  e.can_unload = reinterpret_cast<LPFNCANUNLOADNOW>(
      reinterpret_cast<void*>(GetProcAddress(e.module, "DllCanUnloadNow")));
  return e;
}

class RemitraControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    RegisterRemitra();
    ctl_ = CreateControl();
    ASSERT_TRUE(ctl_ != nullptr);
  }
  void TearDown() override {
    ctl_.Release();
    CoUninitialize();
  }
  std::u16string Prop(HRESULT (STDMETHODCALLTYPE IRemitraCtl::*get)(BSTR*), IRemitraCtl* c) {
    CComBSTR value;
    EXPECT_EQ((c->*get)(&value), S_OK);
    EXPECT_TRUE(value.m_str != nullptr);  // a real string, also when empty
    return Str(value);
  }
  CComPtr<IRemitraCtl> ctl_;
};

// A sink for the event interface (or, told so, one that does not answer for it).
struct Sink : cc_test::StubDispatch<> {
  explicit Sink(bool answers_events)
      : StubDispatch(1, answers_events ? &DIID__IRemitraCtlEvents : nullptr) {}
};

TEST_F(RemitraControlTest, NewObjectHoldsTheDefaultsThroughBothInterfaces) {
  EXPECT_EQ(Prop(&IRemitraCtl::get_LastResult, ctl_), u"");
  EXPECT_EQ(Prop(&IRemitraCtl::get_Host, ctl_), U16(REMITRA_DEFAULT_HOST));
  WCHAR temp[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, temp);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(Prop(&IRemitraCtl::get_TempPath, ctl_), std::u16string(temp, n));
  EXPECT_EQ(temp[n - 1], u'/');  // the folder's path ends with its separator

  Dispatch d(ctl_);
  EXPECT_EQ(d.Get(u"LastResult"), u"");
  EXPECT_EQ(d.Get(u"Host"), U16(REMITRA_DEFAULT_HOST));
  EXPECT_EQ(d.Get(u"TempPath"), std::u16string(temp, n));
}

TEST_F(RemitraControlTest, NamesHaveTheirDispids) {
  Dispatch d(ctl_);
  EXPECT_EQ(d.Id(u"TempPath"), 1);
  EXPECT_EQ(d.Id(u"SendFile"), 2);
  EXPECT_EQ(d.Id(u"SendCheck"), 3);
  EXPECT_EQ(d.Id(u"LastResult"), 4);
  EXPECT_EQ(d.Id(u"Host"), 5);
  CComVariant v;
  ASSERT_EQ(d.Call(DISPID_REMITRA_HOST, DISPATCH_PROPERTYGET, {}, &v), S_OK);
  EXPECT_EQ(Str(v.bstrVal), U16(REMITRA_DEFAULT_HOST));
}

TEST_F(RemitraControlTest, TempPathLongerThanTheBufferLeavesItEmpty) {
  const std::string base = std::getenv("TMPDIR");
  std::string longdir = base;
  while (longdir.size() < 300) longdir += "/" + std::string(50, 'd');
  std::filesystem::create_directories(longdir);
  setenv("TMPDIR", longdir.c_str(), 1);
  CComPtr<IRemitraCtl> other = CreateControl();
  setenv("TMPDIR", base.c_str(), 1);
  EXPECT_EQ(Prop(&IRemitraCtl::get_TempPath, other), u"");
}

TEST_F(RemitraControlTest, PutHostStoresTheTextUpToItsFirstNul) {
  struct Case {
    CComVariant value;
    std::u16string expected;
  };
  CComVariant embedded;
  embedded.vt = VT_BSTR;
  embedded.bstrVal = SysAllocStringLen(u"a\0b", 3);
  const Case cases[] = {
      {NullText(), u""},
      {embedded, u"a"},
      {Text(u"my host:8443/some path?x=1"), u"my host:8443/some path?x=1"},
      {Text(u""), u""},
  };
  Dispatch d(ctl_);
  for (const Case& c : cases) {
    EXPECT_EQ(d.Put(u"Host", c.value), S_OK);
    EXPECT_EQ(d.Get(u"Host"), c.expected);
    EXPECT_EQ(Prop(&IRemitraCtl::get_Host, ctl_), c.expected);
  }
  EXPECT_EQ(ctl_->put_Host(nullptr), S_OK);
  EXPECT_EQ(Prop(&IRemitraCtl::get_Host, ctl_), u"");
}

TEST_F(RemitraControlTest, GettersRefuseANullResultPointer) {
  EXPECT_EQ(ctl_->get_TempPath(nullptr), E_POINTER);
  EXPECT_EQ(ctl_->get_LastResult(nullptr), E_POINTER);
  EXPECT_EQ(ctl_->get_Host(nullptr), E_POINTER);
}

TEST_F(RemitraControlTest, GettersWithoutMemoryFailAndLeakNothing) {
  const int64_t live = winplat::LiveBstrCount();
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, true);
    BSTR out = reinterpret_cast<BSTR>(0x1);  // neither read nor freed
    EXPECT_EQ(ctl_->get_Host(&out), E_OUTOFMEMORY);
    EXPECT_EQ(ctl_->get_LastResult(&out), E_OUTOFMEMORY);
  }
  EXPECT_EQ(winplat::LiveBstrCount(), live);
  EXPECT_EQ(Prop(&IRemitraCtl::get_Host, ctl_), U16(REMITRA_DEFAULT_HOST));
}

TEST_F(RemitraControlTest, TwoObjectsKeepSeparateValues) {
  CComPtr<IRemitraCtl> other = CreateControl();
  ASSERT_EQ(ctl_->put_Host(CComBSTR((std::u16string(64, u'a') + u".invalid").c_str())), S_OK);
  ASSERT_EQ(ctl_->SendFile(CComBSTR(u"/etc/hostname"), nullptr), S_FALSE);
  EXPECT_EQ(Prop(&IRemitraCtl::get_LastResult, ctl_), u"Couldn't resolve host name");
  EXPECT_EQ(Prop(&IRemitraCtl::get_LastResult, other), u"");
  EXPECT_EQ(Prop(&IRemitraCtl::get_Host, other), U16(REMITRA_DEFAULT_HOST));
  ASSERT_EQ(other->put_Host(CComBSTR(u"second")), S_OK);
  EXPECT_EQ(Prop(&IRemitraCtl::get_Host, ctl_), std::u16string(64, u'a') + u".invalid");
}

TEST_F(RemitraControlTest, AnswersExactlyTheInterfacesOfItsMap) {
  const IID* answered[] = {
      &IID_IRemitraCtl,
      &IID_IDispatch,
      &IID_IViewObjectEx,
      &IID_IViewObject2,
      &IID_IViewObject,
      &IID_IOleInPlaceObjectWindowless,
      &IID_IOleInPlaceObject,
      &IID_IOleWindow,
      &IID_IOleInPlaceActiveObject,
      &IID_IOleControl,
      &IID_IOleObject,
      &IID_ISupportErrorInfo,
      &IID_IConnectionPointContainer,
      &IID_IQuickActivate,
      &IID_IDataObject,
      &IID_IProvideClassInfo,
      &IID_IProvideClassInfo2,
      &IID_IObjectSafety,
  };
  CComPtr<IUnknown> identity;
  ASSERT_EQ(ctl_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
  for (const IID* iid : answered) {
    CComPtr<IUnknown> p;
    ASSERT_EQ(ctl_->QueryInterface(*iid, reinterpret_cast<void**>(&p)), S_OK);
    CComPtr<IUnknown> back;
    ASSERT_EQ(p->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(back.p, identity.p);  // one identity
  }
  const IID* refused[] = {
      &IID_IPersistStreamInit, &IID_IPersistPropertyBag,   &IID_IPersist,
      &IID_IPersistStream,     &IID_ISpecifyPropertyPages, &IID_IConnectionPoint,
      &IID_IClassFactory,      &IID_IPointerInactive,      &DIID__IRemitraCtlEvents};
  for (const IID* iid : refused) {
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(ctl_->QueryInterface(*iid, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
  }
}

TEST_F(RemitraControlTest, OnlyTheDualInterfaceSupportsErrorInfo) {
  CComPtr<ISupportErrorInfo> info;
  ASSERT_EQ(ctl_->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&info)), S_OK);
  EXPECT_EQ(info->InterfaceSupportsErrorInfo(IID_IRemitraCtl), S_OK);
  EXPECT_EQ(info->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
  EXPECT_EQ(info->InterfaceSupportsErrorInfo(IID_IUnknown), S_FALSE);
}

TEST_F(RemitraControlTest, ObjectSafetyFollowsItsRules) {
  CComPtr<IObjectSafety> safety;
  ASSERT_EQ(ctl_->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
  DWORD supported = 99, enabled = 99;
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, nullptr, &enabled), E_POINTER);
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, nullptr), E_POINTER);
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, 0u);

  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3), S_OK);
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, 3u);
  // One value for the whole object.
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IRemitraCtl, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 3u);
  // Only the masked bits change.
  EXPECT_EQ(
      safety->SetInterfaceSafetyOptions(IID_IRemitraCtl, INTERFACESAFE_FOR_UNTRUSTED_CALLER, 0),
      S_OK);
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 2u);

  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 4, 4), E_FAIL);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 7, 3), E_FAIL);
  EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IPersistStreamInit, 3, 3), E_NOINTERFACE);
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, 2u);  // the refused calls changed nothing

  supported = enabled = 99;
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IPersistStreamInit, &supported, &enabled),
            E_NOINTERFACE);
  EXPECT_EQ(supported, 0u);
  EXPECT_EQ(enabled, 0u);
}

TEST_F(RemitraControlTest, ClassInfoNamesTheCoclassAndTheDefaultSource) {
  CComPtr<IProvideClassInfo2> info;
  ASSERT_EQ(ctl_->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)), S_OK);
  GUID g;
  ASSERT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &g), S_OK);
  EXPECT_TRUE(IsEqualGUID(g, DIID__IRemitraCtlEvents));
  EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
  EXPECT_EQ(info->GetGUID(2, &g), E_FAIL);

  CComPtr<ITypeInfo> coclass;
  ASSERT_EQ(info->GetClassInfo(&coclass), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(coclass->GetTypeAttr(&attr), S_OK);
  EXPECT_TRUE(IsEqualGUID(attr->guid, CLSID_RemitraCtl));
  EXPECT_EQ(attr->typekind, TKIND_COCLASS);
  EXPECT_EQ(attr->cImplTypes, 2);
  coclass->ReleaseTypeAttr(attr);
}

TEST_F(RemitraControlTest, ConnectionPointTakesAndReleasesSinks) {
  CComPtr<IConnectionPointContainer> cpc;
  ASSERT_EQ(ctl_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)),
            S_OK);
  CComPtr<IConnectionPoint> cp;
  EXPECT_EQ(cpc->FindConnectionPoint(IID_IPropertyNotifySink, &cp), CONNECT_E_NOCONNECTION);
  ASSERT_EQ(cpc->FindConnectionPoint(DIID__IRemitraCtlEvents, &cp), S_OK);
  IID iid;
  ASSERT_EQ(cp->GetConnectionInterface(&iid), S_OK);
  EXPECT_TRUE(IsEqualGUID(iid, DIID__IRemitraCtlEvents));
  CComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(cp->GetConnectionPointContainer(&back), S_OK);
  EXPECT_EQ(back.p, cpc.p);

  Sink a(true), b(true), wrong(false);
  DWORD ca = 0, cb = 0, cw = 7;
  ASSERT_EQ(cp->Advise(&a, &ca), S_OK);
  ASSERT_EQ(cp->Advise(&b, &cb), S_OK);
  EXPECT_NE(ca, cb);
  EXPECT_EQ(cp->Advise(&wrong, &cw), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cw, 0u);
  EXPECT_EQ(a.refs, 2u);
  EXPECT_EQ(wrong.refs, 1u);

  CComPtr<IEnumConnections> e;
  ASSERT_EQ(cp->EnumConnections(&e), S_OK);
  CONNECTDATA data[3];
  ULONG fetched = 0;
  EXPECT_EQ(e->Next(3, data, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(data[0].dwCookie, ca);
  EXPECT_EQ(data[1].dwCookie, cb);
  for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();
  e.Release();

  EXPECT_EQ(cp->Unadvise(ca), S_OK);
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(cp->Unadvise(ca), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(cp->Unadvise(12345), CONNECT_E_NOCONNECTION);

  CComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(cpc->EnumConnectionPoints(&points), S_OK);
  IConnectionPoint* found[2] = {};
  EXPECT_EQ(points->Next(2, found, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(found[0], cp.p);
  found[0]->Release();

  // Destroying the object releases the sink still advised.
  points.Release();
  back.Release();
  cp.Release();
  cpc.Release();
  ctl_.Release();
  EXPECT_EQ(b.refs, 1u);
}

// An outer object that counts the references the inner object passes to it.
class Outer : public IUnknown {
 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualGUID(riid, IID_IUnknown)) {
      *ppv = this;
      AddRef();
      return S_OK;
    }
    return inner->QueryInterface(riid, ppv);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override { return --refs; }
  IUnknown* inner = nullptr;
  ULONG refs = 1;
};

TEST_F(RemitraControlTest, ClassFactoryMakesAggregatedObjectsAndCountsLocks) {
  const RemitraExports remitra = LoadRemitraExports();
  ASSERT_TRUE(remitra.complete());

  CComPtr<IClassFactory> factory;
  void* none = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(remitra.get_class(IID_IDispatch, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
  ASSERT_EQ(
      remitra.get_class(CLSID_RemitraCtl, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
      S_OK);

  // Objects, locks and references to the class object that clients hold keep the module.
  EXPECT_EQ(remitra.can_unload(), S_FALSE);
  ctl_.Release();
  EXPECT_EQ(remitra.can_unload(), S_FALSE);  // the factory is still held
  ASSERT_EQ(factory->LockServer(TRUE), S_OK);
  factory.Release();
  EXPECT_EQ(remitra.can_unload(), S_FALSE);  // locked
  ASSERT_EQ(
      remitra.get_class(CLSID_RemitraCtl, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
      S_OK);
  ASSERT_EQ(factory->LockServer(FALSE), S_OK);
  factory.Release();
  EXPECT_EQ(remitra.can_unload(), S_OK);
  ASSERT_EQ(
      remitra.get_class(CLSID_RemitraCtl, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
      S_OK);

  Outer outer;
  void* p = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IRemitraCtl, &p), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(p, nullptr);
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&outer.inner)),
            S_OK);
  {
    CComPtr<IRemitraCtl> viaOuter;
    ASSERT_EQ(outer.QueryInterface(IID_IRemitraCtl, reinterpret_cast<void**>(&viaOuter)), S_OK);
    EXPECT_EQ(outer.refs, 2u);  // the inner interface counts on the outer object
    CComPtr<IUnknown> identity;
    ASSERT_EQ(viaOuter->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity.p, static_cast<IUnknown*>(&outer));
    CComPtr<IObjectSafety> safety;  // interfaces of the aggregate are those of the outer one
    ASSERT_EQ(viaOuter->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(&safety)), S_OK);
    DWORD s = 0, e = 0;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IRemitraCtl, &s, &e), S_OK);
  }
  EXPECT_EQ(outer.refs, 1u);
  outer.inner->Release();
  CComPtr<IUnknown> plain;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&plain)), S_OK);
  factory.Release();
  EXPECT_EQ(remitra.can_unload(), S_FALSE);  // the plain object lives
  plain.Release();
  EXPECT_EQ(remitra.can_unload(), S_OK);
  FreeLibrary(remitra.module);
}

TEST_F(RemitraControlTest, DrawsAFramedLabelClippedToItsBounds) {
  CComPtr<IViewObject> view;
  ASSERT_EQ(ctl_->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
  struct Case {
    RECTL bounds;
    POINT centre;
  };
  const Case cases[] = {{{10, 20, 111, 221}, {60, 120}}, {{-5, -7, 0, 0}, {-2, -3}}};
  for (const Case& c : cases) {
    HDC dc = winplat::CreateRecordingDC();
    ASSERT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &c.bounds, nullptr,
                         nullptr, 0),
              S_OK);
    std::vector<winplat::GdiRecord> ops = winplat::RecordedOperations(dc);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].kind, winplat::GdiOperation::kRectangle);
    EXPECT_EQ(ops[0].rect.left, c.bounds.left);
    EXPECT_EQ(ops[0].rect.bottom, c.bounds.bottom);
    EXPECT_TRUE(ops[0].clipped);
    EXPECT_EQ(ops[1].kind, winplat::GdiOperation::kTextOut);
    EXPECT_EQ(ops[1].text, u"RemitraCtl");
    EXPECT_EQ(ops[1].text_align, 0x1Eu);
    EXPECT_EQ(ops[1].origin.x, c.centre.x);
    EXPECT_EQ(ops[1].origin.y, c.centre.y);
    EXPECT_TRUE(ops[1].clipped);
    EXPECT_EQ(ops[1].clip.right, c.bounds.right);
    HRGN probe = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, probe), 0);  // no clip region before, none after
    DeleteObject(probe);
    DeleteDC(dc);
  }
}

TEST_F(RemitraControlTest, DrawingPutsTheContextsOwnClipRegionBack) {
  CComPtr<IViewObject> view;
  ASSERT_EQ(ctl_->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
  HDC dc = winplat::CreateRecordingDC();
  HRGN own = CreateRectRgn(1, 2, 30, 40);
  ASSERT_NE(SelectClipRgn(dc, own), ERROR);
  DeleteObject(own);
  RECTL bounds = {0, 0, 100, 100};
  ASSERT_EQ(
      view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
      S_OK);
  HRGN probe = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetClipRgn(dc, probe), 1);
  RECT box;
  GetRgnBox(probe, &box);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.bottom, 40);
  DeleteObject(probe);
  DeleteDC(dc);
  EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, nullptr, &bounds, nullptr,
                       nullptr, 0),
            E_INVALIDARG);
}

TEST_F(RemitraControlTest, ReflectedNotificationsGoToTheDefaultProcedure) {
  CComPtr<IOleInPlaceObjectWindowless> windowless;
  ASSERT_EQ(
      ctl_->QueryInterface(IID_IOleInPlaceObjectWindowless, reinterpret_cast<void**>(&windowless)),
      S_OK);
  LRESULT result = 99;
  EXPECT_EQ(windowless->OnWindowMessage(OCM_COMMAND, 0, 0, &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(windowless->OnWindowMessage(OCM_CTLCOLORSTATIC, 0, 0, &result), S_OK);
  EXPECT_EQ(windowless->OnWindowMessage(WM_USER + 5, 0, 0, &result), S_FALSE);
  EXPECT_EQ(windowless->OnWindowMessage(WM_COMMAND, 0, 0, &result), S_FALSE);
}

TEST_F(RemitraControlTest, OleObjectReportsStatusExtentAndClass) {
  CComPtr<IOleObject> ole;
  ASSERT_EQ(ctl_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
  DWORD status = 0;
  ASSERT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
  EXPECT_EQ(status, 0x20591u);
  SIZEL extent{};
  ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
  EXPECT_EQ(extent.cx, 5080);
  EXPECT_EQ(extent.cy, 5080);
  CLSID clsid;
  ASSERT_EQ(ole->GetUserClassID(&clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(clsid, CLSID_RemitraCtl));
}

TEST_F(RemitraControlTest, InPlaceActivationMakesTheControlWindow) {
  HWND frame = MakeFrame(u"ContainerFrame");
  ASSERT_NE(frame, nullptr);
  CComPtr<IOleObject> ole;
  ASSERT_EQ(ctl_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
  RECT pos = {5, 5, 105, 55};
  ASSERT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, frame, &pos), S_OK);
  CComPtr<IOleWindow> window;
  ASSERT_EQ(ctl_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)), S_OK);
  HWND hwnd = nullptr;
  ASSERT_EQ(window->GetWindow(&hwnd), S_OK);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(GetParent(hwnd), frame);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)),
            static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));

  // A paint message with a device context draws the label over the client area.
  HDC dc = winplat::CreateRecordingDC();
  SendMessageW(hwnd, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  std::vector<winplat::GdiRecord> ops = winplat::RecordedOperations(dc);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[1].origin.x, 50);
  EXPECT_EQ(ops[1].origin.y, 25);
  DeleteDC(dc);

  CComPtr<IOleInPlaceObject> inplace;
  ASSERT_EQ(ctl_->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&inplace)), S_OK);
  EXPECT_EQ(inplace->InPlaceDeactivate(), S_OK);
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(window->GetWindow(&hwnd), E_FAIL);
  DestroyWindow(frame);
}

// Apartment threads that ask a freshly loaded module for its class object at the same time
// all get the one class object that the module keeps; none is made and lost on the side.
TEST(RemitraModuleTest, ThreadsAskingTogetherShareOneClassObject) {
  constexpr int kThreads = 8;
  for (int round = 0; round < 40; ++round) {
    const RemitraExports remitra = LoadRemitraExports();
    ASSERT_TRUE(remitra.complete());
    std::atomic<int> waiting{kThreads};
    IClassFactory* got[kThreads] = {};
    HRESULT results[kThreads] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        waiting.fetch_sub(1);
        while (waiting.load() > 0) {
        }
        results[i] = remitra.get_class(CLSID_RemitraCtl, IID_IClassFactory,
                                       reinterpret_cast<void**>(&got[i]));
      });
    }
    for (std::thread& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
      ASSERT_EQ(results[i], S_OK);
      EXPECT_EQ(got[i], got[0]) << "round " << round;
    }
    for (IClassFactory* f : got) f->Release();
    EXPECT_EQ(remitra.can_unload(), S_OK);
    FreeLibrary(remitra.module);
  }
}

// A module that was unloaded (no object left) and is loaded again makes its control window
// as the first time: the window class of the first load went with it.
TEST(RemitraModuleTest, ReloadedModuleStillMakesItsControlWindow) {
  HWND frame = MakeFrame(u"ReloadingFrame");
  ASSERT_NE(frame, nullptr);
  for (int round = 0; round < 3; ++round) {
    const RemitraExports remitra = LoadRemitraExports();
    ASSERT_TRUE(remitra.complete());
    {
      CComPtr<IClassFactory> factory;
      ASSERT_EQ(remitra.get_class(CLSID_RemitraCtl, IID_IClassFactory,
                                  reinterpret_cast<void**>(&factory)),
                S_OK);
      CComPtr<IOleObject> ole;
      ASSERT_EQ(factory->CreateInstance(nullptr, IID_IOleObject, reinterpret_cast<void**>(&ole)),
                S_OK);
      RECT pos = {0, 0, 40, 20};
      EXPECT_EQ(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, frame, &pos), S_OK)
          << "round " << round;
      EXPECT_EQ(ole->Close(0), S_OK);
    }
    FreeLibrary(remitra.module);
  }
  DestroyWindow(frame);
}

// A container that lets go of the control while it is still active in place: the control
// window goes with the object, and its last messages reach no part of the object that is gone.
TEST_F(RemitraControlTest, ReleasingAnActiveControlDestroysItsWindow) {
  HWND frame = MakeFrame(u"ReleasingFrame");
  ASSERT_NE(frame, nullptr);
  HWND hwnd = nullptr;
  {
    CComPtr<IOleObject> ole;
    ASSERT_EQ(ctl_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
    RECT pos = {0, 0, 40, 20};
    ASSERT_EQ(ole->DoVerb(OLEIVERB_SHOW, nullptr, nullptr, 0, frame, &pos), S_OK);
    CComPtr<IOleWindow> window;
    ASSERT_EQ(ctl_->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)), S_OK);
    ASSERT_EQ(window->GetWindow(&hwnd), S_OK);
  }
  ASSERT_TRUE(IsWindow(hwnd));
  ctl_.Release();
  EXPECT_FALSE(IsWindow(hwnd));
  // A message still sent to the handle finds no object behind it.
  EXPECT_EQ(SendMessageW(hwnd, WM_PAINT, 0, 0), 0);
  EXPECT_TRUE(IsWindow(frame));
  DestroyWindow(frame);
}

}  // namespace
}  // namespace upload_test
