// Counts of the automation values alive in this process, so that tests can prove that every
// BSTR and SAFEARRAY handed out was released.
#pragma once
#include <cstdint>

#include "winnt.h"

namespace winplat {

// BSTRs allocated by the Sys*String* family and not yet freed.
WINPLAT_EXPORT int64_t LiveBstrCount();
// SAFEARRAY descriptors allocated and not yet destroyed.
WINPLAT_EXPORT int64_t LiveSafeArrayCount();

}  // namespace winplat
