// What a key handle refers to, the process's handle table, and the key operations on it.
// A plain key is a row of the store; a key seen through HKEY_CLASSES_ROOT is a path below
// Software\Classes, resolved in both hives at every call (the merged view).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "registry_store.h"
#include "winreg.h"

namespace winplat::reg {

using Path = std::vector<std::u16string>;

struct KeyRef {
  enum class Kind { Plain, Classes };
  Kind kind = Kind::Plain;
  KeyId id = kNoKey;  // Plain
  Path path;          // Classes: below Software\Classes
  REGSAM access = KEY_ALL_ACCESS;
};

// Access rights with the generic bits mapped to key rights.
REGSAM MapAccess(REGSAM sam);

// Handle table: a copy of what the handle refers to, or ERROR_INVALID_HANDLE.
LONG Resolve(HKEY key, KeyRef* out);
HKEY AddHandle(KeyRef ref);
LONG CloseHandle(HKEY key);
LONG Override(HKEY predefined, HKEY target);

bool Allowed(const KeyRef& key, REGSAM need);
// Copies value data to a caller's buffer with the RegQueryValueEx rules: null out gives the
// size; a short buffer gives ERROR_MORE_DATA and the size needed.
LONG CopyData(const std::string& data, LPBYTE out, LPDWORD size);

// Splits a subkey path at backslashes (a null or empty path is the key itself).
LONG ParsePath(const char16_t* sub, Path* out);
LONG CheckValueName(const char16_t* name, std::u16string_view* out);

// Key operations, inside Store::Run.
LONG OpenKey(Store& s, const KeyRef& base, const Path& sub, KeyRef* out);
LONG CreateKey(Store& s, const KeyRef& base, const Path& sub, KeyRef* out, bool* created);
LONG QueryValue(Store& s, const KeyRef& key, std::u16string_view name, Value* out);
LONG SetValue(Store& s, const KeyRef& key, std::u16string_view name, DWORD type, const BYTE* data,
              DWORD size);
LONG DeleteValue(Store& s, const KeyRef& key, std::u16string_view name);
LONG SubkeyAt(Store& s, const KeyRef& key, DWORD index, std::u16string* name, int64_t* written);
LONG ValueAt(Store& s, const KeyRef& key, DWORD index, Value* out);
LONG Info(Store& s, const KeyRef& key, KeyInfo* out);
LONG DeleteKey(Store& s, const KeyRef& base, const Path& sub);
LONG DeleteTree(Store& s, const KeyRef& base, const Path* sub);

// The merged view of HKEY_CLASSES_ROOT (registry_classes_root.cpp).
namespace classes {
LONG Open(Store& s, const Path& path, KeyRef* out);
LONG Create(Store& s, const Path& base, const Path& sub, KeyRef* out, bool* created);
LONG Query(Store& s, const Path& path, std::u16string_view name, Value* out);
LONG Set(Store& s, const Path& path, std::u16string_view name, DWORD type, const BYTE* data,
         DWORD size);
LONG Delete(Store& s, const Path& path, std::u16string_view name);
LONG SubkeyAt(Store& s, const Path& path, DWORD index, std::u16string* name, int64_t* written);
LONG ValueAt(Store& s, const Path& path, DWORD index, Value* out);
LONG Info(Store& s, const Path& path, KeyInfo* out);
LONG DeleteKey(Store& s, const Path& path);
LONG DeleteTree(Store& s, const Path& path, bool include_self);
}  // namespace classes

}  // namespace winplat::reg
