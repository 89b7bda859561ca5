// The Reg*W functions: argument checks, access checks and buffer rules over the key
// operations, each call in one transaction of the store.
#include <cstring>

#include "registry_keys.h"

using namespace winplat::reg;

namespace winplat::reg {

bool Allowed(const KeyRef& k, REGSAM need) {
  return (k.access & need) == need;
}

LONG CopyData(const std::string& data, LPBYTE out, LPDWORD size) {
  DWORD need = static_cast<DWORD>(data.size());
  if (!out) {
    if (size) *size = need;
    return ERROR_SUCCESS;
  }
  if (*size < need) {
    *size = need;
    return ERROR_MORE_DATA;
  }
  if (need) memcpy(out, data.data(), need);
  *size = need;
  return ERROR_SUCCESS;
}

}  // namespace winplat::reg

namespace {

// Copies a name with its terminator; *count is the buffer size in, the length out.
LONG CopyName(const std::u16string& name, LPWSTR out, LPDWORD count) {
  if (*count <= name.size()) return ERROR_MORE_DATA;
  memcpy(out, name.data(), name.size() * sizeof(char16_t));
  out[name.size()] = u'\0';
  *count = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

void ToFileTime(int64_t ticks, PFILETIME out) {
  if (!out) return;
  out->dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  out->dwHighDateTime = static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32);
}

LONG Open(HKEY key, LPCWSTR sub, REGSAM sam, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  KeyRef base;
  Path path;
  if (LONG rc = Resolve(key, &base); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = ParsePath(sub, &path); rc != ERROR_SUCCESS) return rc;
  KeyRef opened;
  LONG rc = Store::Get().Run(false, [&](Store& s) { return OpenKey(s, base, path, &opened); });
  if (rc != ERROR_SUCCESS) return rc;
  opened.access = MapAccess(sam);
  *result = AddHandle(std::move(opened));
  return ERROR_SUCCESS;
}

}  // namespace

WINADVAPI LSTATUS WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR,
                                         DWORD dwOptions, REGSAM samDesired,
                                         struct _SECURITY_ATTRIBUTES*, PHKEY phkResult,
                                         LPDWORD lpdwDisposition) {
  if (!phkResult) return ERROR_INVALID_PARAMETER;
  *phkResult = nullptr;
  if (dwOptions & REG_OPTION_CREATE_LINK) return ERROR_INVALID_PARAMETER;
  KeyRef base;
  Path path;
  if (LONG rc = Resolve(hKey, &base); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = ParsePath(lpSubKey, &path); rc != ERROR_SUCCESS) return rc;
  KeyRef key;
  bool created = false;
  LONG rc =
      Store::Get().Run(true, [&](Store& s) { return CreateKey(s, base, path, &key, &created); });
  if (rc != ERROR_SUCCESS) return rc;
  key.access = MapAccess(samDesired);
  *phkResult = AddHandle(std::move(key));
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return ERROR_SUCCESS;
}

WINADVAPI LSTATUS WINAPI RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  return RegCreateKeyExW(hKey, lpSubKey, 0, nullptr, 0, MAXIMUM_ALLOWED, nullptr, phkResult,
                         nullptr);
}

WINADVAPI LSTATUS WINAPI RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired,
                                       PHKEY phkResult) {
  return Open(hKey, lpSubKey, samDesired, phkResult);
}

WINADVAPI LSTATUS WINAPI RegOpenKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
  return Open(hKey, lpSubKey, MAXIMUM_ALLOWED, phkResult);
}

WINADVAPI LSTATUS WINAPI RegCloseKey(HKEY hKey) {
  return CloseHandle(hKey);
}

WINADVAPI LSTATUS WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType,
                                        const BYTE* lpData, DWORD cbData) {
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  KeyRef key;
  std::u16string_view name;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (LONG rc = CheckValueName(lpValueName, &name); rc != ERROR_SUCCESS) return rc;
  return Store::Get().Run(true,
                          [&](Store& s) { return SetValue(s, key, name, dwType, lpData, cbData); });
}

WINADVAPI LSTATUS WINAPI RegSetValueW(HKEY hKey, LPCWSTR lpSubKey, DWORD dwType, LPCWSTR lpData,
                                      DWORD) {
  if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
  KeyRef base;
  Path path;
  if (LONG rc = Resolve(hKey, &base); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = ParsePath(lpSubKey, &path); rc != ERROR_SUCCESS) return rc;
  size_t chars = 0;
  while (lpData[chars]) ++chars;
  DWORD bytes = static_cast<DWORD>((chars + 1) * sizeof(char16_t));
  const BYTE* data = reinterpret_cast<const BYTE*>(lpData);
  return Store::Get().Run(true, [&](Store& s) {
    KeyRef key;
    bool created = false;
    LONG rc = CreateKey(s, base, path, &key, &created);
    if (rc != ERROR_SUCCESS) return rc;
    return SetValue(s, key, u"", REG_SZ, data, bytes);
  });
}

WINADVAPI LSTATUS WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved,
                                          LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
  KeyRef key;
  std::u16string_view name;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  if (LONG rc = CheckValueName(lpValueName, &name); rc != ERROR_SUCCESS) return rc;
  Value v;
  LONG rc = Store::Get().Run(false, [&](Store& s) { return QueryValue(s, key, name, &v); });
  if (rc != ERROR_SUCCESS) return rc;
  if (lpType) *lpType = v.type;
  return CopyData(v.data, lpData, lpcbData);
}

WINADVAPI LSTATUS WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  KeyRef key;
  std::u16string_view name;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  if (LONG rc = CheckValueName(lpValueName, &name); rc != ERROR_SUCCESS) return rc;
  return Store::Get().Run(true, [&](Store& s) { return DeleteValue(s, key, name); });
}

WINADVAPI LSTATUS WINAPI RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  if (!lpSubKey) return ERROR_INVALID_PARAMETER;
  KeyRef base;
  Path path;
  if (LONG rc = Resolve(hKey, &base); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = ParsePath(lpSubKey, &path); rc != ERROR_SUCCESS) return rc;
  return Store::Get().Run(true, [&](Store& s) { return DeleteKey(s, base, path); });
}

WINADVAPI LSTATUS WINAPI RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) {
  KeyRef base;
  Path path;
  if (LONG rc = Resolve(hKey, &base); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = ParsePath(lpSubKey, &path); rc != ERROR_SUCCESS) return rc;
  const Path* sub = lpSubKey ? &path : nullptr;
  return Store::Get().Run(true, [&](Store& s) { return DeleteTree(s, base, sub); });
}

WINADVAPI LSTATUS WINAPI RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName,
                                       LPDWORD lpReserved, LPWSTR lpClass, LPDWORD lpcchClass,
                                       PFILETIME lpftLastWriteTime) {
  if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
  if (lpClass && !lpcchClass) return ERROR_INVALID_PARAMETER;
  KeyRef key;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_ENUMERATE_SUB_KEYS)) return ERROR_ACCESS_DENIED;
  std::u16string name;
  int64_t written = 0;
  LONG rc =
      Store::Get().Run(false, [&](Store& s) { return SubkeyAt(s, key, dwIndex, &name, &written); });
  if (rc != ERROR_SUCCESS) return rc;
  if (LONG copy = CopyName(name, lpName, lpcchName); copy != ERROR_SUCCESS) return copy;
  // Keys have no class here: an empty class string.
  if (lpClass && *lpcchClass) lpClass[0] = u'\0';
  if (lpcchClass) *lpcchClass = 0;
  ToFileTime(written, lpftLastWriteTime);
  return ERROR_SUCCESS;
}

WINADVAPI LSTATUS WINAPI RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName,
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
  if (LONG copy = CopyName(v.name, lpValueName, lpcchValueName); copy != ERROR_SUCCESS) return copy;
  if (lpType) *lpType = v.type;
  return CopyData(v.data, lpData, lpcbData);
}

WINADVAPI LSTATUS WINAPI RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass,
                                          LPDWORD lpReserved, LPDWORD lpcSubKeys,
                                          LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                          LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen,
                                          LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                                          PFILETIME lpftLastWriteTime) {
  if (lpReserved || (lpClass && !lpcchClass)) return ERROR_INVALID_PARAMETER;
  KeyRef key;
  if (LONG rc = Resolve(hKey, &key); rc != ERROR_SUCCESS) return rc;
  if (!Allowed(key, KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  KeyInfo info;
  LONG rc = Store::Get().Run(false, [&](Store& s) { return Info(s, key, &info); });
  if (rc != ERROR_SUCCESS) return rc;
  if (lpClass && *lpcchClass) lpClass[0] = u'\0';
  if (lpcchClass) *lpcchClass = 0;
  if (lpcSubKeys) *lpcSubKeys = info.subkeys;
  if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = info.max_subkey_len;
  if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
  if (lpcValues) *lpcValues = info.values;
  if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = info.max_value_name_len;
  if (lpcbMaxValueLen) *lpcbMaxValueLen = info.max_value_len;
  if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
  ToFileTime(info.written, lpftLastWriteTime);
  return ERROR_SUCCESS;
}

WINADVAPI LSTATUS WINAPI RegOverridePredefKey(HKEY hKey, HKEY hNewHKey) {
  return Override(hKey, hNewHKey);
}
