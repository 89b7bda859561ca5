// A deck of 1,000 checks fed, imaged and released through the control, in documents per
// second: the host answers each code line with XGetMicrCodeline, fetches the front image with
// XGetImage and releases the document with XFreeImages when it is completed.
#include <benchmark/benchmark.h>
#include "brellix_ctrl.h"
#include "brellix_dispids.h"
#include "control_ids.h"
#include "ocidl.h"
#include "ravelo_test_device.h"

namespace {

constexpr const IID& kEventsIid = brellix_test::DIID__DBrellixEvents;

constexpr int kDeck = 1000;

class Probe : public CBrellixCtrl {
 public:
  ~Probe() override = default;
};

Probe* NewProbe() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return new Probe;
}

VARIANT I2(SHORT v) {
  VARIANT r;
  r.vt = VT_I2;
  r.iVal = v;
  return r;
}
VARIANT I4(LONG v) {
  VARIANT r;
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}
template <class T>
VARIANT Ref(VARTYPE vt, T* p) {
  VARIANT r;
  r.vt = vt | VT_BYREF;
  r.byref = p;
  return r;
}

// The host: answers the events through the control's IDispatch.
class HostSink : public IDispatch {
 public:
  IDispatch* control = nullptr;
  LONG id = 0;
  int completed = 0;
  bool stand_by = false;
  BSTR line = nullptr;

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == kEventsIid) {
      *ppv = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(GetTypeInfoCount)(UINT* p) override {
    *p = 0;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHOD(Invoke)
  (DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    SHORT rv = 0;
    switch (dispid) {
      case 8: {  // XEventMicrAvailable
        VARIANT args[] = {Ref(VT_I2, &rv), I4(0), Ref(VT_BSTR, &line), I4(id)};
        Call(brellix_dispid::XGetMicrCodeline, args, 4);
        break;
      }
      case 12: {  // XEventDocImageReady
        LONG address = 0, len = 0;
        const auto doc = static_cast<SHORT>(*dp->rgvarg[0].pulVal);
        VARIANT args[] = {Ref(VT_I2, &rv), Ref(VT_I4, &len), Ref(VT_I4, &address), I2(1), I2(doc)};
        Call(brellix_dispid::XGetImage, args, 5);
        benchmark::DoNotOptimize(address);
        break;
      }
      case 6: {  // XEventDocCompleted
        const auto doc = static_cast<SHORT>(*dp->rgvarg[0].pulVal);
        VARIANT args[] = {Ref(VT_I2, &rv), I2(doc), I4(id)};
        Call(brellix_dispid::XFreeImages, args, 3);
        ++completed;
        break;
      }
      case 11:
        stand_by = true;
        break;
    }
    return S_OK;
  }

  void Call(DISPID dispid, VARIANT* args, UINT count) {
    DISPPARAMS dp = {args, nullptr, count, 0};
    control->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr, nullptr);
  }
};

void BM_DeckThroughTheControl(benchmark::State& state) {
  RaveloTest_Reset();
  Probe* probe = NewProbe();
  HostSink sink;
  sink.control = probe;
  IConnectionPoint* cp = nullptr;
  probe->FindConnectionPoint(kEventsIid, &cp);
  DWORD cookie = 0;
  cp->Advise(&sink, &cookie);
  SHORT rv = 0;
  {
    VARIANT args[] = {Ref(VT_I2, &rv), Ref(VT_I4, &sink.id)};
    sink.Call(brellix_dispid::XStartUp, args, 2);  // XStartUp
  }
  // Code lines, a front and a rear image; the parameter setters are the host's own calls
  // of the device library here.
  _DeviceParameters p{};
  p.MICREnabl = 1;
  p.MICRFont = RAVELO_MICR_FONT_E13B;
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  p.RearImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  p.FeedingMode = RAVELO_FEEDING_CONTINUOUS;
  SetDeviceParameters(sink.id, p);
  for (auto _ : state) {
    RaveloTest_LoadDeck(sink.id, 11, kDeck);
    sink.completed = 0;
    sink.stand_by = false;
    VARIANT args[] = {Ref(VT_I2, &rv), I4(sink.id)};
    sink.Call(brellix_dispid::XOnLine, args, 2);        // XOnLine
    sink.Call(brellix_dispid::XStartFeeding, args, 2);  // XStartFeeding
    MSG msg;
    while (!sink.stand_by && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    if (sink.completed != kDeck) state.SkipWithError("not every document completed");
  }
  state.SetItemsProcessed(state.iterations() * kDeck);
  state.counters["documents/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kDeck), benchmark::Counter::kIsRate);
  SysFreeString(sink.line);
  cp->Unadvise(cookie);
  cp->Release();
  probe->InternalRelease();
  RaveloTest_Reset();
}
BENCHMARK(BM_DeckThroughTheControl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
