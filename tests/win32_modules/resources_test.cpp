// FindResource, LoadResource, SizeofResource and LoadString over the test module's table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "windows.h"

namespace {

class Resources : public testing::Test {
 protected:
  void SetUp() override {
    unsetenv("TEST_MODULE_LOG");
    unsetenv("TEST_MODULE_REFUSE");
    const char* bin = getenv("CC_BIN_DIR");
    std::string path = std::string(bin ? bin : ".") + "/Win32TestModule.dll";
    module_ = LoadLibraryA(path.c_str());
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }

  std::string Bytes(HRSRC r) {
    HGLOBAL g = LoadResource(module_, r);
    const char* p = static_cast<const char*>(LockResource(g));
    return p ? std::string(p, SizeofResource(module_, r)) : std::string();
  }

  HMODULE module_ = nullptr;
};

TEST_F(Resources, FindsByNumberAndByName) {
  struct Case {
    LPCWSTR type;
    LPCWSTR name;
    size_t size;
  } cases[] = {
      {RT_BITMAP, MAKEINTRESOURCEW(1), 16},
      {u"REGISTRY", MAKEINTRESOURCEW(101), 9},
      {u"registry", u"#101", 9},
      {u"#2", MAKEINTRESOURCEW(1), 16},
      {RT_RCDATA, u"CONFIG", 12},
      {RT_RCDATA, u"config", 12},
  };
  for (const Case& c : cases) {
    HRSRC r = FindResourceW(module_, c.name, c.type);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(module_, r), c.size);
  }
  EXPECT_EQ(Bytes(FindResourceW(module_, MAKEINTRESOURCEW(101), u"REGISTRY")), "HKCR\n{\n}\n");
  EXPECT_EQ(Bytes(FindResourceA(module_, "Config", MAKEINTRESOURCEA(10))), "config-bytes");
  EXPECT_EQ(Bytes(FindResourceExW(module_, u"REGISTRY", MAKEINTRESOURCEW(101), 0x0409)),
            "HKCR\n{\n}\n");
}

TEST_F(Resources, MissingResourcesSetTheirErrors) {
  struct Case {
    LPCWSTR type;
    LPCWSTR name;
    DWORD error;
  } cases[] = {
      {RT_DIALOG, MAKEINTRESOURCEW(200), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {u"TYPELIB", MAKEINTRESOURCEW(1), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {RT_BITMAP, MAKEINTRESOURCEW(2), ERROR_RESOURCE_NAME_NOT_FOUND},
      {RT_RCDATA, u"Config2", ERROR_RESOURCE_NAME_NOT_FOUND},
      {RT_RCDATA, u"#x", ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(FindResourceW(module_, c.name, c.type), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // The executable has no resource table.
  SetLastError(0);
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_BITMAP), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
  // A handle from one module is not a resource of another.
  HRSRC r = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_BITMAP);
  EXPECT_EQ(LoadResource(nullptr, r), nullptr);
  EXPECT_EQ(SizeofResource(module_, reinterpret_cast<HRSRC>(&r)), 0u);
}

TEST_F(Resources, LanguageChoice) {
  // Language 0x0407 asked for: its own entry; otherwise neutral first.
  HRSRC german = FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(7), 0x0407);
  HRSRC neutral = FindResourceW(module_, MAKEINTRESOURCEW(7), RT_STRING);
  HRSRC french = FindResourceExW(module_, RT_STRING, MAKEINTRESOURCEW(7), 0x040C);
  ASSERT_NE(german, nullptr);
  EXPECT_EQ(SizeofResource(module_, german), 14u);
  EXPECT_EQ(
      std::u16string(static_cast<const char16_t*>(LockResource(LoadResource(module_, german))), 7),
      u"Deutsch");
  EXPECT_EQ(neutral, french);
  EXPECT_EQ(
      std::u16string(static_cast<const char16_t*>(LockResource(LoadResource(module_, neutral))), 7),
      u"Neutral");
  SetLastError(0);
  EXPECT_EQ(FindResourceExW(module_, RT_BITMAP, MAKEINTRESOURCEW(1), 0x0407),
            FindResourceW(module_, MAKEINTRESOURCEW(1), RT_BITMAP));
  EXPECT_EQ(FindResourceExW(module_, u"REGISTRY", MAKEINTRESOURCEW(101), 0x0407), nullptr);
  EXPECT_EQ(GetLastError(), 1815u);  // ERROR_RESOURCE_LANG_NOT_FOUND
}

TEST_F(Resources, LoadStringCopiesAndTruncates) {
  struct Case {
    UINT id;
    int buffer;
    int result;
    const char16_t* text;
  } cases[] = {
      {1, 64, 13, u"Hello, module"},
      {1, 14, 13, u"Hello, module"},
      {1, 13, 12, u"Hello, modul"},
      {1, 1, 0, u""},
      {200, 64, 7, u"General"},
      {7, 64, 7, u"Neutral"},
      {9, 64, 0, u""},
      {3, 64, 0, u""},
      {0x10001, 64, 0, u""},
  };
  for (const Case& c : cases) {
    char16_t buf[64];
    std::fill(std::begin(buf), std::end(buf), u'#');
    EXPECT_EQ(LoadStringW(module_, c.id, buf, c.buffer), c.result) << c.id;
    EXPECT_EQ(std::u16string(buf), c.text) << c.id;
  }
  SetLastError(0);
  char16_t buf[8];
  EXPECT_EQ(LoadStringW(module_, 3, buf, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(Resources, LoadStringReadOnlyPointerAndNarrowForm) {
  const char16_t* text = nullptr;
  int n = LoadStringW(module_, 1, reinterpret_cast<LPWSTR>(&text), 0);
  ASSERT_EQ(n, 13);
  EXPECT_EQ(std::u16string(text, n), u"Hello, module");
  // The pointer is the resource itself.
  HRSRC r = FindResourceW(module_, MAKEINTRESOURCEW(1), RT_STRING);
  EXPECT_EQ(static_cast<const void*>(text), LockResource(LoadResource(module_, r)));

  char narrow[8];
  EXPECT_EQ(LoadStringA(module_, 1, narrow, sizeof narrow), 7);
  EXPECT_STREQ(narrow, "Hello, ");
  EXPECT_EQ(LoadStringA(module_, 200, narrow, sizeof narrow), 7);
  EXPECT_STREQ(narrow, "General");
}

}  // namespace
