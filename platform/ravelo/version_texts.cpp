// The release texts of the library and its driver, and a device's firmware version and
// serial number as text.
#include <string>

#include "identity.h"
#include "ravelo_device_state.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

constexpr char kApiRelease[] = "3.0.0.0";
constexpr char kDriverRelease[] = "2.1.0.0";

ApiResult WriteText(const std::string& text, CHAR* buffer, BYTE len) {
  if (!buffer) return RAVELO_API_NULL_ARGUMENT;
  return CopyText(text, buffer, len) ? RAVELO_API_OK : RAVELO_API_BUFFER_TOO_SMALL;
}

// A text of the library itself: no device, and the last API error is left as it was.
BOOL LibraryText(const char* function, const char* text, CHAR* buffer, BYTE len) {
  LogCall(function, {reinterpret_cast<uintptr_t>(buffer), len});
  if (auto scripted = ScriptedCall(function)) return *scripted;
  return WriteText(text, buffer, len) == RAVELO_API_OK;
}

template <typename Text>
BOOL DeviceText(const char* function, LONG IdDev, CHAR* buffer, BYTE len, Text&& text) {
  return DeviceCall(
      function, {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(buffer), uint64_t{len}},
      IdDev, [&](Device& d, Lock&) { return WriteText(text(d), buffer, len); });
}

}  // namespace
}  // namespace ravelo

using ravelo::Device;

RAVELOAPI BOOL WINAPI GetApiRelease(CHAR* Buffer, BYTE Len) {
  return ravelo::LibraryText("GetApiRelease", ravelo::kApiRelease, Buffer, Len);
}

RAVELOAPI BOOL WINAPI GetDriverRelease(CHAR* Buffer, BYTE Len) {
  return ravelo::LibraryText("GetDriverRelease", ravelo::kDriverRelease, Buffer, Len);
}

RAVELOAPI BOOL WINAPI GetFwVersion(LONG IdDev, CHAR* Buffer, BYTE Len) {
  return ravelo::DeviceText("GetFwVersion", IdDev, Buffer, Len, [](const Device&) {
    return std::to_string(ravelo::kFwMajor) + "." + std::to_string(ravelo::kFwMinor);
  });
}

RAVELOAPI BOOL WINAPI GetSerialNumber(LONG IdDev, CHAR* Buffer, BYTE Len) {
  return ravelo::DeviceText("GetSerialNumber", IdDev, Buffer, Len, [](const Device& d) {
    return std::to_string(ravelo::SerialNumberOf(d.id));
  });
}
