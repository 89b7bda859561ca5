// Waiting.
#pragma once
#include "minwindef.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

#define INFINITE 0xFFFFFFFF

// Suspends the calling thread for at least dwMilliseconds; 0 yields the rest of the slice.
WINBASEAPI void WINAPI Sleep(DWORD dwMilliseconds);
