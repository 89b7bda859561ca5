#include "registry_view.h"

#include <objbase.h>

namespace upload_test {
namespace {

class OpenKey {
 public:
  OpenKey(HKEY root, const std::u16string& path) {
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &h_) != ERROR_SUCCESS) h_ = nullptr;
  }
  ~OpenKey() {
    if (h_ != nullptr) RegCloseKey(h_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY get() const { return h_; }

 private:
  HKEY h_ = nullptr;
};

}  // namespace

bool KeyExists(HKEY root, const std::u16string& path) {
  return OpenKey(root, path).get() != nullptr;
}

std::vector<std::u16string> Subkeys(HKEY root, const std::u16string& path) {
  std::vector<std::u16string> names;
  OpenKey key(root, path);
  if (key.get() == nullptr) return names;
  for (DWORD i = 0;; ++i) {
    WCHAR name[256];
    DWORD n = 256;
    if (RegEnumKeyExW(key.get(), i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(name, n);
  }
  return names;
}

std::vector<RegValue> Values(HKEY root, const std::u16string& path) {
  std::vector<RegValue> values;
  OpenKey key(root, path);
  if (key.get() == nullptr) return values;
  for (DWORD i = 0;; ++i) {
    WCHAR name[1024];
    DWORD n = 1024, type = 0;
    BYTE data[4096];
    DWORD size = sizeof(data);
    if (RegEnumValueW(key.get(), i, name, &n, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    RegValue v{std::u16string(name, n), type, {}};
    if (type == REG_SZ) {
      v.text.assign(reinterpret_cast<const char16_t*>(data), size / sizeof(char16_t));
      if (!v.text.empty() && v.text.back() == u'\0') v.text.pop_back();
    }
    values.push_back(v);
  }
  return values;
}

std::optional<std::u16string> StringValue(HKEY root, const std::u16string& path,
                                          const char16_t* name) {
  OpenKey key(root, path);
  if (key.get() == nullptr) return std::nullopt;
  BYTE data[4096];
  DWORD size = sizeof(data), type = 0;
  if (RegQueryValueExW(key.get(), name, nullptr, &type, data, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  std::u16string text(reinterpret_cast<const char16_t*>(data), size / sizeof(char16_t));
  if (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

std::u16string GuidText(REFGUID guid) {
  WCHAR text[40];
  const int n = StringFromGUID2(guid, text, 40);
  return n > 0 ? std::u16string(text, static_cast<size_t>(n - 1)) : std::u16string();
}

}  // namespace upload_test
