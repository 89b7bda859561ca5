// The WebX frame: the steps that every script twin runs around its own work.
//
//   1. its log line (WebXFrame; null for the twins that write none);
//   2. the module-state guard, held until the method returns on every path (WebXFrame);
//   3. each [in] number: the method's own copy of the caller's VARIANT, UnwrapVariantRef,
//      CoerceVariantArg to the typed twin's type (InI2, InI4, ...);
//   4. each [in] text: the own copy, UnwrapVariantRef only; a string is its text, anything
//      else an empty text (InText);
//   5. each VARIANT* argument, ResultVal included: CoerceVariantArg in place, without
//      unwrapping, before any device call (OutI2, OutI4, ...), so that the typed twin or
//      the device library writes straight into the caller's variable;
//   6. ResultVal as VT_I2, or VT_UI4 where the typed twin reports a 32-bit one.
//
// Arguments are prepared one statement each, in the order the twin lists them: their log
// lines show that order. A by-value argument and the variable it may refer to belong to the
// caller and are neither changed nor released. An out-of-memory condition is not caught here:
// the framework's memory exception leaves the method (own copies cleared, guard released)
// and the dispatch reports it to the caller as an automation exception.
#pragma once
#include <cstddef>
#include <cstdint>
#include "afx.h"
#include "device_operation_rule.h"
#include "oleauto.h"
#include "script_coercion.h"
#include "windows.h"

namespace brellix {

// Steps 1 and 2.
class WebXFrame {
 public:
  explicit WebXFrame(const char* line) : guard_(Enter(line)) {}
  WebXFrame(const WebXFrame&) = delete;
  WebXFrame& operator=(const WebXFrame&) = delete;

 private:
  static AFX_MODULE_STATE* Enter(const char* line) {
    if (line) OutputDebugStringA(line);
    return AfxGetStaticModuleState();
  }
  AFX_MAINTAIN_STATE2 guard_;
};

// The method's own copy of a by-value [in] argument: it owns duplicates of any string,
// object or array in it and is cleared when it goes out of scope. Throws the framework's
// memory exception when a duplicate cannot be made.
class OwnArg {
 public:
  explicit OwnArg(const VARIANT& arg) {
    VariantInit(&v_);
    const HRESULT hr = VariantCopy(&v_, &arg);
    if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
    if (FAILED(hr)) VariantInit(&v_);  // no automation type: nothing to read from it
  }
  ~OwnArg() { VariantClear(&v_); }
  OwnArg(const OwnArg&) = delete;
  OwnArg& operator=(const OwnArg&) = delete;

  VARIANT* get() { return &v_; }

 private:
  VARIANT v_;
};

// The C++ type of a working type's data area.
template <VARTYPE VT>
struct WebXData;
template <>
struct WebXData<VT_UI1> {
  using type = BYTE;
  static type* In(VARIANT* v) { return &v->bVal; }
};
template <>
struct WebXData<VT_I2> {
  using type = SHORT;
  static type* In(VARIANT* v) { return &v->iVal; }
};
template <>
struct WebXData<VT_I4> {
  using type = LONG;
  static type* In(VARIANT* v) { return &v->lVal; }
};
template <>
struct WebXData<VT_UI4> {
  using type = ULONG;
  static type* In(VARIANT* v) { return &v->ulVal; }
};
template <>
struct WebXData<VT_BOOL> {
  using type = VARIANT_BOOL;
  static type* In(VARIANT* v) { return &v->boolVal; }
};
template <>
struct WebXData<VT_BSTR> {
  using type = BSTR;
  static type* In(VARIANT* v) { return &v->bstrVal; }
};

// Step 3: the value of an [in] number argument as the typed twin's type.
template <VARTYPE VT>
typename WebXData<VT>::type InNumber(const VARIANT& arg) {
  OwnArg own(arg);
  UnwrapVariantRef(own.get());
  CoerceVariantArg(own.get(), VT);
  return *WebXData<VT>::In(own.get());
}
inline BYTE InUI1(const VARIANT& arg) {
  return InNumber<VT_UI1>(arg);
}
inline SHORT InI2(const VARIANT& arg) {
  return InNumber<VT_I2>(arg);
}
inline LONG InI4(const VARIANT& arg) {
  return InNumber<VT_I4>(arg);
}
inline ULONG InUI4(const VARIANT& arg) {
  return InNumber<VT_UI4>(arg);
}
// The low 16 bits of the working number as VT_BOOL.
inline VARIANT_BOOL InBool(const VARIANT& arg) {
  return InNumber<VT_BOOL>(arg);
}

// Step 4: an [in] text argument, alive for as long as the method uses its text.
// The twins that convert their text argument first pass kCoerceToText: the own copy is
// then coerced to a string as well (a string stays the same string, anything else becomes
// an empty one), with the coercion's log line.
struct CoerceToText {};
inline constexpr CoerceToText kCoerceToText{};
class InText {
 public:
  explicit InText(const VARIANT& arg) : own_(arg) { UnwrapVariantRef(own_.get()); }
  InText(const VARIANT& arg, CoerceToText) : InText(arg) { CoerceVariantArg(own_.get(), VT_BSTR); }
  InText(const InText&) = delete;
  InText& operator=(const InText&) = delete;

  // The string, or null (an empty text) when the argument holds no string.
  BSTR Bstr() { return own_.get()->vt == VT_BSTR ? own_.get()->bstrVal : nullptr; }
  // The text in the thread's ANSI code page, NUL-terminated; converted on the first call.
  // Throws the framework's memory exception when a long text finds no memory.
  LPCSTR Ansi();

  ~InText() { delete[] heap_; }

 private:
  OwnArg own_;
  LPCSTR ansi_ = nullptr;
  char inline_[128];
  char* heap_ = nullptr;
};

// Step 5: a VARIANT* argument coerced in place; the address of its data area as the typed
// twin's type, null when the caller gave no variable.
template <VARTYPE VT>
typename WebXData<VT>::type* OutArg(VARIANT* arg) {
  CoerceVariantArg(arg, VT);
  return arg ? WebXData<VT>::In(arg) : nullptr;
}
inline SHORT* OutI2(VARIANT* arg) {
  return OutArg<VT_I2>(arg);
}
inline LONG* OutI4(VARIANT* arg) {
  return OutArg<VT_I4>(arg);
}
inline ULONG* OutUI4(VARIANT* arg) {
  return OutArg<VT_UI4>(arg);
}
inline BSTR* OutBstr(VARIANT* arg) {
  return OutArg<VT_BSTR>(arg);
}
// A VARIANT* argument coerced to vt in place, handed to a typed method or the device library
// that writes 32 bits: the caller sees the low bits that its type holds (VT_I2, VT_BOOL).
// Null when the caller gave no variable.
inline LONG* OutWide(VARIANT* arg, VARTYPE vt) {
  CoerceVariantArg(arg, vt);
  return arg ? &arg->lVal : nullptr;
}

// A script may pass one variable as two out-arguments, a text and a number. Called once every
// argument is coerced: when `number` lies in the variable `text`, the variable is made a string
// again (a number in it gives an empty one) and `number` is sent to `scratch`, which starts from
// the value its coercion gave, so that the text is written into the variable and the number
// nowhere. Otherwise `number` itself.
template <class T>
T* NumberBesideText(T* number, VARIANT* text, T* scratch) {
  const auto at = reinterpret_cast<uintptr_t>(number);
  const auto start = reinterpret_cast<uintptr_t>(text);
  if (!number || !text || at < start || at >= start + sizeof(VARIANT)) return number;
  *scratch = *number;
  OutBstr(text);
  return scratch;
}

// A text result that the method built from an 8-bit buffer, stored into a VARIANT* argument
// already coerced to VT_BSTR: the text converted with the thread's ANSI code page replaces
// the string, which is released. Throws the framework's memory exception when the new string
// cannot be allocated; the variable then keeps its string.
void StoreTextResult(VARIANT* arg, const char* text, size_t length);

// The direct route of the operation twins that take only a device identifier: IdDev as
// VT_I4, ResultVal as VT_I2, then the device operation rule (ResultVal 0, one device call,
// -1 when the device library returns 0). `call(IdDev)` makes the device call.
template <class Call>
void RunWebXOperation(const char* line, const VARIANT& IdDev, VARIANT* ResultVal, Call&& call) {
  WebXFrame frame(line);
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  RunDeviceOperation(nullptr, result, [&] { return call(id); });
}

}  // namespace brellix
