#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <thread>
#include <vector>

#include "windows.h"

TEST(ThreadsAndTime, LastErrorIsPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seen_by_other = 1;
  std::thread([&] {
    seen_by_other = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
  }).join();
  EXPECT_EQ(seen_by_other, 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_ACCESS_DENIED});
}

TEST(ThreadsAndTime, ThreadIdsAreStableAndDistinct) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  std::vector<DWORD> ids(4);
  std::vector<std::thread> threads;
  for (DWORD& id : ids) threads.emplace_back([&id] { id = GetCurrentThreadId(); });
  for (std::thread& t : threads) t.join();
  std::set<DWORD> distinct(ids.begin(), ids.end());
  distinct.insert(mine);
  EXPECT_EQ(distinct.size(), 5u);
}

TEST(ThreadsAndTime, InterlockedOperationsReturnWhatWindowsReturns) {
  volatile LONG v = 5;
  EXPECT_EQ(InterlockedIncrement(&v), 6);
  EXPECT_EQ(InterlockedDecrement(&v), 5);
  EXPECT_EQ(InterlockedExchange(&v, 9), 5);            // the previous value
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 7), 9);  // no match: unchanged
  EXPECT_EQ(v, 9);
  EXPECT_EQ(InterlockedCompareExchange(&v, 1, 9), 9);  // match: stored
  EXPECT_EQ(v, 1);
  EXPECT_EQ(InterlockedExchangeAdd(&v, 10), 1);
  volatile LONG wrap = 0x7FFFFFFF;
  EXPECT_EQ(InterlockedIncrement(&wrap), static_cast<LONG>(0x80000000u));
}

TEST(ThreadsAndTime, InterlockedIncrementIsAtomicAcrossThreads) {
  volatile LONG counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&counter] {
      for (int i = 0; i < 100000; ++i) InterlockedIncrement(&counter);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(counter, 800000);
}

TEST(ThreadsAndTime, ClocksMoveForwardAcrossSleep) {
  LARGE_INTEGER frequency{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 1000000000);
  LARGE_INTEGER before{};
  LARGE_INTEGER after{};
  ASSERT_TRUE(QueryPerformanceCounter(&before));
  const ULONGLONG ticks = GetTickCount64();
  Sleep(20);
  ASSERT_TRUE(QueryPerformanceCounter(&after));
  EXPECT_GE(after.QuadPart - before.QuadPart, 20 * 1000000LL);
  EXPECT_GE(GetTickCount64() - ticks, 19u);
  // GetTickCount is the low 32 bits of GetTickCount64, read between two of its readings.
  const ULONGLONG first = GetTickCount64();
  const DWORD low = GetTickCount();
  const ULONGLONG last = GetTickCount64();
  EXPECT_GE(low, static_cast<DWORD>(first));
  EXPECT_LE(low, static_cast<DWORD>(last));
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}
