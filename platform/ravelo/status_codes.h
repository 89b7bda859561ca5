// The error and state codes a device is in, and the one table of texts of every documented
// code (RaveloAPI_operations.h) that the library's text functions read.
#pragma once
#include "ravelo_device_state.h"

namespace ravelo {

enum class CodeKind { Api, Usb, Device, Sorter, State };

// The documented text of `code` of that kind, or null for a code without one.
const char* CodeText(CodeKind kind, LONG code);

// The codes a device is in now. Call with the device's state lock held.
LONG UsbErrorCode(const Device& d);
LONG DeviceErrorCode(const Device& d);
LONG DeviceStateCode(const Device& d);

}  // namespace ravelo
