// Decimal text of a number, as registration writes version numbers, flags and resource ids.
#pragma once
#include <cstdint>
#include <string>

namespace winplat {

inline std::u16string DecimalText(uint32_t value) {
  std::u16string text;
  do {
    text.insert(text.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value);
  return text;
}

}  // namespace winplat
