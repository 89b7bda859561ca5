// Registry reads of the COM runtime: string values under HKEY_CLASSES_ROOT.
#include <cstring>
#include <vector>

#include "com_runtime.h"

namespace winplat::com {

LONG ReadRegistryString(HKEY root, const std::u16string& path, LPCWSTR name,
                        std::u16string* value) {
  RegKey key;
  LONG rc = RegOpenKeyExW(root, path.c_str(), 0, KEY_QUERY_VALUE, key.Receive());
  if (rc != ERROR_SUCCESS) return rc;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD type = 0;
    DWORD bytes = 0;
    rc = RegQueryValueExW(key.get(), name, nullptr, &type, nullptr, &bytes);
    if (rc != ERROR_SUCCESS) return rc;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return kErrorNotString;
    std::vector<BYTE> data(bytes + sizeof(OLECHAR));
    DWORD size = bytes;
    rc = RegQueryValueExW(key.get(), name, nullptr, &type, data.data(), &size);
    if (rc == ERROR_MORE_DATA) continue;  // changed between the two reads
    if (rc != ERROR_SUCCESS) return rc;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return kErrorNotString;
    size_t chars = size / sizeof(OLECHAR);
    std::u16string text(chars, u'\0');
    std::memcpy(text.data(), data.data(), chars * sizeof(OLECHAR));
    // The stored data may or may not include the terminator.
    size_t end = text.find(u'\0');
    if (end != std::u16string::npos) text.resize(end);
    *value = std::move(text);
    return ERROR_SUCCESS;
  }
  return ERROR_MORE_DATA;
}

}  // namespace winplat::com
