#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "windows.h"
#include "winplat/address32.h"
#include "winplat/testing/alloc_faults.h"

namespace {

constexpr uintptr_t k4GiB = uintptr_t{1} << 32;

bool IsPageZero(const void* p, size_t bytes) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < bytes; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

MEMORY_BASIC_INFORMATION Query(const void* p) {
  MEMORY_BASIC_INFORMATION info{};
  EXPECT_EQ(VirtualQuery(p, &info, sizeof(info)), sizeof(info));
  return info;
}

}  // namespace

TEST(VirtualMemory, AllocationsLieBelow4GiBAndRoundTripThroughTheAddressHelper) {
  struct Case {
    SIZE_T size;
    DWORD type;
  };
  const Case cases[] = {{1, MEM_COMMIT},
                        {4096, MEM_COMMIT | MEM_RESERVE},
                        {4097, MEM_RESERVE | MEM_COMMIT},
                        {3 << 20, MEM_COMMIT},
                        {64 << 20, MEM_RESERVE | MEM_COMMIT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    void* p = VirtualAlloc(nullptr, c.size, c.type, PAGE_READWRITE);
    ASSERT_NE(p, nullptr);
    EXPECT_LT(reinterpret_cast<uintptr_t>(p) + c.size, k4GiB);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
    const uint32_t address = winplat::ToAddress32(p);
    EXPECT_EQ(winplat::FromAddress32<void>(address), p);
    EXPECT_TRUE(IsPageZero(p, c.size));
    std::memset(p, 0xA5, c.size);  // committed and writable to the end
    EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
  }
}

TEST(VirtualMemory, AddressHelperKeepsNullAndRejectsPointersAbove4GiB) {
  EXPECT_EQ(winplat::ToAddress32(nullptr), 0u);
  EXPECT_EQ(winplat::FromAddress32<char>(0), nullptr);
  EXPECT_TRUE(winplat::IsAddress32(reinterpret_cast<void*>(uintptr_t{0xFFFFFFFF})));
  EXPECT_FALSE(winplat::IsAddress32(reinterpret_cast<void*>(k4GiB)));
  EXPECT_DEATH(winplat::ToAddress32(reinterpret_cast<void*>(k4GiB + 16)),
               "does not fit a 32-bit address");
}

TEST(VirtualMemory, ReserveThenCommitPagesOneByOne) {
  char* base = static_cast<char*>(VirtualAlloc(nullptr, 16 * 4096, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_NE(base, nullptr);
  MEMORY_BASIC_INFORMATION info = Query(base);
  EXPECT_EQ(info.State, DWORD{MEM_RESERVE});
  EXPECT_EQ(info.RegionSize, SIZE_T{16 * 4096});
  EXPECT_EQ(info.AllocationBase, base);

  // Committing inside the region returns the page holding the address.
  void* page = VirtualAlloc(base + 2 * 4096 + 100, 10, MEM_COMMIT, PAGE_READWRITE);
  EXPECT_EQ(page, base + 2 * 4096);
  base[2 * 4096 + 100] = 7;
  info = Query(base + 2 * 4096);
  EXPECT_EQ(info.State, DWORD{MEM_COMMIT});
  EXPECT_EQ(info.Protect, DWORD{PAGE_READWRITE});
  EXPECT_EQ(info.RegionSize, SIZE_T{4096});
  EXPECT_EQ(Query(base + 3 * 4096).State, DWORD{MEM_RESERVE});
  EXPECT_EQ(Query(base + 3 * 4096).RegionSize, SIZE_T{13 * 4096});

  // Committing again keeps the contents.
  EXPECT_EQ(VirtualAlloc(base + 2 * 4096, 4096, MEM_COMMIT, PAGE_READWRITE), base + 2 * 4096);
  EXPECT_EQ(base[2 * 4096 + 100], 7);

  // Decommitted pages come back zero-filled.
  EXPECT_TRUE(VirtualFree(base + 2 * 4096, 4096, MEM_DECOMMIT));
  EXPECT_EQ(Query(base + 2 * 4096).State, DWORD{MEM_RESERVE});
  ASSERT_NE(VirtualAlloc(base + 2 * 4096, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(base[2 * 4096 + 100], 0);

  // Committing past the region's end is refused.
  SetLastError(0);
  EXPECT_EQ(VirtualAlloc(base + 15 * 4096, 2 * 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_ADDRESS});
  EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(VirtualMemory, ReleaseFreesTheWholeRegionAtItsBase) {
  char* base = static_cast<char*>(VirtualAlloc(nullptr, 8 * 4096, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
  EXPECT_EQ(Query(base).State, DWORD{MEM_FREE});
  // The same address is not ours any more: releasing it again is refused.
  SetLastError(0);
  EXPECT_FALSE(VirtualFree(base, 0, MEM_RELEASE));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(VirtualMemory, BadFreesAreRefusedAndLeaveTheRegionIntact) {
  char* base = static_cast<char*>(VirtualAlloc(nullptr, 4 * 4096, MEM_COMMIT, PAGE_READWRITE));
  ASSERT_NE(base, nullptr);
  std::memset(base, 0x5A, 4 * 4096);
  int stack_value = 0;
  std::vector<char> heap(64);
  struct Case {
    const char* what;
    void* address;
    SIZE_T size;
    DWORD type;
  };
  const Case cases[] = {
      {"null", nullptr, 0, MEM_RELEASE},
      {"inside the region", base + 4096, 0, MEM_RELEASE},
      {"one byte in", base + 1, 0, MEM_RELEASE},
      {"release with a size", base, 4096, MEM_RELEASE},
      {"release and decommit together", base, 0, MEM_RELEASE | MEM_DECOMMIT},
      {"no free type", base, 0, 0},
      {"decommit past the end", base + 3 * 4096, 2 * 4096, MEM_DECOMMIT},
      {"decommit size 0 inside", base + 4096, 0, MEM_DECOMMIT},
      {"stack", &stack_value, 0, MEM_RELEASE},
      {"C heap", heap.data(), 0, MEM_RELEASE},
      {"above 4 GiB", reinterpret_cast<void*>(k4GiB + 4096), 0, MEM_RELEASE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_FALSE(VirtualFree(c.address, c.size, c.type));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  }
  for (int i = 0; i < 4 * 4096; ++i) ASSERT_EQ(base[i], 0x5A);
  EXPECT_TRUE(VirtualFree(base, 0, MEM_RELEASE));
}

TEST(VirtualMemory, BadArgumentsToVirtualAllocAreRefused) {
  struct Case {
    const char* what;
    SIZE_T size;
    DWORD type;
    DWORD protect;
  };
  const Case cases[] = {
      {"size 0", 0, MEM_COMMIT, PAGE_READWRITE},
      {"no type", 4096, 0, PAGE_READWRITE},
      {"release as a type", 4096, MEM_RELEASE, PAGE_READWRITE},
      {"unknown protection", 4096, MEM_COMMIT, 0x3},
      {"no protection", 4096, MEM_COMMIT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(VirtualAlloc(nullptr, c.size, c.type, c.protect), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  }
  SetLastError(0);
  EXPECT_EQ(VirtualAlloc(nullptr, SIZE_T{8} << 30, MEM_RESERVE, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  // Committing where nothing is reserved.
  int stack_value = 0;
  EXPECT_EQ(VirtualAlloc(&stack_value, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_ADDRESS});
}

TEST(VirtualMemory, ReadOnlyCommitIsReportedAndCanBeChangedByRecommitting) {
  char* p = static_cast<char*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READONLY));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(Query(p).Protect, DWORD{PAGE_READONLY});
  EXPECT_EQ(Query(p).AllocationProtect, DWORD{PAGE_READONLY});
  EXPECT_EQ(VirtualAlloc(p, 4096, MEM_COMMIT, PAGE_READWRITE), p);
  p[0] = 1;
  EXPECT_EQ(Query(p).Protect, DWORD{PAGE_READWRITE});
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}

TEST(VirtualMemory, ReserveAtAChosenAddress) {
  void* probe = VirtualAlloc(nullptr, 1 << 20, MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(probe, nullptr);
  const uintptr_t aligned = (reinterpret_cast<uintptr_t>(probe) + 0xFFFF) & ~uintptr_t{0xFFFF};
  ASSERT_TRUE(VirtualFree(probe, 0, MEM_RELEASE));
  void* wanted = reinterpret_cast<void*>(aligned + 123);
  void* p = VirtualAlloc(wanted, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  EXPECT_EQ(p, reinterpret_cast<void*>(aligned));
  // The same address again is taken.
  SetLastError(0);
  EXPECT_EQ(VirtualAlloc(p, 4096, MEM_RESERVE, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_ADDRESS});
  EXPECT_TRUE(VirtualFree(p, 0, MEM_RELEASE));
}

TEST(VirtualMemory, InjectedFailureGivesNotEnoughMemory) {
  winplat::ScopedAllocationFault fault(winplat::AllocKind::VirtualAlloc, 1);
  void* first = VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
  EXPECT_NE(first, nullptr);
  SetLastError(0);
  EXPECT_EQ(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  void* third = VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_READWRITE);
  EXPECT_NE(third, nullptr);
  EXPECT_TRUE(VirtualFree(first, 0, MEM_RELEASE));
  EXPECT_TRUE(VirtualFree(third, 0, MEM_RELEASE));
}

TEST(VirtualMemory, ManyThreadsAllocateAndFreeWithoutOverlap) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &failures] {
      std::vector<unsigned char*> live;
      for (int i = 0; i < kRounds; ++i) {
        const SIZE_T size = 4096 * (1 + (i % 5));
        auto* p =
            static_cast<unsigned char*>(VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE));
        if (p == nullptr || !IsPageZero(p, size)) {
          ++failures;
          continue;
        }
        std::memset(p, t + 1, size);
        live.push_back(p);
        if (i % 3 == 2) {
          unsigned char* victim = live[live.size() / 2];
          if (victim[0] != t + 1 || !VirtualFree(victim, 0, MEM_RELEASE)) ++failures;
          live.erase(live.begin() + static_cast<long>(live.size() / 2));
        }
      }
      for (unsigned char* p : live) {
        if (p[0] != t + 1 || !VirtualFree(p, 0, MEM_RELEASE)) ++failures;
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}
