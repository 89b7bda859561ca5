// The one place that turns a pointer into the 32-bit number handed to hosts, and back.
// Memory whose address leaves the process as a 32-bit number comes from VirtualAlloc or
// GlobalAlloc, which allocate below 4 GiB, so such a number round-trips exactly.
#pragma once
#include <cstdint>

namespace winplat {

// True when p can be expressed as a 32-bit number (null included).
inline bool IsAddress32(const void* p) {
  return reinterpret_cast<uintptr_t>(p) <= UINT32_MAX;
}

// Reports a pointer above 4 GiB and ends the process: such a pointer did not come from the
// low-memory allocators, and truncating it would hand out the address of something else.
[[noreturn]] void Address32Overflow(const void* p);

// The 32-bit number of a pointer below 4 GiB (0 for null).
inline uint32_t ToAddress32(const void* p) {
  if (!IsAddress32(p)) Address32Overflow(p);
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
}

// The pointer of a 32-bit number (null for 0).
template <typename T>
T* FromAddress32(uint32_t address) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

}  // namespace winplat
