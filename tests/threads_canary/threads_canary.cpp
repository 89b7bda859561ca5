// Races on purpose: two threads write one int with nothing ordering them, in memory that the
// platform maps below 4 GiB (VirtualAlloc or GlobalAlloc, as the argument says). Under
// ThreadSanitizer the race must be reported; the test that runs this program looks for the
// report. Exits with 2 before racing when the memory is not where the platform promises.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

int* LowInt(const char* kind) {
  if (std::strcmp(kind, "virtual") == 0) {
    return static_cast<int*>(VirtualAlloc(nullptr, 4096, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  }
  if (std::strcmp(kind, "global") == 0) {
    return static_cast<int*>(GlobalLock(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64)));
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int* value = argc == 2 ? LowInt(argv[1]) : nullptr;
  const auto address = reinterpret_cast<uintptr_t>(value);
  if (value == nullptr || address >= (uintptr_t{1} << 32)) {
    std::fprintf(stderr, "threads_canary: no memory below 4 GiB (%p)\n", static_cast<void*>(value));
    return 2;
  }
  std::printf("threads_canary: racing on %p\n", static_cast<void*>(value));
  std::thread first([value] { *value += 1; });
  std::thread second([value] { *value += 2; });
  first.join();
  second.join();
  std::printf("threads_canary: %d\n", *value);
  return 0;
}
