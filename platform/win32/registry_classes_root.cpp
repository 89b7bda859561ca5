// HKEY_CLASSES_ROOT: the merged view of HKCU\Software\Classes over HKLM\Software\Classes.
// Reads and enumeration see the union, the user's entries winning. Values are written to
// the user's key when it exists, else to the machine's; a new key always goes to the
// machine's classes (which get their own copy of the parents it needs), as on Windows, so
// that an empty key left by a removed per-user registration does not pull later writes
// into the user's hive. Deletes act on the user's key when there is one, else on the
// machine's.
#include <algorithm>

#include "registry_keys.h"
#include "utf16_text.h"

namespace winplat::reg::classes {
namespace {

struct Pair {
  KeyId user = kNoKey;
  KeyId machine = kNoKey;
  bool any() const { return user != kNoKey || machine != kNoKey; }
};

const char16_t* const kClasses[] = {u"Software", u"Classes"};

// Finds path below root\Software\Classes; kNoKey when it is missing.
LONG Find(Store& s, KeyId root, const Path& path, KeyId* out) {
  *out = kNoKey;
  KeyId id = root;
  for (const char16_t* part : kClasses) {
    LONG rc = s.FindChild(id, part, &id);
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
  }
  for (const auto& part : path) {
    LONG rc = s.FindChild(id, part, &id);
    if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
    if (rc != ERROR_SUCCESS) return rc;
  }
  *out = id;
  return ERROR_SUCCESS;
}

// Finds or creates path below root\Software\Classes.
LONG Make(Store& s, KeyId root, const Path& path, KeyId* out) {
  KeyId id = root;
  for (const char16_t* part : kClasses) {
    if (LONG rc = s.CreateChild(id, part, &id); rc != ERROR_SUCCESS) return rc;
  }
  for (const auto& part : path) {
    if (LONG rc = s.CreateChild(id, part, &id); rc != ERROR_SUCCESS) return rc;
  }
  *out = id;
  return ERROR_SUCCESS;
}

LONG Locate(Store& s, const Path& path, Pair* out) {
  LONG rc = Find(s, kUserRoot, path, &out->user);
  if (rc == ERROR_SUCCESS) rc = Find(s, kMachineRoot, path, &out->machine);
  return rc;
}

// Strict weak order of names, case-insensitive, as the store orders subkeys.
int CompareNoCase(std::u16string_view a, std::u16string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char16_t x = text::FoldUnit(a[i]), y = text::FoldUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

LONG MergedChildren(Store& s, const Pair& p, std::vector<Store::Child>* out) {
  std::vector<Store::Child> user, machine;
  if (p.user) {
    if (LONG rc = s.Children(p.user, &user); rc != ERROR_SUCCESS) return rc;
  }
  if (p.machine) {
    if (LONG rc = s.Children(p.machine, &machine); rc != ERROR_SUCCESS) return rc;
  }
  size_t i = 0, j = 0;
  while (i < user.size() || j < machine.size()) {
    int c = i == user.size()      ? 1
            : j == machine.size() ? -1
                                  : CompareNoCase(user[i].name, machine[j].name);
    if (c <= 0) {
      out->push_back(std::move(user[i++]));
      if (c == 0) ++j;
    } else {
      out->push_back(std::move(machine[j++]));
    }
  }
  return ERROR_SUCCESS;
}

LONG MergedValues(Store& s, const Pair& p, std::vector<Value>* out) {
  if (p.user) {
    if (LONG rc = s.Values(p.user, out); rc != ERROR_SUCCESS) return rc;
  }
  if (!p.machine) return ERROR_SUCCESS;
  std::vector<Value> machine;
  if (LONG rc = s.Values(p.machine, &machine); rc != ERROR_SUCCESS) return rc;
  size_t user_count = out->size();
  for (auto& v : machine) {
    bool shadowed = std::any_of(out->begin(), out->begin() + user_count,
                                [&](const Value& u) { return text::EqualsNoCase(u.name, v.name); });
    if (!shadowed) out->push_back(std::move(v));
  }
  return ERROR_SUCCESS;
}

}  // namespace

LONG Open(Store& s, const Path& path, KeyRef* out) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_FILE_NOT_FOUND;
  out->kind = KeyRef::Kind::Classes;
  out->path = path;
  return ERROR_SUCCESS;
}

LONG Create(Store& s, const Path& base, const Path& sub, KeyRef* out, bool* created) {
  Pair p;
  if (LONG rc = Locate(s, base, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  Path path = base;
  for (const auto& part : sub) {
    Pair next;
    for (auto [from, to] : {std::pair{p.user, &next.user}, std::pair{p.machine, &next.machine}}) {
      if (!from) continue;
      LONG rc = s.FindChild(from, part, to);
      if (rc == ERROR_FILE_NOT_FOUND)
        *to = kNoKey;
      else if (rc != ERROR_SUCCESS)
        return rc;
    }
    if (!next.any()) {
      if (!p.machine) {
        if (LONG rc = Make(s, kMachineRoot, path, &p.machine); rc != ERROR_SUCCESS) return rc;
      }
      if (LONG rc = s.CreateChild(p.machine, part, &next.machine); rc != ERROR_SUCCESS) return rc;
      *created = true;
    }
    p = next;
    path.push_back(part);
  }
  out->kind = KeyRef::Kind::Classes;
  out->path = std::move(path);
  return ERROR_SUCCESS;
}

LONG Query(Store& s, const Path& path, std::u16string_view name, Value* out) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  for (KeyId id : {p.user, p.machine}) {
    if (!id) continue;
    LONG rc = s.GetValue(id, name, out);
    if (rc != ERROR_FILE_NOT_FOUND) return rc;
  }
  return ERROR_FILE_NOT_FOUND;
}

LONG Set(Store& s, const Path& path, std::u16string_view name, DWORD type, const BYTE* data,
         DWORD size) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  return s.SetValue(p.user ? p.user : p.machine, name, type, data, size);
}

LONG Delete(Store& s, const Path& path, std::u16string_view name) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  for (KeyId id : {p.user, p.machine}) {
    if (!id) continue;
    LONG rc = s.DeleteValue(id, name);
    if (rc != ERROR_FILE_NOT_FOUND) return rc;
  }
  return ERROR_FILE_NOT_FOUND;
}

LONG SubkeyAt(Store& s, const Path& path, DWORD index, std::u16string* name, int64_t* written) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  if (!p.user || !p.machine) return s.ChildAt(p.user ? p.user : p.machine, index, name, written);
  std::vector<Store::Child> all;
  if (LONG rc = MergedChildren(s, p, &all); rc != ERROR_SUCCESS) return rc;
  if (index >= all.size()) return ERROR_NO_MORE_ITEMS;
  *name = std::move(all[index].name);
  if (written) *written = all[index].written;
  return ERROR_SUCCESS;
}

LONG ValueAt(Store& s, const Path& path, DWORD index, Value* out) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  if (!p.user || !p.machine) return s.ValueAt(p.user ? p.user : p.machine, index, out);
  std::vector<Value> all;
  if (LONG rc = MergedValues(s, p, &all); rc != ERROR_SUCCESS) return rc;
  if (index >= all.size()) return ERROR_NO_MORE_ITEMS;
  *out = std::move(all[index]);
  return ERROR_SUCCESS;
}

LONG Info(Store& s, const Path& path, KeyInfo* out) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_KEY_DELETED;
  if (!p.user || !p.machine) return s.Info(p.user ? p.user : p.machine, out);
  KeyInfo user, machine;
  if (LONG rc = s.Info(p.user, &user); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = s.Info(p.machine, &machine); rc != ERROR_SUCCESS) return rc;
  std::vector<Store::Child> children;
  std::vector<Value> values;
  if (LONG rc = MergedChildren(s, p, &children); rc != ERROR_SUCCESS) return rc;
  if (LONG rc = MergedValues(s, p, &values); rc != ERROR_SUCCESS) return rc;
  *out = KeyInfo{};
  out->subkeys = static_cast<DWORD>(children.size());
  for (const auto& c : children)
    out->max_subkey_len = std::max(out->max_subkey_len, static_cast<DWORD>(c.name.size()));
  out->values = static_cast<DWORD>(values.size());
  for (const auto& v : values) {
    out->max_value_name_len = std::max(out->max_value_name_len, static_cast<DWORD>(v.name.size()));
    out->max_value_len = std::max(out->max_value_len, static_cast<DWORD>(v.data.size()));
  }
  out->written = std::max(user.written, machine.written);
  return ERROR_SUCCESS;
}

LONG DeleteKey(Store& s, const Path& path) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return ERROR_FILE_NOT_FOUND;
  KeyId target = p.user ? p.user : p.machine;
  bool has = false;
  if (LONG rc = s.HasChildren(target, &has); rc != ERROR_SUCCESS) return rc;
  if (has) return ERROR_ACCESS_DENIED;
  return s.DeleteKey(target);
}

LONG DeleteTree(Store& s, const Path& path, bool include_self) {
  Pair p;
  if (LONG rc = Locate(s, path, &p); rc != ERROR_SUCCESS) return rc;
  if (!p.any()) return include_self ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
  if (include_self) return s.DeleteTree(p.user ? p.user : p.machine, true);
  for (KeyId id : {p.user, p.machine}) {
    if (!id) continue;
    if (LONG rc = s.DeleteTree(id, false); rc != ERROR_SUCCESS) return rc;
  }
  return ERROR_SUCCESS;
}

}  // namespace winplat::reg::classes
