// VirtualAlloc, VirtualFree and VirtualQuery over mappings below 4 GiB. Every region is
// its own mapping; a table of regions, with each page's state, tells which addresses are
// ours, so that a bad pointer is refused instead of unmapping someone else's memory.
#include <sys/mman.h>

#include <map>
#include <mutex>
#include <new>
#include <vector>

#include "errhandlingapi.h"
#include "low_arena.h"
#include "memoryapi.h"
#include "winerror.h"
#include "winplat/testing/alloc_faults.h"

namespace {

using winplat::low_arena::kGranularity;
using winplat::low_arena::kPageSize;

constexpr uintptr_t kLimit = uintptr_t{1} << 32;

struct Region {
  size_t size = 0;  // bytes reserved, a multiple of kPageSize
  DWORD allocation_protect = 0;
  std::vector<uint8_t> pages;  // per page: 0 while reserved, the PAGE_* value once committed
};

std::mutex g_mutex;
std::map<uintptr_t, Region> g_regions;  // by base address

// The mmap protection of a PAGE_* value; -1 for a value that is not one.
int ProtectionOf(DWORD protect) {
  switch (protect) {
    case PAGE_NOACCESS:
      return PROT_NONE;
    case PAGE_READONLY:
      return PROT_READ;
    case PAGE_READWRITE:
    case PAGE_WRITECOPY:
      return PROT_READ | PROT_WRITE;
    case PAGE_EXECUTE:
      return PROT_EXEC;
    case PAGE_EXECUTE_READ:
      return PROT_READ | PROT_EXEC;
    case PAGE_EXECUTE_READWRITE:
    case PAGE_EXECUTE_WRITECOPY:
      return PROT_READ | PROT_WRITE | PROT_EXEC;
    default:
      return -1;
  }
}

uintptr_t PageFloor(uintptr_t a) {
  return a & ~(uintptr_t{kPageSize} - 1);
}
uintptr_t PageCeil(uintptr_t a) {
  return PageFloor(a + kPageSize - 1);
}

// The region that holds address a, or end().
std::map<uintptr_t, Region>::iterator RegionHolding(uintptr_t a) {
  auto it = g_regions.upper_bound(a);
  if (it == g_regions.begin()) return g_regions.end();
  --it;
  return a - it->first < it->second.size ? it : g_regions.end();
}

void* Fail(DWORD error) {
  SetLastError(error);
  return nullptr;
}

BOOL FailBool(DWORD error) {
  SetLastError(error);
  return FALSE;
}

void* Reserve(uintptr_t address, SIZE_T size, bool commit, DWORD protect, int prot) {
  uintptr_t base = 0;
  uintptr_t end = 0;
  if (address != 0) {
    base = address & ~(uintptr_t{kGranularity} - 1);
    if (address >= kLimit || size > kLimit - address) return Fail(ERROR_INVALID_ADDRESS);
    end = PageCeil(address + size);
  } else {
    if (size > kLimit) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    end = PageCeil(size);
  }
  const size_t bytes = end - base;
  const bool read_write = commit && prot == (PROT_READ | PROT_WRITE);
  void* p = winplat::low_arena::Map(bytes, read_write, reinterpret_cast<void*>(base));
  if (p == nullptr) return Fail(address != 0 ? ERROR_INVALID_ADDRESS : ERROR_NOT_ENOUGH_MEMORY);
  if (commit && !read_write && mprotect(p, bytes, prot) != 0) {
    winplat::low_arena::Unmap(p, bytes);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  try {
    Region region;
    region.size = bytes;
    region.allocation_protect = protect;
    region.pages.assign(bytes / kPageSize, commit ? static_cast<uint8_t>(protect) : 0);
    g_regions.emplace(reinterpret_cast<uintptr_t>(p), std::move(region));
  } catch (const std::bad_alloc&) {
    winplat::low_arena::Unmap(p, bytes);
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  return p;
}

void* CommitInRegion(uintptr_t address, SIZE_T size, DWORD protect, int prot) {
  auto it = RegionHolding(address);
  if (it == g_regions.end()) return Fail(ERROR_INVALID_ADDRESS);
  Region& region = it->second;
  const uintptr_t base = it->first;
  if (size > base + region.size - address) return Fail(ERROR_INVALID_ADDRESS);
  const uintptr_t start = PageFloor(address);
  const uintptr_t end = PageCeil(address + size);
  if (mprotect(reinterpret_cast<void*>(start), end - start, prot) != 0) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  for (uintptr_t a = start; a < end; a += kPageSize) {
    region.pages[(a - base) / kPageSize] = static_cast<uint8_t>(protect);
  }
  return reinterpret_cast<void*>(start);
}

// Replaces the pages with fresh inaccessible ones, so that a later commit sees zeros.
bool Decommit(uintptr_t base, Region& region, uintptr_t start, uintptr_t end) {
  void* p = mmap(reinterpret_cast<void*>(start), end - start, PROT_NONE,
                 MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
  if (p == MAP_FAILED) return false;
  for (uintptr_t a = start; a < end; a += kPageSize) region.pages[(a - base) / kPageSize] = 0;
  return true;
}

}  // namespace

LPVOID WINAPI VirtualAlloc(LPVOID lpAddress, SIZE_T dwSize, DWORD flAllocationType,
                           DWORD flProtect) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::VirtualAlloc)) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  const DWORD type = flAllocationType & ~DWORD{MEM_TOP_DOWN};
  const bool reserve = (type & MEM_RESERVE) != 0;
  const bool commit = (type & MEM_COMMIT) != 0;
  const int prot = ProtectionOf(flProtect);
  if ((type & ~DWORD{MEM_RESERVE | MEM_COMMIT}) != 0 || (!reserve && !commit) || prot < 0 ||
      dwSize == 0) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const uintptr_t address = reinterpret_cast<uintptr_t>(lpAddress);
  std::lock_guard<std::mutex> lock(g_mutex);
  if (reserve || address == 0) return Reserve(address, dwSize, commit, flProtect, prot);
  return CommitInRegion(address, dwSize, flProtect, prot);
}

BOOL WINAPI VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(lpAddress);
  if (address == 0) return FailBool(ERROR_INVALID_PARAMETER);
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = RegionHolding(address);
  if (it == g_regions.end()) return FailBool(ERROR_INVALID_PARAMETER);
  const uintptr_t base = it->first;
  Region& region = it->second;
  if (dwFreeType == MEM_RELEASE) {
    if (dwSize != 0 || address != base) return FailBool(ERROR_INVALID_PARAMETER);
    winplat::low_arena::Unmap(reinterpret_cast<void*>(base), region.size);
    g_regions.erase(it);
    return TRUE;
  }
  if (dwFreeType != MEM_DECOMMIT) return FailBool(ERROR_INVALID_PARAMETER);
  uintptr_t start = base;
  uintptr_t end = base + region.size;
  if (dwSize != 0) {
    if (dwSize > end - address) return FailBool(ERROR_INVALID_PARAMETER);
    start = PageFloor(address);
    end = PageCeil(address + dwSize);
  } else if (address != base) {
    return FailBool(ERROR_INVALID_PARAMETER);
  }
  if (!Decommit(base, region, start, end)) return FailBool(ERROR_NOT_ENOUGH_MEMORY);
  return TRUE;
}

SIZE_T WINAPI VirtualQuery(LPCVOID lpAddress, PMEMORY_BASIC_INFORMATION lpBuffer, SIZE_T dwLength) {
  const uintptr_t address = reinterpret_cast<uintptr_t>(lpAddress);
  if (lpBuffer == nullptr || dwLength < sizeof(MEMORY_BASIC_INFORMATION) || address >= kLimit) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  MEMORY_BASIC_INFORMATION info{};
  const uintptr_t page = PageFloor(address);
  info.BaseAddress = reinterpret_cast<void*>(page);
  std::lock_guard<std::mutex> lock(g_mutex);
  auto it = RegionHolding(address);
  if (it == g_regions.end()) {
    auto next = g_regions.upper_bound(address);
    const uintptr_t limit = next == g_regions.end() ? kLimit : next->first;
    info.RegionSize = limit - page;
    info.State = MEM_FREE;
    info.Protect = PAGE_NOACCESS;
  } else {
    const uintptr_t base = it->first;
    const Region& region = it->second;
    size_t first = (page - base) / kPageSize;
    size_t last = first + 1;
    while (last < region.pages.size() && region.pages[last] == region.pages[first]) ++last;
    info.AllocationBase = reinterpret_cast<void*>(base);
    info.AllocationProtect = region.allocation_protect;
    info.RegionSize = (last - first) * kPageSize;
    info.State = region.pages[first] != 0 ? MEM_COMMIT : MEM_RESERVE;
    info.Protect = region.pages[first];
    info.Type = MEM_PRIVATE;
  }
  *lpBuffer = info;
  return sizeof(MEMORY_BASIC_INFORMATION);
}
