// What the simulated scanner says about itself: model, firmware version and serial number,
// shared by the identification record, the features and the version texts.
#pragma once
#include "windows.h"

namespace ravelo {

inline constexpr char kModel[] = "RV-3000";
inline constexpr BYTE kFwMajor = 3, kFwMinor = 2;

// Each started device has a serial number of its own.
inline LONG SerialNumberOf(LONG id) {
  return 30000000 + id;
}

}  // namespace ravelo
