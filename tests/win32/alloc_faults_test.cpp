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
