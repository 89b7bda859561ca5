#include <gtest/gtest.h>

#include "winplat/testing/alloc_faults.h"

using winplat::AllocKind;

TEST(AllocFaults, FailsTheCallAfterSkipOnce) {
  winplat::ClearAllocationFaults();
  winplat::FailAllocation(AllocKind::GlobalAlloc, 2);
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::GlobalAlloc));
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::SysString));
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::GlobalAlloc));
  EXPECT_TRUE(winplat::ShouldFailAllocation(AllocKind::GlobalAlloc));
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::GlobalAlloc));
  EXPECT_EQ(winplat::InjectedFailures(AllocKind::GlobalAlloc), 1u);
  winplat::ClearAllocationFaults();
}

TEST(AllocFaults, StickyFaultKeepsFailingUntilCleared) {
  {
    winplat::ScopedAllocationFault fault(AllocKind::SafeArray, 0, true);
    EXPECT_TRUE(winplat::ShouldFailAllocation(AllocKind::SafeArray));
    EXPECT_TRUE(winplat::ShouldFailAllocation(AllocKind::SafeArray));
  }
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::SafeArray));
}

TEST(AllocFaults, CountingTakesInEveryKindUntilCleared) {
  winplat::ClearAllocationFaults();
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::Heap));  // before counting
  winplat::CountAllocations();
  for (AllocKind k : {AllocKind::SysString, AllocKind::Heap, AllocKind::CoTaskMem})
    EXPECT_FALSE(winplat::ShouldFailAllocation(k));
  EXPECT_EQ(winplat::CountedAllocations(), 3u);
  winplat::ClearAllocationFaults();
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::Heap));
  EXPECT_EQ(winplat::CountedAllocations(), 0u);
}

// Calls of mixed kinds: the fault on any kind strikes the call after `skip`, then (sticky)
// every later one, and counts under each call's own kind.
TEST(AllocFaults, AFaultOnAnyKindStrikesByPositionOnceOrFromThereOn) {
  const AllocKind calls[] = {AllocKind::SysString, AllocKind::Heap, AllocKind::SafeArray,
                             AllocKind::Heap};
  struct Case {
    uint32_t skip;
    bool sticky;
    bool failed[4];
  };
  const Case cases[] = {
      {0, false, {true, false, false, false}},
      {2, false, {false, false, true, false}},
      {1, true, {false, true, true, true}},
      {4, true, {false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skip " << c.skip << (c.sticky ? " sticky" : " once"));
    winplat::ClearAllocationFaults();
    winplat::FailAnyAllocation(c.skip, c.sticky);
    uint32_t heap = 0;
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(winplat::ShouldFailAllocation(calls[i]), c.failed[i]) << i;
      heap += c.failed[i] && calls[i] == AllocKind::Heap;
    }
    EXPECT_EQ(winplat::InjectedFailures(AllocKind::Heap), heap);
  }
  // A fault of one kind keeps its own count beside a fault on any kind.
  winplat::ClearAllocationFaults();
  winplat::FailAnyAllocation(3, false);
  winplat::FailAllocation(AllocKind::Heap, 0);
  EXPECT_TRUE(winplat::ShouldFailAllocation(AllocKind::Heap));
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::SysString));
  EXPECT_FALSE(winplat::ShouldFailAllocation(AllocKind::Heap));
  EXPECT_TRUE(winplat::ShouldFailAllocation(AllocKind::SysString));
  winplat::ClearAllocationFaults();
}
