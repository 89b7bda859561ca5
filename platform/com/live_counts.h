// Internal: the live-object counters behind winplat/testing/live_objects.h. Relaxed atomics, so
// that counting never orders or locks the allocation paths.
#pragma once
#include <atomic>
#include <cstdint>

namespace winplat::detail {

extern std::atomic<int64_t> g_live_bstrs;
extern std::atomic<int64_t> g_live_safearrays;

inline void CountBstr(int64_t delta) {
  g_live_bstrs.fetch_add(delta, std::memory_order_relaxed);
}
inline void CountSafeArray(int64_t delta) {
  g_live_safearrays.fetch_add(delta, std::memory_order_relaxed);
}

}  // namespace winplat::detail
