// The four error codes: USB connection, device hardware, the library's last API error and
// the sorter's last refusal or stop.
#include "ravelo_device_state.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

LONG DeviceErrorOf(const Device& d) {
  if (d.settings.cover_open) return RAVELO_DEVICE_COVER_OPEN;
  if (d.feeder->state() == device::SorterState::Jammed && d.jam_code) return d.jam_code;
  if (d.capture_failed) return RAVELO_DEVICE_CAPTURE_FAILED;
  if (d.feeder->FeederEmpty()) return RAVELO_DEVICE_FEEDER_EMPTY;
  return RAVELO_DEVICE_OK;
}

}  // namespace
}  // namespace ravelo

using ravelo::Device;
using ravelo::Lock;

RAVELOAPI BOOL WINAPI GetUsbError(LONG IdDev, LONG* pError) {
  return ravelo::DeviceCall(
      "GetUsbError", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pError)}, IdDev,
      [pError](Device& d, Lock&) {
        bool down = d.feeder->state() == ravelo::device::SorterState::ShutDown;
        return ravelo::ReportTo("GetUsbError", pError,
                                down ? RAVELO_USB_DISCONNECTED : RAVELO_USB_OK);
      });
}

RAVELOAPI BOOL WINAPI GetDeviceError(LONG IdDev, LONG* pError) {
  return ravelo::DeviceCall(
      "GetDeviceError", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pError)}, IdDev,
      [pError](Device& d, Lock&) {
        return ravelo::ReportTo("GetDeviceError", pError, ravelo::DeviceErrorOf(d));
      });
}

RAVELOAPI BOOL WINAPI GetSorterError(LONG IdDev, LONG* pError) {
  return ravelo::DeviceCall("GetSorterError",
                            {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pError)},
                            IdDev, [pError](Device& d, Lock&) {
                              return ravelo::ReportTo("GetSorterError", pError, d.sorter_error);
                            });
}

// Reports the error of the call before it, so it leaves the last error as it was.
RAVELOAPI BOOL WINAPI GetApiError(LONG* pError) {
  ravelo::LogCall("GetApiError", {reinterpret_cast<uintptr_t>(pError)});
  if (auto scripted = ravelo::ScriptedCall("GetApiError")) return *scripted;
  if (!pError) return FALSE;
  *pError = ravelo::Reported("GetApiError", ravelo::LastApiError());
  return TRUE;
}
