// Mappings below 4 GiB: the pages behind VirtualAlloc and the global heap.
#pragma once
#include <cstddef>
#include <cstdint>

namespace winplat::low_arena {

constexpr size_t kPageSize = 4096;
// Regions start on this boundary, as on Windows.
constexpr size_t kGranularity = 65536;

// Maps `bytes` (a multiple of kPageSize) of anonymous, zero-filled memory below 4 GiB,
// readable and writable when `accessible`, otherwise inaccessible. `at` asks for an exact
// address (which must be free). Null when no room is left there.
void* Map(size_t bytes, bool accessible, void* at = nullptr);
// Unmaps what Map returned (or part of it).
void Unmap(void* base, size_t bytes);

}  // namespace winplat::low_arena
