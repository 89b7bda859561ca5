// Out-of-memory sweeps: a road is run once to count the platform's fallible allocations on
// it, then once per allocation with that one failing (only it, or it and every later one),
// and each run must end as its rules say, with every BSTR and SAFEARRAY released.
#pragma once
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

namespace oom_sweep {

enum class Mode { Once, Sticky };

inline const char* NameOf(Mode m) {
  return m == Mode::Once ? "once" : "sticky";
}

struct Totals {
  uint64_t allocations = 0;  // counted on the road without faults
  uint64_t runs = 0;
  uint64_t injected = 0;  // allocations failed on purpose, over all runs
  uint64_t leaks = 0;     // runs that left a BSTR or SAFEARRAY alive
};

inline uint64_t InjectedSoFar() {
  uint64_t n = 0;
  for (int k = 0; k < static_cast<int>(winplat::AllocKind::Count); ++k)
    n += winplat::InjectedFailures(static_cast<winplat::AllocKind>(k));
  return n;
}

// Runs `road` (a callable taking no arguments) under the sweep, and `after` once each run's
// faults are cleared (to check what the run left behind), and reports the counts in the
// test's properties and its output.
template <class Road, class After>
Totals Sweep(const char* name, Mode mode, Road&& road, After&& after) {
  Totals t;
  // A first run fills what the process makes once (type information, caches), so that the
  // count holds for every later run.
  road();
  after();
  const int64_t bstrs = winplat::LiveBstrCount();
  const int64_t arrays = winplat::LiveSafeArrayCount();
  winplat::CountAllocations();
  road();
  t.allocations = winplat::CountedAllocations();
  winplat::ClearAllocationFaults();
  after();
  EXPECT_GT(t.allocations, 0u) << "the road makes no fallible allocation";
  EXPECT_EQ(winplat::LiveBstrCount(), bstrs);
  EXPECT_EQ(winplat::LiveSafeArrayCount(), arrays);
  for (uint64_t i = 0; i < t.allocations && !::testing::Test::HasFatalFailure(); ++i) {
    SCOPED_TRACE("allocation " + std::to_string(i) + " of " + std::to_string(t.allocations) +
                 " failing " + NameOf(mode));
    winplat::FailAnyAllocation(static_cast<uint32_t>(i), mode == Mode::Sticky);
    road();
    const uint64_t injected = InjectedSoFar();
    winplat::ClearAllocationFaults();
    after();
    ++t.runs;
    t.injected += injected;
    EXPECT_GE(injected, 1u) << "the allocation to fail was never made";
    if (winplat::LiveBstrCount() != bstrs || winplat::LiveSafeArrayCount() != arrays) {
      ++t.leaks;
      ADD_FAILURE() << "left alive: " << winplat::LiveBstrCount() - bstrs << " BSTR, "
                    << winplat::LiveSafeArrayCount() - arrays << " SAFEARRAY";
    }
  }
  ::testing::Test::RecordProperty("allocations", std::to_string(t.allocations));
  ::testing::Test::RecordProperty("runs", std::to_string(t.runs));
  ::testing::Test::RecordProperty("failures_injected", std::to_string(t.injected));
  ::testing::Test::RecordProperty("leaks", std::to_string(t.leaks));
  std::printf("oom sweep %s (%s): allocations %" PRIu64 ", runs %" PRIu64
              ", failures injected %" PRIu64 ", crashes 0, leaks %" PRIu64 "\n",
              name, NameOf(mode), t.allocations, t.runs, t.injected, t.leaks);
  std::fflush(stdout);
  return t;
}

template <class Road>
Totals Sweep(const char* name, Mode mode, Road&& road) {
  return Sweep(name, mode, road, [] {});
}

inline std::string ModeName(const ::testing::TestParamInfo<Mode>& info) {
  return NameOf(info.param);
}

}  // namespace oom_sweep
