#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "windows.h"

namespace {

// Sets TMPDIR for one test and puts the old value back.
class TempPath : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
  }
  void TearDown() override {
    if (had_) {
      setenv("TMPDIR", old_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  bool had_ = false;
  std::string old_;
};

std::u16string Path() {
  char16_t buffer[MAX_PATH];
  const DWORD n = GetTempPathW(MAX_PATH, buffer);
  EXPECT_LT(n, DWORD{MAX_PATH});
  return std::u16string(buffer, n);
}

}  // namespace

TEST_F(TempPath, FolderAlwaysEndsWithTheSeparator) {
  struct Case {
    const char* tmpdir;  // null: unset
    const char16_t* expected;
  };
  const Case cases[] = {{"/var/tmp", u"/var/tmp/"},
                        {"/var/tmp/", u"/var/tmp/"},
                        {"", u"/tmp/"},
                        {nullptr, u"/tmp/"},
                        {"/data/caf\xC3\xA9", u"/data/caf\u00e9/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tmpdir == nullptr ? "(unset)" : c.tmpdir);
    if (c.tmpdir == nullptr) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", c.tmpdir, 1);
    }
    EXPECT_EQ(Path(), c.expected);
  }
}

TEST_F(TempPath, LengthRules) {
  setenv("TMPDIR", "/var/tmp", 1);  // "/var/tmp/": 9 characters
  char16_t buffer[16] = {};
  EXPECT_EQ(GetTempPathW(0, nullptr), 10u);
  EXPECT_EQ(GetTempPathW(9, buffer), 10u);  // no room for the terminator
  EXPECT_EQ(buffer[0], u'\0');              // nothing written
  EXPECT_EQ(GetTempPathW(10, buffer), 9u);
  EXPECT_EQ(std::u16string(buffer), u"/var/tmp/");

  char narrow[16] = {};
  EXPECT_EQ(GetTempPathA(0, nullptr), 10u);
  EXPECT_EQ(GetTempPathA(10, narrow), 9u);
  EXPECT_STREQ(narrow, "/var/tmp/");
}

TEST_F(TempPath, NarrowFormUsesTheAnsiCodePage) {
  setenv("TMPDIR", "/d/caf\xC3\xA9/\xE4\xB8\xAD", 1);
  char narrow[32];
  ASSERT_EQ(GetTempPathA(32, narrow), 10u);
  EXPECT_STREQ(narrow, "/d/caf\xE9/?/");
}

TEST_F(TempPath, TempFileNames) {
  const std::u16string dir = Path();
  char16_t name[MAX_PATH];
  // A given number only forms the name.
  EXPECT_EQ(GetTempFileNameW(dir.c_str(), u"remitra", 0x1A2B, name), 0x1A2Bu);
  EXPECT_EQ(std::u16string(name), dir + u"rem1A2B.TMP");
  EXPECT_EQ(GetTempFileNameW(u"/x", u"", 0x12345, name), 0x12345u);
  EXPECT_EQ(std::u16string(name), u"/x/2345.TMP");

  // Number 0 picks a new one and creates the file, twice without clashing.
  char16_t first[MAX_PATH];
  char16_t second[MAX_PATH];
  const UINT a = GetTempFileNameW(dir.c_str(), u"cc", 0, first);
  const UINT b = GetTempFileNameW(dir.c_str(), u"cc", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::u16string(first), std::u16string(second));
  for (const char16_t* created : {first, second}) {
    char bytes[MAX_PATH * 3];
    ASSERT_GT(WideCharToMultiByte(CP_UTF8, 0, created, -1, bytes, sizeof(bytes), nullptr, nullptr),
              0);
    struct stat st {};
    EXPECT_EQ(stat(bytes, &st), 0) << bytes;
    EXPECT_EQ(st.st_size, 0);
    EXPECT_EQ(std::remove(bytes), 0);
  }

  SetLastError(0);
  EXPECT_EQ(GetTempFileNameW(u"/no/such/folder", u"cc", 0, name), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_PATH_NOT_FOUND});
  const std::u16string too_long(MAX_PATH, u'a');
  EXPECT_EQ(GetTempFileNameW(too_long.c_str(), u"cc", 1, name), 0u);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_BUFFER_OVERFLOW});
}
