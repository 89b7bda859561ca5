// Multibyte string routines of the C runtime, in the ANSI code page.
#pragma once
#include "minwindef.h"

#ifndef _NLSCMPERROR
#define _NLSCMPERROR 2147483647
#endif

// Compares without regard to case (letters folded to lower case in the ANSI code page):
// negative, 0 or positive; _NLSCMPERROR with errno EINVAL for a null argument.
extern "C" WINPLAT_EXPORT int _mbsicmp(const unsigned char* string1, const unsigned char* string2);
