// The global and local heaps (one heap behind both APIs), below 4 GiB. Small blocks come
// from size-class slabs carved out of 1 MiB low mappings; large blocks get a mapping each.
// Bookkeeping lives outside the blocks, in a table of live blocks, so a bad or repeated
// free is refused and writing past a block cannot damage the heap's own records.
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "errhandlingapi.h"
#include "low_arena.h"
#include "winbase.h"
#include "winerror.h"
#include "winplat/testing/alloc_faults.h"

namespace {

using winplat::low_arena::kPageSize;

constexpr size_t kMinSlot = 16;
constexpr int kClassCount = 13;  // slots of 16 bytes up to 64 KiB
constexpr size_t kMaxSlot = kMinSlot << (kClassCount - 1);
constexpr size_t kChunkSize = size_t{1} << 20;
constexpr uint8_t kLargeClass = 0xFF;
constexpr UINT kAllocFlags = GMEM_MOVEABLE | GMEM_NOCOMPACT | GMEM_NODISCARD | GMEM_ZEROINIT |
                             GMEM_DISCARDABLE | GMEM_NOT_BANKED | GMEM_SHARE | 0x0800 |
                             LMEM_DISCARDABLE;

struct Block {
  size_t size;         // bytes asked for
  uint8_t size_class;  // slab class, or kLargeClass
  bool moveable;
  uint8_t locks;  // lock count of a moveable block
};

struct SizeClass {
  uintptr_t cursor = 0;  // next never-used slot of the current chunk
  uintptr_t end = 0;
  size_t carved = 0;  // slots ever handed out; free_slots never needs more room than this
  std::vector<uintptr_t> free_slots;
};

std::mutex g_mutex;
std::unordered_map<uintptr_t, Block> g_blocks;
SizeClass g_classes[kClassCount];

size_t SlotSize(uint8_t size_class) {
  return kMinSlot << size_class;
}

uint8_t ClassFor(size_t bytes) {
  uint8_t c = 0;
  while (SlotSize(c) < bytes) ++c;
  return c;
}

size_t LargeMappingSize(size_t bytes) {
  return (bytes + kPageSize - 1) & ~(kPageSize - 1);
}

size_t Capacity(const Block& b) {
  return b.size_class == kLargeClass ? LargeMappingSize(b.size) : SlotSize(b.size_class);
}

void* TakeSlot(uint8_t size_class) {
  SizeClass& sc = g_classes[size_class];
  if (!sc.free_slots.empty()) {
    const uintptr_t slot = sc.free_slots.back();
    sc.free_slots.pop_back();
    return reinterpret_cast<void*>(slot);
  }
  if (sc.cursor == sc.end) {
    void* chunk = winplat::low_arena::Map(kChunkSize, true);
    if (chunk == nullptr) return nullptr;
    sc.cursor = reinterpret_cast<uintptr_t>(chunk);
    sc.end = sc.cursor + kChunkSize;
  }
  const uintptr_t slot = sc.cursor;
  sc.cursor += SlotSize(size_class);
  ++sc.carved;
  return reinterpret_cast<void*>(slot);
}

// Gives the memory of a block back (the caller drops its table entry).
void Release(uintptr_t address, const Block& b) {
  if (b.size_class == kLargeClass) {
    winplat::low_arena::Unmap(reinterpret_cast<void*>(address), LargeMappingSize(b.size));
  } else {
    // Room for every slot ever carved is reserved before carving, so this cannot throw.
    g_classes[b.size_class].free_slots.push_back(address);
  }
}

// Allocates under the lock. Null on exhaustion.
void* AllocateLocked(size_t bytes, bool zero, bool moveable) {
  const bool large = bytes > kMaxSlot;
  const uint8_t size_class = large ? kLargeClass : ClassFor(bytes == 0 ? 1 : bytes);
  void* p = nullptr;
  try {
    if (!large) {
      SizeClass& sc = g_classes[size_class];
      sc.free_slots.reserve(sc.carved + 1);
    }
    g_blocks.reserve(g_blocks.size() + 1);
    p = large ? winplat::low_arena::Map(LargeMappingSize(bytes), true) : TakeSlot(size_class);
    if (p == nullptr) return nullptr;
    g_blocks.emplace(reinterpret_cast<uintptr_t>(p), Block{bytes, size_class, moveable, 0});
  } catch (const std::bad_alloc&) {
    if (p != nullptr) Release(reinterpret_cast<uintptr_t>(p), Block{bytes, size_class, false, 0});
    return nullptr;
  }
  // New large mappings are zero already; reused slots are not.
  if (zero && !large) std::memset(p, 0, bytes);
  return p;
}

Block* Find(HGLOBAL h) {
  auto it = g_blocks.find(reinterpret_cast<uintptr_t>(h));
  return it == g_blocks.end() ? nullptr : &it->second;
}

HGLOBAL InvalidHandle() {
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HGLOBAL Alloc(UINT flags, SIZE_T bytes) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::GlobalAlloc)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if ((flags & ~kAllocFlags) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (bytes >= (size_t{1} << 31)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  void* p = AllocateLocked(bytes, (flags & GMEM_ZEROINIT) != 0, (flags & GMEM_MOVEABLE) != 0);
  if (p == nullptr) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return p;
}

HGLOBAL Free(HGLOBAL h) {
  if (h == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = g_blocks.find(reinterpret_cast<uintptr_t>(h));
  if (it == g_blocks.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return h;
  }
  Release(it->first, it->second);
  g_blocks.erase(it);
  return nullptr;
}

SIZE_T Size(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const Block* b = Find(h);
  if (b == nullptr) {
    InvalidHandle();
    return 0;
  }
  return b->size;
}

LPVOID Lock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block* b = Find(h);
  if (b == nullptr) return InvalidHandle();
  if (b->moveable && b->locks < GMEM_LOCKCOUNT) ++b->locks;
  return h;
}

BOOL Unlock(HGLOBAL h) {
  std::lock_guard<std::mutex> lock(g_mutex);
  Block* b = Find(h);
  if (b == nullptr) {
    InvalidHandle();
    return FALSE;
  }
  if (b->moveable) {
    if (b->locks == 0) {
      SetLastError(ERROR_NOT_LOCKED);
      return FALSE;
    }
    if (--b->locks > 0) return TRUE;
  }
  SetLastError(NO_ERROR);
  return FALSE;
}

HGLOBAL ReAlloc(HGLOBAL h, SIZE_T bytes, UINT flags) {
  if ((flags & GMEM_MODIFY) != 0) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Block* b = Find(h);
    if (b == nullptr) return InvalidHandle();
    if ((flags & GMEM_MOVEABLE) != 0) b->moveable = true;
    return h;
  }
  if (winplat::ShouldFailAllocation(winplat::AllocKind::GlobalAlloc)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  if ((flags & ~kAllocFlags) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool zero = (flags & GMEM_ZEROINIT) != 0;
  std::lock_guard<std::mutex> lock(g_mutex);
  Block* b = Find(h);
  if (b == nullptr) return InvalidHandle();
  const bool same_kind = (b->size_class == kLargeClass) == (bytes > kMaxSlot);
  if (same_kind && bytes <= Capacity(*b)) {
    if (b->size_class == kLargeClass && LargeMappingSize(bytes) < LargeMappingSize(b->size)) {
      const size_t keep = LargeMappingSize(bytes);
      winplat::low_arena::Unmap(static_cast<char*>(h) + keep, LargeMappingSize(b->size) - keep);
    }
    if (zero && bytes > b->size) std::memset(static_cast<char*>(h) + b->size, 0, bytes - b->size);
    b->size = bytes;
    return h;
  }
  if (!b->moveable && (flags & GMEM_MOVEABLE) == 0) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const Block old = *b;  // AllocateLocked may rehash the table
  void* p = AllocateLocked(bytes, false, old.moveable);
  if (p == nullptr) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  const size_t kept = old.size < bytes ? old.size : bytes;
  std::memcpy(p, h, kept);
  if (zero && bytes > kept) std::memset(static_cast<char*>(p) + kept, 0, bytes - kept);
  g_blocks.find(reinterpret_cast<uintptr_t>(p))->second.locks = old.locks;
  Release(reinterpret_cast<uintptr_t>(h), old);
  g_blocks.erase(reinterpret_cast<uintptr_t>(h));
  return p;
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  return Alloc(uFlags, dwBytes);
}
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  return Free(hMem);
}
SIZE_T WINAPI GlobalSize(HGLOBAL hMem) {
  return Size(hMem);
}
LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  return Lock(hMem);
}
BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  return Unlock(hMem);
}
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  return ReAlloc(hMem, dwBytes, uFlags);
}

UINT WINAPI GlobalFlags(HGLOBAL hMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const Block* b = Find(hMem);
  if (b == nullptr) {
    InvalidHandle();
    return GMEM_INVALID_HANDLE;
  }
  return b->locks;
}

HGLOBAL WINAPI GlobalHandle(LPCVOID pMem) {
  std::lock_guard<std::mutex> lock(g_mutex);
  HGLOBAL h = const_cast<void*>(pMem);
  return Find(h) != nullptr ? h : InvalidHandle();
}

HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes) {
  return Alloc(uFlags, uBytes);
}
HLOCAL WINAPI LocalFree(HLOCAL hMem) {
  return Free(hMem);
}
SIZE_T WINAPI LocalSize(HLOCAL hMem) {
  return Size(hMem);
}
LPVOID WINAPI LocalLock(HLOCAL hMem) {
  return Lock(hMem);
}
BOOL WINAPI LocalUnlock(HLOCAL hMem) {
  return Unlock(hMem);
}
HLOCAL WINAPI LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags) {
  return ReAlloc(hMem, uBytes, uFlags);
}
