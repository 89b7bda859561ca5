// String comparison, length, copy and case mapping, the A forms in the ANSI code page.
// Comparisons walk both strings a character at a time: no conversion buffers.
#include <cerrno>
#include <cstdint>

#include "code_page_tables.h"
#include "mbstring.h"
#include "utf8.h"
#include "winbase.h"
#include "winnls.h"

namespace {

using winplat::code_pages::SingleByteCodePage;

// Reads the characters of NUL-terminated UTF-8 text; 0 at the end.
class Utf8Reader {
 public:
  explicit Utf8Reader(const void* s) : p_(static_cast<const uint8_t*>(s)) {}

  uint32_t Next() {
    if (*p_ == 0) return 0;
    size_t used = 0;
    // The terminator ends any sequence, so the decoder never reads past it.
    const int32_t cp = winplat::utf8::Decode(p_, SIZE_MAX, &used);
    p_ += used;
    return cp == winplat::utf8::kInvalid ? 0xFFFD : static_cast<uint32_t>(cp);
  }

 private:
  const uint8_t* p_;
};

const SingleByteCodePage* AnsiPage() {
  return winplat::code_pages::FindSingleByte(winplat::code_pages::AnsiCodePage());
}

uint32_t Upper(uint32_t c) {
  return c < 0x10000 ? winplat::code_pages::ToUpper(static_cast<char16_t>(c)) : c;
}

uint32_t Lower(uint32_t c) {
  return c < 0x10000 ? winplat::code_pages::ToLower(static_cast<char16_t>(c)) : c;
}

int Order(uint32_t a, uint32_t b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// Null sorts before everything else.
template <typename Char>
bool CompareNulls(const Char* a, const Char* b, int* result) {
  if (a != nullptr && b != nullptr) return false;
  *result = a == b ? 0 : a == nullptr ? -1 : 1;
  return true;
}

int CompareA(LPCSTR a, LPCSTR b, bool fold) {
  int result = 0;
  if (CompareNulls(a, b, &result)) return result;
  const SingleByteCodePage* page = AnsiPage();
  if (page != nullptr) {
    const char16_t* map = fold ? page->folded : page->to_unicode;
    for (const auto *pa = reinterpret_cast<const uint8_t*>(a),
                    *pb = reinterpret_cast<const uint8_t*>(b);
         ; ++pa, ++pb) {
      const char16_t ca = map[*pa];
      const char16_t cb = map[*pb];
      if (ca != cb) return Order(ca, cb);
      if (ca == 0) return 0;
    }
  }
  Utf8Reader ra(a);
  Utf8Reader rb(b);
  for (;;) {
    uint32_t ca = ra.Next();
    uint32_t cb = rb.Next();
    if (fold) {
      ca = Upper(ca);
      cb = Upper(cb);
    }
    if (ca != cb) return Order(ca, cb);
    if (ca == 0) return 0;
  }
}

int CompareW(LPCWSTR a, LPCWSTR b, bool fold) {
  int result = 0;
  if (CompareNulls(a, b, &result)) return result;
  for (;; ++a, ++b) {
    char16_t ca = *a;
    char16_t cb = *b;
    if (fold) {
      ca = winplat::code_pages::ToUpper(ca);
      cb = winplat::code_pages::ToUpper(cb);
    }
    if (ca != cb) return Order(ca, cb);
    if (ca == 0) return 0;
  }
}

template <typename Char>
int Length(const Char* s) {
  if (s == nullptr) return 0;
  const Char* p = s;
  while (*p != 0) ++p;
  return static_cast<int>(p - s);
}

template <typename Char>
Char* CopyN(Char* dst, const Char* src, int max_length) {
  if (dst == nullptr || src == nullptr) return nullptr;
  if (max_length <= 0) return dst;
  int i = 0;
  for (; i < max_length - 1 && src[i] != 0; ++i) dst[i] = src[i];
  dst[i] = 0;
  return dst;
}

// A pointer whose high bits are zero carries one character in its low word.
bool IsSingleCharacter(const void* p) {
  return (reinterpret_cast<uintptr_t>(p) >> 16) == 0;
}

uint8_t MapByte(uint8_t b, const SingleByteCodePage* page, bool upper) {
  if (page != nullptr) return upper ? page->upper[b] : page->lower[b];
  // UTF-8 text mapped in place keeps its byte length: only ASCII letters change.
  if (upper) return b >= 'a' && b <= 'z' ? static_cast<uint8_t>(b - 0x20) : b;
  return b >= 'A' && b <= 'Z' ? static_cast<uint8_t>(b + 0x20) : b;
}

LPSTR MapA(LPSTR s, bool upper) {
  const SingleByteCodePage* page = AnsiPage();
  if (IsSingleCharacter(s)) {
    const uint8_t b = MapByte(static_cast<uint8_t>(reinterpret_cast<uintptr_t>(s)), page, upper);
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(b));
  }
  for (char* p = s; *p != 0; ++p) {
    *p = static_cast<char>(MapByte(static_cast<uint8_t>(*p), page, upper));
  }
  return s;
}

char16_t MapW(char16_t c, bool upper) {
  return upper ? winplat::code_pages::ToUpper(c) : winplat::code_pages::ToLower(c);
}

LPWSTR MapW(LPWSTR s, bool upper) {
  if (IsSingleCharacter(s)) {
    const char16_t c = MapW(static_cast<char16_t>(reinterpret_cast<uintptr_t>(s)), upper);
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(c));
  }
  for (char16_t* p = s; *p != 0; ++p) *p = MapW(*p, upper);
  return s;
}

}  // namespace

int WINAPI lstrcmpA(LPCSTR lpString1, LPCSTR lpString2) {
  return CompareA(lpString1, lpString2, false);
}
int WINAPI lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2) {
  return CompareW(lpString1, lpString2, false);
}
int WINAPI lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2) {
  return CompareA(lpString1, lpString2, true);
}
int WINAPI lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2) {
  return CompareW(lpString1, lpString2, true);
}
int WINAPI lstrlenA(LPCSTR lpString) {
  return Length(lpString);
}
int WINAPI lstrlenW(LPCWSTR lpString) {
  return Length(lpString);
}
LPSTR WINAPI lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength) {
  return CopyN(lpString1, lpString2, iMaxLength);
}
LPWSTR WINAPI lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength) {
  return CopyN(lpString1, lpString2, iMaxLength);
}

LPSTR WINAPI CharUpperA(LPSTR lpsz) {
  return MapA(lpsz, true);
}
LPWSTR WINAPI CharUpperW(LPWSTR lpsz) {
  return MapW(lpsz, true);
}
LPSTR WINAPI CharLowerA(LPSTR lpsz) {
  return MapA(lpsz, false);
}
LPWSTR WINAPI CharLowerW(LPWSTR lpsz) {
  return MapW(lpsz, false);
}

int _mbsicmp(const unsigned char* string1, const unsigned char* string2) {
  if (string1 == nullptr || string2 == nullptr) {
    errno = EINVAL;
    return _NLSCMPERROR;
  }
  const SingleByteCodePage* page = AnsiPage();
  if (page == nullptr) {
    // UTF-8: compare the characters, lower-cased.
    Utf8Reader ra(string1);
    Utf8Reader rb(string2);
    for (;;) {
      const uint32_t a = Lower(ra.Next());
      const uint32_t b = Lower(rb.Next());
      if (a != b || a == 0) return Order(a, b);
    }
  }
  for (;; ++string1, ++string2) {
    const uint8_t a = MapByte(*string1, page, false);
    const uint8_t b = MapByte(*string2, page, false);
    if (a != b || a == 0) return static_cast<int>(a) - static_cast<int>(b);
  }
}
