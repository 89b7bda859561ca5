// A container with a started device for the buffer, code-line and record tests: lists
// document records through the device's notifications and calls methods through IDispatch.
#pragma once
#include <string>
#include <vector>
#include "brellix_host.h"
#include "oleauto.h"
#include "ravelo_test_device.h"
#include "winplat/testing/live_objects.h"

namespace brellix_test {

inline VARIANT RefBstr(BSTR* p) {
  VARIANT r;
  r.vt = VT_BSTR | VT_BYREF;
  r.pbstrVal = p;
  return r;
}

// The calls of one device function, oldest first.
inline std::vector<RaveloCall> CallsOf(const char* function) {
  std::vector<RaveloCall> out;
  for (const RaveloCall& c : Calls())
    if (std::string(c.function) == function) out.push_back(c);
  return out;
}

class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.Create(), S_OK);
    host.Connect();
    id = host.StartUp();
    ASSERT_GT(id, 0);
    Forget();
  }

  void Forget() {
    host.Pump();
    host.sink.events.clear();
    RaveloTest_ClearCalls();
    RaveloTest_ClearResults();
    RaveloTest_ClearDeviceScripts();
    debug.clear();
  }

  // Calls a method; the framework must accept the arguments.
  VARIANT Invoke(DISPID dispid, std::vector<VARIANT> args) {
    VARIANT result;
    result.vt = VT_EMPTY;
    EXPECT_EQ(host.Call(dispid, std::move(args), &result), S_OK) << "dispid " << dispid;
    return result;
  }

  // Makes a document record holding the given images and lets the device post it (kind 7
  // for images, 8 for snippets); returns its address.
  DWORD List(bool snippet, LONG docNumber, const std::vector<std::string>& images) {
    std::vector<RaveloImageData> data;
    for (const std::string& i : images) data.push_back({i.data(), static_cast<uint32_t>(i.size())});
    DWORD record = RaveloTest_MakeRecord(snippet, docNumber, 1, data.data(),
                                         static_cast<uint32_t>(data.size()));
    EXPECT_NE(record, 0u);
    EXPECT_TRUE(RaveloTest_PostNotification(snippet ? 8 : 7, record));
    host.Pump();
    return record;
  }

  Host host;
  LONG id = 0;
  winplat::DebugCapture debug;
};

}  // namespace brellix_test
