#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>

#include "windows.h"
#include "winplat/code_pages.h"

namespace {

std::u16string ToWide(UINT cp, const std::string& bytes, DWORD flags = 0) {
  const int n =
      MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(static_cast<size_t>(n), u'\0');
  if (n > 0) {
    EXPECT_EQ(
        MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n),
        n);
  }
  return out;
}

std::string ToBytes(UINT cp, const std::u16string& text, const char* default_char = nullptr,
                    BOOL* used_default = nullptr) {
  const int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                    default_char, used_default);
  std::string out(static_cast<size_t>(n), '\0');
  if (n > 0) {
    EXPECT_EQ(WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                                  default_char, used_default),
              n);
  }
  return out;
}

std::string AllBytes() {
  std::string s;
  for (int b = 1; b < 256; ++b) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

TEST(CodePages, EveryByteOfEverySingleByteCodePageRoundTrips) {
  for (UINT cp : {1252u, 1251u, 1250u, 437u}) {
    SCOPED_TRACE(cp);
    const std::u16string wide = ToWide(cp, AllBytes());
    ASSERT_EQ(wide.size(), 255u);
    BOOL used_default = TRUE;
    EXPECT_EQ(ToBytes(cp, wide, nullptr, &used_default), AllBytes());
    EXPECT_FALSE(used_default);
  }
}

TEST(CodePages, CharactersOfEachCodePage) {
  struct Case {
    UINT cp;
    unsigned char byte;
    char16_t unicode;
  };
  const Case cases[] = {
      {1252, 0x41, u'A'},   {1252, 0x80, 0x20AC}, {1252, 0x81, 0x0081}, {1252, 0x8A, 0x0160},
      {1252, 0x8D, 0x008D}, {1252, 0x92, 0x2019}, {1252, 0x9F, 0x0178}, {1252, 0xA0, 0x00A0},
      {1252, 0xE9, 0x00E9}, {1251, 0x80, 0x0402}, {1251, 0x88, 0x20AC}, {1251, 0xA8, 0x0401},
      {1251, 0xC0, 0x0410}, {1251, 0xFF, 0x044F}, {1251, 0xB9, 0x2116}, {1250, 0x8A, 0x0160},
      {1250, 0xA5, 0x0104}, {1250, 0xE8, 0x010D}, {1250, 0xF8, 0x0159}, {437, 0x80, 0x00C7},
      {437, 0xE1, 0x00DF},  {437, 0xDB, 0x2588},  {437, 0xFF, 0x00A0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cp << " byte " << int{c.byte});
    const std::string byte(1, static_cast<char>(c.byte));
    EXPECT_EQ(ToWide(c.cp, byte), std::u16string(1, c.unicode));
    EXPECT_EQ(ToBytes(c.cp, std::u16string(1, c.unicode)), byte);
  }
}

TEST(CodePages, MissingCharactersBecomeTheDefaultCharacter) {
  struct Case {
    UINT cp;
    std::u16string text;
    const char* default_char;
    std::string expected;
    bool used_default;
  };
  const Case cases[] = {
      {1252, u"caf\u00e9", nullptr, "caf\xE9", false},
      {1251, u"caf\u00e9", nullptr, "caf?", true},
      {1252, u"\u0410\u0411", nullptr, "??", true},
      {1251, u"\u0410\u0411", nullptr, "\xC0\xC1", false},
      {1252, u"a\u4e2db", "*", "a*b", true},
      {1250, u"\u20ac\u0152", "#", "\x80#", true},
      {1252, u"\U0001F600", nullptr, "??", true},  // one default per UTF-16 unit
      {437, u"\u20ac", nullptr, "?", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    BOOL used = !c.used_default;
    EXPECT_EQ(ToBytes(c.cp, c.text, c.default_char, &used), c.expected);
    EXPECT_EQ(used != FALSE, c.used_default);
  }
}

TEST(CodePages, Utf8RoundTripsWithSurrogatePairs) {
  const std::u16string text = u"Gr\u00fc\u00dfe \u20ac \U0001F600 \u4e2d";
  const std::string utf8 =
      "Gr\xC3\xBC\xC3\x9F"
      "e \xE2\x82\xAC \xF0\x9F\x98\x80 \xE4\xB8\xAD";
  EXPECT_EQ(ToBytes(CP_UTF8, text), utf8);
  EXPECT_EQ(ToWide(CP_UTF8, utf8), text);
}

TEST(CodePages, InvalidUtf8BecomesReplacementCharactersOrFailsWhenAsked) {
  struct Case {
    std::string bytes;
    std::u16string expected;
  };
  const Case cases[] = {
      {"\x80", u"\uFFFD"},
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC3", u"\uFFFD"},
      {"\xE2\x82", u"\uFFFD"},  // truncated: one replacement
      {"\xE2\x82"
       "a",
       u"\uFFFDa"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF0\x9F\x98", u"\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.expected);
    char16_t out[16];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(),
                                  static_cast<int>(c.bytes.size()), out, 16),
              0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NO_UNICODE_TRANSLATION});
  }
}

TEST(CodePages, LoneSurrogatesInUtf8Output) {
  const std::u16string cases[] = {std::u16string(1, char16_t{0xD800}),
                                  std::u16string(1, char16_t{0xDC00}),
                                  u"a" + std::u16string(1, char16_t{0xDBFF}) + u"b"};
  for (const std::u16string& text : cases) {
    const std::string out = ToBytes(CP_UTF8, text);
    EXPECT_NE(out.find("\xEF\xBF\xBD"), std::string::npos);
    char buffer[16];
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(),
                                  static_cast<int>(text.size()), buffer, 16, nullptr, nullptr),
              0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NO_UNICODE_TRANSLATION});
  }
}

TEST(CodePages, Utf8RefusesDefaultCharacterArguments) {
  char buffer[8];
  BOOL used = FALSE;
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, buffer, 8, "?", nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"a", 1, buffer, 8, nullptr, &used), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
}

TEST(CodePages, LengthRules) {
  char16_t wide[8];
  char bytes[8];
  // -1 counts the terminator, a count does not.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 8), 4);
  EXPECT_EQ(std::u16string(wide), u"abc");
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, bytes, 4, nullptr, nullptr), 4);
  EXPECT_STREQ(bytes, "abc");
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xE2\x82\xAC", -1, nullptr, 0), 2);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20ac", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\U0001F600", 2, nullptr, 0, nullptr, nullptr), 4);

  struct TooSmall {
    UINT cp;
    const char* mb;
    const char16_t* w;
    int wide_room;  // one short of what the text needs
    int byte_room;  // one short, or short in the middle of a character
  };
  const TooSmall too_small[] = {{1252, "abc", u"abc", 3, 3},
                                {CP_UTF8, "a\xE2\x82\xAC", u"a\u20ac", 2, 3},
                                {CP_UTF8, "\xF0\x9F\x98\x80", u"\U0001F600", 2, 4}};
  for (const TooSmall& c : too_small) {
    SCOPED_TRACE(c.mb);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(c.cp, 0, c.mb, -1, wide, c.wide_room), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(c.cp, 0, c.w, -1, bytes, c.byte_room, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  }
}

// A text whose UTF-8 form is longer than an int can count: an error, not a wrapped length.
// The 1.4 GB of input are one 1 MiB page of U+0800 mapped over and over.
TEST(CodePages, Utf8LengthBeyondIntIsRefused) {
  constexpr size_t kPiece = size_t{1} << 20;
  constexpr size_t kUnits = 0x2AAAAAABu;  // three bytes each: INT_MAX + 2 bytes
  const size_t bytes = (kUnits * sizeof(char16_t) + kPiece - 1) / kPiece * kPiece;
  int fd = memfd_create("utf8-length", 0);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, kPiece), 0);
  void* page = mmap(nullptr, kPiece, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ASSERT_NE(page, MAP_FAILED);
  std::fill_n(static_cast<char16_t*>(page), kPiece / sizeof(char16_t), u'\u0800');
  munmap(page, kPiece);
  char* text = static_cast<char*>(
      mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  ASSERT_NE(text, MAP_FAILED);
  for (size_t at = 0; at < bytes; at += kPiece)
    ASSERT_NE(mmap(text + at, kPiece, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0), MAP_FAILED);
  close(fd);
  const auto* wide = reinterpret_cast<const char16_t*>(text);
  SetLastError(0);
  EXPECT_EQ(
      WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(kUnits), nullptr, 0, nullptr, nullptr),
      0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  // One unit fewer fits exactly.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(kUnits - 1), nullptr, 0, nullptr,
                                nullptr),
            INT_MAX - 1);
  munmap(text, bytes);
}

TEST(CodePages, BadArguments) {
  char16_t wide[8];
  char bytes[8];
  struct Case {
    const char* what;
    UINT cp;
    DWORD flags;
    const char* input;
    int count;
    DWORD error;
  };
  const Case mb_cases[] = {
      {"null input", 1252, 0, nullptr, -1, ERROR_INVALID_PARAMETER},
      {"count 0", 1252, 0, "a", 0, ERROR_INVALID_PARAMETER},
      {"count -2", 1252, 0, "a", -2, ERROR_INVALID_PARAMETER},
      {"Greek", 1253, 0, "a", -1, ERROR_INVALID_PARAMETER},
      {"Japanese", 932, 0, "a", -1, ERROR_INVALID_PARAMETER},
      {"composite", 1252, MB_COMPOSITE, "a", -1, ERROR_INVALID_FLAGS},
      {"precomposed with UTF-8", CP_UTF8, MB_PRECOMPOSED, "a", -1, ERROR_INVALID_FLAGS},
  };
  for (const Case& c : mb_cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(c.cp, c.flags, c.input, c.count, wide, 8), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", -1, nullptr, 8), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(1252, WC_ERR_INVALID_CHARS, u"a", -1, bytes, 8, nullptr, nullptr),
            0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_FLAGS});
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, nullptr, -1, bytes, 8, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  EXPECT_EQ(WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, u"a", -1, bytes, 8, nullptr, nullptr),
            2);
}

TEST(CodePages, AnsiAndOemCodePages) {
  EXPECT_EQ(GetACP(), 1252u);
  EXPECT_EQ(GetOEMCP(), 437u);
  EXPECT_EQ(ToWide(CP_ACP, "\x80"), u"\u20ac");
  EXPECT_EQ(ToWide(CP_OEMCP, "\x80"), u"\u00c7");
  struct Case {
    UINT cp;
    bool valid;
  };
  const Case cases[] = {{1252, true},  {1251, true},  {1250, true}, {437, true},
                        {65001, true}, {1253, false}, {932, false}, {CP_ACP, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidCodePage(c.cp) != FALSE, c.valid) << c.cp;
  }
}

TEST(CodePages, AnsiCodePageCanBeConfigured) {
  ASSERT_TRUE(winplat::SetAnsiCodePage(1251));
  EXPECT_EQ(GetACP(), 1251u);
  EXPECT_EQ(ToWide(CP_ACP, "\xC0"), u"\u0410");
  EXPECT_EQ(GetUserDefaultLCID(), 0x0419u);
  EXPECT_FALSE(winplat::SetAnsiCodePage(1253));
  EXPECT_EQ(GetACP(), 1251u);

  struct Case {
    const char* value;
    UINT acp;
  };
  const Case cases[] = {
      {"1250", 1250}, {"65001", 65001}, {"1253", 1252}, {"12x", 1252}, {"", 1252}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    setenv("WINPLAT_ACP", c.value, 1);
    ASSERT_TRUE(winplat::SetAnsiCodePage(0));
    EXPECT_EQ(GetACP(), c.acp);
  }
  unsetenv("WINPLAT_ACP");
  ASSERT_TRUE(winplat::SetAnsiCodePage(0));
  EXPECT_EQ(GetACP(), 1252u);
}

TEST(CodePages, ThreadAnsiCodePageFollowsEachThreadsLocale) {
  EXPECT_EQ(GetThreadLocale(), 0x0409u);
  EXPECT_EQ(ToWide(CP_THREAD_ACP, "\xC0"), u"\u00c0");
  ASSERT_TRUE(SetThreadLocale(0x0419));
  EXPECT_EQ(GetThreadLocale(), 0x0419u);
  EXPECT_EQ(ToWide(CP_THREAD_ACP, "\xC0"), u"\u0410");
  EXPECT_EQ(ToBytes(CP_THREAD_ACP, u"\u0410"), "\xC0");
  EXPECT_EQ(ToWide(CP_ACP, "\xC0"), u"\u00c0");  // the process code page stays

  std::u16string other;
  LCID other_locale = 0;
  std::thread([&] {
    other_locale = GetThreadLocale();
    other = ToWide(CP_THREAD_ACP, "\xC0");
    SetThreadLocale(0x0405);
  }).join();
  EXPECT_EQ(other_locale, 0x0409u);
  EXPECT_EQ(other, u"\u00c0");
  EXPECT_EQ(GetThreadLocale(), 0x0419u);  // untouched by the other thread

  struct Case {
    LCID locale;
    char16_t c0;  // what byte 0xC0 becomes
  };
  const Case cases[] = {{0x0409, 0x00C0}, {0x0407, 0x00C0},
                        {0x0809, 0x00C0}, {0x0419, 0x0410},
                        {0x0422, 0x0410}, {0x0C1A, 0x0410},
                        {0x0405, 0x0154}, {0x0415, 0x0154},
                        {0x081A, 0x0154}, {LOCALE_USER_DEFAULT, 0x00C0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    ASSERT_TRUE(SetThreadLocale(c.locale));
    EXPECT_EQ(ToWide(CP_THREAD_ACP, "\xC0"), std::u16string(1, c.c0));
  }
  EXPECT_EQ(GetThreadLocale(), 0x0409u);
}

TEST(CodePages, UnknownLocalesAreRefused) {
  ASSERT_TRUE(SetThreadLocale(0x0419));
  for (LCID bad : {LCID{0x0411}, LCID{0x0408}, LCID{0x0019}, LCID{0x10419}, LCID{0}}) {
    SCOPED_TRACE(bad);
    SetLastError(0);
    EXPECT_FALSE(SetThreadLocale(bad));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_PARAMETER});
  }
  EXPECT_EQ(GetThreadLocale(), 0x0419u);
  EXPECT_EQ(GetSystemDefaultLCID(), 0x0409u);
}
