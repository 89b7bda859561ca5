#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "windows.h"
#include "winplat/address32.h"
#include "winplat/testing/alloc_faults.h"

namespace {

bool AllZero(const void* p, size_t bytes) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < bytes; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

}  // namespace

TEST(GlobalMemory, BlocksLieBelow4GiBWithTheirSizes) {
  const SIZE_T sizes[] = {0, 1, 15, 16, 17, 84, 4096, 65536, 65537, 1 << 20};
  for (UINT flags : {UINT{GMEM_FIXED}, UINT{GPTR}, UINT{GMEM_MOVEABLE}, UINT{GHND}}) {
    for (SIZE_T size : sizes) {
      SCOPED_TRACE(testing::Message() << "flags " << flags << " size " << size);
      HGLOBAL h = GlobalAlloc(flags, size);
      ASSERT_NE(h, nullptr);
      EXPECT_TRUE(winplat::IsAddress32(h));
      EXPECT_EQ(reinterpret_cast<uintptr_t>(h) % 16, 0u);
      EXPECT_EQ(winplat::FromAddress32<void>(winplat::ToAddress32(h)), h);
      EXPECT_EQ(GlobalSize(h), size);
      void* p = GlobalLock(h);
      EXPECT_EQ(p, h);
      if ((flags & GMEM_ZEROINIT) != 0) {
        EXPECT_TRUE(AllZero(p, size));
      }
      std::memset(p, 0xCD, size);
      GlobalUnlock(h);
      EXPECT_EQ(GlobalFree(h), nullptr);
    }
  }
}

TEST(GlobalMemory, ZeroInitClearsReusedBlocks) {
  // Dirty a block, free it, then ask for zeroed blocks of the same size until it comes back.
  HGLOBAL dirty = GlobalAlloc(GMEM_FIXED, 84);
  ASSERT_NE(dirty, nullptr);
  std::memset(dirty, 0xFF, 84);
  ASSERT_EQ(GlobalFree(dirty), nullptr);
  HGLOBAL again = GlobalAlloc(GPTR, 84);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again, dirty);  // the slot is reused
  EXPECT_TRUE(AllZero(again, 84));
  EXPECT_EQ(GlobalFree(again), nullptr);
}

TEST(GlobalMemory, ManyBlocksStayDistinctAndIntact) {
  std::vector<unsigned char*> blocks;
  for (int i = 0; i < 3000; ++i) {
    const SIZE_T size = 1 + (i * 37) % 9000;
    auto* p = static_cast<unsigned char*>(GlobalAlloc(GMEM_FIXED, size));
    ASSERT_NE(p, nullptr);
    std::memset(p, i & 0xFF, size);
    blocks.push_back(p);
    if (i % 4 == 3) {  // free every other earlier block as we go
      const size_t victim = blocks.size() / 2;
      ASSERT_EQ(GlobalFree(blocks[victim]), nullptr);
      blocks.erase(blocks.begin() + static_cast<long>(victim));
    }
  }
  std::set<unsigned char*> distinct(blocks.begin(), blocks.end());
  EXPECT_EQ(distinct.size(), blocks.size());
  for (unsigned char* p : blocks) {
    const SIZE_T size = GlobalSize(p);
    ASSERT_GT(size, 0u);
    for (SIZE_T j = 0; j < size; ++j) ASSERT_EQ(p[j], p[0]);
    ASSERT_EQ(GlobalFree(p), nullptr);
  }
}

TEST(GlobalMemory, BadHandlesAreRefused) {
  HGLOBAL live = GlobalAlloc(GPTR, 64);
  ASSERT_NE(live, nullptr);
  HGLOBAL freed = GlobalAlloc(GPTR, 64);
  ASSERT_EQ(GlobalFree(freed), nullptr);
  int stack_value = 0;
  HGLOBAL bad[] = {freed, static_cast<char*>(live) + 16, static_cast<char*>(live) + 1, &stack_value,
                   reinterpret_cast<HGLOBAL>(uintptr_t{0x12345670})};
  for (HGLOBAL h : bad) {
    SCOPED_TRACE(h);
    SetLastError(0);
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalFlags(h), UINT{GMEM_INVALID_HANDLE});
    EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
  }
  EXPECT_EQ(GlobalFree(nullptr), nullptr);
  EXPECT_EQ(GlobalSize(live), 64u);
  EXPECT_EQ(GlobalFree(live), nullptr);
}

TEST(GlobalMemory, InjectedFailureGivesNotEnoughMemory) {
  winplat::ScopedAllocationFault fault(winplat::AllocKind::GlobalAlloc);
  SetLastError(0);
  EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 84), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, 84);
  EXPECT_NE(h, nullptr);
  EXPECT_EQ(winplat::InjectedFailures(winplat::AllocKind::GlobalAlloc), 1u);
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, InjectedFailureReachesReAllocAndLocalAlloc) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 16);
  ASSERT_NE(h, nullptr);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::GlobalAlloc, 0, true);
    EXPECT_EQ(GlobalReAlloc(h, 100000, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
    EXPECT_EQ(LocalAlloc(LPTR, 16), nullptr);
  }
  EXPECT_EQ(GlobalSize(h), 16u);  // the failed reallocation kept the block
  EXPECT_EQ(GlobalFree(h), nullptr);
}

TEST(GlobalMemory, LockCountsOfMoveableBlocks) {
  HGLOBAL h = GlobalAlloc(GHND, 32);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 0u);
  EXPECT_EQ(GlobalLock(h), h);
  EXPECT_EQ(GlobalLock(h), h);
  EXPECT_EQ(GlobalFlags(h) & GMEM_LOCKCOUNT, 2u);
  EXPECT_TRUE(GlobalUnlock(h));
  SetLastError(123);
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), DWORD{NO_ERROR});
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_LOCKED});
  EXPECT_EQ(GlobalFree(h), nullptr);

  HGLOBAL fixed = GlobalAlloc(GMEM_FIXED, 32);
  EXPECT_EQ(GlobalLock(fixed), fixed);
  EXPECT_EQ(GlobalFlags(fixed) & GMEM_LOCKCOUNT, 0u);  // fixed blocks are never locked
  SetLastError(123);
  EXPECT_FALSE(GlobalUnlock(fixed));
  EXPECT_EQ(GetLastError(), DWORD{NO_ERROR});
  EXPECT_EQ(GlobalHandle(fixed), fixed);
  EXPECT_EQ(GlobalFree(fixed), nullptr);
}

TEST(GlobalMemory, ReAllocKeepsContentsAndZeroesGrowth) {
  struct Case {
    UINT alloc_flags;
    SIZE_T from;
    SIZE_T to;
    UINT flags;
    bool moves_allowed;
  };
  const Case cases[] = {
      {GMEM_FIXED, 100, 120, GMEM_ZEROINIT, false},  // within the slot: in place
      {GMEM_FIXED, 100, 50, 0, false},               // shrink in place
      {GMEM_FIXED, 100, 5000, GMEM_MOVEABLE | GMEM_ZEROINIT, true},
      {GMEM_MOVEABLE, 100, 200000, GMEM_ZEROINIT, true},  // to a large block
      {GMEM_MOVEABLE, 200000, 300000, GMEM_ZEROINIT, true},
      {GMEM_MOVEABLE, 300000, 70000, 0, true},  // large shrink in place
      {GMEM_MOVEABLE, 300000, 100, 0, true},    // large to small
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    auto* p = static_cast<unsigned char*>(GlobalAlloc(c.alloc_flags, c.from));
    ASSERT_NE(p, nullptr);
    for (SIZE_T i = 0; i < c.from; ++i) p[i] = static_cast<unsigned char>(i * 7 + 1);
    auto* q = static_cast<unsigned char*>(GlobalReAlloc(p, c.to, c.flags));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(GlobalSize(q), c.to);
    const SIZE_T kept = c.from < c.to ? c.from : c.to;
    for (SIZE_T i = 0; i < kept; ++i) ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7 + 1));
    if ((c.flags & GMEM_ZEROINIT) != 0 && c.to > c.from) {
      EXPECT_TRUE(AllZero(q + c.from, c.to - c.from));
    }
    if (q != p) {
      EXPECT_EQ(GlobalSize(p), 0u);  // the old block is gone
    }
    EXPECT_EQ(GlobalFree(q), nullptr);
  }
}

TEST(GlobalMemory, FixedBlockThatCannotGrowInPlaceStaysPut) {
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, 100);
  ASSERT_NE(h, nullptr);
  SetLastError(0);
  EXPECT_EQ(GlobalReAlloc(h, 5000, 0), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  EXPECT_EQ(GlobalSize(h), 100u);
  // GMEM_MODIFY makes it moveable; then it may move.
  EXPECT_EQ(GlobalReAlloc(h, 0, GMEM_MODIFY | GMEM_MOVEABLE), h);
  HGLOBAL moved = GlobalReAlloc(h, 5000, 0);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GlobalSize(moved), 5000u);
  EXPECT_EQ(GlobalFree(moved), nullptr);
}

TEST(GlobalMemory, UnknownFlagsAreRefused) {
  SetLastError(0);
  EXPECT_EQ(GlobalAlloc(GMEM_MODIFY, 16), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  EXPECT_EQ(GlobalAlloc(0x10000, 16), nullptr);
}

TEST(GlobalMemory, LocalHeapSharesTheRules) {
  HLOCAL h = LocalAlloc(LPTR, 40);
  ASSERT_NE(h, nullptr);
  EXPECT_TRUE(winplat::IsAddress32(h));
  EXPECT_TRUE(AllZero(h, 40));
  EXPECT_EQ(LocalSize(h), 40u);
  EXPECT_EQ(LocalLock(h), h);
  EXPECT_FALSE(LocalUnlock(h));
  HLOCAL bigger = LocalReAlloc(h, 4000, LMEM_MOVEABLE);
  ASSERT_NE(bigger, nullptr);
  EXPECT_EQ(LocalFree(bigger), nullptr);
  EXPECT_EQ(LocalFree(bigger), bigger);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}
