// Scanner control hot paths: device notifications posted by the simulator's thread and fired
// to a connected sink, and IDispatch::Invoke by dispid against a direct call.
#include <benchmark/benchmark.h>
#include <vector>
#include "brellix_ctrl.h"
#include "brellix_dispids.h"
#include "control_ids.h"
#include "ocidl.h"
#include "ravelo_test.h"
#include "stub_dispatch.h"

namespace {

constexpr const IID& kEventsIid = brellix_test::DIID__DBrellixEvents;

class Probe : public CBrellixCtrl {
 public:
  using CBrellixCtrl::XOffLine;
  ~Probe() override = default;
};

Probe* NewProbe() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return new Probe;
}

// Counts events; does nothing else.
class CountingSink : public cc_test::StubDispatch<> {
 public:
  CountingSink() : StubDispatch(1, &kEventsIid) {}
  uint64_t count = 0;
  STDMETHOD(Invoke)
  (DISPID, REFIID, LCID, WORD, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    benchmark::DoNotOptimize(dp->rgvarg[0].pulVal);
    ++count;
    return S_OK;
  }
};

void BM_NotificationsToConnectedSink(benchmark::State& state) {
  RaveloTest_Reset();
  Probe* probe = NewProbe();
  CountingSink sink;
  IConnectionPoint* cp = nullptr;
  probe->FindConnectionPoint(kEventsIid, &cp);
  DWORD cookie = 0;
  cp->Advise(&sink, &cookie);
  LONG id = 0;
  SHORT rv = 0;
  VARIANT args[2];
  args[1].vt = VT_I4 | VT_BYREF;
  args[1].plVal = &id;
  args[0].vt = VT_I2 | VT_BYREF;
  args[0].piVal = &rv;
  DISPPARAMS dp = {args, nullptr, 2, 0};
  probe->Invoke(brellix_dispid::XStartUp, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, nullptr,
                nullptr);

  constexpr uint32_t kBatch = 4096;
  // New-document notifications: events with one by-reference argument.
  std::vector<UINT> kinds(kBatch, RAVELO_NOTIFY_NEW_DOCUMENT);
  std::vector<DWORD> values(kBatch);
  for (uint32_t i = 0; i < kBatch; ++i) values[i] = i;
  for (auto _ : state) {
    uint64_t target = sink.count + kBatch;
    RaveloTest_PostNotifications(kinds.data(), values.data(), kBatch);
    MSG msg;
    while (sink.count < target && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kBatch);
  cp->Unadvise(cookie);
  cp->Release();
  probe->InternalRelease();
  RaveloTest_Reset();
}
BENCHMARK(BM_NotificationsToConnectedSink)->UseRealTime();

void BM_InvokeXOffLineByDispid(benchmark::State& state) {
  Probe* probe = NewProbe();
  IDispatch* disp = probe;
  SHORT rv = 5;
  VARIANT args[2];
  args[1].vt = VT_I4;
  args[1].lVal = 1;
  args[0].vt = VT_I2 | VT_BYREF;
  args[0].piVal = &rv;
  DISPPARAMS dp = {args, nullptr, 2, 0};
  for (auto _ : state) {
    HRESULT hr = disp->Invoke(brellix_dispid::XOffLine, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr,
                              nullptr, nullptr);
    benchmark::DoNotOptimize(hr);
  }
  probe->InternalRelease();
}
BENCHMARK(BM_InvokeXOffLineByDispid);

void BM_DirectXOffLine(benchmark::State& state) {
  Probe* probe = NewProbe();
  SHORT rv = 5;
  for (auto _ : state) {
    probe->XOffLine(1, &rv);
    benchmark::DoNotOptimize(rv);
    benchmark::ClobberMemory();
  }
  probe->InternalRelease();
}
BENCHMARK(BM_DirectXOffLine);

}  // namespace

BENCHMARK_MAIN();
