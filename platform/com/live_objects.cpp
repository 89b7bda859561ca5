// Live counts of BSTRs and SAFEARRAYs.
#include "winplat/testing/live_objects.h"

#include "live_counts.h"

namespace winplat {
namespace detail {
std::atomic<int64_t> g_live_bstrs{0};
std::atomic<int64_t> g_live_safearrays{0};
}  // namespace detail

int64_t LiveBstrCount() {
  return detail::g_live_bstrs.load(std::memory_order_relaxed);
}
int64_t LiveSafeArrayCount() {
  return detail::g_live_safearrays.load(std::memory_order_relaxed);
}

}  // namespace winplat
