// Document records when the heap runs out part-way through making one: each attempt either
// gives a whole live record or nothing, and never lets an exception out of the library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "RaveloAPI.h"
#include "ravelo_test.h"

namespace {

// The heap allocation, counted from the arming, that fails; -1: none.
int g_fail_at = -1;
int g_count = 0;

void* Allocate(std::size_t n) {
  if (g_fail_at >= 0 && g_count++ == g_fail_at) return nullptr;
  return std::malloc(n ? n : 1);
}

void Arm(int fail_at) {
  g_count = 0;
  g_fail_at = fail_at;
}

}  // namespace

// The test process's own heap, so that one allocation can be made to fail.
void* operator new(std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = Allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return Allocate(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

TEST(RecordAllocation, EveryFailedHeapAllocationGivesNoRecordAndNoException) {
  RaveloTest_Reset();
  const char bytes[] = "image bytes";
  const RaveloImageData images[] = {{bytes, sizeof(bytes)}};
  bool succeeded = false;
  for (int fail_at = 0; fail_at < 64 && !succeeded; ++fail_at) {
    SCOPED_TRACE(fail_at);
    DWORD address = 0;
    Arm(fail_at);
    try {
      address = RaveloTest_MakeRecord(FALSE, 1, 1, images, 1);
    } catch (...) {
      Arm(-1);
      ADD_FAILURE() << "an exception left RaveloTest_MakeRecord";
      continue;
    }
    const bool failed_one = g_count > fail_at;
    Arm(-1);
    if (!failed_one) {
      ASSERT_NE(address, 0u);
      succeeded = true;
    }
    if (address) {
      EXPECT_EQ(RaveloTest_LiveRecords(), 1u);
      EXPECT_TRUE(FreeImagesBuffer(reinterpret_cast<_ImagesStruct*>(uintptr_t{address})));
    }
    EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  }
  EXPECT_TRUE(succeeded);
  RaveloTest_Reset();
}
