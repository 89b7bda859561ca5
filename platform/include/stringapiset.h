// Conversions between 8-bit text in a code page and UTF-16.
#pragma once
#include "minwindef.h"
#include "winnls.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

typedef const CHAR* LPCCH;
typedef const WCHAR* LPCWCH;
typedef CHAR* LPCH;
typedef WCHAR* LPWCH;

// cbMultiByte -1: the text up to and including its terminator. cchWideChar 0: returns the
// size needed. Returns the characters written, or 0 with ERROR_INSUFFICIENT_BUFFER,
// ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS or ERROR_NO_UNICODE_TRANSLATION. Invalid
// UTF-8 becomes U+FFFD unless MB_ERR_INVALID_CHARS is given.
WINBASEAPI int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr,
                                          int cbMultiByte, LPWSTR lpWideCharStr, int cchWideChar);
// A character the code page lacks becomes lpDefaultChar (or '?'), and *lpUsedDefaultChar
// tells whether that happened; there are no best-fit substitutions. For UTF-8 both must be
// null, and a lone surrogate becomes U+FFFD unless WC_ERR_INVALID_CHARS is given.
WINBASEAPI int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr,
                                          int cchWideChar, LPSTR lpMultiByteStr, int cbMultiByte,
                                          LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar);
