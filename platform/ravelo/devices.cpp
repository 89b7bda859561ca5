// Start-up and device parameters: device identifiers and the parameters each device holds.
#include <map>
#include <mutex>
#include "ravelo_device_state.h"
#include "ravelo_internal.h"
#include "ravelo_test.h"

namespace ravelo {
namespace {

struct Devices {
  std::mutex mutex;
  LONG next_id = 1;
  std::map<LONG, _DeviceParameters> params;
  _DeviceParameters power_on{};  // what a device holds before its first SetDeviceParameters
};

Devices& TheDevices() {
  static Devices devices;
  return devices;
}

}  // namespace

bool IsDevice(LONG id) {
  Devices& d = TheDevices();
  std::lock_guard lock(d.mutex);
  return d.params.count(id) != 0;
}

void ResetDevices() {
  Devices& d = TheDevices();
  std::lock_guard lock(d.mutex);
  d.params.clear();
  d.power_on = _DeviceParameters{};
}

bool DeviceParameters(LONG id, _DeviceParameters* out) {
  Devices& d = TheDevices();
  std::lock_guard lock(d.mutex);
  auto it = d.params.find(id);
  *out = it == d.params.end() ? _DeviceParameters{} : it->second;
  return it != d.params.end();
}

}  // namespace ravelo

RAVELOAPI LONG WINAPI StartUp(HWND hWnd, UINT nMessage) {
  ravelo::LogCall("StartUp", {reinterpret_cast<uintptr_t>(hWnd), nMessage});
  if (auto scripted = ravelo::ScriptedResult("StartUp")) return *scripted;
  if (!ravelo::ApplyEnvironmentSettings()) {
    ravelo::SetApiError(RAVELO_API_INVALID_PARAMETER);
    return 0;
  }
  ravelo::Devices& d = ravelo::TheDevices();
  LONG id;
  {
    std::lock_guard lock(d.mutex);
    id = d.next_id++;
    if (d.next_id <= 0) d.next_id = 1;
    d.params[id] = d.power_on;
  }
  ravelo::RegisterNotifyTarget(hWnd, nMessage);
  return id;
}

RAVELOAPI BOOL WINAPI SetDeviceParameters(LONG IdDev, _DeviceParameters Params) {
  ravelo::LogCall("SetDeviceParameters", {static_cast<uint32_t>(IdDev)}, &Params);
  if (auto scripted = ravelo::ScriptedResult("SetDeviceParameters")) return *scripted;
  ravelo::Devices& d = ravelo::TheDevices();
  std::lock_guard lock(d.mutex);
  auto it = d.params.find(IdDev);
  if (it == d.params.end()) return FALSE;
  it->second = Params;
  return TRUE;
}

RAVELOAPI void RaveloTest_SetPowerOnParameters(const _DeviceParameters* params) {
  ravelo::Devices& d = ravelo::TheDevices();
  std::lock_guard lock(d.mutex);
  d.power_on = params ? *params : _DeviceParameters{};
}

RAVELOAPI void RaveloTest_Reset() {
  ravelo::ResetOperations();
  ravelo::ResetNotifier();
  ravelo::ReleaseAllRecords();
  ravelo::ResetDevices();
  ravelo::ResetCallLog();
}
