// The calling thread's last-error code.
#pragma once
#include "minwindef.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

// Thread-local; 0 (ERROR_SUCCESS) on a new thread.
WINBASEAPI DWORD WINAPI GetLastError(void);
WINBASEAPI void WINAPI SetLastError(DWORD dwErrCode);
