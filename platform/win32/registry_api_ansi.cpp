// The Reg*A functions: names and string data converted between the ANSI code page and the
// UTF-16 that the registry stores.
#include <cstring>

#include "registry_keys.h"
#include "utf16_text.h"

using namespace winplat::reg;
using winplat::text::AnsiToWide;
using winplat::text::WideToAnsi;

namespace {

// A converted name; null stays null.
struct Wide {
  explicit Wide(LPCSTR s) : null(s == nullptr), text(s ? AnsiToWide(s) : std::u16string()) {}
  LPCWSTR get() const { return null ? nullptr : text.c_str(); }
  bool null;
  std::u16string text;
};

bool IsString(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// Stored UTF-16 string data as ANSI bytes (terminators included as stored).
std::string StringDataToAnsi(const std::string& data) {
  std::u16string wide(data.size() / 2, u'\0');
  if (!wide.empty()) memcpy(wide.data(), data.data(), wide.size() * 2);
  return WideToAnsi(wide);
}

LONG CopyAnsiName(const std::u16string& name, LPSTR out, LPDWORD count) {
  std::string ansi = WideToAnsi(name);
  if (*count <= ansi.size()) return ERROR_MORE_DATA;
  memcpy(out, ansi.data(), ansi.size());
  out[ansi.size()] = '\0';
  *count = static_cast<DWORD>(ansi.size());
  return ERROR_SUCCESS;
}

}  // namespace

WINADVAPI LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR,
                                         DWORD dwOptions, REGSAM samDesired,
                                         struct _SECURITY_ATTRIBUTES* lpSecurityAttributes,
                                         PHKEY phkResult, LPDWORD lpdwDisposition) {
  Wide sub(lpSubKey);
  return RegCreateKeyExW(hKey, sub.get(), Reserved, nullptr, dwOptions, samDesired,
                         lpSecurityAttributes, phkResult, lpdwDisposition);
}

WINADVAPI LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions,
                                       REGSAM samDesired, PHKEY phkResult) {
  Wide sub(lpSubKey);
  return RegOpenKeyExW(hKey, sub.get(), ulOptions, samDesired, phkResult);
}

WINADVAPI LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                                        const BYTE* lpData, DWORD cbData) {
  Wide name(lpValueName);
  if (!IsString(dwType) || !lpData)
    return RegSetValueExW(hKey, name.get(), Reserved, dwType, lpData, cbData);
  std::u16string wide = AnsiToWide(std::string_view(reinterpret_cast<const char*>(lpData), cbData));
  return RegSetValueExW(hKey, name.get(), Reserved, dwType,
                        reinterpret_cast<const BYTE*>(wide.data()),
                        static_cast<DWORD>(wide.size() * sizeof(char16_t)));
}

WINADVAPI LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved,
                                          LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  Wide wide_name(lpValueName);
  KeyRef key;
  std::u16string_view name;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (LONG rc = CheckValueName(wide_name.get(), &name); rc != ERROR_SUCCESS) return rc;
  Value v;
  LONG rc = Store::Get().Run(false, [&](Store& s) { return QueryValue(s, key, name, &v); });
  if (rc != ERROR_SUCCESS) return rc;
  if (lpType) *lpType = v.type;
  return CopyData(IsString(v.type) ? StringDataToAnsi(v.data) : v.data, lpData, lpcbData);
}

WINADVAPI LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  Wide name(lpValueName);
  return RegDeleteValueW(hKey, name.get());
}

WINADVAPI LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
  Wide sub(lpSubKey);
  return RegDeleteKeyW(hKey, sub.get());
}

WINADVAPI LSTATUS WINAPI RegDeleteTreeA(HKEY hKey, LPCSTR lpSubKey) {
  Wide sub(lpSubKey);
  return RegDeleteTreeW(hKey, sub.get());
}

WINADVAPI LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName,
                                       LPDWORD lpReserved, LPSTR lpClass, LPDWORD lpcchClass,
                                       PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  if (lpClass && !lpcchClass) return ERROR_INVALID_PARAMETER;
  char16_t name[WINPLAT_MAX_KEY_NAME + 1];
  DWORD count = WINPLAT_MAX_KEY_NAME + 1;
  LONG rc =
      RegEnumKeyExW(hKey, dwIndex, name, &count, nullptr, nullptr, nullptr, lpftLastWriteTime);
  if (rc != ERROR_SUCCESS) return rc;
  if (LONG copy = CopyAnsiName(std::u16string(name, count), lpName, lpcchName);
      copy != ERROR_SUCCESS)
    return copy;
  if (lpClass && *lpcchClass) lpClass[0] = '\0';
  if (lpcchClass) *lpcchClass = 0;
  return ERROR_SUCCESS;
}

WINADVAPI LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName,
                                       LPDWORD lpcchValueName, LPDWORD lpReserved, LPDWORD lpType,
                                       LPBYTE lpData, LPDWORD lpcbData) {
  if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData))
    return ERROR_INVALID_PARAMETER;
  KeyRef key;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  Value v;
  LONG rc = Store::Get().Run(false, [&](Store& s) { return ValueAt(s, key, dwIndex, &v); });
  if (rc != ERROR_SUCCESS) return rc;
  if (LONG copy = CopyAnsiName(v.name, lpValueName, lpcchValueName); copy != ERROR_SUCCESS)
    return copy;
  if (lpType) *lpType = v.type;
  return CopyData(IsString(v.type) ? StringDataToAnsi(v.data) : v.data, lpData, lpcbData);
}
