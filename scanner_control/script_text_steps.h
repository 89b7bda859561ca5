// The text steps of the script twins that build a text themselves: ResultVal 0, a
// zero-filled buffer of kWebXTextBuffer bytes lent to the device library, ResultVal -1 when
// it returns 0 (the string argument keeps what its coercion left in it), otherwise the
// buffer's text into the string argument. Unlike the typed device-text steps, an
// out-of-memory condition is not caught: it reaches the caller as an automation exception.
#pragma once
#include "device_texts.h"
#include "webx_frame.h"

namespace brellix {

constexpr size_t kWebXTextBuffer = 512;

// The length a version or code-line text is told: 0 to 254 (as an unsigned 16-bit number)
// as it is, any other length as 254.
inline BYTE WebXVersionLength(SHORT maxLen) {
  const USHORT len = static_cast<USHORT>(maxLen);
  return static_cast<BYTE>(len < 255 ? len : 254);
}

// `out` is the string argument, already coerced to VT_BSTR; `call(buffer)` makes the device
// call and returns its result.
template <class Call>
void RunWebXText(SHORT* ResultVal, VARIANT* out, Call&& call) {
  StoreOut(ResultVal, 0);
  DeviceBuffer buffer(kWebXTextBuffer);  // held in the object: never fails
  if (!call(buffer.data())) {
    StoreOut(ResultVal, -1);
    return;
  }
  StoreTextResult(out, buffer.data(), TextLength(buffer.data(), buffer.size()));
}

}  // namespace brellix
