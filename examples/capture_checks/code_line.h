// The numbers of an E-13B code line as the scanner reads it: transit symbol 'T', on-us
// symbol 'U', amount symbol '$', dash '-', for example "T021000021T 123456789U 1001 $0000012550$".
#pragma once
#include <string>
#include <string_view>

namespace capture {

struct CodeLineFields {
  std::string routing;       // the nine digits between the transit symbols
  std::string account;       // the on-us field before the on-us symbol (digits and dashes)
  std::string check_number;  // the digits after the on-us symbol
  std::string amount;        // the ten digits between the amount symbols; empty for none
};

// False, with the reason in *error, when the line lacks a readable routing number, account
// or check number (a rejected character, a missing symbol).
bool ParseCodeLine(std::string_view line, CodeLineFields* out, std::string* error);

}  // namespace capture
