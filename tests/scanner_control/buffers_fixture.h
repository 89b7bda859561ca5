// A container with a started device for the buffer, code-line and record tests: lists
// document records through the device's notifications and calls methods through IDispatch.
#pragma once
#include <string>
#include <vector>
#include "brellix_host.h"
#include "started_control_fixture.h"
#include "oleauto.h"
#include "ravelo_test_device.h"
#include "winplat/testing/live_objects.h"

namespace brellix_test {

// The calls of one device function, oldest first.
inline std::vector<RaveloCall> CallsOf(const char* function) {
  std::vector<RaveloCall> out;
  for (const RaveloCall& c : Calls())
    if (std::string(c.function) == function) out.push_back(c);
  return out;
}

class ControlTest : public StartedControlTest {
 protected:
  ControlTest() : StartedControlTest(true) {}

  // Also dispatches what the device posted and forgets the events received.
  void Forget() override {
    host.Pump();
    host.sink.events.clear();
    StartedControlTest::Forget();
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
};

}  // namespace brellix_test
