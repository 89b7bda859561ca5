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
Fault g_any;  // a fault on calls of every kind
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_counted{0};
std::atomic<int> g_armed{0};  // fast path: nothing armed and no count running

// Whether this call is the one (or, sticky, one of those) that `f` fails.
bool Strikes(Fault& f) {
  int64_t c = f.countdown.load();
  while (c > 0) {
    if (f.countdown.compare_exchange_weak(c, c - 1)) return false;
  }
  if (c < 0) return false;
  if (!f.sticky.load()) f.countdown.store(-1);
  return true;
}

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
  g_any.countdown.store(-1);
  g_any.sticky.store(false);
  g_counting.store(false);
  g_counted.store(0);
  g_armed.store(0);
}

void CountAllocations() {
  g_counted.store(0);
  g_counting.store(true);
  g_armed.fetch_add(1);
}

uint64_t CountedAllocations() {
  return g_counted.load();
}

void FailAnyAllocation(uint32_t skip, bool sticky) {
  g_any.sticky.store(sticky);
  g_any.countdown.store(skip);
  g_armed.fetch_add(1);
}

bool ShouldFailAllocation(AllocKind kind) {
  if (g_armed.load(std::memory_order_relaxed) == 0) return false;
  if (g_counting.load()) g_counted.fetch_add(1);
  Fault& f = g_faults[static_cast<int>(kind)];
  // Both faults advance on every call, so that each keeps its own count.
  const bool any = Strikes(g_any);
  if (!Strikes(f) && !any) return false;
  f.injected.fetch_add(1);
  return true;
}

uint32_t InjectedFailures(AllocKind kind) {
  return g_faults[static_cast<int>(kind)].injected.load();
}

}  // namespace winplat
