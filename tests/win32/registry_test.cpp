// The Reg* functions on plain keys: value round trips, buffer rules, names, deletes,
// enumeration, access and handles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "user_key_fixture.h"
#include "windows.h"
#include "winplat/registry.h"

namespace {

std::string Bytes(const void* p, size_t n) {
  return std::string(static_cast<const char*>(p), n);
}

// A fresh key under HKCU for each test.
class Registry : public registry_test::UserKeyTest {
 protected:
  Registry() : UserKeyTest(u"Software\\RegistryTest") {}
  void TearDown() override {
    UserKeyTest::TearDown();
    RegDeleteTreeW(HKEY_CURRENT_USER, path_);
  }
  std::string Query(HKEY key, const char16_t* name, DWORD* type = nullptr) {
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, type, nullptr, &size), ERROR_SUCCESS);
    std::string data(size, '\0');
    EXPECT_EQ(
        RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size),
        ERROR_SUCCESS);
    return data;
  }
};

TEST_F(Registry, ValueTypesRoundTrip) {
  const DWORD dword = 0xDEADBEEF;
  const uint64_t qword = 0x0123456789ABCDEFull;
  const unsigned char binary[] = {0, 1, 2, 0xFF, 0};
  struct Case {
    const char16_t* name;
    DWORD type;
    std::string data;
  } cases[] = {
      {u"", REG_SZ, Bytes(u"default", 16)},
      {u"Text", REG_SZ, Bytes(u"Apartment", 20)},
      {u"Expand", REG_EXPAND_SZ, Bytes(u"%HOME%\\x", 18)},
      {u"Multi", REG_MULTI_SZ, Bytes(u"one\0two\0", 18)},
      {u"Binary", REG_BINARY, Bytes(binary, sizeof binary)},
      {u"Dword", REG_DWORD, Bytes(&dword, 4)},
      {u"Qword", REG_QWORD, Bytes(&qword, 8)},
      {u"None", REG_NONE, std::string()},
      {u"Unterminated", REG_SZ, Bytes(u"abc", 6)},  // kept exactly as stored
  };
  for (const Case& c : cases) {
    ASSERT_EQ(RegSetValueExW(key_, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                             static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
  }
  RegCloseKey(key_);
  winplat::CloseRegistryDatabase();  // read back through a new connection
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\RegistryTest", 0, KEY_READ, &key_),
            ERROR_SUCCESS);
  for (const Case& c : cases) {
    DWORD type = 99;
    EXPECT_EQ(Query(key_, c.name, &type), c.data) << std::string(c.name, c.name + 1);
    EXPECT_EQ(type, c.type);
  }
  // A null name is the default value.
  EXPECT_EQ(Query(key_, nullptr), Bytes(u"default", 16));
}

TEST_F(Registry, SizeQueriesAndMoreData) {
  ASSERT_EQ(RegSetValueExW(key_, u"V", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"12345"), 12),
            ERROR_SUCCESS);
  struct Case {
    DWORD size_in;
    LONG result;
    DWORD size_out;
    bool copied;
  } cases[] = {
      {12, ERROR_SUCCESS, 12, true},
      {100, ERROR_SUCCESS, 12, true},
      {11, ERROR_MORE_DATA, 12, false},
      {0, ERROR_MORE_DATA, 12, false},
  };
  for (const Case& c : cases) {
    BYTE buf[100];
    memset(buf, 0xAA, sizeof buf);
    DWORD size = c.size_in;
    EXPECT_EQ(RegQueryValueExW(key_, u"V", nullptr, nullptr, buf, &size), c.result);
    EXPECT_EQ(size, c.size_out);
    EXPECT_EQ(memcmp(buf, u"12345", 12) == 0, c.copied);
  }
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key_, u"V", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  BYTE buf[4];
  EXPECT_EQ(RegQueryValueExW(key_, u"V", nullptr, nullptr, buf, nullptr), ERROR_INVALID_PARAMETER);
  DWORD reserved = 0, size = 4;
  EXPECT_EQ(RegQueryValueExW(key_, u"V", &reserved, nullptr, buf, &size), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key_, u"Missing", nullptr, nullptr, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, NamesAreCaseInsensitiveAndKeepTheirCase) {
  HKEY sub = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(key_, u"MixedCase\\Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(sub);
  ASSERT_EQ(RegCreateKeyExW(key_, u"MIXEDCASE\\child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  ASSERT_EQ(
      RegSetValueExW(sub, u"Name", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\1\0\0\0"), 4),
      ERROR_SUCCESS);
  ASSERT_EQ(
      RegSetValueExW(sub, u"NAME", 0, REG_DWORD, reinterpret_cast<const BYTE*>("\2\0\0\0"), 4),
      ERROR_SUCCESS);
  EXPECT_EQ(Query(sub, u"name"), std::string("\2\0\0\0", 4));
  char16_t name[32];
  DWORD count = 32;
  ASSERT_EQ(RegEnumValueW(sub, 0, name, &count, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, count), u"Name");
  count = 32;
  EXPECT_EQ(RegEnumValueW(sub, 1, name, &count, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  RegCloseKey(sub);
  count = 32;
  ASSERT_EQ(RegEnumKeyExW(key_, 0, name, &count, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, count), u"MixedCase");
  // Case folding beyond ASCII.
  ASSERT_EQ(RegCreateKeyW(key_, u"\u00e9t\u00e9", &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  EXPECT_EQ(RegOpenKeyExW(key_, u"\u00c9T\u00c9", 0, KEY_READ, &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
}

TEST_F(Registry, DeleteRules) {
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyW(key_, u"Parent\\Child\\Leaf", &sub), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExW(sub, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"x"), 4),
            ERROR_SUCCESS);
  struct Case {
    const char16_t* path;
    LONG result;
  } cases[] = {
      {u"Parent", ERROR_ACCESS_DENIED},  // has subkeys
      {u"Parent\\Child", ERROR_ACCESS_DENIED}, {u"Nothing", ERROR_FILE_NOT_FOUND},
      {u"Parent\\Child\\Leaf", ERROR_SUCCESS}, {u"Parent\\Child\\Leaf", ERROR_FILE_NOT_FOUND},
      {u"Parent\\Child", ERROR_SUCCESS},
  };
  for (const Case& c : cases) EXPECT_EQ(RegDeleteKeyW(key_, c.path), c.result);
  // The handle to the deleted key now reports the deletion.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(sub, u"v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegSetValueExW(sub, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"x"), 4),
            ERROR_KEY_DELETED);
  RegCloseKey(sub);
  EXPECT_EQ(RegDeleteKeyW(key_, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteValueW(key_, u"missing"), ERROR_FILE_NOT_FOUND);

  // A tree goes whole; with a null subkey only the contents go.
  ASSERT_EQ(RegCreateKeyW(key_, u"Tree\\A\\B", &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  ASSERT_EQ(RegSetValueW(key_, u"Tree\\A", REG_SZ, u"value", 0), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeW(key_, u"Tree"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyExW(key_, u"Tree", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteTreeW(key_, u"Tree"), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyW(key_, u"Kept\\A", &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  ASSERT_EQ(RegSetValueW(key_, u"Kept", REG_SZ, u"value", 0), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyExW(key_, u"Kept", 0, KEY_ALL_ACCESS, &sub), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeW(sub, nullptr), ERROR_SUCCESS);
  const registry_test::KeyCounts counts = registry_test::CountsOf(sub);
  EXPECT_EQ(counts.rc, ERROR_SUCCESS);
  EXPECT_EQ(counts.subkeys, 0u);
  EXPECT_EQ(counts.values, 0u);
  RegCloseKey(sub);
}

TEST_F(Registry, EnumerationOrderAndBuffers) {
  for (const char16_t* name : {u"gamma", u"Alpha", u"beta", u"Beta2"}) {
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyW(key_, name, &sub), ERROR_SUCCESS);
    RegCloseKey(sub);
  }
  for (const char16_t* name : {u"z", u"a", u"m"})
    ASSERT_EQ(RegSetValueExW(key_, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>("12345"), 5),
              ERROR_SUCCESS);
  // The names in enumeration order, by RegEnumKeyExW or RegEnumValueW.
  char16_t name[64];
  const auto names = [&](auto enumerate) {
    std::vector<std::u16string> out;
    for (DWORD i = 0;; ++i) {
      DWORD count = 64;
      LONG rc = enumerate(key_, i, name, &count, nullptr, nullptr, nullptr, nullptr);
      if (rc == ERROR_NO_MORE_ITEMS) break;
      EXPECT_EQ(rc, ERROR_SUCCESS);
      if (rc != ERROR_SUCCESS) break;
      out.emplace_back(name, count);
    }
    return out;
  };
  const std::vector<std::u16string> keys = names(RegEnumKeyExW);
  const std::vector<std::u16string> values = names(RegEnumValueW);
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Alpha", u"beta", u"Beta2", u"gamma"}));
  EXPECT_EQ(values, (std::vector<std::u16string>{u"z", u"a", u"m"}));

  // Name buffers: the terminator must fit.
  DWORD count = 5;
  EXPECT_EQ(RegEnumKeyExW(key_, 0, name, &count, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  count = 6;
  EXPECT_EQ(RegEnumKeyExW(key_, 0, name, &count, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(count, 5u);
  // Data buffers follow the query rules.
  BYTE data[4];
  DWORD size = sizeof data, type = 0;
  count = 64;
  EXPECT_EQ(RegEnumValueW(key_, 0, name, &count, nullptr, &type, data, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5u);

  DWORD subkeys = 0, max_subkey = 0, nvalues = 0, max_name = 0, max_data = 0;
  FILETIME written{};
  ASSERT_EQ(RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &subkeys, &max_subkey, nullptr,
                             &nvalues, &max_name, &max_data, nullptr, &written),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 4u);
  EXPECT_EQ(max_subkey, 5u);
  EXPECT_EQ(nvalues, 3u);
  EXPECT_EQ(max_name, 1u);
  EXPECT_EQ(max_data, 5u);
  EXPECT_GT(written.dwHighDateTime, 0x01D00000u);  // after 2015
}

TEST_F(Registry, SetValueWritesTheDefaultValueOfASubkey) {
  ASSERT_EQ(RegSetValueW(key_, u"CLSID\\{1}\\InprocServer32", REG_SZ, u"/lib/x.so", 999),
            ERROR_SUCCESS);
  HKEY sub = nullptr;
  ASSERT_EQ(RegOpenKeyW(key_, u"CLSID\\{1}\\InprocServer32", &sub), ERROR_SUCCESS);
  DWORD type = 0;
  EXPECT_EQ(Query(sub, u"", &type), Bytes(u"/lib/x.so", 20));
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  RegCloseKey(sub);
  EXPECT_EQ(RegSetValueW(key_, nullptr, REG_DWORD, u"x", 0), ERROR_INVALID_PARAMETER);
}

TEST_F(Registry, AccessHandlesAndPaths) {
  HKEY read = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\RegistryTest", 0, KEY_READ, &read),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(read, u"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"x"), 4),
            ERROR_ACCESS_DENIED);
  HKEY sub = nullptr;
  EXPECT_EQ(RegCreateKeyExW(read, u"New", 0, nullptr, 0, KEY_READ, nullptr, &sub, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(read), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(read), ERROR_INVALID_HANDLE);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(read, u"v", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x12345), u"x", 0, KEY_READ, &sub),
            ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

  std::u16string long_name(256, u'n');
  struct Case {
    std::u16string path;
    LONG result;
  } cases[] = {
      {u"\\Leading", ERROR_INVALID_PARAMETER}, {u"Double\\\\Slash", ERROR_INVALID_PARAMETER},
      {long_name, ERROR_INVALID_PARAMETER},    {long_name.substr(1), ERROR_SUCCESS},
      {u"Trailing\\", ERROR_SUCCESS},
  };
  for (const Case& c : cases) {
    LONG rc = RegCreateKeyExW(key_, c.path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub,
                              nullptr);
    EXPECT_EQ(rc, c.result);
    if (rc == ERROR_SUCCESS) RegCloseKey(sub);
  }
  EXPECT_EQ(RegOpenKeyExW(key_, u"Trailing", 0, KEY_READ, &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  EXPECT_EQ(RegOpenKeyExW(key_, u"Nothing", 0, KEY_READ, &sub), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(sub, nullptr);
}

TEST_F(Registry, NarrowFormsConvertTheAnsiCodePage) {
  // 0xE9 is e-acute and 0x80 the euro sign in code page 1252.
  const char text[] = "caf\xe9 \x80";
  ASSERT_EQ(
      RegSetValueExA(key_, "Narrow", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text),
      ERROR_SUCCESS);
  EXPECT_EQ(Query(key_, u"Narrow"), Bytes(u"caf\u00e9 \u20ac", 14));
  DWORD size = 0, type = 0;
  ASSERT_EQ(RegQueryValueExA(key_, "NARROW", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof text);
  char back[16];
  ASSERT_EQ(
      RegQueryValueExA(key_, "Narrow", nullptr, nullptr, reinterpret_cast<BYTE*>(back), &size),
      ERROR_SUCCESS);
  EXPECT_STREQ(back, text);
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyExA(key_, "Sub\xe9", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(sub);
  EXPECT_EQ(RegOpenKeyExW(key_, u"Sub\u00e9", 0, KEY_READ, &sub), ERROR_SUCCESS);
  RegCloseKey(sub);
  char name[16];
  DWORD count = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(key_, 0, name, &count, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, count), "Sub\xe9");
  count = sizeof name;
  ASSERT_EQ(RegEnumValueA(key_, 0, name, &count, nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, count), "Narrow");
  EXPECT_EQ(RegDeleteValueA(key_, "narrow"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(key_, "SUB\xc9"), ERROR_SUCCESS);
}

}  // namespace
