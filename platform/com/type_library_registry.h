// Internal: registry key names and value access shared by type-library registration and
// LoadRegTypeLib.
#pragma once
#include <string>
#include <vector>

#include "oleauto.h"
#include "winreg.h"

namespace winplat::typelib {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
std::u16string GuidText(const GUID& guid);
// Version key names are hexadecimal: "1.0", "2.a".
std::u16string VersionText(WORD major, WORD minor);
// Locale key names are hexadecimal without leading zeros: "0", "409".
std::u16string HexText(DWORD value);
// The platform subkey of a locale key: "win16", "win32", "mac", "win64".
const char16_t* PlatformName(SYSKIND syskind);
// Parses a hexadecimal key name (the whole text); false when it is not one.
bool ParseHex(const std::u16string& text, DWORD* value);

// The default (or named) string value of root\subkey; false when missing or not a string.
bool ReadString(HKEY root, const std::u16string& subkey, const char16_t* value_name,
                std::u16string* out);
// The names of the subkeys of root\subkey (none when it does not exist).
std::vector<std::u16string> SubkeyNames(HKEY root, const std::u16string& subkey);

// The locale subkey of version_key that serves lcid: lcid itself, its primary language, the
// neutral locale 0, and last the only locale registered when there is just one.
bool FindLocaleKey(HKEY root, const std::u16string& version_key, LCID lcid,
                   std::u16string* locale_name);

}  // namespace winplat::typelib
