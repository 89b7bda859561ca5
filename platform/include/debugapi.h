// Debugger output: one process-wide sink, one entry per call. Silent unless the environment
// variable WINPLAT_DEBUG_STDERR is 1 (each entry then goes to standard error as it is) or a
// test captures it (winplat/testing/debug_capture.h).
#pragma once
#include "minwindef.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

WINBASEAPI void WINAPI OutputDebugStringA(LPCSTR lpOutputString);
// The text is converted to UTF-8 (a lone surrogate becomes U+FFFD).
WINBASEAPI void WINAPI OutputDebugStringW(LPCWSTR lpOutputString);

#ifdef UNICODE
#define OutputDebugString OutputDebugStringW
#else
#define OutputDebugString OutputDebugStringA
#endif
