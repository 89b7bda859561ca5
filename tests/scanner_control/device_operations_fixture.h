// A container with a started device for the device operation tests: calls methods through
// IDispatch and reads what the simulated device library was told.
#pragma once
#include <string>
#include <vector>
#include "brellix_dispids.h"
#include "brellix_host.h"
#include "started_control_fixture.h"
#include "ravelo_test_device.h"

namespace brellix_test {

// The value a caller's variable holds before a call, so that a store shows.
constexpr SHORT kCallerI2 = 0x5A5A;
constexpr LONG kCallerI4 = 0x5A5A5A5A;

// The arguments of one logged device call.
inline std::vector<uint64_t> ArgsOf(const RaveloCall& call) {
  return std::vector<uint64_t>(call.args, call.args + call.argc);
}

inline uint64_t Told(const void* p) {
  return reinterpret_cast<uintptr_t>(p);
}
inline uint64_t Told(LONG v) {
  return static_cast<uint32_t>(v);
}

class DeviceOperationsTest : public StartedControlTest {
 protected:
  DeviceOperationsTest() : StartedControlTest(false) {}

  // The one device call the method made, by name and arguments.
  static void ExpectOnlyCall(const char* function, const std::vector<uint64_t>& args) {
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u) << function;
    EXPECT_STREQ(calls[0].function, function);
    EXPECT_EQ(ArgsOf(calls[0]), args) << function;
  }

  // The method's own log lines: exactly `line`, or none for null.
  void ExpectLog(const char* line) {
    std::vector<std::string> expected;
    if (line) expected.push_back(line);
    EXPECT_EQ(debug.entries(), expected);
  }

  // Feeds `count` documents of a generated deck through the control and returns their
  // numbers, as the host's sink received them.
  std::vector<LONG> FeedDeck(int32_t count) {
    std::vector<LONG> numbers;
    EXPECT_TRUE(RaveloTest_LoadDeck(id, 7, count));
    host.Connect();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XOnLine, {Host::I4(id), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    Invoke(brellix_dispid::XStartFeeding, {Host::I4(id), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_TRUE(RaveloTest_WaitFeedingDone(id, 20000));
    host.Pump();
    for (const Event& e : host.sink.events)
      if (e.dispid == brellix_dispid::XEventSorterNewDocument)
        numbers.push_back(static_cast<LONG>(e.values[0]));
    return numbers;
  }
};

}  // namespace brellix_test
