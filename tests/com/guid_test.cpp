// GUID text: StringFromGUID2 and its task-memory forms, parsing by CLSIDFromString and
// IIDFromString, ProgID lookups and CoCreateGuid.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "com_registry_helpers.h"
#include "objbase.h"
#include "winplat/testing/alloc_faults.h"

namespace {

using comtest::GuidString;

constexpr GUID kMixed = {
    0x0A1B2C3D, 0x4E5F, 0x6071, {0x82, 0x93, 0xA4, 0xB5, 0xC6, 0xD7, 0xE8, 0xF9}};
constexpr GUID kAllOnes = {
    0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};

struct RoundTrip {
  GUID guid;
  const char16_t* text;
};

const RoundTrip kRoundTrips[] = {
    {GUID_NULL, u"{00000000-0000-0000-0000-000000000000}"},
    {kMixed, u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"},
    {kAllOnes, u"{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"},
    {IID_IDispatch, u"{00020400-0000-0000-C000-000000000046}"},
};

TEST(GuidStrings, FormatAndParseRoundTrip) {
  for (const RoundTrip& c : kRoundTrips) {
    SCOPED_TRACE(std::string(c.text, c.text + 38));
    OLECHAR buffer[64];
    ASSERT_EQ(StringFromGUID2(c.guid, buffer, 64), 39);
    EXPECT_EQ(std::u16string(buffer), c.text);

    CLSID clsid;
    ASSERT_EQ(CLSIDFromString(c.text, &clsid), S_OK);
    EXPECT_TRUE(IsEqualGUID(clsid, c.guid));
    IID iid;
    ASSERT_EQ(IIDFromString(c.text, &iid), S_OK);
    EXPECT_TRUE(IsEqualGUID(iid, c.guid));

    LPOLESTR text = nullptr;
    ASSERT_EQ(StringFromCLSID(c.guid, &text), S_OK);
    EXPECT_EQ(std::u16string(text), c.text);
    CoTaskMemFree(text);
    ASSERT_EQ(StringFromIID(c.guid, &text), S_OK);
    EXPECT_EQ(std::u16string(text), c.text);
    CoTaskMemFree(text);
  }
}

TEST(GuidStrings, ParsingAcceptsLowerCaseHex) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromString(u"{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}", &clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(clsid, kMixed));
}

TEST(GuidStrings, BufferMustHoldThirtyNineCharacters) {
  struct Case {
    int cch;
    int expected;
  } cases[] = {{0, 0}, {1, 0}, {38, 0}, {39, 39}, {40, 39}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cch);
    OLECHAR buffer[40];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(StringFromGUID2(kMixed, buffer, c.cch), c.expected);
    if (c.expected == 0) {
      EXPECT_EQ(buffer[0], u'#');  // nothing written
    } else {
      EXPECT_EQ(buffer[38], 0);
    }
  }
  EXPECT_EQ(StringFromGUID2(kMixed, nullptr, 39), 0);
}

TEST(GuidStrings, MalformedTextIsRejected) {
  const char16_t* bad[] = {
      u"",
      u"{}",
      u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9",    // no closing brace
      u"0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}",    // no opening brace
      u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}x",  // trailing text
      u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}",    // one digit short
      u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F90}",  // one digit long
      u"{0A1B2C3D4E5F-6071-8293-A4B5C6D7E8F9-}",   // hyphen out of place
      u"{0A1B2C3D-4E5F-6071-8293_A4B5C6D7E8F9}",   // wrong separator
      u"{0A1B2C3G-4E5F-6071-8293-A4B5C6D7E8F9}",   // not hex
      u"{0A1B2C3D-4E5F-6071-82 3-A4B5C6D7E8F9}",   // blank
      u"{+A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}",   // sign
      u"(0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9)",   // wrong brackets
  };
  for (const char16_t* text : bad) {
    SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
    CLSID clsid;
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING);
    IID iid;
    EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG);
  }
}

TEST(GuidStrings, NullTextIsTheNullGuidAndNullResultIsRejected) {
  CLSID clsid = kMixed;
  EXPECT_EQ(CLSIDFromString(nullptr, &clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(clsid, GUID_NULL));
  IID iid = kMixed;
  EXPECT_EQ(IIDFromString(nullptr, &iid), S_OK);
  EXPECT_TRUE(IsEqualGUID(iid, GUID_NULL));
  EXPECT_EQ(CLSIDFromString(u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}", nullptr), E_INVALIDARG);
  EXPECT_EQ(StringFromCLSID(kMixed, nullptr), E_INVALIDARG);
}

TEST(GuidStrings, StringFromClsidReportsOutOfMemory) {
  LPOLESTR text = reinterpret_cast<LPOLESTR>(1);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::CoTaskMem);
    EXPECT_EQ(StringFromCLSID(kMixed, &text), E_OUTOFMEMORY);
  }
  EXPECT_EQ(text, nullptr);
}

TEST(GuidStrings, CoCreateGuidMakesDistinctVersionFourGuids) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 64; ++i) {
    GUID guid;
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    EXPECT_EQ(guid.Data3 >> 12, 4) << "version";
    EXPECT_EQ(guid.Data4[0] >> 6, 2) << "variant";
    seen.insert(GuidString(guid));
  }
  EXPECT_EQ(seen.size(), 64u);
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

class ProgIds : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(comtest::SetString(u"Test.Widget.1\\CLSID", nullptr, GuidString(kMixed)), 0);
    ASSERT_EQ(comtest::SetString(u"CLSID\\" + GuidString(kMixed) + u"\\ProgID", nullptr,
                                 u"Test.Widget.1"),
              0);
    ASSERT_EQ(comtest::SetString(u"Test.Broken\\CLSID", nullptr, u"{not-a-guid}"), 0);
    ASSERT_EQ(comtest::SetString(u"Test.Outer\\Inner\\CLSID", nullptr, GuidString(kMixed)), 0);
  }
};

TEST_F(ProgIds, ProgIdResolvesThroughItsClsidKey) {
  CLSID clsid;
  ASSERT_EQ(CLSIDFromProgID(u"Test.Widget.1", &clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(clsid, kMixed));
  clsid = GUID_NULL;
  ASSERT_EQ(CLSIDFromString(u"Test.Widget.1", &clsid), S_OK);
  EXPECT_TRUE(IsEqualGUID(clsid, kMixed));

  LPOLESTR progid = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(kMixed, &progid), S_OK);
  EXPECT_EQ(std::u16string(progid), u"Test.Widget.1");
  CoTaskMemFree(progid);
}

TEST_F(ProgIds, UnknownOrUnsafeProgIdsAreInvalidClassStrings) {
  const char16_t* bad[] = {
      u"Test.Unknown",
      u"Test.Broken",        // its CLSID value is not a GUID
      u"Test.Outer\\Inner",  // a path to a key that has a CLSID, not a ProgID
      u"Test.ThisProgIdIsLongerThanThirtyNineChars",
  };
  for (const char16_t* text : bad) {
    SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(text, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING);
  }
}

TEST_F(ProgIds, ClassWithoutProgIdIsNotRegistered) {
  LPOLESTR progid = reinterpret_cast<LPOLESTR>(1);
  EXPECT_EQ(ProgIDFromCLSID(kAllOnes, &progid), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(progid, nullptr);
}

}  // namespace
