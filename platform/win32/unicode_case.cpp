// Simple one-to-one case mappings for the letters of the supported code pages.
#include "code_page_tables.h"

namespace winplat::code_pages {
namespace {

// Latin Extended-A alternates upper and lower case in pairs; this tells whether c is the
// lower-case member of its pair (0 when c has no case).
int LatinExtendedAPair(char16_t c) {
  if ((c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) ||
      (c >= 0x014A && c <= 0x0177)) {
    return (c & 1) != 0 ? -1 : 1;  // even: upper (1), odd: lower (-1)
  }
  if ((c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E)) {
    return (c & 1) != 0 ? 1 : -1;  // odd: upper, even: lower
  }
  return 0;
}

// Cyrillic historic and extended letters alternate: even upper, odd lower.
bool CyrillicPaired(char16_t c) {
  return (c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF);
}

}  // namespace

char16_t ToUpper(char16_t c) {
  if (c < 0x80) return c >= 'a' && c <= 'z' ? static_cast<char16_t>(c - 0x20) : c;
  if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return static_cast<char16_t>(c - 0x20);
  if (c == 0x00FF) return 0x0178;
  if (c >= 0x0100 && c <= 0x017F) {
    return LatinExtendedAPair(c) < 0 ? static_cast<char16_t>(c - 1) : c;
  }
  if (c == 0x0192) return 0x0191;
  if (c >= 0x03B1 && c <= 0x03C9) return c == 0x03C2 ? 0x03A3 : static_cast<char16_t>(c - 0x20);
  if (c >= 0x0430 && c <= 0x044F) return static_cast<char16_t>(c - 0x20);
  if (c >= 0x0450 && c <= 0x045F) return static_cast<char16_t>(c - 0x50);
  if (CyrillicPaired(c) && (c & 1) != 0) return static_cast<char16_t>(c - 1);
  return c;
}

char16_t ToLower(char16_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 0x20) : c;
  if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return static_cast<char16_t>(c + 0x20);
  if (c == 0x0178) return 0x00FF;
  if (c >= 0x0100 && c <= 0x017F) {
    return LatinExtendedAPair(c) > 0 ? static_cast<char16_t>(c + 1) : c;
  }
  if (c == 0x0191) return 0x0192;
  if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0410 && c <= 0x042F) return static_cast<char16_t>(c + 0x20);
  if (c >= 0x0400 && c <= 0x040F) return static_cast<char16_t>(c + 0x50);
  if (CyrillicPaired(c) && (c & 1) == 0) return static_cast<char16_t>(c + 1);
  return c;
}

}  // namespace winplat::code_pages
