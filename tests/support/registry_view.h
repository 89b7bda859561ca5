// Reading the registry back in tests: keys, their subkeys and their values.
#pragma once
#include <objbase.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace upload_test {

struct RegValue {
  std::u16string name;  // "" for the default value
  DWORD type;
  std::u16string text;  // the characters of a REG_SZ, without the terminator
  bool operator==(const RegValue&) const = default;
};

bool KeyExists(HKEY root, const std::u16string& path);
// Subkey names in the registry's order (case-insensitive name order).
std::vector<std::u16string> Subkeys(HKEY root, const std::u16string& path);
// Values in the order they were written.
std::vector<RegValue> Values(HKEY root, const std::u16string& path);
// A string value (the default one when name is null); nullopt when missing or not a string.
std::optional<std::u16string> StringValue(HKEY root, const std::u16string& path,
                                          const char16_t* name = nullptr);

// "{XXXXXXXX-...}", as the registry names classes and libraries.
std::u16string GuidText(REFGUID guid);

}  // namespace upload_test
