// The log of device calls with their arguments, and results scripted by tests.
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>
#include "ravelo_internal.h"
#include "ravelo_test.h"

namespace ravelo {
namespace {

struct CallLog {
  std::mutex mutex;
  std::vector<RaveloCall> calls;
  std::map<std::string, LONG, std::less<>> scripted;
};

CallLog& Log() {
  static CallLog log;
  return log;
}

}  // namespace

void LogCall(const char* function, std::initializer_list<uint64_t> args,
             const _DeviceParameters* params) {
  RaveloCall call{};
  std::strncpy(call.function, function, sizeof(call.function) - 1);
  for (uint64_t a : args) {
    if (call.argc == std::size(call.args)) break;
    call.args[call.argc++] = a;
  }
  if (params) call.params = *params;
  CallLog& log = Log();
  std::lock_guard lock(log.mutex);
  log.calls.push_back(call);
}

std::optional<LONG> ScriptedResult(const char* function) {
  CallLog& log = Log();
  std::lock_guard lock(log.mutex);
  auto it = log.scripted.find(std::string_view(function));
  if (it == log.scripted.end()) return std::nullopt;
  return it->second;
}

void ResetCallLog() {
  CallLog& log = Log();
  std::lock_guard lock(log.mutex);
  log.calls.clear();
  log.scripted.clear();
}

}  // namespace ravelo

RAVELOAPI void RaveloTest_SetResult(const char* function, LONG result) {
  if (!function) return;
  ravelo::CallLog& log = ravelo::Log();
  std::lock_guard lock(log.mutex);
  log.scripted[function] = result;
}

RAVELOAPI void RaveloTest_ClearResults() {
  ravelo::CallLog& log = ravelo::Log();
  std::lock_guard lock(log.mutex);
  log.scripted.clear();
}

RAVELOAPI uint32_t RaveloTest_CallCount() {
  ravelo::CallLog& log = ravelo::Log();
  std::lock_guard lock(log.mutex);
  return static_cast<uint32_t>(log.calls.size());
}

RAVELOAPI BOOL RaveloTest_GetCall(uint32_t index, RaveloCall* call) {
  ravelo::CallLog& log = ravelo::Log();
  std::lock_guard lock(log.mutex);
  if (!call || index >= log.calls.size()) return FALSE;
  *call = log.calls[index];
  return TRUE;
}

RAVELOAPI void RaveloTest_ClearCalls() {
  ravelo::CallLog& log = ravelo::Log();
  std::lock_guard lock(log.mutex);
  log.calls.clear();
}
