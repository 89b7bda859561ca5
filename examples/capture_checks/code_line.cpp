#include "code_line.h"

#include <algorithm>

namespace capture {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

std::string WithoutSpaces(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

}  // namespace

bool ParseCodeLine(std::string_view line, CodeLineFields* out, std::string* error) {
  CodeLineFields f;
  const size_t t1 = line.find('T');
  const size_t t2 = t1 == std::string_view::npos ? t1 : line.find('T', t1 + 1);
  if (t2 == std::string_view::npos) {
    *error = "no transit field in the code line";
    return false;
  }
  f.routing = WithoutSpaces(line.substr(t1 + 1, t2 - t1 - 1));
  if (f.routing.size() != 9 || !AllDigits(f.routing)) {
    *error = "unreadable routing number in the code line";
    return false;
  }
  const size_t u = line.find('U', t2 + 1);
  if (u == std::string_view::npos) {
    *error = "no on-us field in the code line";
    return false;
  }
  f.account = WithoutSpaces(line.substr(t2 + 1, u - t2 - 1));
  const bool account_ok = !f.account.empty() &&
                          std::all_of(f.account.begin(), f.account.end(),
                                      [](char c) { return IsDigit(c) || c == '-'; }) &&
                          std::any_of(f.account.begin(), f.account.end(), IsDigit);
  if (!account_ok) {
    *error = "unreadable account number in the code line";
    return false;
  }
  const size_t dollar = line.find('$', u + 1);
  f.check_number = WithoutSpaces(line.substr(
      u + 1, dollar == std::string_view::npos ? std::string_view::npos : dollar - u - 1));
  if (!AllDigits(f.check_number)) {
    *error = "unreadable check number in the code line";
    return false;
  }
  if (dollar != std::string_view::npos) {
    const size_t end = line.find('$', dollar + 1);
    f.amount = end == std::string_view::npos
                   ? std::string()
                   : WithoutSpaces(line.substr(dollar + 1, end - dollar - 1));
    if (!AllDigits(f.amount)) {
      *error = "unreadable amount in the code line";
      return false;
    }
  }
  *out = std::move(f);
  return true;
}

}  // namespace capture
