// Key operations on plain keys, and the dispatch to the merged view of HKEY_CLASSES_ROOT.
#include "registry_keys.h"

namespace winplat::reg {
namespace {

bool IsClasses(const KeyRef& k) {
  return k.kind == KeyRef::Kind::Classes;
}
bool IsRoot(KeyId id) {
  return id == kMachineRoot || id == kUserRoot || id == kUsersRoot;
}

LONG MustExist(Store& s, KeyId id) {
  bool exists = false;
  LONG rc = s.Exists(id, &exists);
  if (rc != ERROR_SUCCESS) return rc;
  return exists ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

LONG Walk(Store& s, KeyId from, const Path& sub, KeyId* out) {
  KeyId id = from;
  for (const auto& part : sub) {
    LONG rc = s.FindChild(id, part, &id);
    if (rc != ERROR_SUCCESS) return rc;
  }
  *out = id;
  return ERROR_SUCCESS;
}

Path Join(const Path& a, const Path& b) {
  Path p = a;
  p.insert(p.end(), b.begin(), b.end());
  return p;
}

}  // namespace

LONG OpenKey(Store& s, const KeyRef& base, const Path& sub, KeyRef* out) {
  if (IsClasses(base)) {
    if (!sub.empty()) {
      KeyRef self;
      if (LONG rc = classes::Open(s, base.path, &self); rc != ERROR_SUCCESS)
        return rc == ERROR_FILE_NOT_FOUND ? ERROR_KEY_DELETED : rc;
    }
    return classes::Open(s, Join(base.path, sub), out);
  }
  if (LONG rc = MustExist(s, base.id); rc != ERROR_SUCCESS) return rc;
  out->kind = KeyRef::Kind::Plain;
  return Walk(s, base.id, sub, &out->id);
}

LONG CreateKey(Store& s, const KeyRef& base, const Path& sub, KeyRef* out, bool* created) {
  *created = false;
  if (IsClasses(base)) {
    LONG rc = sub.empty() ? classes::Open(s, base.path, out)
                          : classes::Open(s, Join(base.path, sub), out);
    if (sub.empty() && rc == ERROR_FILE_NOT_FOUND) return ERROR_KEY_DELETED;
    if (rc != ERROR_FILE_NOT_FOUND) return rc;
    if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
    return classes::Create(s, base.path, sub, out, created);
  }
  if (LONG rc = MustExist(s, base.id); rc != ERROR_SUCCESS) return rc;
  KeyId id = base.id;
  for (const auto& part : sub) {
    KeyId child = kNoKey;
    LONG rc = s.FindChild(id, part, &child);
    if (rc == ERROR_FILE_NOT_FOUND) {
      if (!(base.access & KEY_CREATE_SUB_KEY)) return ERROR_ACCESS_DENIED;
      rc = s.CreateChild(id, part, &child);
      *created = true;
    }
    if (rc != ERROR_SUCCESS) return rc;
    id = child;
  }
  out->kind = KeyRef::Kind::Plain;
  out->id = id;
  return ERROR_SUCCESS;
}

LONG QueryValue(Store& s, const KeyRef& key, std::u16string_view name, Value* out) {
  if (IsClasses(key)) return classes::Query(s, key.path, name, out);
  LONG rc = s.GetValue(key.id, name, out);
  if (rc == ERROR_FILE_NOT_FOUND && MustExist(s, key.id) == ERROR_KEY_DELETED)
    return ERROR_KEY_DELETED;
  return rc;
}

LONG SetValue(Store& s, const KeyRef& key, std::u16string_view name, DWORD type, const BYTE* data,
              DWORD size) {
  if (IsClasses(key)) return classes::Set(s, key.path, name, type, data, size);
  if (LONG rc = MustExist(s, key.id); rc != ERROR_SUCCESS) return rc;
  return s.SetValue(key.id, name, type, data, size);
}

LONG DeleteValue(Store& s, const KeyRef& key, std::u16string_view name) {
  if (IsClasses(key)) return classes::Delete(s, key.path, name);
  LONG rc = s.DeleteValue(key.id, name);
  if (rc == ERROR_FILE_NOT_FOUND && MustExist(s, key.id) == ERROR_KEY_DELETED)
    return ERROR_KEY_DELETED;
  return rc;
}

LONG SubkeyAt(Store& s, const KeyRef& key, DWORD index, std::u16string* name, int64_t* written) {
  if (IsClasses(key)) return classes::SubkeyAt(s, key.path, index, name, written);
  LONG rc = s.ChildAt(key.id, index, name, written);
  if (rc == ERROR_NO_MORE_ITEMS && MustExist(s, key.id) == ERROR_KEY_DELETED)
    return ERROR_KEY_DELETED;
  return rc;
}

LONG ValueAt(Store& s, const KeyRef& key, DWORD index, Value* out) {
  if (IsClasses(key)) return classes::ValueAt(s, key.path, index, out);
  LONG rc = s.ValueAt(key.id, index, out);
  if (rc == ERROR_NO_MORE_ITEMS && MustExist(s, key.id) == ERROR_KEY_DELETED)
    return ERROR_KEY_DELETED;
  return rc;
}

LONG Info(Store& s, const KeyRef& key, KeyInfo* out) {
  if (IsClasses(key)) return classes::Info(s, key.path, out);
  return s.Info(key.id, out);
}

LONG DeleteKey(Store& s, const KeyRef& base, const Path& sub) {
  if (IsClasses(base)) {
    Path path = Join(base.path, sub);
    return path.empty() ? ERROR_ACCESS_DENIED : classes::DeleteKey(s, path);
  }
  KeyRef target;
  if (LONG rc = OpenKey(s, base, sub, &target); rc != ERROR_SUCCESS) return rc;
  if (IsRoot(target.id)) return ERROR_ACCESS_DENIED;
  bool has = false;
  if (LONG rc = s.HasChildren(target.id, &has); rc != ERROR_SUCCESS) return rc;
  if (has) return ERROR_ACCESS_DENIED;
  return s.DeleteKey(target.id);
}

LONG DeleteTree(Store& s, const KeyRef& base, const Path* sub) {
  if (IsClasses(base)) {
    if (!sub || sub->empty()) return classes::DeleteTree(s, base.path, false);
    Path path = Join(base.path, *sub);
    return path.empty() ? ERROR_ACCESS_DENIED : classes::DeleteTree(s, path, true);
  }
  KeyRef target;
  if (LONG rc = OpenKey(s, base, sub ? *sub : Path(), &target); rc != ERROR_SUCCESS) return rc;
  bool self = sub != nullptr && !sub->empty();
  if (self && IsRoot(target.id)) return ERROR_ACCESS_DENIED;
  return s.DeleteTree(target.id, self);
}

}  // namespace winplat::reg
