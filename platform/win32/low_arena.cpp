// Mappings below 4 GiB. On x86-64 the kernel places MAP_32BIT mappings in the low 2 GiB;
// elsewhere, and once that space is full, address hints below 4 GiB are tried and any
// mapping the kernel puts higher is given back.
#include "low_arena.h"

#include <sys/mman.h>

#include <atomic>

namespace winplat::low_arena {
namespace {

constexpr uintptr_t kLimit = uintptr_t{1} << 32;
// Hints start above the first 1 GiB, where the executable and the C heap usually are not.
constexpr uintptr_t kFirstHint = uintptr_t{1} << 30;

std::atomic<uintptr_t> g_next_hint{kFirstHint};

bool FitsBelowLimit(const void* p, size_t bytes) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(p);
  return a < kLimit && bytes <= kLimit - a;
}

void* MapAt(void* hint, size_t bytes, int prot, int extra_flags) {
  void* p =
      mmap(hint, bytes, prot, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | extra_flags, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  if (!FitsBelowLimit(p, bytes)) {
    munmap(p, bytes);
    return nullptr;
  }
  return p;
}

// Walks hints upward through the space below 4 GiB, wrapping once.
void* MapWithHints(size_t bytes, int prot) {
  const uintptr_t span = (bytes + kGranularity - 1) & ~(kGranularity - 1);
  for (int pass = 0; pass < 2; ++pass) {
    uintptr_t hint = pass == 0 ? g_next_hint.load() : kFirstHint;
    while (hint + span <= kLimit) {
      void* p = MapAt(reinterpret_cast<void*>(hint), bytes, prot, MAP_FIXED_NOREPLACE);
      if (p != nullptr) {
        g_next_hint.store(reinterpret_cast<uintptr_t>(p) + span);
        return p;
      }
      hint += span > (uintptr_t{16} << 20) ? span : (uintptr_t{16} << 20);
    }
  }
  return nullptr;
}

}  // namespace

void* Map(size_t bytes, bool accessible, void* at) {
  if (bytes == 0 || bytes % kPageSize != 0 || bytes >= kLimit) return nullptr;
  const int prot = accessible ? PROT_READ | PROT_WRITE : PROT_NONE;
  if (at != nullptr) {
    if (!FitsBelowLimit(at, bytes)) return nullptr;
    void* p = MapAt(at, bytes, prot, MAP_FIXED_NOREPLACE);
    // Kernels without MAP_FIXED_NOREPLACE take the address as a mere hint.
    if (p != nullptr && p != at) {
      munmap(p, bytes);
      return nullptr;
    }
    return p;
  }
#ifdef MAP_32BIT
  if (void* p = MapAt(nullptr, bytes, prot, MAP_32BIT)) return p;
#endif
  return MapWithHints(bytes, prot);
}

void Unmap(void* base, size_t bytes) {
  munmap(base, bytes);
}

}  // namespace winplat::low_arena
