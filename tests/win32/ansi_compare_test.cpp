#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "mbstring.h"
#include "windows.h"
#include "winplat/code_pages.h"

namespace {

int Sign(int v) {
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

const unsigned char* U(const char* s) {
  return reinterpret_cast<const unsigned char*>(s);
}

// Restores the default ANSI code page after each test.
class AnsiCompare : public testing::Test {
 protected:
  void TearDown() override { winplat::SetAnsiCodePage(0); }
};

struct Case {
  UINT acp;
  const char* a;
  const char* b;
  int insensitive;  // sign of lstrcmpiA and _mbsicmp
  int sensitive;    // sign of lstrcmpA
};

}  // namespace

TEST_F(AnsiCompare, CaseInsensitiveInTheAnsiCodePage) {
  const Case cases[] = {
      {1252, "XStartUp", "xstartup", 0, -1},
      {1252, "XGetMaxDPM", "XGetMaxDpm", 0, -1},
      {1252, "abc", "abd", -1, -1},
      {1252, "abc", "ab", 1, 1},
      {1252, "", "", 0, 0},
      {1252, "\xC9t\xE9", "\xE9T\xC9", 0, -1},  // Été / éTÉ
      {1252, "\x8A\x9F", "\x9A\xFF", 0, -1},    // Š Ÿ / š ÿ
      {1252, "\xC0", "\xE0", 0, -1},
      {1251, "\xC0", "\xE0", 0, -1},                                          // А / а
      {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xEF\xD0\xC8\xC2\xC5\xD2", 0, -1},  // Привет / пРИВЕТ
      {1251, "\xA8", "\xB8", 0, -1},                                          // Ё / ё
      {1251, "\x80", "\x90", 0, -1},                                          // Ђ / ђ
      {1250, "\x8A", "\x9A", 0, -1},                                          // Š / š
      {1250, "\xA5", "\xB9", 0, -1},                                          // Ą / ą
      {65001, "\xC3\x89t\xC3\xA9", "\xC3\xA9T\xC3\x89", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.acp << " " << testing::PrintToString(c.a) << " "
                                    << testing::PrintToString(c.b));
    ASSERT_TRUE(winplat::SetAnsiCodePage(c.acp));
    EXPECT_EQ(lstrcmpiA(c.a, c.b), c.insensitive);
    EXPECT_EQ(lstrcmpiA(c.b, c.a), -c.insensitive);
    EXPECT_EQ(lstrcmpA(c.a, c.b), c.sensitive);
    EXPECT_EQ(Sign(_mbsicmp(U(c.a), U(c.b))), c.insensitive);
  }
}

TEST_F(AnsiCompare, TheSameBytesCompareDifferentlyInAnotherCodePage) {
  // 0xC0 and 0xE0 are the two cases of one letter in both; 0xA8/0xB8 only in 1251 (Ё/ё),
  // while in 1252 they are the unrelated signs ¨ and ¸.
  ASSERT_TRUE(winplat::SetAnsiCodePage(1252));
  EXPECT_NE(lstrcmpiA("\xA8", "\xB8"), 0);
  EXPECT_NE(_mbsicmp(U("\xA8"), U("\xB8")), 0);
  ASSERT_TRUE(winplat::SetAnsiCodePage(1251));
  EXPECT_EQ(lstrcmpiA("\xA8", "\xB8"), 0);
  EXPECT_EQ(_mbsicmp(U("\xA8"), U("\xB8")), 0);
}

TEST_F(AnsiCompare, NullArguments) {
  EXPECT_EQ(lstrcmpiA(nullptr, nullptr), 0);
  EXPECT_EQ(lstrcmpiA(nullptr, "a"), -1);
  EXPECT_EQ(lstrcmpiA("a", nullptr), 1);
  EXPECT_EQ(lstrcmpW(nullptr, u""), -1);
  errno = 0;
  EXPECT_EQ(_mbsicmp(nullptr, U("a")), _NLSCMPERROR);
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(lstrlenA(nullptr), 0);
  EXPECT_EQ(lstrlenW(nullptr), 0);
}

TEST_F(AnsiCompare, WideComparisons) {
  struct WideCase {
    const char16_t* a;
    const char16_t* b;
    int insensitive;
    int sensitive;
  };
  const WideCase cases[] = {
      {u"XStartUp", u"XSTARTUP", 0, 1},
      {u"\u00e9t\u00e9", u"\u00c9T\u00c9", 0, 1},
      {u"\u043f\u0440\u0438", u"\u041f\u0420\u0418", 0, 1},
      {u"\u0451", u"\u0401", 0, 1},
      {u"a", u"b", -1, -1},
      {u"ab", u"a", 1, 1},
  };
  for (const WideCase& c : cases) {
    EXPECT_EQ(lstrcmpiW(c.a, c.b), c.insensitive);
    EXPECT_EQ(lstrcmpW(c.a, c.b), c.sensitive);
  }
}

TEST_F(AnsiCompare, LengthAndBoundedCopy) {
  EXPECT_EQ(lstrlenA("abc"), 3);
  EXPECT_EQ(lstrlenW(u"abcd"), 4);
  char out[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(lstrcpynA(out, "abcdef", 4), out);
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(lstrcpynA(out, "a", 4), out);
  EXPECT_STREQ(out, "a");
  EXPECT_EQ(lstrcpynA(out, "zz", 1), out);
  EXPECT_STREQ(out, "");
  char16_t wout[3];
  EXPECT_EQ(lstrcpynW(wout, u"wxyz", 3), wout);
  EXPECT_EQ(std::u16string(wout), u"wx");
  EXPECT_EQ(lstrcpynA(nullptr, "a", 4), nullptr);
}

TEST_F(AnsiCompare, CharUpperAndLower) {
  ASSERT_TRUE(winplat::SetAnsiCodePage(1252));
  char text[] = "caf\xE9 \x9A\xFF";
  EXPECT_EQ(CharUpperA(text), text);
  EXPECT_STREQ(text, "CAF\xC9 \x8A\x9F");
  EXPECT_EQ(CharLowerA(text), text);
  EXPECT_STREQ(text, "caf\xE9 \x9A\xFF");
  // A single character travels in the pointer's low word.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(CharUpperA(reinterpret_cast<LPSTR>(uintptr_t{0xE0}))),
            uintptr_t{0xC0});
  ASSERT_TRUE(winplat::SetAnsiCodePage(1251));
  char cyrillic[] = "\xE0\xB8";
  CharUpperA(cyrillic);
  EXPECT_STREQ(cyrillic, "\xC0\xA8");
  char16_t wide[] = u"\u00e9\u0439z";
  CharUpperW(wide);
  EXPECT_EQ(std::u16string(wide), u"\u00c9\u0419Z");
  EXPECT_EQ(reinterpret_cast<uintptr_t>(CharLowerW(reinterpret_cast<LPWSTR>(uintptr_t{0x0416}))),
            uintptr_t{0x0436});
}
