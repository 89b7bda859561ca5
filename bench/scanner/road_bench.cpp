// A deck of 1,000 checks fed, imaged and released through the control, in documents per
// second: the host answers each code line with XGetMicrCodeline, fetches the front image with
// XGetImage and releases the document with XFreeImages when it is completed.
#include <benchmark/benchmark.h>
#include "brellix_ctrl.h"
#include "brellix_host.h"
#include "brellix_dispids.h"
#include "control_ids.h"
#include "ocidl.h"
#include "ravelo_test_device.h"
#include "road_deck.h"
#include "stub_dispatch.h"

namespace {

constexpr const IID& kEventsIid = brellix_test::DIID__DBrellixEvents;

using brellix_test::Host;
using road_deck::kDeck;

class Probe : public CBrellixCtrl {
 public:
  ~Probe() override = default;
};

Probe* NewProbe() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return new Probe;
}

// The host: answers the events through the control's IDispatch.
class HostSink : public cc_test::StubDispatch<> {
 public:
  HostSink() : StubDispatch(1, &kEventsIid) {}

  IDispatch* control = nullptr;
  LONG id = 0;
  int completed = 0;
  bool stand_by = false;
  BSTR line = nullptr;

  STDMETHOD(Invoke)
  (DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    SHORT rv = 0;
    switch (dispid) {
      case brellix_dispid::XEventMicrAvailable: {
        VARIANT args[] = {Host::RefI2(&rv), Host::I4(0), Host::RefBstr(&line), Host::I4(id)};
        Call(brellix_dispid::XGetMicrCodeline, args, 4);
        break;
      }
      case brellix_dispid::XEventDocImageReady: {
        LONG address = 0, len = 0;
        const auto doc = static_cast<SHORT>(*dp->rgvarg[0].pulVal);
        VARIANT args[] = {Host::RefI2(&rv), Host::RefI4(&len), Host::RefI4(&address), Host::I2(1),
                          Host::I2(doc)};
        Call(brellix_dispid::XGetImage, args, 5);
        benchmark::DoNotOptimize(address);
        break;
      }
      case brellix_dispid::XEventDocCompleted: {
        const auto doc = static_cast<SHORT>(*dp->rgvarg[0].pulVal);
        VARIANT args[] = {Host::RefI2(&rv), Host::I2(doc), Host::I4(id)};
        Call(brellix_dispid::XFreeImages, args, 3);
        ++completed;
        break;
      }
      case brellix_dispid::XEventStandBy:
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
    VARIANT args[] = {Host::RefI2(&rv), Host::RefI4(&sink.id)};
    sink.Call(brellix_dispid::XStartUp, args, 2);
  }
  // The parameter setters are the host's own calls of the device library here.
  SetDeviceParameters(sink.id, road_deck::Parameters());
  for (auto _ : state) {
    RaveloTest_LoadDeck(sink.id, road_deck::kDeckSeed, kDeck);
    sink.completed = 0;
    sink.stand_by = false;
    VARIANT args[] = {Host::RefI2(&rv), Host::I4(sink.id)};
    sink.Call(brellix_dispid::XOnLine, args, 2);
    sink.Call(brellix_dispid::XStartFeeding, args, 2);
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
