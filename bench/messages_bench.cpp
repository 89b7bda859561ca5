// The dispatch path: messages posted from another thread and delivered by DispatchMessage on
// the window's thread, a message sent on the same thread, and debugger output with the sink
// silent (the cost every control method pays for its log line).
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "windows.h"

namespace {

constexpr UINT kTick = WM_APP + 1;
constexpr int kBatch = 10000;
int64_t g_delivered = 0;

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kTick) {
    ++g_delivered;
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

HWND MakeWindow() {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = u"BenchWindow";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExW(0, u"BenchWindow", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                         nullptr);
}

// Each iteration: another thread posts kBatch messages while this thread runs the message
// loop until all of them are dispatched. Items are messages.
void BM_PostFromOtherThreadAndDispatch(benchmark::State& state) {
  HWND hwnd = MakeWindow();
  std::atomic<int> batches{0};
  std::atomic<bool> stop{false};
  std::thread poster([&] {
    int done = 0;
    while (!stop) {
      if (batches.load(std::memory_order_acquire) == done) {
        std::this_thread::yield();
        continue;
      }
      for (int i = 0; i < kBatch; ++i) PostMessageW(hwnd, kTick, i, 0);
      ++done;
    }
  });
  MSG msg;
  for (auto _ : state) {
    int64_t target = g_delivered + kBatch;
    batches.fetch_add(1, std::memory_order_release);
    while (g_delivered < target && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  }
  stop = true;
  poster.join();
  state.SetItemsProcessed(state.iterations() * kBatch);
  state.counters["ns_per_message"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kBatch),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
  DestroyWindow(hwnd);
}
BENCHMARK(BM_PostFromOtherThreadAndDispatch)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SendMessageSameThread(benchmark::State& state) {
  HWND hwnd = MakeWindow();
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(hwnd, kTick, 1, 2));
  state.SetItemsProcessed(state.iterations());
  DestroyWindow(hwnd);
}
BENCHMARK(BM_SendMessageSameThread);

void BM_OutputDebugStringSilent(benchmark::State& state) {
  for (auto _ : state) OutputDebugStringA("CBrellixCtrl: Firing XEventSorterNewDocument event.\n");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OutputDebugStringSilent);

}  // namespace

BENCHMARK_MAIN();
