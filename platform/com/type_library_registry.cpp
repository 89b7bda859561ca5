// Registry key names and value access for type-library registration.
#include "type_library_registry.h"

#include "combaseapi.h"

namespace winplat::typelib {

std::u16string GuidText(const GUID& guid) {
  OLECHAR buf[40];
  const int n = StringFromGUID2(guid, buf, 40);
  return n > 0 ? std::u16string(buf, n - 1) : std::u16string();
}

std::u16string HexText(DWORD value) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  char16_t buf[8];
  int n = 0;
  do {
    buf[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value);
  std::u16string text;
  while (n) text.push_back(buf[--n]);
  return text;
}

std::u16string VersionText(WORD major, WORD minor) {
  return HexText(major) + u"." + HexText(minor);
}

const char16_t* PlatformName(SYSKIND syskind) {
  switch (syskind) {
    case SYS_WIN16:
      return u"win16";
    case SYS_WIN32:
      return u"win32";
    case SYS_MAC:
      return u"mac";
    default:
      return u"win64";
  }
}

bool ParseHex(const std::u16string& text, DWORD* value) {
  if (text.empty() || text.size() > 8) return false;
  DWORD v = 0;
  for (char16_t c : text) {
    int d;
    if (c >= u'0' && c <= u'9') {
      d = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
      d = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
      d = c - u'A' + 10;
    } else {
      return false;
    }
    v = (v << 4) | static_cast<DWORD>(d);
  }
  *value = v;
  return true;
}

bool ReadString(HKEY root, const std::u16string& subkey, const char16_t* value_name,
                std::u16string* out) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0, size = 0;
  bool ok = RegQueryValueExW(key, value_name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ);
  if (ok) {
    std::u16string text(size / sizeof(char16_t) + 1, u'\0');
    DWORD got = static_cast<DWORD>(text.size() * sizeof(char16_t));
    ok = RegQueryValueExW(key, value_name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                          &got) == ERROR_SUCCESS;
    if (ok) {
      text.resize(got / sizeof(char16_t));
      while (!text.empty() && text.back() == u'\0') text.pop_back();
      *out = std::move(text);
    }
  }
  RegCloseKey(key);
  return ok;
}

std::vector<std::u16string> SubkeyNames(HKEY root, const std::u16string& subkey) {
  std::vector<std::u16string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subkey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key) != ERROR_SUCCESS)
    return names;
  OLECHAR buf[WINPLAT_MAX_KEY_NAME + 1];
  for (DWORD i = 0;; ++i) {
    DWORD len = WINPLAT_MAX_KEY_NAME + 1;
    if (RegEnumKeyExW(key, i, buf, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    names.emplace_back(buf, len);
  }
  RegCloseKey(key);
  return names;
}

bool FindLocaleKey(HKEY root, const std::u16string& version_key, LCID lcid,
                   std::u16string* locale_name) {
  std::vector<std::u16string> names;
  std::vector<DWORD> values;
  for (std::u16string& name : SubkeyNames(root, version_key)) {
    DWORD value;
    if (!ParseHex(name, &value)) continue;  // FLAGS, HELPDIR
    names.push_back(std::move(name));
    values.push_back(value);
  }
  for (LCID l : {lcid, lcid & 0x3FF, LCID{0}}) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (values[i] == l) {
        *locale_name = names[i];
        return true;
      }
    }
  }
  if (names.size() != 1) return false;
  *locale_name = names[0];
  return true;
}

}  // namespace winplat::typelib
