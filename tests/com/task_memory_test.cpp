// Task memory: CoTaskMemAlloc/Realloc/Free, their failure injection, and CoGetMalloc.
#include <gtest/gtest.h>

#include <cstring>

#include "objbase.h"
#include "winplat/testing/alloc_faults.h"

namespace {

using winplat::AllocKind;
using winplat::ScopedAllocationFault;

TEST(TaskMemory, AllocReallocKeepContentsAndFree) {
  auto* p = static_cast<char*>(CoTaskMemAlloc(16));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "0123456789abcdef", 16);
  p = static_cast<char*>(CoTaskMemRealloc(p, 4096));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "0123456789abcdef", 16), 0);
  p = static_cast<char*>(CoTaskMemRealloc(p, 8));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "01234567", 8), 0);
  CoTaskMemFree(p);
  CoTaskMemFree(nullptr);  // no effect
}

TEST(TaskMemory, EdgeSizes) {
  void* zero = CoTaskMemAlloc(0);
  EXPECT_NE(zero, nullptr) << "a zero-byte block is still a block";
  CoTaskMemFree(zero);

  void* fresh = CoTaskMemRealloc(nullptr, 32);  // null block: allocates
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(CoTaskMemRealloc(fresh, 0), nullptr);  // size 0: frees
}

TEST(TaskMemory, InjectedFailures) {
  {
    ScopedAllocationFault fault(AllocKind::CoTaskMem);
    EXPECT_EQ(CoTaskMemAlloc(8), nullptr);
    EXPECT_EQ(winplat::InjectedFailures(AllocKind::CoTaskMem), 1u);
  }
  auto* p = static_cast<char*>(CoTaskMemAlloc(4));
  ASSERT_NE(p, nullptr);
  std::memcpy(p, "abc", 4);
  {
    // A failed reallocation leaves the block as it was.
    ScopedAllocationFault fault(AllocKind::CoTaskMem);
    EXPECT_EQ(CoTaskMemRealloc(p, 1 << 20), nullptr);
    EXPECT_STREQ(p, "abc");
  }
  {
    // Other kinds do not reach task memory.
    ScopedAllocationFault fault(AllocKind::SysString, 0, true);
    void* q = CoTaskMemAlloc(8);
    EXPECT_NE(q, nullptr);
    CoTaskMemFree(q);
  }
  CoTaskMemFree(p);
}

TEST(TaskMemory, TaskAllocatorSharesTaskMemory) {
  IMalloc* malloc_ = nullptr;
  ASSERT_EQ(CoGetMalloc(MEMCTX_TASK, &malloc_), S_OK);
  ASSERT_NE(malloc_, nullptr);
  void* p = malloc_->Alloc(100);
  ASSERT_NE(p, nullptr);
  EXPECT_GE(malloc_->GetSize(p), 100u);
  p = malloc_->Realloc(p, 200);
  ASSERT_NE(p, nullptr);
  CoTaskMemFree(p);  // blocks of the allocator are task memory
  void* q = CoTaskMemAlloc(10);
  malloc_->Free(q);
  EXPECT_EQ(malloc_->DidAlloc(nullptr), 0);
  IUnknown* unknown = nullptr;
  EXPECT_EQ(malloc_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  malloc_->Release();

  IMalloc* other = reinterpret_cast<IMalloc*>(1);
  EXPECT_EQ(CoGetMalloc(0, &other), E_INVALIDARG);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(CoGetMalloc(MEMCTX_TASK, nullptr), E_INVALIDARG);
}

}  // namespace
