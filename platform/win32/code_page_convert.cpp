// MultiByteToWideChar and WideCharToMultiByte: a table lookup per character for the
// single-byte code pages, a decoder for UTF-8; no allocation.
#include <climits>
#include <cstring>

#include "code_page_tables.h"
#include "errhandlingapi.h"
#include "stringapiset.h"
#include "utf8.h"
#include "winerror.h"

namespace {

using winplat::code_pages::SingleByteCodePage;

constexpr char16_t kReplacement = 0xFFFD;

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// The length of an input given as -1 (through its terminator) or as a count; -1 when the
// text is too long for an int.
template <typename Char>
int InputLength(const Char* s, int count) {
  if (count != -1) return count;
  size_t n = 0;
  while (s[n] != 0) ++n;
  return n < static_cast<size_t>(INT_MAX) ? static_cast<int>(n) + 1 : -1;
}

int SingleByteToWide(const SingleByteCodePage& page, const uint8_t* in, int n, LPWSTR out,
                     int room) {
  if (room == 0) return n;
  if (room < n) return Fail(ERROR_INSUFFICIENT_BUFFER);
  for (int i = 0; i < n; ++i) out[i] = page.to_unicode[in[i]];
  return n;
}

int Utf8ToWide(DWORD flags, const uint8_t* in, int n, LPWSTR out, int room) {
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  int written = 0;
  for (int i = 0; i < n;) {
    size_t used = 0;
    int32_t cp = winplat::utf8::Decode(in + i, static_cast<size_t>(n - i), &used);
    i += static_cast<int>(used);
    if (cp == winplat::utf8::kInvalid) {
      if (strict) return Fail(ERROR_NO_UNICODE_TRANSLATION);
      cp = kReplacement;
    }
    const int units = cp >= 0x10000 ? 2 : 1;
    if (room != 0) {
      if (room - written < units) return Fail(ERROR_INSUFFICIENT_BUFFER);
      if (units == 1) {
        out[written] = static_cast<char16_t>(cp);
      } else {
        out[written] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        out[written + 1] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
    }
    written += units;
  }
  return written;
}

int WideToSingleByte(const SingleByteCodePage& page, LPCWCH in, int n, LPSTR out, int room,
                     LPCCH default_char, LPBOOL used_default) {
  const char fallback = default_char != nullptr ? *default_char : '?';
  bool defaulted = false;
  if (room != 0 && room < n) return Fail(ERROR_INSUFFICIENT_BUFFER);
  for (int i = 0; i < n; ++i) {
    const char16_t c = in[i];
    const uint8_t b = page.from_unicode[c];
    const bool missing = b == 0 && c != 0;
    defaulted |= missing;
    if (room != 0) out[i] = missing ? fallback : static_cast<char>(b);
  }
  if (used_default != nullptr) *used_default = defaulted ? TRUE : FALSE;
  return n;
}

int WideToUtf8(DWORD flags, LPCWCH in, int n, LPSTR out, int room) {
  const bool strict = (flags & WC_ERR_INVALID_CHARS) != 0;
  int written = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t cp = in[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (cp <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
        ++i;
      } else {
        if (strict) return Fail(ERROR_NO_UNICODE_TRANSLATION);
        cp = kReplacement;
      }
    }
    const int bytes = winplat::utf8::EncodedLength(cp);
    // Up to three bytes per unit: a long text's length may not fit the int result.
    if (bytes > INT_MAX - written) return Fail(ERROR_INSUFFICIENT_BUFFER);
    if (room != 0) {
      if (room - written < bytes) return Fail(ERROR_INSUFFICIENT_BUFFER);
      winplat::utf8::Encode(cp, out + written);
    }
    written += bytes;
  }
  return written;
}

}  // namespace

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
  if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && lpWideCharStr == nullptr) ||
      static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const uint32_t cp = winplat::code_pages::Resolve(CodePage);
  if (cp == 0) return Fail(ERROR_INVALID_PARAMETER);
  const int n = InputLength(lpMultiByteStr, cbMultiByte);
  if (n < 0) return Fail(ERROR_INVALID_PARAMETER);
  const auto* in = reinterpret_cast<const uint8_t*>(lpMultiByteStr);
  if (cp == winplat::code_pages::kUtf8) {
    if ((dwFlags & ~DWORD{MB_ERR_INVALID_CHARS}) != 0) return Fail(ERROR_INVALID_FLAGS);
    return Utf8ToWide(dwFlags, in, n, lpWideCharStr, cchWideChar);
  }
  if ((dwFlags & ~DWORD{MB_PRECOMPOSED | MB_ERR_INVALID_CHARS}) != 0) {
    return Fail(ERROR_INVALID_FLAGS);
  }
  // Every byte of the supported single-byte code pages has a character.
  return SingleByteToWide(*winplat::code_pages::FindSingleByte(cp), in, n, lpWideCharStr,
                          cchWideChar);
}

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                               LPBOOL lpUsedDefaultChar) {
  if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && lpMultiByteStr == nullptr) ||
      static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const uint32_t cp = winplat::code_pages::Resolve(CodePage);
  if (cp == 0) return Fail(ERROR_INVALID_PARAMETER);
  const int n = InputLength(lpWideCharStr, cchWideChar);
  if (n < 0) return Fail(ERROR_INVALID_PARAMETER);
  if (cp == winplat::code_pages::kUtf8) {
    if ((dwFlags & ~DWORD{WC_ERR_INVALID_CHARS}) != 0) return Fail(ERROR_INVALID_FLAGS);
    if (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr) {
      return Fail(ERROR_INVALID_PARAMETER);
    }
    return WideToUtf8(dwFlags, lpWideCharStr, n, lpMultiByteStr, cbMultiByte);
  }
  if ((dwFlags & ~DWORD{WC_NO_BEST_FIT_CHARS}) != 0) return Fail(ERROR_INVALID_FLAGS);
  return WideToSingleByte(*winplat::code_pages::FindSingleByte(cp), lpWideCharStr, n,
                          lpMultiByteStr, cbMultiByte, lpDefaultChar, lpUsedDefaultChar);
}
