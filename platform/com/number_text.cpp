// en-US number text for the automation conversions, with half-to-even rounding.
#include "number_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace winplat::detail {
namespace {

template <class Ch>
bool IsBlank(Ch c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <class Ch>
int DigitValue(Ch c, int base) {
  int d;
  if (c >= '0' && c <= '9')
    d = c - '0';
  else if (c >= 'a' && c <= 'f')
    d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    d = c - 'A' + 10;
  else
    return -1;
  return d < base ? d : -1;
}

// Reads the digits of an &H or &O literal; the value takes the sign of the narrowest of
// 16, 32 and 64 bits that holds it, as the literals of the automation languages do.
template <class Ch>
HRESULT ParseLiteral(const Ch*& p, const Ch* end, int base, ParsedNumber* out) {
  uint64_t v = 0;
  int digits = 0;
  const int bits = base == 16 ? 4 : 3;
  for (int d; p < end && (d = DigitValue(*p, base)) >= 0; ++p) {
    if (v == 0 && d == 0) {
      ++digits;
      continue;
    }
    if (v >> (64 - bits)) return DISP_E_OVERFLOW;
    v = (v << bits) | static_cast<uint64_t>(d);
    ++digits;
  }
  if (digits == 0) return DISP_E_TYPEMISMATCH;
  out->is_literal = true;
  if (v <= 0xFFFF)
    out->literal = static_cast<int16_t>(v);
  else if (v <= 0xFFFFFFFFu)
    out->literal = static_cast<int32_t>(v);
  else
    out->literal = static_cast<int64_t>(v);
  return S_OK;
}

template <class Ch>
HRESULT Parse(const Ch* text, size_t len, ParsedNumber* out) {
  *out = ParsedNumber{};
  if (!text) return DISP_E_TYPEMISMATCH;
  const Ch* p = text;
  const Ch* end = text;
  while (static_cast<size_t>(end - text) < len && *end) ++end;
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;

  bool sign = false, paren = false, currency = false;
  for (;; ++p) {
    if (p == end) return DISP_E_TYPEMISMATCH;
    if ((*p == '+' || *p == '-') && !sign) {
      sign = true;
      out->negative = *p == '-';
    } else if (*p == '(' && !paren && !sign) {
      paren = true;
    } else if (*p == '$' && !currency) {
      currency = true;
    } else {
      break;
    }
  }

  if (*p == '&') {
    ++p;
    if (p == end) return DISP_E_TYPEMISMATCH;
    const int base = (*p == 'H' || *p == 'h') ? 16 : (*p == 'O' || *p == 'o') ? 8 : 0;
    if (!base) return DISP_E_TYPEMISMATCH;
    ++p;
    HRESULT hr = ParseLiteral(p, end, base, out);
    if (FAILED(hr)) return hr;
  } else {
    bool any = false, point = false;
    int exp = 0;
    for (; p < end; ++p) {
      const Ch c = *p;
      if (c >= '0' && c <= '9') {
        any = true;
        if (point) --exp;
        if (c == '0' && out->count == 0) continue;  // leading zero
        if (out->count < ParsedNumber::kMaxDigits) {
          out->digits[out->count++] = static_cast<char>(c);
        } else {
          if (!point) ++exp;
          if (c != '0') out->dropped_nonzero = true;
        }
      } else if (c == ',' && any && !point) {
        continue;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (!any) return DISP_E_TYPEMISMATCH;
    if (p < end && (*p == 'e' || *p == 'E')) {
      ++p;
      bool eneg = false;
      if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
      if (p == end || *p < '0' || *p > '9') return DISP_E_TYPEMISMATCH;
      int e = 0;
      for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (e < 100000) e = e * 10 + (*p - '0');
      }
      exp += eneg ? -e : e;
    }
    out->exp10 = exp;
  }

  for (; p < end; ++p) {
    if ((*p == '+' || *p == '-') && !sign) {
      sign = true;
      out->negative = *p == '-';
    } else if (*p == ')' && paren) {
      paren = false;
      sign = true;
      out->negative = true;
    } else if (!IsBlank(*p)) {
      return DISP_E_TYPEMISMATCH;
    }
  }
  if (paren) return DISP_E_TYPEMISMATCH;
  if (!out->is_literal && out->count == 0) out->negative = false;  // "-0" is zero
  if (out->is_literal && out->negative) {
    // -&H8000000000000000 has no 64-bit value.
    if (out->literal == INT64_MIN) return DISP_E_OVERFLOW;
    out->literal = -out->literal;
  }
  return S_OK;
}

}  // namespace

Int128 Pow10(int k) {
  Int128 v = 1;
  for (int i = 0; i < k; ++i) v *= 10;
  return v;
}

HRESULT ParseNumber(const OLECHAR* text, size_t len, ParsedNumber* out) {
  return Parse(text, len, out);
}
HRESULT ParseNumber(const char* text, size_t len, ParsedNumber* out) {
  return Parse(text, len, out);
}

bool ParsedToInteger(const ParsedNumber& n, int shift, Int128* out) {
  if (n.is_literal) {
    if (shift > 18) return false;
    *out = Int128{n.literal} * Pow10(shift);
    return true;
  }
  *out = 0;
  if (n.count == 0) return true;
  const int e = n.exp10 + shift;
  const int integerDigits = n.count + e;
  if (integerDigits > 38) return false;
  Int128 v = 0;
  for (int i = 0; i < n.count && i < integerDigits; ++i) v = v * 10 + (n.digits[i] - '0');
  for (int z = n.count; z < integerDigits; ++z) v *= 10;
  // Round half to even on the digits below the unit. With no integer digit at all the value
  // is below 0.1 and rounds to zero.
  if (integerDigits >= 0 && integerDigits < n.count) {
    const int roundDigit = n.digits[integerDigits] - '0';
    bool rest = n.dropped_nonzero;
    for (int k = integerDigits + 1; k < n.count && !rest; ++k) rest = n.digits[k] != '0';
    if (roundDigit > 5 || (roundDigit == 5 && (rest || (v & 1)))) ++v;
  }
  *out = n.negative ? -v : v;
  return true;
}

bool ParsedToDouble(const ParsedNumber& n, double* out) {
  if (n.is_literal) {
    *out = static_cast<double>(n.literal);
    return true;
  }
  if (n.count == 0) {
    *out = 0.0;
    return true;
  }
  char buf[ParsedNumber::kMaxDigits + 16];
  int len = 0;
  std::memcpy(buf, n.digits, n.count);
  len = n.count;
  int exp = n.exp10;
  if (n.dropped_nonzero) {
    buf[len++] = '1';  // a sticky digit, so that rounding sees the dropped rest
    --exp;
  }
  buf[len++] = 'e';
  auto r = std::to_chars(buf + len, buf + sizeof buf, exp);
  double v = 0;
  auto res = std::from_chars(buf, r.ptr, v);
  if (res.ec == std::errc::result_out_of_range) {
    if (exp > 0) return false;
    v = 0.0;  // below the smallest double
  }
  *out = n.negative ? -v : v;
  return true;
}

Int128 DivRoundHalfEven(Int128 v, int k) {
  if (k <= 0) return v;
  const Int128 p = Pow10(k);
  Int128 q = v / p;
  Int128 r = v % p;
  const bool neg = r < 0;
  if (neg) r = -r;
  const Int128 twice = r * 2;
  if (twice > p || (twice == p && (q & 1))) q += neg ? -1 : 1;
  return q;
}

double RoundHalfEven(double x) {
  const double f = std::floor(x);
  const double diff = x - f;
  if (diff > 0.5) return f + 1;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

int FormatInteger(Int128 v, char* buf) {
  char tmp[48];
  int n = 0;
  const bool neg = v < 0;
  unsigned __int128 u =
      neg ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
  do {
    tmp[n++] = static_cast<char>('0' + static_cast<int>(u % 10));
    u /= 10;
  } while (u);
  int len = 0;
  if (neg) buf[len++] = '-';
  while (n) buf[len++] = tmp[--n];
  return len;
}

int FormatReal(double v, int precision, char* buf) {
  if (v == 0) {
    buf[0] = '0';
    return 1;
  }
  auto r = std::to_chars(buf, buf + 63, v, std::chars_format::general, precision);
  for (char* p = buf; p < r.ptr; ++p) {
    if (*p == 'e') *p = 'E';
  }
  return static_cast<int>(r.ptr - buf);
}

int FormatScaled(Int128 mantissa, int scale, char* buf) {
  while (scale > 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    --scale;
  }
  char digits[48];
  const bool neg = mantissa < 0;
  int n = FormatInteger(neg ? -mantissa : mantissa, digits);
  int len = 0;
  if (neg) buf[len++] = '-';
  if (scale == 0) {
    std::memcpy(buf + len, digits, n);
    return len + n;
  }
  if (n <= scale) {
    buf[len++] = '0';
    buf[len++] = '.';
    for (int i = n; i < scale; ++i) buf[len++] = '0';
    std::memcpy(buf + len, digits, n);
    return len + n;
  }
  std::memcpy(buf + len, digits, n - scale);
  len += n - scale;
  buf[len++] = '.';
  std::memcpy(buf + len, digits + n - scale, scale);
  return len + scale;
}

}  // namespace winplat::detail
