// HKEY_CLASSES_ROOT as the merged view of HKCU\Software\Classes over HKLM\Software\Classes,
// and RegOverridePredefKey's per-user mapping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "user_key_fixture.h"
#include "windows.h"

namespace {

using registry_test::KeyExists;

const char16_t kUser[] = u"Software\\Classes";

void SetDefault(HKEY root, const std::u16string& path, const std::u16string& value) {
  ASSERT_EQ(RegSetValueW(root, path.c_str(), REG_SZ, value.c_str(), 0), ERROR_SUCCESS);
}

// The default value of path, or "<missing>".
std::u16string Default(HKEY root, const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return u"<missing>";
  char16_t buf[128] = {};
  DWORD size = sizeof buf - 2;
  LONG rc = RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::u16string(buf) : u"<no value>";
}

std::vector<std::u16string> Subkeys(HKEY root, const std::u16string& path) {
  HKEY key = nullptr;
  std::vector<std::u16string> out;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return out;
  char16_t name[256];
  for (DWORD i = 0;; ++i) {
    DWORD count = 256;
    if (RegEnumKeyExW(key, i, name, &count, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    out.emplace_back(name, count);
  }
  RegCloseKey(key);
  return out;
}

std::u16string Machine(const std::u16string& p) {
  return u"Software\\Classes\\" + p;
}
std::u16string User(const std::u16string& p) {
  return u"Software\\Classes\\" + p;
}

TEST(ClassesRoot, ReadsSeeTheUnionWithTheUserWinning) {
  SetDefault(HKEY_LOCAL_MACHINE, Machine(u".both"), u"machine");
  SetDefault(HKEY_CURRENT_USER, User(u".both"), u"user");
  SetDefault(HKEY_LOCAL_MACHINE, Machine(u".machine"), u"machine only");
  SetDefault(HKEY_CURRENT_USER, User(u".user"), u"user only");
  struct Case {
    const char16_t* path;
    const char16_t* value;
  } cases[] = {
      {u".both", u"user"},      {u".BOTH", u"user"},      {u".machine", u"machine only"},
      {u".user", u"user only"}, {u".none", u"<missing>"},
  };
  for (const Case& c : cases) EXPECT_EQ(Default(HKEY_CLASSES_ROOT, c.path), c.value);
  ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, User(u".both").c_str()), ERROR_SUCCESS);
  EXPECT_EQ(Default(HKEY_CLASSES_ROOT, u".both"), u"machine");
}

TEST(ClassesRoot, EnumerationMergesSubkeysAndValues) {
  for (const char16_t* k : {u"Merge\\Alpha", u"Merge\\Gamma"})
    SetDefault(HKEY_LOCAL_MACHINE, Machine(k), u"m");
  for (const char16_t* k : {u"Merge\\beta", u"Merge\\gamma"})
    SetDefault(HKEY_CURRENT_USER, User(k), u"u");
  EXPECT_EQ(Subkeys(HKEY_CLASSES_ROOT, u"Merge"),
            (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));

  HKEY m = nullptr, u = nullptr, merged = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, Machine(u"Merge").c_str(), 0, KEY_ALL_ACCESS, &m),
            ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, User(u"Merge").c_str(), 0, KEY_ALL_ACCESS, &u),
            ERROR_SUCCESS);
  const DWORD one = 1, two = 2;
  RegSetValueExW(m, u"Shared", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegSetValueExW(m, u"MachineOnly", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
  RegSetValueExW(u, u"shared", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&two), 4);
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Merge", 0, KEY_READ, &merged), ERROR_SUCCESS);
  struct Seen {
    std::u16string name;
    DWORD value;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (DWORD i = 0;; ++i) {
    char16_t name[32];
    DWORD count = 32, value = 0, size = 4;
    LONG rc = RegEnumValueW(merged, i, name, &count, nullptr, nullptr,
                            reinterpret_cast<BYTE*>(&value), &size);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    seen.push_back({std::u16string(name, count), value});
  }
  EXPECT_EQ(seen, (std::vector<Seen>{{u"shared", 2}, {u"MachineOnly", 1}}));
  const registry_test::KeyCounts counts = registry_test::CountsOf(merged);
  ASSERT_EQ(counts.rc, ERROR_SUCCESS);
  EXPECT_EQ(counts.subkeys, 3u);
  EXPECT_EQ(counts.values, 2u);
  for (HKEY k : {m, u, merged}) RegCloseKey(k);
}

TEST(ClassesRoot, WritesAreRoutedByWhereTheKeyIs) {
  // A new key goes to the machine's classes.
  SetDefault(HKEY_CLASSES_ROOT, u"CLSID\\{New}", u"new");
  EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Machine(u"CLSID\\{New}")), u"new");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, User(u"CLSID")));
  // A value goes to the user's key when the user has the key.
  SetDefault(HKEY_CURRENT_USER, User(u"Both"), u"user");
  SetDefault(HKEY_LOCAL_MACHINE, Machine(u"Both"), u"machine");
  SetDefault(HKEY_CLASSES_ROOT, u"Both", u"written");
  EXPECT_EQ(Default(HKEY_CURRENT_USER, User(u"Both")), u"written");
  EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Machine(u"Both")), u"machine");
  // A new subkey of a key only the user has goes to the machine's classes too, which get
  // their own copy of the parent; the merged view sees it below the user's parent.
  SetDefault(HKEY_CURRENT_USER, User(u"UserOnly"), u"u");
  SetDefault(HKEY_CLASSES_ROOT, u"UserOnly\\Child", u"child");
  EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Machine(u"UserOnly\\Child")), u"child");
  EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Machine(u"UserOnly")), u"<no value>");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, User(u"UserOnly\\Child")));
  EXPECT_EQ(Default(HKEY_CLASSES_ROOT, u"UserOnly"), u"u");
  EXPECT_EQ(Default(HKEY_CLASSES_ROOT, u"UserOnly\\Child"), u"child");
  // Deletes act where the key is: the user's first, then the machine's shows through.
  EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"Both"), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, User(u"Both")));
  EXPECT_EQ(Default(HKEY_CLASSES_ROOT, u"Both"), u"machine");
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"Both"), ERROR_SUCCESS);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"Both"));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"CLSID"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u""), ERROR_ACCESS_DENIED);
}

TEST(ClassesRoot, EmptyKeysLeftByAPerUserRemovalDoNotCaptureMachineWrites) {
  // A per-user registration and its removal leave the user's (now empty) TypeLib key.
  SetDefault(HKEY_CURRENT_USER, User(u"TypeLib\\{Lib}\\1.0"), u"per user");
  ASSERT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, User(u"TypeLib\\{Lib}").c_str()), ERROR_SUCCESS);
  ASSERT_TRUE(KeyExists(HKEY_CURRENT_USER, User(u"TypeLib")));
  ASSERT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Machine(u"TypeLib")));
  // A per-machine registration through HKEY_CLASSES_ROOT then lands in the machine's hive.
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"TypeLib\\{Lib}\\1.0", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  const char16_t text[] = u"per machine";
  ASSERT_EQ(
      RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
      ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Machine(u"TypeLib\\{Lib}\\1.0")), u"per machine");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, User(u"TypeLib\\{Lib}")));
  EXPECT_EQ(Default(HKEY_CLASSES_ROOT, u"TypeLib\\{Lib}\\1.0"), u"per machine");
  EXPECT_EQ(Subkeys(HKEY_CLASSES_ROOT, u"TypeLib"), (std::vector<std::u16string>{u"{Lib}"}));
}

TEST(ClassesRoot, OverrideMapsToPerUserClassesAndRestores) {
  HKEY before = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, u"Before", &before), ERROR_SUCCESS);

  HKEY user = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kUser, 0, KEY_ALL_ACCESS, &user), ERROR_SUCCESS);
  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, user), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(user), ERROR_SUCCESS);  // the mapping keeps its own reference

  SetDefault(HKEY_CLASSES_ROOT, u"CLSID\\{PerUser}\\InprocServer32", u"/x.so");
  EXPECT_EQ(Default(HKEY_CURRENT_USER, User(u"CLSID\\{PerUser}\\InprocServer32")), u"/x.so");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Machine(u"CLSID\\{PerUser}")));
  // Only the user's classes are seen while mapped.
  SetDefault(HKEY_LOCAL_MACHINE, Machine(u"MachineClass"), u"m");
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, u"MachineClass"));
  // A handle opened before the mapping keeps the merged view: its new key goes to HKLM.
  SetDefault(before, u"Child", u"c");
  EXPECT_EQ(Default(HKEY_LOCAL_MACHINE, Machine(u"Before\\Child")), u"c");

  ASSERT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"MachineClass"));
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID\\{PerUser}"));  // the user's, merged
  SetDefault(HKEY_CLASSES_ROOT, u"AfterRestore", u"a");
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, Machine(u"AfterRestore")));
  RegCloseKey(before);

  EXPECT_EQ(RegOverridePredefKey(reinterpret_cast<HKEY>(0x100000), nullptr), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOverridePredefKey(HKEY_CLASSES_ROOT, reinterpret_cast<HKEY>(0x7)),
            ERROR_INVALID_HANDLE);
}

}  // namespace
