// Results scripted for one call, values scripted for the out-argument of every later call,
// and the library's last API error.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "ravelo_device_state.h"
#include "ravelo_test_device.h"

namespace ravelo {
namespace {

struct Scripts {
  std::mutex mutex;
  std::map<std::string, LONG, std::less<>> next;
  std::map<std::string, LONG, std::less<>> reported;
};

Scripts& TheScripts() {
  static Scripts scripts;
  return scripts;
}

std::atomic<LONG> last_api_error{RAVELO_API_OK};

}  // namespace

void SetApiError(LONG code) {
  last_api_error.store(code);
}
LONG LastApiError() {
  return last_api_error.load();
}

std::optional<LONG> ScriptedCall(const char* function) {
  {
    Scripts& s = TheScripts();
    std::lock_guard lock(s.mutex);
    auto it = s.next.find(std::string_view(function));
    if (it != s.next.end()) {
      LONG result = it->second;
      s.next.erase(it);
      return result;
    }
  }
  return ScriptedResult(function);
}

void ResetScripts() {
  Scripts& s = TheScripts();
  std::lock_guard lock(s.mutex);
  s.next.clear();
  s.reported.clear();
  last_api_error = RAVELO_API_OK;
}

LONG Reported(const char* function, LONG value) {
  Scripts& s = TheScripts();
  std::lock_guard lock(s.mutex);
  auto it = s.reported.find(std::string_view(function));
  return it == s.reported.end() ? value : it->second;
}

}  // namespace ravelo

RAVELOAPI void RaveloTest_SetNextResult(const char* function, LONG result) {
  if (!function) return;
  ravelo::Scripts& s = ravelo::TheScripts();
  std::lock_guard lock(s.mutex);
  s.next[function] = result;
}

RAVELOAPI void RaveloTest_SetReportedValue(const char* function, LONG value) {
  if (!function) return;
  ravelo::Scripts& s = ravelo::TheScripts();
  std::lock_guard lock(s.mutex);
  s.reported[function] = value;
}

RAVELOAPI void RaveloTest_ClearDeviceScripts() {
  ravelo::ResetScripts();
}
