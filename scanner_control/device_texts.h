// The device-text steps: how the control turns a text that the device library wrote into a
// buffer of the control's own into the caller's string. The code-line, record and device
// text methods use them.
#pragma once
#include <cstddef>
#include "device_operation_rule.h"
#include "oleauto.h"
#include "windows.h"

namespace brellix {

// A zero-filled buffer lent to the device library for one call. Sizes up to kInlineBytes
// live in the object itself (no allocation on the common paths); larger ones come from the
// heap. ok() is false when the buffer could not be obtained: the device library must then
// not be called.
class DeviceBuffer {
 public:
  static constexpr size_t kInlineBytes = 1024;
  explicit DeviceBuffer(size_t size);
  ~DeviceBuffer();
  DeviceBuffer(const DeviceBuffer&) = delete;
  DeviceBuffer& operator=(const DeviceBuffer&) = delete;

  bool ok() const { return data_ != nullptr; }
  char* data() { return data_; }
  size_t size() const { return size_; }

 private:
  char inline_[kInlineBytes];
  char* data_;
  char* heap_ = nullptr;
  size_t size_;
};

// The length of the text at `text`: the bytes up to its first zero byte, never more than
// `capacity`.
size_t TextLength(const char* text, size_t capacity);

// A text the device library handed out by address, in a memory region of its own (the
// identification description): read up to its first zero byte, never past the region's
// end, and released with the object on every path.
class HandedText {
 public:
  HandedText() = default;
  ~HandedText();
  HandedText(const HandedText&) = delete;
  HandedText& operator=(const HandedText&) = delete;

  CHAR** address() { return &text_; }
  const CHAR* text() const { return text_; }
  // 0 for no text or one that does not lie in committed memory.
  size_t length() const;

 private:
  CHAR* text_ = nullptr;
};

// A new string holding `length` bytes of ANSI text converted with the thread's code page.
// Throws the framework's memory exception when the string cannot be allocated.
BSTR NewTextString(const char* text, size_t length);

// Hands a text to the caller's string: a string it holds is replaced by the new text (and
// released), a null one receives a new string. When the string cannot be allocated the
// out-of-memory condition is caught, its message written to the debugger output, and the
// caller's string keeps what it held. Returns whether the text was stored.
bool HandTextToCaller(BSTR* out, const char* text, size_t length);

// The whole steps: the method's log line, ResultVal 0, a zero-filled buffer of `size`
// bytes, the device call, ResultVal -1 on a 0 result (the caller's string left as it was),
// otherwise the buffer's text into `out`. A buffer that cannot be obtained reports -1
// without a device call. `call(buffer)` makes the device call and returns its result.
template <class Call>
void RunDeviceText(const char* line, SHORT* ResultVal, BSTR* out, size_t size, Call&& call) {
  OutputDebugStringA(line);
  StoreOut(ResultVal, 0);
  DeviceBuffer buffer(size);
  if (!buffer.ok() || !call(buffer.data())) {
    StoreOut(ResultVal, -1);
    return;
  }
  HandTextToCaller(out, buffer.data(), TextLength(buffer.data(), buffer.size()));
}

}  // namespace brellix
