// The control framework's dispatch and event connection point, driven through a small control
// of its own: malformed argument blocks, and sinks that disconnect or drop the control while
// an event is being fired to them.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "afxctl.h"

namespace {

const IID kEventsIid = {0x5a1e0001, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
const IID kPrimaryIid = {0x5a1e0002, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};

class TestCtrl : public COleControl {
 public:
  TestCtrl() { InitializeIIDs(&kPrimaryIid, &kEventsIid); }
  HRESULT GetClassID(LPCLSID pclsid) override {
    *pclsid = kPrimaryIid;
    return S_OK;
  }
  UINT GetUserTypeNameID() override { return 1; }
  DWORD GetMiscStatus() override { return 0; }

  SHORT Sum(SHORT a, LONG b) { return static_cast<SHORT>(a + b); }
  void Ping() { FireEvent(1, static_cast<LONG>(7)); }

  DECLARE_DISPATCH_MAP()
  DECLARE_EVENT_MAP()
};

BEGIN_DISPATCH_MAP(TestCtrl, COleControl)
DISP_FUNCTION_ID(TestCtrl, "Sum", 1, Sum, VT_I2, VTS_I2 VTS_I4)
DISP_FUNCTION_ID(TestCtrl, "Ping", 2, Ping, VT_EMPTY, VTS_NONE)
END_DISPATCH_MAP()

BEGIN_EVENT_MAP(TestCtrl, COleControl)
EVENT_CUSTOM("Pinged", FirePinged, VTS_I4)
END_EVENT_MAP()

TestCtrl* NewCtrl() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return new TestCtrl;
}

// An event sink whose handler runs a test-given action on each call.
class Sink : public IDispatch {
 public:
  explicit Sink(bool answersDispatch = true) : m_answersDispatch(answersDispatch) {}
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown ||
        (m_answersDispatch && (riid == IID_IDispatch || riid == kEventsIid))) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++m_ref); }
  STDMETHOD_(ULONG, Release)() override {
    LONG n = --m_ref;
    if (m_onRelease) m_onRelease();
    return static_cast<ULONG>(n);
  }
  STDMETHOD(GetTypeInfoCount)(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHOD(Invoke)
  (DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    ++m_calls;
    if (dp->cArgs == 1 && dp->rgvarg[0].vt == VT_I4) m_lastArg = dp->rgvarg[0].lVal;
    m_lastDispid = dispid;
    if (m_onEvent) m_onEvent();
    return S_OK;
  }

  std::function<void()> m_onEvent;
  std::function<void()> m_onRelease;
  int m_calls = 0;
  LONG m_lastArg = 0;
  DISPID m_lastDispid = 0;
  LONG m_ref = 1;

 private:
  bool m_answersDispatch;
};

IConnectionPoint* EventPoint(TestCtrl* ctrl) {
  IConnectionPoint* cp = nullptr;
  EXPECT_EQ(ctrl->FindConnectionPoint(kEventsIid, &cp), S_OK);
  return cp;
}

HRESULT CallPing(TestCtrl* ctrl) {
  DISPPARAMS dp = {nullptr, nullptr, 0, 0};
  return ctrl->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr);
}

// A host that gives a count of arguments but no argument array gets an error, not a crash;
// the same for a named-argument count without its dispid array.
TEST(FrameworkDispatch, ArgumentBlockWithoutItsArraysIsRefused) {
  TestCtrl* ctrl = NewCtrl();
  UINT argErr = 99;
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS noArgs = {nullptr, nullptr, 2, 0};
  EXPECT_EQ(ctrl->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &noArgs, &result, nullptr, &argErr),
            E_INVALIDARG);
  EXPECT_EQ(result.vt, VT_EMPTY);
  VARIANT args[2];
  args[0].vt = VT_I4;
  args[0].lVal = 5;
  args[1].vt = VT_I2;
  args[1].iVal = 3;
  DISPPARAMS noNames = {args, nullptr, 2, 1};
  EXPECT_EQ(ctrl->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &noNames, &result, nullptr, &argErr),
            E_INVALIDARG);
  // The well-formed call still works.
  DISPPARAMS good = {args, nullptr, 2, 0};
  EXPECT_EQ(ctrl->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &good, &result, nullptr, &argErr), S_OK);
  EXPECT_EQ(result.vt, VT_I2);
  EXPECT_EQ(result.iVal, 8);
  ctrl->InternalRelease();
}

// A control with two sinks connected to its event point, first and second (cookies c1, c2).
class EventsToTwoSinks : public ::testing::Test {
 protected:
  void SetUp() override {
    ctrl = NewCtrl();
    cp = EventPoint(ctrl);
    ASSERT_EQ(cp->Advise(&first, &c1), S_OK);
    ASSERT_EQ(cp->Advise(&second, &c2), S_OK);
  }

  TestCtrl* ctrl = nullptr;
  IConnectionPoint* cp = nullptr;
  Sink first, second;
  DWORD c1 = 0, c2 = 0;
};

// A sink that drops the host's last reference to the control from inside the event: the
// firing finishes without touching freed memory, the other sinks are still called, and the
// control is destroyed once the event is over (releasing its sinks).
TEST_F(EventsToTwoSinks, SinkReleasingTheControlDuringAnEvent) {
  cp->Release();
  first.m_onEvent = [&] {
    first.m_onEvent = nullptr;
    ctrl->Release();  // the host's last reference
  };
  ctrl->AddRef();  // Invoke's caller holds one more, as a container would during a call
  EXPECT_EQ(CallPing(ctrl), S_OK);
  EXPECT_EQ(first.m_calls, 1);
  EXPECT_EQ(second.m_calls, 1);
  EXPECT_EQ(second.m_lastArg, 7);
  EXPECT_EQ(ctrl->Release(), 0u);  // the call's reference was the last: the control is gone
  EXPECT_EQ(first.m_ref, 1);
  EXPECT_EQ(second.m_ref, 1);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

// The same with nobody else holding the control: the event's firing keeps it alive until it
// has reached every sink.
TEST_F(EventsToTwoSinks, LastReferenceDroppedInsideFireEvent) {
  cp->Release();
  first.m_onEvent = [&] {
    first.m_onEvent = nullptr;
    ctrl->Release();
  };
  ctrl->Ping();  // fired by the control itself, as a device notification would
  EXPECT_EQ(first.m_calls, 1);
  EXPECT_EQ(second.m_calls, 1);
  EXPECT_EQ(first.m_ref, 1);
  EXPECT_EQ(second.m_ref, 1);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

// A sink that disconnects itself and a later sink during an event: the later one is not
// called, and both cookies are free afterwards.
TEST_F(EventsToTwoSinks, SinkUnadvisingItselfAndAnotherDuringAnEvent) {
  EXPECT_NE(c1, c2);
  first.m_onEvent = [&] {
    EXPECT_EQ(cp->Unadvise(c1), S_OK);
    EXPECT_EQ(cp->Unadvise(c2), S_OK);
  };
  ctrl->Ping();
  EXPECT_EQ(first.m_calls, 1);
  EXPECT_EQ(second.m_calls, 0);
  EXPECT_EQ(first.m_ref, 1);
  EXPECT_EQ(second.m_ref, 1);
  EXPECT_EQ(ctrl->GetEventSinkCount(), 0u);
  EXPECT_EQ(cp->Unadvise(c1), CONNECT_E_NOCONNECTION);
  first.m_onEvent = nullptr;
  ctrl->Ping();
  EXPECT_EQ(first.m_calls, 1);
  cp->Release();
  ctrl->InternalRelease();
}

// A sink that answers neither the event interface nor IDispatch cannot connect, and no
// reference to it is kept.
TEST(FrameworkEvents, SinkWithoutTheEventInterfaceCannotConnect) {
  TestCtrl* ctrl = NewCtrl();
  IConnectionPoint* cp = EventPoint(ctrl);
  Sink mute(false);
  DWORD cookie = 5;
  EXPECT_EQ(cp->Advise(&mute, &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(mute.m_ref, 1);
  EXPECT_EQ(ctrl->GetEventSinkCount(), 0u);
  cp->Release();
  ctrl->InternalRelease();
}

// A sink that the dying control releases, and that takes and drops a reference to the control
// as it goes (a container's sink object that queries its control), does not make the control
// be destroyed twice.
TEST(FrameworkEvents, SinkCallingBackIntoTheControlAsItIsReleased) {
  TestCtrl* ctrl = NewCtrl();
  IConnectionPoint* cp = EventPoint(ctrl);
  Sink sink;
  DWORD cookie = 0;
  ASSERT_EQ(cp->Advise(&sink, &cookie), S_OK);
  cp->Release();
  int callbacks = 0;
  sink.m_onRelease = [&] {
    if (sink.m_ref != 1) return;
    ++callbacks;
    IUnknown* unk = nullptr;
    if (SUCCEEDED(ctrl->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk))))
      unk->Release();
  };
  EXPECT_EQ(ctrl->Release(), 0u);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(sink.m_ref, 1);
  EXPECT_EQ(AfxDllCanUnloadNow(), S_OK);
}

}  // namespace
