// The temporary folder and temporary file names.
#pragma once
#include "minwindef.h"
#include "winerror.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

// The temporary folder: TMPDIR when set and not empty, otherwise /tmp, always ending with
// '/' (this platform's separator). Returns the characters written without the terminator;
// when nBufferLength is too small, writes nothing and returns the size needed including
// the terminator. The A form gives the path in the ANSI code page.
WINBASEAPI DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer);
WINBASEAPI DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer);

// Writes "<path>/<first 3 characters of the prefix><hex of uUnique>.TMP" into
// lpTempFileName (MAX_PATH characters). uUnique 0 picks a number whose file does not exist
// yet and creates the file, empty; otherwise nothing is created. Returns the number used,
// or 0 with the error.
WINBASEAPI UINT WINAPI GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                                        LPWSTR lpTempFileName);
