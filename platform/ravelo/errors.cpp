// The four error codes: USB connection, device hardware, the library's last API error and
// the sorter's last refusal or stop.
#include "ravelo_device_state.h"
#include "status_codes.h"

using ravelo::Device;
using Lock = std::unique_lock<std::mutex>;

RAVELOAPI BOOL WINAPI GetUsbError(LONG IdDev, LONG* pError) {
  return ravelo::DeviceCall(
      "GetUsbError", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pError)}, IdDev,
      [pError](Device& d, Lock&) {
        return ravelo::ReportTo("GetUsbError", pError, ravelo::UsbErrorCode(d));
      });
}

RAVELOAPI BOOL WINAPI GetDeviceError(LONG IdDev, LONG* pError) {
  return ravelo::DeviceCall(
      "GetDeviceError", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pError)}, IdDev,
      [pError](Device& d, Lock&) {
        return ravelo::ReportTo("GetDeviceError", pError, ravelo::DeviceErrorCode(d));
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
