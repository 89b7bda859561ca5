// Task memory (CoTaskMemAlloc and friends) and the task allocator behind CoGetMalloc. Blocks
// come from the C heap; allocations can be made to fail (AllocKind::CoTaskMem).
#include <malloc.h>

#include <cstdlib>

#include "com_runtime.h"
#include "winplat/com_object.h"
#include "winplat/testing/alloc_faults.h"

STDAPI_(LPVOID) CoTaskMemAlloc(SIZE_T cb) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::CoTaskMem)) return nullptr;
  return std::malloc(cb == 0 ? 1 : cb);
}

STDAPI_(LPVOID) CoTaskMemRealloc(LPVOID pv, SIZE_T cb) {
  if (pv != nullptr && cb == 0) {
    std::free(pv);
    return nullptr;
  }
  if (winplat::ShouldFailAllocation(winplat::AllocKind::CoTaskMem)) return nullptr;
  return std::realloc(pv, cb == 0 ? 1 : cb);
}

STDAPI_(void) CoTaskMemFree(LPVOID pv) {
  std::free(pv);
}

namespace {

// The process's one task allocator; its reference count is not tracked.
struct TaskAllocator final
    : public winplat::com::ComObject<TaskAllocator, winplat::com::StaticLifetime<1, 1>, IMalloc> {
  STDMETHODIMP_(void*) Alloc(SIZE_T cb) override { return CoTaskMemAlloc(cb); }
  STDMETHODIMP_(void*) Realloc(void* pv, SIZE_T cb) override { return CoTaskMemRealloc(pv, cb); }
  STDMETHODIMP_(void) Free(void* pv) override { CoTaskMemFree(pv); }
  STDMETHODIMP_(SIZE_T) GetSize(void* pv) override {
    return pv == nullptr ? static_cast<SIZE_T>(-1) : malloc_usable_size(pv);
  }
  // The C heap cannot tell its own blocks from others: "cannot determine" for any block.
  STDMETHODIMP_(int) DidAlloc(void* pv) override { return pv == nullptr ? 0 : -1; }
  STDMETHODIMP_(void) HeapMinimize() override { malloc_trim(0); }
};

TaskAllocator g_task_allocator;

}  // namespace

STDAPI CoGetMalloc(DWORD dwMemContext, IMalloc** ppMalloc) {
  if (ppMalloc == nullptr) return E_INVALIDARG;
  *ppMalloc = nullptr;
  if (dwMemContext != MEMCTX_TASK) return E_INVALIDARG;
  *ppMalloc = &g_task_allocator;
  return S_OK;
}
