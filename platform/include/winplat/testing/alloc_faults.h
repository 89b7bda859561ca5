// Allocation-failure injection for the platform's fallible allocators, so that tests can
// drive every out-of-memory path. Thread-safe; off unless a test arms it.
#pragma once
#include <cstdint>

namespace winplat {

enum class AllocKind : int {
  SysString,     // SysAllocString, SysAllocStringLen, SysAllocStringByteLen, SysReAllocString*
  SafeArray,     // SafeArrayCreate*, SafeArrayAllocDescriptor/Data, SafeArrayCopy
  VirtualAlloc,  // VirtualAlloc
  GlobalAlloc,   // GlobalAlloc
  CoTaskMem,     // CoTaskMemAlloc, CoTaskMemRealloc
  Heap,          // allocations of other platform and framework code that can report failure
  Count
};

// The call after `skip` further successful calls of this kind fails (skip 0: the next one),
// and every later call as well while `sticky` is set.
void FailAllocation(AllocKind kind, uint32_t skip = 0, bool sticky = false);
// Disarms every kind.
void ClearAllocationFaults();
// Called by the allocators: true when this call must fail.
bool ShouldFailAllocation(AllocKind kind);
// How many calls of this kind were failed on purpose since the last clear.
uint32_t InjectedFailures(AllocKind kind);

// Sweeps over every allocation point of a scenario: counting starts at zero and takes in
// every call of every kind until the next clear, whether or not it fails.
void CountAllocations();
uint64_t CountedAllocations();
// The call after `skip` further calls of any kind fails, and every later call of any kind
// as well while `sticky` is set. The failures count under each call's own kind.
void FailAnyAllocation(uint32_t skip, bool sticky);

// Arms a fault for the lifetime of a scope.
class ScopedAllocationFault {
 public:
  explicit ScopedAllocationFault(AllocKind kind, uint32_t skip = 0, bool sticky = false) {
    FailAllocation(kind, skip, sticky);
  }
  ~ScopedAllocationFault() { ClearAllocationFaults(); }
  ScopedAllocationFault(const ScopedAllocationFault&) = delete;
  ScopedAllocationFault& operator=(const ScopedAllocationFault&) = delete;
};

}  // namespace winplat
