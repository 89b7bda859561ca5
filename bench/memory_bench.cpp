// Low-memory allocation and code-page conversion: the device library allocates a record
// and image buffers per document, and every string crossing to the device library or to
// libcurl is converted.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "windows.h"

namespace {

void BM_GlobalAllocFree84(benchmark::State& state) {
  for (auto _ : state) {
    HGLOBAL h = GlobalAlloc(GMEM_FIXED, 84);
    benchmark::DoNotOptimize(h);
    GlobalFree(h);
  }
}
BENCHMARK(BM_GlobalAllocFree84);

void BM_MallocFree84(benchmark::State& state) {
  for (auto _ : state) {
    void* p = std::malloc(84);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
BENCHMARK(BM_MallocFree84);

void BM_VirtualAllocFree(benchmark::State& state) {
  const SIZE_T size = static_cast<SIZE_T>(state.range(0));
  for (auto _ : state) {
    void* p = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    benchmark::DoNotOptimize(p);
    VirtualFree(p, 0, MEM_RELEASE);
  }
}
BENCHMARK(BM_VirtualAllocFree)->Arg(4096)->Arg(1 << 20);

const std::string kAnsi = "C:/Scans/Batch 0042/check_front_\xE9\xE8\xE0_000123.tif?acct=12345678";
const std::u16string kWide = u"C:/Scans/Batch 0042/check_front_\u00e9\u00e8\u00e0_000123.tif";

void BM_MultiByteToWideChar(benchmark::State& state) {
  const UINT cp = static_cast<UINT>(state.range(0));
  char16_t out[128];
  for (auto _ : state) {
    benchmark::DoNotOptimize(MultiByteToWideChar(cp, 0, kAnsi.c_str(), -1, out, 128));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kAnsi.size()));
}
BENCHMARK(BM_MultiByteToWideChar)->Arg(1252)->Arg(CP_UTF8);

void BM_WideCharToMultiByte(benchmark::State& state) {
  const UINT cp = static_cast<UINT>(state.range(0));
  char out[256];
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        WideCharToMultiByte(cp, 0, kWide.c_str(), -1, out, 256, nullptr, nullptr));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kWide.size()));
}
BENCHMARK(BM_WideCharToMultiByte)->Arg(1252)->Arg(CP_UTF8);

void BM_LstrcmpiA(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(lstrcmpiA("XGetImageAdjustment", "xgetimageadjustment"));
  }
}
BENCHMARK(BM_LstrcmpiA);

}  // namespace

BENCHMARK_MAIN();
