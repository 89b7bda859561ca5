// One check of the simulated feeder and its MICR E-13B code line.
//
// Code-line text convention (as the device library reports a line it read):
//   'T' transit symbol, 'U' on-us symbol, '$' amount symbol, '-' dash symbol,
//   digits as themselves, ' ' between fields, and the reject symbol (default '?') in place
//   of a character that could not be read.
// Field order, left to right: transit field (routing number between two 'T'), on-us field
// (account number ended by 'U', then the check number), and the amount field
// ('$' + ten digits of cents + '$') when the check carries an encoded amount.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ravelo::device {

struct Check {
  int32_t doc_number = 0;
  std::string routing;       // nine digits, ABA check digit valid
  std::string account;       // 4 to 17 digits
  std::string check_number;  // 1 to 8 digits
  int64_t amount_cents = 0;  // 0: no amount field encoded
  std::string payee;
  std::string date;  // free text, e.g. "2026-12-27"
};

// The ABA check digit of the first eight digits of a routing number, or -1 when they are
// not eight digits.
int RoutingCheckDigit(std::string_view first8);
// True for nine digits whose last is the check digit of the first eight.
bool RoutingNumberValid(std::string_view routing);

// The code line of a check. When unreadable_index is within the line, the character at
// that index (if it is a digit) is replaced by the reject symbol.
std::string MicrCodeLine(const Check& check, int unreadable_index = -1, char reject = '?');

}  // namespace ravelo::device
