// Resources from the table a module exports (winplat/resources.h). An HRSRC points at the
// table's entry; LoadResource gives the entry's data, which lives in the module's image.
#include <cstring>
#include <string>

#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "module_table.h"
#include "utf16_text.h"
#include "winerror.h"

using winplat::ResourceEntry;
using winplat::ResourceTable;

namespace {

constexpr uint16_t kUsEnglish = 0x0409;
constexpr uint16_t kAnyLanguage = 0xFFFF;  // no language asked for
const unsigned char kEmptyData[1] = {0};

// A type or name asked for: a number, or a string ("#123" is the number 123).
struct Key {
  uint16_t id = 0;
  std::u16string_view name;
  bool is_id = true;
};

bool ParseKey(const char16_t* query, Key* out) {
  if (!query) return false;
  if (IS_INTRESOURCE(query)) {
    out->id = LOWORD(reinterpret_cast<ULONG_PTR>(query));
    return true;
  }
  std::u16string_view s(query);
  if (!s.empty() && s[0] == u'#') {
    uint32_t v = 0;
    if (s.size() < 2 || s.size() > 6) return false;
    for (char16_t c : s.substr(1)) {
      if (c < u'0' || c > u'9') return false;
      v = v * 10 + (c - u'0');
    }
    if (v > 0xFFFF) return false;
    out->id = static_cast<uint16_t>(v);
    return true;
  }
  out->is_id = false;
  out->name = s;
  return true;
}

bool Matches(const Key& k, uint16_t id, const char16_t* name) {
  if (k.is_id) return !name && id == k.id;
  return name && winplat::text::EqualsNoCase(k.name, name);
}

// Language rank: lower is better; -1 excludes the entry.
int Rank(uint16_t entry, uint16_t wanted) {
  if (wanted == kAnyLanguage || wanted == 0) {
    if (entry == 0) return 0;
    if (entry == kUsEnglish) return 1;
    return 2;
  }
  if (entry == wanted) return 0;
  if ((entry & 0x3FF) == (wanted & 0x3FF)) return 1;
  if (entry == 0) return 2;
  return -1;
}

const ResourceEntry* Find(HMODULE module, const Key& type, const Key& name, uint16_t language) {
  DWORD error = 0;
  const ResourceTable* table = winplat::modules::Resources(module, &error);
  if (!table) {
    SetLastError(error);
    return nullptr;
  }
  bool type_seen = false, name_seen = false;
  const ResourceEntry* best = nullptr;
  int best_rank = 99;
  for (uint32_t i = 0; i < table->count; ++i) {
    const ResourceEntry& e = table->entries[i];
    if (!Matches(type, e.type_id, e.type_name)) continue;
    type_seen = true;
    if (!Matches(name, e.id, e.name)) continue;
    name_seen = true;
    int rank = Rank(e.language, language);
    if (rank >= 0 && rank < best_rank) {
      best = &e;
      best_rank = rank;
    }
  }
  if (!best) {
    SetLastError(!type_seen   ? ERROR_RESOURCE_TYPE_NOT_FOUND
                 : !name_seen ? ERROR_RESOURCE_NAME_NOT_FOUND
                              : ERROR_RESOURCE_LANG_NOT_FOUND);
  }
  return best;
}

HRSRC FindW(HMODULE module, LPCWSTR type, LPCWSTR name, uint16_t language) {
  Key t, n;
  if (!ParseKey(type, &t)) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  if (!ParseKey(name, &n)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(Find(module, t, n, language)));
}

// The entry behind hResInfo when it belongs to the module's table.
const ResourceEntry* EntryOf(HMODULE module, HRSRC info) {
  DWORD error = 0;
  const ResourceTable* table = winplat::modules::Resources(module, &error);
  if (!table) {
    SetLastError(error);
    return nullptr;
  }
  auto at = reinterpret_cast<uintptr_t>(info);
  auto first = reinterpret_cast<uintptr_t>(table->entries);
  auto end = first + table->count * sizeof(ResourceEntry);
  if (!info || at < first || at >= end || (at - first) % sizeof(ResourceEntry) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return reinterpret_cast<const ResourceEntry*>(info);
}

}  // namespace

WINBASEAPI HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  return FindW(hModule, lpType, lpName, kAnyLanguage);
}

WINBASEAPI HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName,
                                        WORD wLanguage) {
  return FindW(hModule, lpType, lpName, wLanguage);
}

WINBASEAPI HGLOBAL WINAPI LoadResource(HMODULE hModule, HRSRC hResInfo) {
  const ResourceEntry* e = EntryOf(hModule, hResInfo);
  if (!e) return nullptr;
  return const_cast<void*>(e->data ? e->data : kEmptyData);
}

WINBASEAPI LPVOID WINAPI LockResource(HGLOBAL hResData) {
  return hResData;
}

WINBASEAPI DWORD WINAPI SizeofResource(HMODULE hModule, HRSRC hResInfo) {
  const ResourceEntry* e = EntryOf(hModule, hResInfo);
  return e ? e->size : 0;
}

WINBASEAPI BOOL WINAPI FreeResource(HGLOBAL) {
  return FALSE;
}

WINUSERAPI int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer,
                                  int cchBufferMax) {
  if (!lpBuffer || cchBufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const ResourceEntry* e = nullptr;
  if (uID <= 0xFFFF) {
    Key type, name;
    type.id = 6;  // RT_STRING
    name.id = static_cast<uint16_t>(uID);
    e = Find(hInstance, type, name, kAnyLanguage);
  } else {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  }
  const char16_t* text = e && e->data ? static_cast<const char16_t*>(e->data) : u"";
  int length = e ? static_cast<int>(e->size / sizeof(char16_t)) : 0;
  if (cchBufferMax == 0) {
    // The read-only form: a pointer to the text itself, which has no terminator.
    const char16_t* read_only = text;
    memcpy(lpBuffer, &read_only, sizeof read_only);
    return length;
  }
  int copied = length < cchBufferMax ? length : cchBufferMax - 1;
  if (copied > 0) memcpy(lpBuffer, text, copied * sizeof(char16_t));
  lpBuffer[copied] = u'\0';
  return copied;
}

namespace {

// A resource type or name in the narrow form: numbers stay numbers.
struct WideKey {
  explicit WideKey(LPCSTR s)
      : number(!s || IS_INTRESOURCE(s)),
        raw(reinterpret_cast<LPCWSTR>(s)),
        text(number ? std::u16string() : winplat::text::AnsiToWide(s)) {}
  LPCWSTR get() const { return number ? raw : text.c_str(); }
  bool number;
  LPCWSTR raw;
  std::u16string text;
};

}  // namespace

WINBASEAPI HRSRC WINAPI FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType) {
  WideKey name(lpName), type(lpType);
  return FindW(hModule, type.get(), name.get(), kAnyLanguage);
}

WINUSERAPI int WINAPI LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer || cchBufferMax <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const char16_t* text = nullptr;
  int length = LoadStringW(hInstance, uID, reinterpret_cast<LPWSTR>(&text), 0);
  std::string ansi =
      length > 0 ? winplat::text::WideToAnsi(std::u16string_view(text, length)) : std::string();
  int copied = static_cast<int>(ansi.size()) < cchBufferMax ? static_cast<int>(ansi.size())
                                                            : cchBufferMax - 1;
  if (copied > 0) memcpy(lpBuffer, ansi.data(), static_cast<size_t>(copied));
  lpBuffer[copied] = '\0';
  return copied;
}
