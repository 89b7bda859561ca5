// BSTR allocation against malloc of the same size, and the conversion of a numeric text
// argument to VT_I4 that every dispatched call with a string argument may make.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "oleauto.h"

namespace {

const OLECHAR kText[] = u"The quick brown fox jumps over the lazy dog, 0123456789";
constexpr UINT kLen = sizeof(kText) / sizeof(OLECHAR) - 1;

void BM_SysAllocStringLen_Free(benchmark::State& state) {
  const UINT len = static_cast<UINT>(state.range(0));
  for (auto _ : state) {
    BSTR b = SysAllocStringLen(kText, len);
    benchmark::DoNotOptimize(b);
    SysFreeString(b);
  }
}
BENCHMARK(BM_SysAllocStringLen_Free)->Arg(8)->Arg(kLen);

// The same work with malloc: the length prefix, the copy and the terminator.
void BM_Malloc_Free(benchmark::State& state) {
  const size_t len = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    char* p = static_cast<char*>(std::malloc(8 + len * 2 + 2));
    benchmark::DoNotOptimize(p);
    std::memcpy(p + 8, kText, len * 2);
    p[8 + len * 2] = p[9 + len * 2] = 0;
    benchmark::ClobberMemory();
    std::free(p);
  }
}
BENCHMARK(BM_Malloc_Free)->Arg(8)->Arg(kLen);

void BM_VariantChangeType_BstrToI4(benchmark::State& state) {
  VARIANT src;
  VariantInit(&src);
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocString(u"12345");
  VARIANT dst;
  VariantInit(&dst);
  for (auto _ : state) {
    HRESULT hr = VariantChangeType(&dst, &src, 0, VT_I4);
    benchmark::DoNotOptimize(hr);
    benchmark::DoNotOptimize(dst.lVal);
  }
  VariantClear(&src);
}
BENCHMARK(BM_VariantChangeType_BstrToI4);

}  // namespace

BENCHMARK_MAIN();
