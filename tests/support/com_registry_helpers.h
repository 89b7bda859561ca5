// Registry helpers for the COM runtime's tests: write and read string values and test for
// keys under HKEY_CLASSES_ROOT.
#pragma once
#include <string>

#include "objbase.h"
#include "winreg.h"

namespace comtest {

inline std::u16string Widen(const std::string& ascii) {
  return {ascii.begin(), ascii.end()};
}

inline std::u16string GuidString(REFGUID guid) {
  OLECHAR text[39];
  StringFromGUID2(guid, text, 39);
  return text;
}

// Sets root\path's value `name` (nullptr: the default value) to a REG_SZ.
inline LONG SetString(const std::u16string& path, const char16_t* name,
                      const std::u16string& value) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
  return rc;
}

inline LONG CreateKey(const std::u16string& path) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr);
  if (rc == ERROR_SUCCESS) RegCloseKey(key);
  return rc;
}

inline bool KeyExists(const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return false;
  }
  RegCloseKey(key);
  return true;
}

// The string value, or "<missing>" when the key or value does not exist.
inline std::u16string GetString(const std::u16string& path, const char16_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return u"<missing>";
  }
  char16_t buffer[512] = {};
  DWORD bytes = sizeof(buffer) - sizeof(char16_t);
  DWORD type = 0;
  LONG rc = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS) return u"<missing>";
  return std::u16string(buffer);
}

}  // namespace comtest
