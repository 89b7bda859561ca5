// Internal: number text in the en-US formats of the automation conversions, and the exact
// rounding rules behind them (half to even). Values are carried as 128-bit integers.
#pragma once
#include <cstddef>
#include <cstdint>

#include "oleauto.h"

namespace winplat::detail {

using Int128 = __int128;

// A number read from text: digits * 10^exp10, or a hexadecimal/octal literal in `literal`.
struct ParsedNumber {
  static constexpr int kMaxDigits = 64;
  bool negative = false;
  bool is_literal = false;       // &H or &O: `literal` holds the value, already signed by width
  bool dropped_nonzero = false;  // nonzero digits beyond kMaxDigits were dropped
  int count = 0;                 // significant digits kept, no leading zeros
  int exp10 = 0;
  int64_t literal = 0;
  char digits[kMaxDigits];
};

// Reads en-US number text (up to `len` characters or the first null): blanks around it,
// a leading or trailing sign or parentheses, a leading '$', thousands separators ',' in the
// integer part, a decimal point, an exponent, and &H / &O literals.
// DISP_E_TYPEMISMATCH when the text is not a number, DISP_E_OVERFLOW for a literal too long.
HRESULT ParseNumber(const OLECHAR* text, size_t len, ParsedNumber* out);
HRESULT ParseNumber(const char* text, size_t len, ParsedNumber* out);

// The parsed value times 10^shift, rounded half to even to an integer. False when its
// magnitude exceeds 10^38.
bool ParsedToInteger(const ParsedNumber& n, int shift, Int128* out);
// The parsed value as the nearest double. False on overflow.
bool ParsedToDouble(const ParsedNumber& n, double* out);

// v / 10^k rounded half to even (0 <= k <= 38).
Int128 DivRoundHalfEven(Int128 v, int k);
// x rounded half to even to an integral double.
double RoundHalfEven(double x);
// 10^k for 0 <= k <= 38.
Int128 Pow10(int k);

// Formatting into `buf` (ASCII, no terminator); each returns the number of characters.
// A buffer of 64 characters holds every result.
int FormatInteger(Int128 v, char* buf);
// Up to `precision` significant digits, exponent form "1E+20" beyond it or below 1E-05.
int FormatReal(double v, int precision, char* buf);
// mantissa / 10^scale with trailing fractional zeros removed ("1.5", "100").
int FormatScaled(Int128 mantissa, int scale, char* buf);

// DATE (days since 1899-12-30, time as the fraction) as "M/D/YYYY h:mm:ss AM" in the
// en-US form: the date alone at midnight, the time alone on day 0. False out of range.
bool FormatDate(double date, char* buf, int* len);
// Reads "M/D/YYYY", "YYYY-MM-DD", either followed by a time, or a time alone
// ("h:mm[:ss] [AM|PM]"). False when the text is not a date.
bool ParseDate(const OLECHAR* text, size_t len, double* out);

}  // namespace winplat::detail
