// Apartments: CoInitialize(Ex) counting per thread, mode mismatch, CoUninitialize balance and
// the implicit multithreaded apartment. Each case runs on a fresh thread.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "objbase.h"

namespace {

enum Op { kSta, kMta, kUninit };

struct Step {
  Op op;
  HRESULT expected;  // ignored for kUninit
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

HRESULT Apply(Op op) {
  switch (op) {
    case kSta:
      return CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    case kMta:
      return CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    case kUninit:
      CoUninitialize();
      return S_OK;
  }
  return E_FAIL;
}

const Case kCases[] = {
    {"first call succeeds, repeats are counted",
     {{kSta, S_OK}, {kSta, S_FALSE}, {kSta, S_FALSE}, {kUninit, 0}, {kUninit, 0}, {kUninit, 0}}},
    {"other mode is refused and not counted",
     {{kSta, S_OK}, {kMta, RPC_E_CHANGED_MODE}, {kUninit, 0}, {kMta, S_OK}, {kUninit, 0}}},
    {"mode stays until the last uninitialize",
     {{kMta, S_OK},
      {kMta, S_FALSE},
      {kUninit, 0},
      {kSta, RPC_E_CHANGED_MODE},
      {kUninit, 0},
      {kSta, S_OK},
      {kUninit, 0}}},
    {"unbalanced uninitialize is ignored",
     {{kUninit, 0}, {kUninit, 0}, {kSta, S_OK}, {kSta, S_FALSE}, {kUninit, 0}, {kUninit, 0}}},
};

TEST(Apartments, InitializeCountsPerThread) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<HRESULT> got;
    std::thread([&] {
      for (const Step& s : c.steps) got.push_back(Apply(s.op));
    }).join();
    ASSERT_EQ(got.size(), c.steps.size());
    for (size_t i = 0; i < got.size(); ++i) {
      if (c.steps[i].op != kUninit) {
        EXPECT_EQ(got[i], c.steps[i].expected) << "step " << i;
      }
    }
  }
}

TEST(Apartments, CoInitializeIsSingleThreaded) {
  std::thread([] {
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE), S_FALSE);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
    CoUninitialize();
    CoUninitialize();
  }).join();
}

TEST(Apartments, InvalidArguments) {
  std::thread([] {
    int reserved = 0;
    EXPECT_EQ(CoInitializeEx(&reserved, COINIT_APARTMENTTHREADED), E_INVALIDARG);
    EXPECT_EQ(CoInitializeEx(nullptr, 0x1000), E_INVALIDARG);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK) << "nothing was counted";
    CoUninitialize();
  }).join();
}

TEST(Apartments, ThreadsAreIndependent) {
  ASSERT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
  std::thread([] {
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    CoUninitialize();
  }).join();
  CoUninitialize();
}

}  // namespace
