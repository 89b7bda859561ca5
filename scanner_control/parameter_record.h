// What the parameter methods share: how a value is stored into the control's copy of the
// device-parameter record, and how the copy reaches the device.
#pragma once
#include <cstdint>
#include <cstring>
#include "RaveloAPI.h"
#include "oleauto.h"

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

// A whole record from the caller: a one-dimensional array of unsigned bytes, by value or by
// reference, of exactly the record's length, copied into *record. False (record untouched)
// for anything else, a null carrier included.
inline bool TakeWholeRecord(const VARIANT* carrier, _DeviceParameters* record) {
  if (!carrier) return false;
  SAFEARRAY* array = nullptr;
  if (carrier->vt == (VT_ARRAY | VT_UI1))
    array = carrier->parray;
  else if (carrier->vt == (VT_ARRAY | VT_UI1 | VT_BYREF) && carrier->pparray)
    array = *carrier->pparray;
  if (!array || SafeArrayGetDim(array) != 1 || SafeArrayGetElemsize(array) != 1) return false;
  LONG lower = 0, upper = 0;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
    return false;
  if (int64_t{upper} - lower + 1 != int64_t{sizeof(_DeviceParameters)}) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  std::memcpy(record, data, sizeof(_DeviceParameters));
  SafeArrayUnaccessData(array);
  return true;
}

}  // namespace brellix
