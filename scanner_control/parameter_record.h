// What the parameter methods share: how a value is stored into the control's copy of the
// device-parameter record, and how the copy reaches the device.
#pragma once
#include <cstdint>
#include "RaveloAPI.h"

namespace brellix {

// The absolute value of a 32-bit number in two's complement: -2147483648 stays as it is.
inline LONG AbsoluteValue(LONG value) {
  const uint32_t bits = static_cast<uint32_t>(value);
  return static_cast<LONG>(value < 0 ? 0u - bits : bits);
}

// Sends a copy of the whole record (the device library takes it by value, so it never sees
// the control's copy change). True when the device library accepted it.
inline bool SendRecord(LONG IdDev, const _DeviceParameters& record) {
  return SetDeviceParameters(IdDev, record) != 0;
}

}  // namespace brellix
