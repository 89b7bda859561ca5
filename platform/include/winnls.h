// Code pages and locales: the ANSI and OEM code pages, the thread locale, and the case
// mapping of characters.
#pragma once
#include "minwindef.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

// Code pages the conversions know: 1252 (the default ANSI code page), 1251, 1250, 437 (the
// OEM code page) and UTF-8.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

// The process's ANSI code page: 1252 unless the environment variable WINPLAT_ACP names
// another known code page.
WINBASEAPI UINT WINAPI GetACP(void);
// The OEM code page: 437.
WINBASEAPI UINT WINAPI GetOEMCP(void);
WINBASEAPI BOOL WINAPI IsValidCodePage(UINT CodePage);

// The locale of the ANSI code page: 0x0409 for 1252, 0x0419 for 1251, 0x0405 for 1250.
WINBASEAPI LCID WINAPI GetUserDefaultLCID(void);
WINBASEAPI LCID WINAPI GetSystemDefaultLCID(void);
// The calling thread's locale (the user default until set); CP_THREAD_ACP is its ANSI
// code page. SetThreadLocale accepts the locales whose ANSI code page is one of the known
// ones (Western European languages: 1252; Cyrillic: 1251; Central European: 1250), plus
// LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT and LOCALE_INVARIANT; FALSE with
// ERROR_INVALID_PARAMETER otherwise.
WINBASEAPI LCID WINAPI GetThreadLocale(void);
WINBASEAPI BOOL WINAPI SetThreadLocale(LCID Locale);

// Case mapping in place (or of the single character in the low word when the pointer's high
// bits are zero), the A forms in the ANSI code page. Declared here rather than in winuser.h.
WINBASEAPI LPSTR WINAPI CharUpperA(LPSTR lpsz);
WINBASEAPI LPWSTR WINAPI CharUpperW(LPWSTR lpsz);
WINBASEAPI LPSTR WINAPI CharLowerA(LPSTR lpsz);
WINBASEAPI LPWSTR WINAPI CharLowerW(LPWSTR lpsz);
