// Locales: the user and system defaults, the per-thread locale, and each locale's ANSI
// code page (what CP_THREAD_ACP stands for).
#include "code_page_tables.h"
#include "errhandlingapi.h"
#include "winerror.h"
#include "winnls.h"

namespace winplat::code_pages {
namespace {

struct Language {
  uint16_t primary;
  uint16_t ansi_code_page;
};

// Primary languages whose ANSI code page is one of the supported ones.
constexpr Language kLanguages[] = {
    {0x09, 1252}, {0x07, 1252}, {0x0C, 1252}, {0x0A, 1252}, {0x10, 1252}, {0x13, 1252},
    {0x16, 1252}, {0x1D, 1252}, {0x06, 1252}, {0x14, 1252}, {0x0B, 1252}, {0x0F, 1252},
    {0x03, 1252}, {0x2D, 1252}, {0x56, 1252}, {0x21, 1252}, {0x3E, 1252}, {0x36, 1252},
    {0x19, 1251}, {0x22, 1251}, {0x23, 1251}, {0x02, 1251}, {0x2F, 1251}, {0x44, 1251},
    {0x05, 1250}, {0x15, 1250}, {0x0E, 1250}, {0x1B, 1250}, {0x24, 1250}, {0x18, 1250},
    {0x1C, 1250},
};

constexpr LCID kInvariant = 0x007F;

// The ANSI code page of a locale, or 0 when the locale is not one we know.
uint32_t AnsiCodePageOf(LCID lcid) {
  if (lcid == kInvariant) return 1252;
  if ((lcid >> 16) != 0) return 0;  // a sort order other than the default
  const uint16_t primary = lcid & 0x3FF;
  const uint16_t sub = (lcid >> 10) & 0x3F;
  if (sub == 0) return 0;
  if (primary == 0x1A) {
    // Croatian, Bosnian and Serbian: the Cyrillic forms use 1251, the Latin ones 1250.
    return sub == 0x03 || sub == 0x07 || sub == 0x08 || sub == 0x0A || sub == 0x0C ? 1251 : 1250;
  }
  for (const Language& language : kLanguages) {
    if (language.primary == primary) return language.ansi_code_page;
  }
  return 0;
}

LCID DefaultLocale() {
  switch (AnsiCodePage()) {
    case 1251:
      return 0x0419;
    case 1250:
      return 0x0405;
    default:
      return 0x0409;
  }
}

thread_local LCID t_locale = 0;  // 0: the user default

}  // namespace

uint32_t ThreadAnsiCodePage() {
  const uint32_t cp = t_locale == 0 ? 0 : AnsiCodePageOf(t_locale);
  return cp != 0 ? cp : AnsiCodePage();
}

}  // namespace winplat::code_pages

LCID WINAPI GetUserDefaultLCID(void) {
  return winplat::code_pages::DefaultLocale();
}

LCID WINAPI GetSystemDefaultLCID(void) {
  return winplat::code_pages::DefaultLocale();
}

LCID WINAPI GetThreadLocale(void) {
  using winplat::code_pages::t_locale;
  return t_locale != 0 ? t_locale : winplat::code_pages::DefaultLocale();
}

BOOL WINAPI SetThreadLocale(LCID Locale) {
  if (Locale == LOCALE_USER_DEFAULT || Locale == LOCALE_SYSTEM_DEFAULT) {
    Locale = winplat::code_pages::DefaultLocale();
  }
  if (winplat::code_pages::AnsiCodePageOf(Locale) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  winplat::code_pages::t_locale = Locale;
  return TRUE;
}
