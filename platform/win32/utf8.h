// UTF-8 decoding and encoding of one character, with the well-formedness rules of Unicode
// (no overlong forms, no surrogates, nothing above U+10FFFF).
#pragma once
#include <cstddef>
#include <cstdint>

namespace winplat::utf8 {

constexpr int32_t kInvalid = -1;

// Decodes the character at s (n > 0 bytes available). *used is the bytes it takes; for an
// ill-formed sequence, the length of its maximal well-formed prefix (at least 1), which
// one replacement character stands for.
inline int32_t Decode(const uint8_t* s, size_t n, size_t* used) {
  const uint8_t b0 = s[0];
  *used = 1;
  if (b0 < 0x80) return b0;
  int need = 0;
  uint8_t lo = 0x80;
  uint8_t hi = 0xBF;
  int32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return kInvalid;
  }
  for (int i = 1; i <= need; ++i) {
    if (static_cast<size_t>(i) >= n || s[i] < lo || s[i] > hi) {
      *used = static_cast<size_t>(i);
      return kInvalid;
    }
    cp = (cp << 6) | (s[i] & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  *used = static_cast<size_t>(need) + 1;
  return cp;
}

// The bytes that code point cp (a scalar value) takes.
inline int EncodedLength(uint32_t cp) {
  return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Writes cp's bytes to out (room for EncodedLength(cp) bytes).
inline void Encode(uint32_t cp, char* out) {
  if (cp < 0x80) {
    out[0] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace winplat::utf8
