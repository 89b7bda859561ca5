#include "ravelo_device/check.h"

#include <cstdio>

namespace ravelo::device {

int RoutingCheckDigit(std::string_view first8) {
  if (first8.size() != 8) return -1;
  static constexpr int kWeights[8] = {3, 7, 1, 3, 7, 1, 3, 7};
  int sum = 0;
  for (size_t i = 0; i < 8; ++i) {
    char c = first8[i];
    if (c < '0' || c > '9') return -1;
    sum += kWeights[i] * (c - '0');
  }
  return (10 - sum % 10) % 10;
}

bool RoutingNumberValid(std::string_view routing) {
  if (routing.size() != 9 || routing[8] < '0' || routing[8] > '9') return false;
  return RoutingCheckDigit(routing.substr(0, 8)) == routing[8] - '0';
}

std::string MicrCodeLine(const Check& check, int unreadable_index, char reject) {
  std::string line;
  line.reserve(64);
  line += 'T';
  line += check.routing;
  line += "T ";
  line += check.account;
  line += "U ";
  line += check.check_number;
  if (check.amount_cents > 0) {
    char amount[24];
    std::snprintf(amount, sizeof amount, "%010lld", static_cast<long long>(check.amount_cents));
    line += " $";
    line += amount;
    line += '$';
  }
  if (unreadable_index >= 0 && static_cast<size_t>(unreadable_index) < line.size()) {
    char& c = line[static_cast<size_t>(unreadable_index)];
    if (c >= '0' && c <= '9') c = reject;
  }
  return line;
}

}  // namespace ravelo::device
