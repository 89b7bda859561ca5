#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "oleauto.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

using winplat::AllocKind;
using winplat::LiveBstrCount;

namespace {

ULONG PrefixOf(BSTR b) {
  ULONG len;
  std::memcpy(&len, reinterpret_cast<char*>(b) - 4, 4);
  return len;
}

TEST(Bstr, AllocStringKeepsTextLengthPrefixAndTerminator) {
  const int64_t live = LiveBstrCount();
  BSTR b = SysAllocString(u"Hello");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(LiveBstrCount(), live + 1);
  EXPECT_EQ(std::u16string(b), u"Hello");
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_EQ(SysStringByteLen(b), 10u);
  EXPECT_EQ(PrefixOf(b), 10u);
  EXPECT_EQ(b[5], u'\0');
  SysFreeString(b);
  EXPECT_EQ(LiveBstrCount(), live);
}

TEST(Bstr, NullBstrIsAValidEmptyString) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);  // no effect
  BSTR empty = SysAllocString(u"");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  EXPECT_EQ(empty[0], u'\0');
  SysFreeString(empty);
  EXPECT_EQ(LiveBstrCount(), 0);
}

struct ByteLenCase {
  const char* bytes;
  UINT len;
  UINT chars;  // SysStringLen
};

TEST(Bstr, ByteLengthsOddEvenAndEmbeddedNulls) {
  const ByteLenCase cases[] = {
      {"a", 1, 0},       {"ab", 2, 1},       {"abc", 3, 1},     {"", 0, 0},
      {"a\0b\0c", 5, 2}, {"\0\0\0\0", 4, 2}, {"abcdefg", 7, 3},
  };
  for (const ByteLenCase& c : cases) {
    SCOPED_TRACE(c.len);
    BSTR b = SysAllocStringByteLen(c.bytes, c.len);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringByteLen(b), c.len);
    EXPECT_EQ(SysStringLen(b), c.chars);
    EXPECT_EQ(std::memcmp(b, c.bytes, c.len), 0);
    // A whole zero OLECHAR follows the bytes.
    const char* raw = reinterpret_cast<const char*>(b);
    EXPECT_EQ(raw[c.len], 0);
    EXPECT_EQ(raw[c.len + 1], 0);
    // Read as OLECHARs (an odd length ends in half a character), the text still ends on a
    // whole zero OLECHAR inside the block.
    EXPECT_EQ(b[(c.len + 1) / 2], 0);
    SysFreeString(b);
  }
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(Bstr, AllocStringLenCopiesEmbeddedNullsAndZeroesWithoutSource) {
  const OLECHAR text[] = {u'a', 0, u'b', u'c'};
  BSTR b = SysAllocStringLen(text, 4);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SysStringLen(b), 4u);
  EXPECT_EQ(std::memcmp(b, text, sizeof text), 0);
  EXPECT_EQ(b[4], 0);
  SysFreeString(b);

  BSTR blank = SysAllocStringLen(nullptr, 6);
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(SysStringLen(blank), 6u);
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(blank[i], 0);
  SysFreeString(blank);

  BSTR none = SysAllocStringByteLen(nullptr, 3);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(SysStringByteLen(none), 3u);
  SysFreeString(none);
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(Bstr, HugeLengthsFailCleanly) {
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x80000000u), nullptr);
  EXPECT_EQ(SysAllocStringByteLen(nullptr, 0xFFFFFFFFu), nullptr);
  BSTR b = SysAllocString(u"keep");
  EXPECT_FALSE(SysReAllocStringLen(&b, nullptr, 0x80000000u));
  EXPECT_EQ(std::u16string(b), u"keep");
  SysFreeString(b);
}

TEST(Bstr, ReAllocStringReplacesAndAcceptsItsOwnText) {
  BSTR b = SysAllocString(u"first");
  ASSERT_TRUE(SysReAllocString(&b, u"second text"));
  EXPECT_EQ(std::u16string(b), u"second text");
  // A source inside the old string is copied before the old string goes.
  ASSERT_TRUE(SysReAllocString(&b, b + 7));
  EXPECT_EQ(std::u16string(b), u"text");
  EXPECT_EQ(LiveBstrCount(), 1);
  ASSERT_TRUE(SysReAllocString(&b, nullptr));
  EXPECT_EQ(b, nullptr);
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(Bstr, ReAllocStringLenGrowsShrinksAndKeepsTextWithoutSource) {
  BSTR b = SysAllocString(u"abcdef");
  ASSERT_TRUE(SysReAllocStringLen(&b, b + 2, 3));
  EXPECT_EQ(std::u16string(b), u"cde");
  ASSERT_TRUE(SysReAllocStringLen(&b, nullptr, 5));
  EXPECT_EQ(SysStringLen(b), 5u);
  EXPECT_EQ(std::u16string(b, 3), u"cde");
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(b[5], 0);
  ASSERT_TRUE(SysReAllocStringLen(&b, nullptr, 2));
  EXPECT_EQ(std::u16string(b), u"cd");
  BSTR fresh = nullptr;
  ASSERT_TRUE(SysReAllocStringLen(&fresh, u"xyz", 2));
  EXPECT_EQ(std::u16string(fresh), u"xy");
  SysFreeString(fresh);
  SysFreeString(b);
  EXPECT_EQ(LiveBstrCount(), 0);
}

// Every allocating function fails cleanly when the allocator fails, and the old string of a
// reallocation survives.
TEST(Bstr, InjectedFailureOnEveryAllocatingFunction) {
  BSTR keep = SysAllocString(u"old");
  const int64_t live = LiveBstrCount();
  struct Case {
    const char* name;
    std::function<bool()> call;  // true when the call reported failure
  };
  const Case cases[] = {
      {"SysAllocString", [] { return SysAllocString(u"x") == nullptr; }},
      {"SysAllocStringLen", [] { return SysAllocStringLen(u"x", 1) == nullptr; }},
      {"SysAllocStringLen null", [] { return SysAllocStringLen(nullptr, 4) == nullptr; }},
      {"SysAllocStringByteLen", [] { return SysAllocStringByteLen("abc", 3) == nullptr; }},
      {"SysReAllocString", [&] { return !SysReAllocString(&keep, u"new"); }},
      {"SysReAllocStringLen", [&] { return !SysReAllocStringLen(&keep, u"new", 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    winplat::ScopedAllocationFault fault(AllocKind::SysString);
    EXPECT_TRUE(c.call());
    EXPECT_EQ(winplat::InjectedFailures(AllocKind::SysString), 1u);
    EXPECT_EQ(LiveBstrCount(), live);
    EXPECT_EQ(std::u16string(keep), u"old");
  }
  SysFreeString(keep);
  EXPECT_EQ(LiveBstrCount(), 0);
}

}  // namespace
