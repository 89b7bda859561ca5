// The serial port: a loop-back, so what is written waits to be read back.
#include <algorithm>

#include "ravelo_device_state.h"

namespace ravelo {
namespace {

constexpr LONG kBaudRates[] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

}  // namespace
}  // namespace ravelo

using ravelo::ApiResult;
using ravelo::Device;
using Lock = std::unique_lock<std::mutex>;

RAVELOAPI BOOL WINAPI Rs232SetBaud(LONG IdDev, LONG BaudRate) {
  return ravelo::DeviceCall(
      "Rs232SetBaud", {static_cast<uint32_t>(IdDev), static_cast<uint32_t>(BaudRate)}, IdDev,
      [=](Device& d, Lock&) -> ApiResult {
        if (std::find(std::begin(ravelo::kBaudRates), std::end(ravelo::kBaudRates), BaudRate) ==
            std::end(ravelo::kBaudRates))
          return RAVELO_API_INVALID_PARAMETER;
        d.baud = BaudRate;
        d.serial.clear();
        return RAVELO_API_OK;
      });
}

RAVELOAPI BOOL WINAPI Rs232Write(LONG IdDev, const BYTE* pData, BYTE Len) {
  return ravelo::DeviceCall("Rs232Write",
                            {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pData), Len},
                            IdDev, [=](Device& d, Lock&) -> ApiResult {
                              if (Len && !pData) return RAVELO_API_NULL_ARGUMENT;
                              if (d.serial.size() + Len > RAVELO_RS232_CAPACITY)
                                return RAVELO_API_BUFFER_TOO_SMALL;
                              d.serial.insert(d.serial.end(), pData, pData + Len);
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL WINAPI Rs232GetLen(LONG IdDev, BYTE* pLen) {
  return ravelo::DeviceCall(
      "Rs232GetLen", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pLen)}, IdDev,
      [=](Device& d, Lock&) {
        return ravelo::ReportTo("Rs232GetLen", pLen, static_cast<LONG>(d.serial.size()));
      });
}

RAVELOAPI BOOL WINAPI Rs232Read(LONG IdDev, BYTE* pData, BYTE Len) {
  return ravelo::DeviceCall(
      "Rs232Read", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pData), Len}, IdDev,
      [=](Device& d, Lock&) -> ApiResult {
        if (Len && !pData) return RAVELO_API_NULL_ARGUMENT;
        const size_t n = std::min<size_t>(Len, d.serial.size());
        std::copy_n(d.serial.begin(), n, pData);
        d.serial.erase(d.serial.begin(), d.serial.begin() + static_cast<std::ptrdiff_t>(n));
        return RAVELO_API_OK;
      });
}
