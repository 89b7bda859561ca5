// A container holding a created control with a started device: the base of the fixtures
// that call the control's methods through IDispatch and read what the simulated device
// library was told.
#pragma once
#include <vector>
#include "brellix_host.h"
#include "ravelo_test_device.h"

namespace brellix_test {

// A method's arguments in declaration order.
using Args = std::vector<VARIANT>;

class StartedControlTest : public ::testing::Test {
 protected:
  // With `connect`, the host's event sink is connected before the device starts.
  explicit StartedControlTest(bool connect) : connect_(connect) {}

  void SetUp() override {
    ASSERT_EQ(host.Create(), S_OK);
    if (connect_) host.Connect();
    id = host.StartUp();
    ASSERT_GT(id, 0);
    Forget();
  }

  // Forgets the calls, results, scripts and log lines so far.
  virtual void Forget() {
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

  Host host;
  LONG id = 0;
  winplat::DebugCapture debug;

 private:
  bool connect_;
};

}  // namespace brellix_test
