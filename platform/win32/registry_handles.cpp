// Key handles: small numbers into a process-wide table, and the predefined keys with their
// process-wide overrides (RegOverridePredefKey).
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "registry_keys.h"

namespace winplat::reg {
namespace {

struct Table {
  std::mutex mutex;
  std::unordered_map<uintptr_t, KeyRef> handles;
  uintptr_t next = 0x100;
  std::map<uintptr_t, KeyRef> overrides;
};

Table& table() {
  static Table* t = new Table();  // lives until exit: handles may be closed by late statics
  return *t;
}

uintptr_t Bits(HKEY key) {
  return reinterpret_cast<uintptr_t>(key);
}

std::optional<KeyRef> Predefined(HKEY key) {
  KeyRef ref;
  if (key == HKEY_CLASSES_ROOT) {
    ref.kind = KeyRef::Kind::Classes;
  } else if (key == HKEY_CURRENT_USER) {
    ref.id = kUserRoot;
  } else if (key == HKEY_LOCAL_MACHINE) {
    ref.id = kMachineRoot;
  } else if (key == HKEY_USERS) {
    ref.id = kUsersRoot;
  } else {
    return std::nullopt;
  }
  return ref;
}

LONG ResolveLocked(Table& t, HKEY key, KeyRef* out) {
  if (auto o = t.overrides.find(Bits(key)); o != t.overrides.end()) {
    *out = o->second;
    return ERROR_SUCCESS;
  }
  if (auto p = Predefined(key)) {
    *out = std::move(*p);
    return ERROR_SUCCESS;
  }
  auto h = t.handles.find(Bits(key));
  if (h == t.handles.end()) return ERROR_INVALID_HANDLE;
  *out = h->second;
  return ERROR_SUCCESS;
}

}  // namespace

REGSAM MapAccess(REGSAM sam) {
  REGSAM out = sam & 0x00FF003F;
  if (sam & GENERIC_READ) out |= KEY_READ;
  if (sam & GENERIC_WRITE) out |= KEY_WRITE;
  if (sam & GENERIC_EXECUTE) out |= KEY_EXECUTE;
  if (sam & (GENERIC_ALL | MAXIMUM_ALLOWED)) out |= KEY_ALL_ACCESS;
  return out;
}

LONG Resolve(HKEY key, KeyRef* out) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return ResolveLocked(t, key, out);
}

HKEY AddHandle(KeyRef ref) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  uintptr_t v = t.next;
  t.next += 4;
  t.handles.emplace(v, std::move(ref));
  return reinterpret_cast<HKEY>(v);
}

LONG CloseHandle(HKEY key) {
  if (Predefined(key)) return ERROR_SUCCESS;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  return t.handles.erase(Bits(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG Override(HKEY predefined, HKEY target) {
  if (!Predefined(predefined)) return ERROR_INVALID_HANDLE;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (!target) {
    t.overrides.erase(Bits(predefined));
    return ERROR_SUCCESS;
  }
  KeyRef ref;
  LONG rc = ResolveLocked(t, target, &ref);
  if (rc != ERROR_SUCCESS) return rc;
  t.overrides[Bits(predefined)] = std::move(ref);
  return ERROR_SUCCESS;
}

LONG ParsePath(const char16_t* sub, Path* out) {
  out->clear();
  if (!sub || !*sub) return ERROR_SUCCESS;
  std::u16string_view rest(sub);
  if (rest.front() == u'\\') return ERROR_INVALID_PARAMETER;
  if (rest.back() == u'\\') rest.remove_suffix(1);
  while (true) {
    size_t cut = rest.find(u'\\');
    std::u16string_view part = rest.substr(0, cut);
    if (part.empty() || part.size() > WINPLAT_MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
    out->emplace_back(part);
    if (cut == std::u16string_view::npos) return ERROR_SUCCESS;
    rest.remove_prefix(cut + 1);
  }
}

LONG CheckValueName(const char16_t* name, std::u16string_view* out) {
  *out = name ? std::u16string_view(name) : std::u16string_view();
  return out->size() > WINPLAT_MAX_VALUE_NAME ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

}  // namespace winplat::reg
