// The texts of the error and state codes: the table of every documented code, the codes a
// device is in, and the functions that hand a code's text to the caller.
#include "status_codes.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

struct CodeTextRow {
  CodeKind kind;
  LONG code;
  const char* text;
};

constexpr CodeTextRow kCodeTexts[] = {
    {CodeKind::Api, RAVELO_API_OK, "No error"},
    {CodeKind::Api, RAVELO_API_UNKNOWN_DEVICE, "Unknown device identifier"},
    {CodeKind::Api, RAVELO_API_NULL_ARGUMENT, "Missing argument"},
    {CodeKind::Api, RAVELO_API_BUFFER_TOO_SMALL, "Buffer too small"},
    {CodeKind::Api, RAVELO_API_INVALID_PARAMETER, "Invalid parameter"},
    {CodeKind::Api, RAVELO_API_OUT_OF_MEMORY, "Not enough memory"},
    {CodeKind::Api, RAVELO_API_REFUSED, "Refused by the sorter"},
    {CodeKind::Api, RAVELO_API_NOT_AVAILABLE, "Not available"},
    {CodeKind::Api, RAVELO_API_SCRIPTED, "Failure set by a test"},
    {CodeKind::Usb, RAVELO_USB_OK, "No error"},
    {CodeKind::Usb, RAVELO_USB_DISCONNECTED, "Device not connected"},
    {CodeKind::Device, RAVELO_DEVICE_OK, "No error"},
    {CodeKind::Device, RAVELO_DEVICE_COVER_OPEN, "Cover open"},
    {CodeKind::Device, RAVELO_DEVICE_JAM, "Document jammed in the track"},
    {CodeKind::Device, RAVELO_DEVICE_DOUBLE_FEED, "Double feed"},
    {CodeKind::Device, RAVELO_DEVICE_FEEDER_EMPTY, "Feeder empty"},
    {CodeKind::Device, RAVELO_DEVICE_CAPTURE_FAILED, "Image capture failed"},
    {CodeKind::Sorter, RAVELO_SORTER_OK, "No error"},
    {CodeKind::Sorter, RAVELO_SORTER_WRONG_STATE, "Not accepted in the sorter's state"},
    {CodeKind::Sorter, RAVELO_SORTER_COVER_OPEN, "Cover open"},
    {CodeKind::Sorter, RAVELO_SORTER_FEEDER_EMPTY, "Feeder empty"},
    {CodeKind::Sorter, RAVELO_SORTER_JAM, "Document jam"},
    {CodeKind::Sorter, RAVELO_SORTER_DOUBLE_FEED, "Double feed"},
    {CodeKind::Sorter, RAVELO_SORTER_ENCODE_FAILED, "Image could not be produced"},
    {CodeKind::State, RAVELO_STATE_IDLE, "Idle"},
    {CodeKind::State, RAVELO_STATE_CHANGE_PARAMETERS, "Changing parameters"},
    {CodeKind::State, RAVELO_STATE_ONLINE, "On line"},
    {CodeKind::State, RAVELO_STATE_FEEDING, "Feeding"},
    {CodeKind::State, RAVELO_STATE_JAMMED, "Jammed"},
    {CodeKind::State, RAVELO_STATE_SHUT_DOWN, "Shut down"},
};

// Writes the text of the code into the caller's buffer of capacity len.
ApiResult WriteCodeText(CodeKind kind, LONG code, CHAR* buffer, LONG len) {
  const char* text = CodeText(kind, code);
  if (!text) return RAVELO_API_NOT_AVAILABLE;
  if (!buffer) return RAVELO_API_NULL_ARGUMENT;
  return CopyText(text, buffer, len) ? RAVELO_API_OK : RAVELO_API_BUFFER_TOO_SMALL;
}

// The frame of a device's code text: the text of the code that `code_function` reports
// for the device now (a value a test scripted for it included).
template <typename Code>
BOOL DeviceCodeText(const char* function, const char* code_function, CodeKind kind, LONG IdDev,
                    CHAR* Buffer, LONG Len, Code&& code) {
  return DeviceCall(function,
                    {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(Buffer),
                     static_cast<uint32_t>(Len)},
                    IdDev, [&](Device& d, Lock&) {
                      return WriteCodeText(kind, Reported(code_function, code(d)), Buffer, Len);
                    });
}

}  // namespace

const char* CodeText(CodeKind kind, LONG code) {
  for (const CodeTextRow& row : kCodeTexts)
    if (row.kind == kind && row.code == code) return row.text;
  return nullptr;
}

LONG UsbErrorCode(const Device& d) {
  return d.feeder->state() == device::SorterState::ShutDown ? RAVELO_USB_DISCONNECTED
                                                            : RAVELO_USB_OK;
}

LONG DeviceErrorCode(const Device& d) {
  if (d.settings.cover_open) return RAVELO_DEVICE_COVER_OPEN;
  if (d.feeder->state() == device::SorterState::Jammed && d.jam_code) return d.jam_code;
  if (d.capture_failed) return RAVELO_DEVICE_CAPTURE_FAILED;
  if (d.feeder->FeederEmpty()) return RAVELO_DEVICE_FEEDER_EMPTY;
  return RAVELO_DEVICE_OK;
}

LONG DeviceStateCode(const Device& d) {
  switch (d.feeder->state()) {
    case device::SorterState::Idle:
      return RAVELO_STATE_IDLE;
    case device::SorterState::ChangeParameters:
      return RAVELO_STATE_CHANGE_PARAMETERS;
    case device::SorterState::OnLine:
      return RAVELO_STATE_ONLINE;
    case device::SorterState::Feeding:
      return RAVELO_STATE_FEEDING;
    case device::SorterState::Jammed:
      return RAVELO_STATE_JAMMED;
    case device::SorterState::ShutDown:
      return RAVELO_STATE_SHUT_DOWN;
  }
  return RAVELO_STATE_IDLE;
}

}  // namespace ravelo

using ravelo::CodeKind;
using ravelo::Device;

RAVELOAPI BOOL WINAPI GetUsbErrorString(LONG IdDev, CHAR* Buffer, LONG Len) {
  return ravelo::DeviceCodeText("GetUsbErrorString", "GetUsbError", CodeKind::Usb, IdDev, Buffer,
                                Len, ravelo::UsbErrorCode);
}

RAVELOAPI BOOL WINAPI GetDeviceErrorString(LONG IdDev, CHAR* Buffer, LONG Len) {
  return ravelo::DeviceCodeText("GetDeviceErrorString", "GetDeviceError", CodeKind::Device, IdDev,
                                Buffer, Len, ravelo::DeviceErrorCode);
}

RAVELOAPI BOOL WINAPI GetSorterErrorString(LONG IdDev, CHAR* Buffer, LONG Len) {
  return ravelo::DeviceCodeText("GetSorterErrorString", "GetSorterError", CodeKind::Sorter, IdDev,
                                Buffer, Len, [](const Device& d) { return d.sorter_error; });
}

RAVELOAPI BOOL WINAPI GetDeviceStateString(LONG IdDev, CHAR* Buffer, LONG Len) {
  return ravelo::DeviceCodeText("GetDeviceStateString", "GetDeviceState", CodeKind::State, IdDev,
                                Buffer, Len, ravelo::DeviceStateCode);
}

// Reports the text of the error of the call before it, so it leaves the last error as it was.
RAVELOAPI BOOL WINAPI GetApiErrorString(CHAR* Buffer, LONG Len) {
  ravelo::LogCall("GetApiErrorString",
                  {reinterpret_cast<uintptr_t>(Buffer), static_cast<uint32_t>(Len)});
  if (auto scripted = ravelo::ScriptedCall("GetApiErrorString")) return *scripted;
  const LONG code = ravelo::Reported("GetApiError", ravelo::LastApiError());
  return ravelo::WriteCodeText(CodeKind::Api, code, Buffer, Len) == RAVELO_API_OK;
}
