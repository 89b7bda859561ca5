// A registry database this process may read but not write (the file or its folder is not
// writable for it): every read works, every write fails with ERROR_ACCESS_DENIED, and the
// database is left exactly as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "read_only_registry.h"
#include "windows.h"

namespace {

using cc_test::ReadOnlyBy;
using cc_test::ReadOnlyRegistry;

constexpr const char16_t* kClassKey =
    u"Software\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}";

LONG SetText(HKEY key, const char16_t* name, const std::u16string& text) {
  return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
}

std::u16string ReadText(HKEY root, const char16_t* path, const char16_t* name, LONG* rc) {
  HKEY key = nullptr;
  *rc = RegOpenKeyExW(root, path, 0, KEY_READ, &key);
  if (*rc != ERROR_SUCCESS) return {};
  char16_t buf[128] = {};
  DWORD size = sizeof buf - sizeof(char16_t);
  *rc = RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(key);
  return buf;
}

// The reader's checks; each failure is reported on stderr and makes the result nonzero.
int ReaderChecks() {
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "reader: %s\n", what);
      ++failures;
    }
  };
  LONG rc = 0;
  check(ReadText(HKEY_LOCAL_MACHINE, kClassKey, nullptr, &rc) == u"Machine class" &&
            rc == ERROR_SUCCESS,
        "machine value read");
  check(ReadText(HKEY_CLASSES_ROOT, kClassKey + 17, nullptr, &rc) == u"Machine class" &&
            rc == ERROR_SUCCESS,
        "merged classes view read");
  check(ReadText(HKEY_CURRENT_USER, u"Software\\Settings", u"Mode", &rc) == u"kept" &&
            rc == ERROR_SUCCESS,
        "user value read");

  HKEY key = nullptr;
  check(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kClassKey, 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS,
        "open for all access");
  char16_t name[64];
  DWORD length = 64;
  check(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
            std::u16string(name) == u"InprocServer32",
        "subkey enumerated");
  check(SetText(key, nullptr, u"changed") == ERROR_ACCESS_DENIED, "set value refused");
  check(RegDeleteValueW(key, u"Extra") == ERROR_ACCESS_DENIED, "delete value refused");
  HKEY created = nullptr;
  check(RegCreateKeyExW(key, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr) ==
                ERROR_ACCESS_DENIED &&
            created == nullptr,
        "create key refused");
  check(RegCreateKeyExW(key, u"InprocServer32", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                        nullptr) == ERROR_ACCESS_DENIED,
        "create of an existing key refused");
  check(RegDeleteKeyW(key, u"InprocServer32") == ERROR_ACCESS_DENIED, "delete key refused");
  check(RegDeleteTreeW(key, nullptr) == ERROR_ACCESS_DENIED, "delete tree refused");
  RegCloseKey(key);
  // Reads still work after the refused writes.
  check(ReadText(HKEY_LOCAL_MACHINE, kClassKey, u"Extra", &rc) == u"extra" && rc == ERROR_SUCCESS,
        "read after refused writes");
  return failures;
}

class RegistryReadOnly : public testing::TestWithParam<ReadOnlyBy> {
 protected:
  void SetUp() override {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kClassKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, nullptr, u"Machine class"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, u"Extra", u"extra"), ERROR_SUCCESS);
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyExW(key, u"InprocServer32", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(sub);
    RegCloseKey(key);
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Settings", 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, u"Mode", u"kept"), ERROR_SUCCESS);
    RegCloseKey(key);
  }

  ReadOnlyRegistry registry_;
};

TEST_P(RegistryReadOnly, ReadsWorkAndEveryWriteIsDeniedWithNothingWritten) {
  registry_.Seal(GetParam());
  EXPECT_EQ(ReadOnlyRegistry::RunAsReader(ReaderChecks), 0);
  registry_.Unseal();

  // Nothing of the refused writes reached the database, and no journal was left behind.
  LONG rc = 0;
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kClassKey, nullptr, &rc), u"Machine class");
  EXPECT_EQ(ReadText(HKEY_LOCAL_MACHINE, kClassKey, u"Extra", &rc), u"extra");
  HKEY key = nullptr;
  std::u16string new_key = std::u16string(kClassKey) + u"\\New";
  EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, new_key.c_str(), 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  for (const char* side : {"-journal", "-wal", "-shm"})
    EXPECT_FALSE(std::filesystem::exists(registry_.path() + side)) << side;

  // The writer, with its access back, writes as before.
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kClassKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_EQ(SetText(key, u"Extra", u"rewritten"), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(RegistryReadOnly, AReaderCreatesNoDatabaseWhereItMayNotWrite) {
  registry_.Seal(ReadOnlyBy::Folder);
  const std::string missing = (registry_.dir() / "missing.db").string();
  EXPECT_EQ(ReadOnlyRegistry::RunAsReader([&] {
              setenv("WINPLAT_REGISTRY", missing.c_str(), 1);
              winplat::CloseRegistryDatabase();
              HKEY key = nullptr;
              LONG open = RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key);
              LONG create = RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\X", 0, nullptr, 0,
                                            KEY_ALL_ACCESS, nullptr, &key, nullptr);
              return open != ERROR_SUCCESS && create != ERROR_SUCCESS ? 0 : 1;
            }),
            0);
  registry_.Unseal();
  EXPECT_FALSE(std::filesystem::exists(missing));
}

INSTANTIATE_TEST_SUITE_P(FileOrFolder, RegistryReadOnly,
                         testing::Values(ReadOnlyBy::File, ReadOnlyBy::Folder),
                         [](const testing::TestParamInfo<ReadOnlyBy>& info) {
                           return info.param == ReadOnlyBy::File ? "FileReadOnly"
                                                                 : "FolderReadOnly";
                         });

}  // namespace
