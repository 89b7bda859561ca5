// The deck of the control's road benchmark (road_bench.cpp) fed through the device library
// directly, by a host with a window of its own: the same parameters, the same deck, the code
// line read per document, the front image looked up in its record when the images are ready,
// and the document's records released when it is completed. Against the run through the
// control, the difference is the control's own cost: events, dispatch and its record lists.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "RaveloAPI.h"
#include "ravelo_test.h"
#include "ravelo_test_device.h"
#include "road_deck.h"
#include "windows.h"

namespace {

using road_deck::kDeck;
using road_deck::kDeckSeed;
constexpr UINT kNotifyMessage = WM_APP + 10;
constexpr LONG kCodeLineLength = 255;  // what the control tells the device for a code line
constexpr char16_t kWindowClass[] = u"RoadDirectHost";

// What the host keeps between notifications, reached from its window procedure.
struct DirectHost {
  LONG id = 0;
  int completed = 0;
  bool stand_by = false;
  bool failed = false;
  std::vector<_ImagesStruct*> images;
  std::vector<_ImagesStruct*> snippets;
  char line[kCodeLineLength + 1] = {};
};

DirectHost* g_host = nullptr;

_ImagesStruct* RecordAt(DWORD address) {
  return reinterpret_cast<_ImagesStruct*>(static_cast<uintptr_t>(address));
}

// Releases every record of `doc` in `list` with `release`, in list order.
void FreeDocument(std::vector<_ImagesStruct*>& list, LONG doc,
                  BOOL(WINAPI* release)(_ImagesStruct*), bool* failed) {
  auto kept = std::stable_partition(list.begin(), list.end(),
                                    [doc](const _ImagesStruct* r) { return r->DocNumber != doc; });
  for (auto it = kept; it != list.end(); ++it)
    if (!release(*it)) *failed = true;
  list.erase(kept, list.end());
}

void OnNotification(DirectHost& h, UINT kind, DWORD value) {
  switch (kind) {
    case RAVELO_NOTIFY_MICR_AVAILABLE:
      if (!GetMicrCodeline(h.id, h.line, kCodeLineLength)) h.failed = true;
      benchmark::DoNotOptimize(h.line);
      break;
    case RAVELO_NOTIFY_IMAGES: {
      _ImagesStruct* record = RecordAt(value);
      if (record == nullptr || record->ImageCount == 0) {
        h.failed = true;
        break;
      }
      h.images.push_back(record);
      const auto* table =
          reinterpret_cast<const ImageEntry*>(static_cast<uintptr_t>(record->ImageTable));
      benchmark::DoNotOptimize(table[0].pImage);
      benchmark::DoNotOptimize(table[0].Len);
      break;
    }
    case RAVELO_NOTIFY_SNIPPETS:
      if (value != 0) h.snippets.push_back(RecordAt(value));
      break;
    case RAVELO_NOTIFY_DOC_COMPLETED:
      FreeDocument(h.images, static_cast<LONG>(value), &FreeImagesBuffer, &h.failed);
      FreeDocument(h.snippets, static_cast<LONG>(value), &FreeSnippetBuffer, &h.failed);
      ++h.completed;
      break;
    case RAVELO_NOTIFY_STAND_BY:
      h.stand_by = true;
      break;
    default:
      break;
  }
}

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kNotifyMessage && g_host != nullptr) {
    OnNotification(*g_host, static_cast<UINT>(wParam), static_cast<DWORD>(lParam));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void BM_DeckThroughTheDeviceLibrary(benchmark::State& state) {
  RaveloTest_Reset();
  WNDCLASSW wc{};
  wc.lpfnWndProc = &HostProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kWindowClass;
  RegisterClassW(&wc);
  HWND window =
      CreateWindowExW(0, kWindowClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
  DirectHost host;
  g_host = &host;
  host.id = window ? StartUp(window, kNotifyMessage) : 0;
  if (host.id == 0) state.SkipWithError("the device did not start");
  if (host.id != 0) SetDeviceParameters(host.id, road_deck::Parameters());
  for (auto _ : state) {
    if (state.error_occurred()) break;
    RaveloTest_LoadDeck(host.id, kDeckSeed, kDeck);
    host.completed = 0;
    host.stand_by = false;
    if (!OnLine(host.id) || !StartFeeding(host.id)) {
      state.SkipWithError("the device did not start feeding");
      break;
    }
    MSG msg;
    while (!host.stand_by && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    if (host.completed != kDeck || host.failed) {
      state.SkipWithError("not every document completed");
    }
  }
  state.SetItemsProcessed(state.iterations() * kDeck);
  state.counters["documents/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * kDeck), benchmark::Counter::kIsRate);
  if (host.id != 0) ShutDown(host.id);
  g_host = nullptr;
  if (window) DestroyWindow(window);
  UnregisterClassW(kWindowClass, wc.hInstance);
  RaveloTest_Reset();
}
BENCHMARK(BM_DeckThroughTheDeviceLibrary)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
