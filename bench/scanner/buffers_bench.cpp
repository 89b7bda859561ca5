// The document buffers: releasing 1,000 and 10,000 buffered records of distinct documents
// all at once (the walk must stay linear), and writing a 2 MB image through
// XWriteImageFile against a plain fwrite of the same bytes.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "brellix_ctrl.h"
#include "brellix_dispids.h"
#include "ravelo_test.h"

namespace {

class Probe : public CBrellixCtrl {
 public:
  using CBrellixCtrl::FreeAllLocalImages;
  ~Probe() override = default;
};

Probe* NewProbe() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return new Probe;
}

// Lists `count` image records of distinct documents, as the device's notifications would.
void ListRecords(Probe* probe, int count) {
  const char bytes[] = "image";
  RaveloImageData image{bytes, sizeof(bytes)};
  for (int i = 0; i < count; ++i)
    probe->OnDeviceMessage(7, RaveloTest_MakeRecord(FALSE, i + 1, 1, &image, 1));
}

void BM_FreeAllLocalImages(benchmark::State& state) {
  RaveloTest_Reset();
  Probe* probe = NewProbe();
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ListRecords(probe, count);
    const auto start = std::chrono::steady_clock::now();
    probe->FreeAllLocalImages();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.SetItemsProcessed(state.iterations() * count);
  probe->InternalRelease();
  RaveloTest_Reset();
}
BENCHMARK(BM_FreeAllLocalImages)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

constexpr uint32_t kImageBytes = 2 * 1024 * 1024;

std::string TargetPath() {
  return (std::filesystem::temp_directory_path() / "brellix_write_bench.bin").string();
}

void BM_XWriteImageFile2MB(benchmark::State& state) {
  RaveloTest_Reset();
  Probe* probe = NewProbe();
  std::vector<char> bytes(kImageBytes, 'x');
  RaveloImageData image{bytes.data(), kImageBytes};
  probe->OnDeviceMessage(7, RaveloTest_MakeRecord(FALSE, 5, 1, &image, 1));
  const std::string path = TargetPath();
  std::u16string wide(path.begin(), path.end());
  BSTR file = SysAllocString(wide.c_str());
  SHORT rv = 0;
  VARIANT args[5];
  args[4].vt = VT_I4;
  args[4].lVal = 1;
  args[3].vt = VT_I2;
  args[3].iVal = 5;
  args[2].vt = VT_I2;
  args[2].iVal = 1;
  args[1].vt = VT_BSTR;
  args[1].bstrVal = file;
  args[0].vt = VT_I2 | VT_BYREF;
  args[0].piVal = &rv;
  DISPPARAMS dp = {args, nullptr, 5, 0};
  for (auto _ : state) {
    probe->Invoke(brellix_dispid::XWriteImageFile, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr,
                  nullptr, nullptr);
    if (rv != 0) state.SkipWithError("XWriteImageFile failed");
  }
  state.SetBytesProcessed(state.iterations() * kImageBytes);
  SysFreeString(file);
  probe->InternalRelease();
  RaveloTest_Reset();
}
BENCHMARK(BM_XWriteImageFile2MB);

void BM_Fwrite2MB(benchmark::State& state) {
  std::vector<char> bytes(kImageBytes, 'x');
  const std::string path = TargetPath();
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
    if (std::fclose(f) != 0 || n != bytes.size()) state.SkipWithError("fwrite failed");
  }
  state.SetBytesProcessed(state.iterations() * kImageBytes);
}
BENCHMARK(BM_Fwrite2MB);

}  // namespace

BENCHMARK_MAIN();
