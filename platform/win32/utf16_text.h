// Small UTF-16 helpers shared by the registry and the module loader: case folding for
// case-insensitive names, UTF-8 <-> UTF-16 for file paths, ANSI <-> UTF-16 for the narrow
// forms of the API.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace winplat::text {

// Upper-case mapping of one UTF-16 unit for ASCII, Latin-1, Latin Extended-A, Greek and
// Cyrillic, the ranges where Windows' name comparison differs from a plain compare.
inline char16_t FoldUnit(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? char16_t(c - 0x20) : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Pairs: even upper, odd lower, except the block 0x139-0x148 and 0x179-0x17E (odd upper).
    bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (odd_upper) return (c % 2 == 0) ? char16_t(c - 1) : c;
    return (c % 2 == 1) ? char16_t(c - 1) : c;
  }
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return char16_t(c - 0x20);
  if (c >= 0x430 && c <= 0x44F) return char16_t(c - 0x20);
  if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
  return c;
}

inline bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldUnit(a[i]) != FoldUnit(b[i])) return false;
  return true;
}

inline size_t Length(const char16_t* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// UTF-8 to UTF-16; an invalid byte becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view in);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view in);

// The ANSI code page (CP_ACP) to UTF-16 and back, for the narrow forms of the API.
std::u16string AnsiToWide(std::string_view in);
std::string WideToAnsi(std::u16string_view in);

}  // namespace winplat::text
