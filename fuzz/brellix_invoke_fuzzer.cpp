// The scanner control's IDispatch::Invoke with arbitrary calls: any dispid (assigned or
// not), any flags, any argument block, and the message loop pumped between calls as a
// host's would be. Each input gets a new control and a reset simulator.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz_variants.h"
#include "control_module.h"
#include "ocidl.h"
#include "ravelo_test.h"

namespace {

DEFINE_GUID(CLSID_Brellix, 0x5b1e7c43, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f,
            0x01);

DEFINE_GUID(DIID__DBrellixEvents, 0x5b1e7c42, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e,
            0x1f, 0x01);

constexpr int kMaxCalls = 12;

// The host's event sink: takes every event and answers that it has no such member.
class Sink : public fuzz::NullDispatch {
 public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (ppv != nullptr && riid == DIID__DBrellixEvents) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return NullDispatch::QueryInterface(riid, ppv);
  }
};

// Connects the sink to a control's events; returns the connection point (null when the
// control has none) with the cookie.
IConnectionPoint* Connect(IDispatch* control, IDispatch* sink, DWORD* cookie) {
  IConnectionPointContainer* cpc = nullptr;
  IConnectionPoint* point = nullptr;
  if (SUCCEEDED(control->QueryInterface(__uuidof(IConnectionPointContainer),
                                        reinterpret_cast<void**>(&cpc)))) {
    if (SUCCEEDED(cpc->FindConnectionPoint(DIID__DBrellixEvents, &point)) &&
        FAILED(point->Advise(sink, cookie))) {
      point->Release();
      point = nullptr;
    }
    cpc->Release();
  }
  return point;
}
constexpr DISPID kLastDispid = 203;

// Never unloaded: the process ends with the module loaded, as a host's does when it exits
// without freeing its libraries (a FreeLibrary from a static destructor would run the
// module's detach after its own statics are gone).
fuzz::ControlModule* g_module = nullptr;

DISPID PickDispid(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return in.ConsumeIntegral<DISPID>();  // anything, out of range included
    case 1:
      return in.ConsumeIntegralInRange<DISPID>(-1000, 0);  // stock and special ids
    default:
      return in.ConsumeIntegralInRange<DISPID>(1, kLastDispid + 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_module = new fuzz::ControlModule("Brellix.OCX", CLSID_Brellix);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::LiveObjectCheck live;
  RaveloTest_Reset();
  IDispatch* control = g_module->Create();
  Sink sink;
  DWORD cookie = 0;
  IConnectionPoint* point = in.ConsumeBool() ? Connect(control, &sink, &cookie) : nullptr;
  for (int i = 0; i < kMaxCalls && in.remaining_bytes() > 0; ++i) {
    fuzz::VariantBuilder args(in);
    const DISPID dispid = PickDispid(in);
    fuzz::InvokeFuzzed(control, dispid, in, args);
    RaveloTest_WaitPosted();
    fuzz::PumpMessages();
  }
  if (point != nullptr) {
    point->Unadvise(cookie);
    point->Release();
  }
  control->Release();
  RaveloTest_WaitPosted();
  fuzz::PumpMessages();
  RaveloTest_Reset();
  if (sink.refs != 0) {
    std::fprintf(stderr, "the control kept %lu references on the event sink\n",
                 static_cast<unsigned long>(sink.refs));
    std::abort();
  }
  return 0;
}
