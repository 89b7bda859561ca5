// Script argument coercion (script_coercion.h).
#include "script_coercion.h"
#include <cstdint>
#include "afx.h"
#include "oleauto.h"
#include "windows.h"

namespace brellix {

namespace {

constexpr LONG kZero = 0;

// A real truncated toward zero to a 64-bit integer, of which the low 32 bits; not a number,
// or outside the 64-bit range, gives 0.
LONG FromReal(double d) {
  constexpr double kTwo63 = 9223372036854775808.0;
  if (!(d >= -kTwo63 && d < kTwo63)) return kZero;
  return static_cast<LONG>(static_cast<uint32_t>(static_cast<int64_t>(d)));
}

// Reads a decimal number the way the C library's atol does, saturating at the 32-bit
// limits: leading white space, an optional sign, then the digits up to the first other
// character. Fed one byte at a time; done() tells when no later byte can change the value.
class DecimalReader {
 public:
  void Feed(char c) {
    if (done_) return;
    if (!started_) {
      if (c == ' ' || (c >= '\t' && c <= '\r')) return;
      started_ = true;
      if (c == '-' || c == '+') {
        negative_ = c == '-';
        return;
      }
    }
    if (c < '0' || c > '9') {
      done_ = true;
      return;
    }
    magnitude_ = magnitude_ * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude_ > kLimit) magnitude_ = kLimit;  // beyond every 32-bit value: stays there
  }
  bool done() const { return done_; }
  LONG value() const {
    if (negative_) return magnitude_ >= kLimit ? INT32_MIN : -static_cast<LONG>(magnitude_);
    return magnitude_ >= kLimit ? INT32_MAX : static_cast<LONG>(magnitude_);
  }

 private:
  static constexpr uint64_t kLimit = uint64_t{1} << 31;
  bool started_ = false;
  bool negative_ = false;
  bool done_ = false;
  uint64_t magnitude_ = 0;
};

// The number a string holds, read from its text in the thread's ANSI code page up to its
// first null character. The text is converted a piece at a time into a buffer of our own,
// and only as far as the number reaches, so no string costs an allocation.
LONG FromString(BSTR b) {
  if (!b) return kZero;
  const UINT length = SysStringLen(b);
  DecimalReader reader;
  constexpr UINT kPiece = 64;
  char bytes[kPiece * 2];
  for (UINT at = 0; at < length && !reader.done();) {
    UINT count = 0;
    while (count < kPiece && at + count < length && b[at + count] != u'\0') ++count;
    if (count == 0) break;  // the first null character ends the text
    const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, b + at, static_cast<int>(count), bytes,
                                      sizeof(bytes), nullptr, nullptr);
    for (int i = 0; i < n && !reader.done(); ++i) reader.Feed(bytes[i]);
    if (count < kPiece) break;
    at += count;
  }
  return reader.value();
}

// The working number of a value, by its whole type word.
LONG WorkingNumber(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1:
      return static_cast<int8_t>(v.cVal);
    case VT_UI1:
      return v.bVal;
    case VT_I2:
    case VT_BOOL:
      return v.iVal;
    case VT_UI2:
      return v.uiVal;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return v.lVal;
    case VT_I8:
    case VT_UI8:
      return static_cast<LONG>(static_cast<uint32_t>(v.ullVal));
    case VT_R4:
      return FromReal(v.fltVal);
    case VT_R8:
      return FromReal(v.dblVal);
    case VT_BSTR:
      return FromString(v.bstrVal);
    default:
      return kZero;
  }
}

// Releases what a value owned (string, object, array), as clearing it would, and leaves
// its 16 bytes as they were. A reference owns nothing.
void ReleaseValue(const VARIANT& v) {
  VARIANT old = v;
  VariantClear(&old);
}

}  // namespace

void UnwrapVariantRef(VARIANT* arg) {
  OutputDebugStringA("CBrellixCtrl: unWrapping reference type variant parameter.");
  if (!arg || arg->vt != (VT_BYREF | VT_VARIANT) || !arg->pvarVal) return;
  VARIANT taken;
  VariantInit(&taken);
  const HRESULT hr = VariantCopy(&taken, arg->pvarVal);
  if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
  // A value that cannot be duplicated (a malformed array, a value of no automation type)
  // stays the variable's alone: arg holds nothing, which reads as 0 and as no text.
  if (FAILED(hr)) VariantInit(&taken);
  *arg = taken;
}

void CoerceVariantArg(VARIANT* arg, VARTYPE target) {
  OutputDebugStringA("CBrellixCtrl: Initializing variant parameter to proper type.");
  if (!arg || arg->vt == target) return;
  const LONG n = WorkingNumber(*arg);
  ReleaseValue(*arg);
  arg->vt = target;
  switch (target) {
    case VT_I2:
    case VT_BOOL:
      arg->iVal = static_cast<SHORT>(n);
      break;
    case VT_UI1:
      arg->bVal = static_cast<BYTE>(n);
      break;
    case VT_I4:
    case VT_UI4:
      arg->lVal = n;
      break;
    case VT_BSTR:
      arg->bstrVal = SysAllocString(u"");
      break;
    default:
      arg->vt = VT_EMPTY;
      break;
  }
}

}  // namespace brellix
