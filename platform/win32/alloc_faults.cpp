// Allocation-failure injection shared by every fallible allocator of the platform.
#include "winplat/testing/alloc_faults.h"

#include <atomic>

namespace winplat {
namespace {

struct Fault {
  std::atomic<int64_t> countdown{-1};  // -1: disarmed; 0: fail this call
  std::atomic<bool> sticky{false};
  std::atomic<uint32_t> injected{0};
};

Fault g_faults[static_cast<int>(AllocKind::Count)];
std::atomic<int> g_armed{0};  // fast path: no kind armed

}  // namespace

void FailAllocation(AllocKind kind, uint32_t skip, bool sticky) {
  Fault& f = g_faults[static_cast<int>(kind)];
  f.sticky.store(sticky);
  f.countdown.store(skip);
  g_armed.fetch_add(1);
}

void ClearAllocationFaults() {
  for (Fault& f : g_faults) {
    f.countdown.store(-1);
    f.sticky.store(false);
    f.injected.store(0);
  }
  g_armed.store(0);
}

bool ShouldFailAllocation(AllocKind kind) {
  if (g_armed.load(std::memory_order_relaxed) == 0) return false;
  Fault& f = g_faults[static_cast<int>(kind)];
  int64_t c = f.countdown.load();
  while (c > 0) {
    if (f.countdown.compare_exchange_weak(c, c - 1)) return false;
  }
  if (c < 0) return false;
  if (!f.sticky.load()) f.countdown.store(-1);
  f.injected.fetch_add(1);
  return true;
}

uint32_t InjectedFailures(AllocKind kind) {
  return g_faults[static_cast<int>(kind)].injected.load();
}

}  // namespace winplat
