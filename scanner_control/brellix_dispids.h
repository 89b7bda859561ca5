// The dispids of the scanner control's methods and events by name (the member names of
// brellix_members.h), for the control's code, its tests and its benchmarks.
#pragma once
#include "oaidl.h"

namespace brellix_dispid {

#define BRELLIX_METHOD_AS(dispid, type_library_name, name, result, help, params) \
  inline constexpr DISPID name = dispid;
#define BRELLIX_EVENT(dispid, name, help, params) inline constexpr DISPID name = dispid;
#include "brellix_members.h"

}  // namespace brellix_dispid
