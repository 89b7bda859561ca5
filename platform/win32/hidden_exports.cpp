// The names hidden from GetProcAddress on the system modules (winplat/testing/hidden_exports.h).
#include "winplat/testing/hidden_exports.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace winplat {
namespace {

struct Hidden {
  std::mutex mutex;
  std::vector<std::string> names;  // one entry per HideSystemExport call
  std::atomic<bool> any{false};    // fast path: nothing hidden
};

Hidden& hidden() {
  static Hidden* h = new Hidden();  // lives until exit: lookups may run during teardown
  return *h;
}

}  // namespace

void HideSystemExport(const char* name) {
  if (!name) return;
  Hidden& h = hidden();
  std::lock_guard<std::mutex> lock(h.mutex);
  h.names.emplace_back(name);
  h.any.store(true);
}

void ShowSystemExport(const char* name) {
  if (!name) return;
  Hidden& h = hidden();
  std::lock_guard<std::mutex> lock(h.mutex);
  auto it = std::find(h.names.begin(), h.names.end(), name);
  if (it != h.names.end()) h.names.erase(it);
  h.any.store(!h.names.empty());
}

bool IsSystemExportHidden(const char* name) {
  Hidden& h = hidden();
  if (!name || !h.any.load()) return false;
  std::lock_guard<std::mutex> lock(h.mutex);
  return std::find(h.names.begin(), h.names.end(), name) != h.names.end();
}

}  // namespace winplat
