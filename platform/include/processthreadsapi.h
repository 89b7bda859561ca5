// Process and thread identifiers.
#pragma once
#include "minwindef.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

// The kernel's thread id of the calling thread (never 0, unique among live threads).
WINBASEAPI DWORD WINAPI GetCurrentThreadId(void);
WINBASEAPI DWORD WINAPI GetCurrentProcessId(void);
