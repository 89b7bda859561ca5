// A small container for the scanner control: loads Brellix.OCX, creates the control through
// its class factory, calls it through IDispatch, connects an event sink and pumps messages.
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>
#include "brellix_dispids.h"
#include "control_ids.h"
#include "ocidl.h"
#include "ole2.h"
#include "ravelo_test.h"
#include "stub_dispatch.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/debug_capture.h"

namespace brellix_test {

inline std::string OcxPath() {
  const char* dir = std::getenv("CC_BIN_DIR");
  return std::string(dir ? dir : ".") + "/Brellix.OCX";
}

// A string's text; none for a null string.
inline std::u16string Text(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

// One event as a sink received it: dispid and each argument's VARIANT (rgvarg order
// reversed into declaration order), with by-reference values read at the call.
struct Event {
  DISPID dispid;
  std::vector<VARTYPE> types;
  std::vector<uint32_t> values;  // the value (by reference: the referenced 32 or 16 bits)
  DWORD thread;
};

class EventSink : public cc_test::StubDispatch<> {
 public:
  std::vector<Event> events;
  std::function<void(const Event&, DISPPARAMS*)> on_event;

  EventSink() : StubDispatch(0, &DIID__DBrellixEvents) {}
  STDMETHOD(GetTypeInfoCount)(UINT* p) override {
    *p = 0;
    return S_OK;
  }
  STDMETHOD(Invoke)
  (DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* dp, VARIANT*, EXCEPINFO*, UINT*) override {
    Event e{dispid, {}, {}, GetCurrentThreadId()};
    for (UINT i = dp->cArgs; i-- > 0;) {
      const VARIANT& v = dp->rgvarg[i];
      e.types.push_back(v.vt);
      uint32_t value = 0;
      if (v.vt == (VT_BOOL | VT_BYREF))
        value = static_cast<uint16_t>(*v.pboolVal);
      else if (v.vt & VT_BYREF)
        value = *static_cast<uint32_t*>(v.byref);
      else if (v.vt == VT_BOOL)
        value = static_cast<uint16_t>(v.boolVal);
      else
        value = v.ulVal;
      e.values.push_back(value);
    }
    events.push_back(e);
    if (on_event) on_event(events.back(), dp);
    return S_OK;
  }
};

// Debug lines, with every line of the simulator's calls dropped.
class Host {
 public:
  Host() {
    RaveloTest_Reset();
    module_ = LoadLibraryA(OcxPath().c_str());
    EXPECT_NE(module_, nullptr) << OcxPath();
    get_class_object_ = reinterpret_cast<decltype(get_class_object_)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
    can_unload_ = reinterpret_cast<decltype(can_unload_)>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllCanUnloadNow")));
  }
  ~Host() {
    if (control) Destroy();
    RaveloTest_Reset();
    if (module_) FreeLibrary(module_);
  }

  HRESULT Create() {
    IClassFactory* factory = nullptr;
    HRESULT hr =
        get_class_object_(CLSID_Brellix, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    hr = factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&control));
    factory->Release();
    return hr;
  }

  void Destroy() {
    if (cookie_) Disconnect();
    control->Release();
    control = nullptr;
  }

  void Connect() {
    IConnectionPointContainer* cpc = nullptr;
    ASSERT_EQ(control->QueryInterface(__uuidof(IConnectionPointContainer),
                                      reinterpret_cast<void**>(&cpc)),
              S_OK);
    ASSERT_EQ(cpc->FindConnectionPoint(DIID__DBrellixEvents, &point_), S_OK);
    cpc->Release();
    ASSERT_EQ(point_->Advise(&sink, &cookie_), S_OK);
  }

  void Disconnect() {
    point_->Unadvise(cookie_);
    point_->Release();
    point_ = nullptr;
    cookie_ = 0;
  }

  // Invokes a method by dispid with args in declaration order.
  HRESULT Call(DISPID dispid, std::vector<VARIANT> args, VARIANT* result = nullptr,
               UINT* arg_err = nullptr, EXCEPINFO* excep = nullptr) {
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS dp = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    return control->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &dp, result, excep, arg_err);
  }

  // XStartUp through IDispatch; returns the device identifier.
  LONG StartUp(SHORT* result_val = nullptr) {
    LONG id = 0;
    SHORT rv = 77;
    EXPECT_EQ(Call(brellix_dispid::XStartUp, {RefI4(&id), RefI2(&rv)}), S_OK);
    if (result_val) *result_val = rv;
    return id;
  }

  // Waits until the simulator posted everything queued, then dispatches this thread's queue.
  void Pump() {
    RaveloTest_WaitPosted();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  HRESULT CanUnloadNow() { return can_unload_(); }

  // Arguments as a container passes them: values, and its variables by reference.
  static VARIANT I4(LONG v) {
    return Arg(VT_I4, [v](VARIANT& r) { r.lVal = v; });
  }
  static VARIANT I2(SHORT v) {
    return Arg(VT_I2, [v](VARIANT& r) { r.iVal = v; });
  }
  static VARIANT Bool(VARIANT_BOOL v) {
    return Arg(VT_BOOL, [v](VARIANT& r) { r.boolVal = v; });
  }
  static VARIANT Bstr(BSTR b) {
    return Arg(VT_BSTR, [b](VARIANT& r) { r.bstrVal = b; });
  }
  static VARIANT RefI4(LONG* p) {
    return Arg(VT_I4 | VT_BYREF, [p](VARIANT& r) { r.plVal = p; });
  }
  static VARIANT RefI2(SHORT* p) {
    return Arg(VT_I2 | VT_BYREF, [p](VARIANT& r) { r.piVal = p; });
  }
  static VARIANT RefBool(VARIANT_BOOL* p) {
    return Arg(VT_BOOL | VT_BYREF, [p](VARIANT& r) { r.pboolVal = p; });
  }
  static VARIANT RefBstr(BSTR* p) {
    return Arg(VT_BSTR | VT_BYREF, [p](VARIANT& r) { r.pbstrVal = p; });
  }

  IDispatch* control = nullptr;
  EventSink sink;

 private:
  // A VARIANT of type vt whose value `store` puts in.
  template <typename Store>
  static VARIANT Arg(VARTYPE vt, Store store) {
    VARIANT r;
    r.vt = vt;
    store(r);
    return r;
  }

  HMODULE module_ = nullptr;
  HRESULT (*get_class_object_)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT (*can_unload_)() = nullptr;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
};

inline VARIANT BoolArg(VARIANT_BOOL v) {
  return Host::Bool(v);
}
inline VARIANT RefBool(VARIANT_BOOL* p) {
  return Host::RefBool(p);
}
inline VARIANT RefBstr(BSTR* p) {
  return Host::RefBstr(p);
}

inline std::vector<RaveloCall> Calls() {
  std::vector<RaveloCall> calls(RaveloTest_CallCount());
  for (uint32_t i = 0; i < calls.size(); ++i) RaveloTest_GetCall(i, &calls[i]);
  return calls;
}

}  // namespace brellix_test
