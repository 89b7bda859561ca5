// The rule that the device operation methods share: the method's log line, ResultVal = 0,
// one device call, ResultVal = -1 when the device library returns 0. Each method is one use
// of it; the values it hands on narrow or widen by the types of the device call's
// parameters and of the method's out-arguments.
#pragma once
#include "out_argument.h"
#include "windows.h"

namespace brellix {

// The family rule. `line` is the method's log line, null for a method that writes none;
// `call` makes the device call and returns the device library's result. Returns whether the
// device library reported success.
template <class Call>
inline bool RunDeviceOperation(const char* line, SHORT* ResultVal, Call&& call) {
  if (line) OutputDebugStringA(line);
  StoreOut(ResultVal, 0);
  const bool ok = call() != 0;
  if (!ok) StoreOut(ResultVal, -1);
  return ok;
}

// The family rule with a local out-argument: the device library writes a variable of the
// method's own of type Local, set to 0 before the call, and `out` receives it only when the
// call succeeds, so that a failed call leaves the caller's variable as it was.
template <class Local, class Out, class Call>
inline bool RunWithLocal(const char* line, SHORT* ResultVal, Out* out, Call&& call) {
  Local local = 0;
  const bool ok = RunDeviceOperation(line, ResultVal, [&] { return call(&local); });
  if (ok) StoreOut(out, local);
  return ok;
}

}  // namespace brellix
