#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "oleauto.h"
#include "stub_dispatch.h"
#include "variant_values.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

namespace {

using com_test::Bool;
using com_test::I4;
using com_test::IntegerOf;
using com_test::R4;
using com_test::R8;
using com_test::Typed;

VARIANT Cy(int64_t scaled) {
  return Typed(VT_CY, scaled);
}

// Holds a BSTR variant for the duration of a case.
struct Text {
  VARIANT v;
  explicit Text(const char16_t* s) {
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(s);
  }
  ~Text() { VariantClear(&v); }
};

struct IntCase {
  const char* name;
  VARIANT src;
  VARTYPE target;
  HRESULT hr;
  int64_t expected;
};

TEST(VariantChangeType, NumbersToIntegersRoundHalfToEvenAndOverflow) {
  const IntCase cases[] = {
      {"2.5 -> I4", R8(2.5), VT_I4, S_OK, 2},
      {"3.5 -> I4", R8(3.5), VT_I4, S_OK, 4},
      {"-2.5 -> I4", R8(-2.5), VT_I4, S_OK, -2},
      {"-3.5 -> I4", R8(-3.5), VT_I4, S_OK, -4},
      {"0.5 -> I2", R8(0.5), VT_I2, S_OK, 0},
      {"1.5 -> I2", R8(1.5), VT_I2, S_OK, 2},
      {"2.500001 -> I4", R8(2.500001), VT_I4, S_OK, 3},
      {"-0.4 -> I4", R8(-0.4), VT_I4, S_OK, 0},
      {"R4 2.5 -> UI1", R4(2.5f), VT_UI1, S_OK, 2},
      {"R4 -1.5 -> I1", R4(-1.5f), VT_I1, S_OK, -2},
      {"127 -> I1", I4(127), VT_I1, S_OK, 127},
      {"128 -> I1", I4(128), VT_I1, DISP_E_OVERFLOW, 0},
      {"-128 -> I1", I4(-128), VT_I1, S_OK, -128},
      {"-129 -> I1", I4(-129), VT_I1, DISP_E_OVERFLOW, 0},
      {"255 -> UI1", I4(255), VT_UI1, S_OK, 255},
      {"256 -> UI1", I4(256), VT_UI1, DISP_E_OVERFLOW, 0},
      {"-1 -> UI1", I4(-1), VT_UI1, DISP_E_OVERFLOW, 0},
      {"32767 -> I2", I4(32767), VT_I2, S_OK, 32767},
      {"32768 -> I2", I4(32768), VT_I2, DISP_E_OVERFLOW, 0},
      {"-32768 -> I2", I4(-32768), VT_I2, S_OK, -32768},
      {"-32769 -> I2", I4(-32769), VT_I2, DISP_E_OVERFLOW, 0},
      {"32767.5 -> I2", R8(32767.5), VT_I2, DISP_E_OVERFLOW, 0},
      {"-32768.5 -> I2", R8(-32768.5), VT_I2, S_OK, -32768},
      {"65535 -> UI2", I4(65535), VT_UI2, S_OK, 65535},
      {"65536 -> UI2", I4(65536), VT_UI2, DISP_E_OVERFLOW, 0},
      {"2147483647.4 -> I4", R8(2147483647.4), VT_I4, S_OK, 2147483647},
      {"2147483647.5 -> I4", R8(2147483647.5), VT_I4, DISP_E_OVERFLOW, 0},
      {"-2147483648.5 -> I4", R8(-2147483648.5), VT_I4, S_OK, -2147483648LL},
      {"-2147483649 -> INT", R8(-2147483649.0), VT_INT, DISP_E_OVERFLOW, 0},
      {"4294967295 -> UI4", Typed(VT_I8, 4294967295LL), VT_UI4, S_OK, 4294967295LL},
      {"4294967296 -> UINT", Typed(VT_I8, 4294967296LL), VT_UINT, DISP_E_OVERFLOW, 0},
      // One width, opposite signs: the bits are kept.
      {"-1 -> UI4", I4(-1), VT_UI4, S_OK, 4294967295LL},
      {"UI4 max -> I4", Typed(VT_UI4, 0xFFFFFFFF), VT_I4, S_OK, -1},
      {"UI8 max -> I8", Typed(VT_UI8, -1), VT_I8, S_OK, -1},
      {"I8 min -> UI8", Typed(VT_I8, INT64_MIN), VT_UI8, S_OK, INT64_MIN},
      {"9.3e18 -> I8", R8(9.3e18), VT_I8, DISP_E_OVERFLOW, 0},
      {"1e19 -> UI8", R8(1e19), VT_UI8, S_OK, static_cast<int64_t>(10000000000000000000ULL)},
      {"NaN -> I4", R8(std::nan("")), VT_I4, DISP_E_OVERFLOW, 0},
      {"inf -> I2", R8(INFINITY), VT_I2, DISP_E_OVERFLOW, 0},
      {"CY 2.5 -> I4", Cy(25000), VT_I4, S_OK, 2},
      {"CY 3.5 -> I4", Cy(35000), VT_I4, S_OK, 4},
      {"CY -1.50001 -> I2", Cy(-15000), VT_I2, S_OK, -2},
      {"CY 1.4999 -> I4", Cy(14999), VT_I4, S_OK, 1},
      {"DATE 2.5 -> I4", Typed(VT_DATE, 0), VT_I4, S_OK, 0},
      {"EMPTY -> I4", Typed(VT_EMPTY, 0), VT_I4, S_OK, 0},
      {"EMPTY -> UI1", Typed(VT_EMPTY, 0), VT_UI1, S_OK, 0},
      {"TRUE -> I2", Bool(true), VT_I2, S_OK, -1},
      {"TRUE -> I4", Bool(true), VT_I4, S_OK, -1},
      {"FALSE -> I4", Bool(false), VT_I4, S_OK, 0},
      {"TRUE -> UI1", Bool(true), VT_UI1, S_OK, 255},
      {"TRUE -> UI2", Bool(true), VT_UI2, S_OK, 65535},
      {"TRUE -> UI4", Bool(true), VT_UI4, S_OK, 4294967295LL},
      {"I2 -1 -> I8", Typed(VT_I2, 0xFFFF), VT_I8, S_OK, -1},
      {"UI2 65535 -> I4", Typed(VT_UI2, 0xFFFF), VT_I4, S_OK, 65535},
      {"I1 -5 -> I4", Typed(VT_I1, 0xFB), VT_I4, S_OK, -5},
      {"NULL -> I4", Typed(VT_NULL, 0), VT_I4, DISP_E_TYPEMISMATCH, 0},
      {"ERROR -> I4", Typed(VT_ERROR, 5), VT_I4, DISP_E_TYPEMISMATCH, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = VariantChangeType(&out, &c.src, 0, c.target);
    EXPECT_EQ(hr, c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(out.vt, c.target);
      EXPECT_EQ(IntegerOf(out), c.expected);
    } else {
      EXPECT_EQ(out.vt, VT_EMPTY);  // a failed conversion leaves the destination alone
    }
  }
}

TEST(VariantChangeType, DateSourceRoundsLikeADouble) {
  VARIANT d = Typed(VT_DATE, 0);
  d.date = 2.5;
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(VariantChangeType(&out, &d, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 2);
}

struct TextIntCase {
  const char16_t* text;
  VARTYPE target;
  HRESULT hr;
  int64_t expected;
};

TEST(VariantChangeType, TextToIntegers) {
  const TextIntCase cases[] = {
      {u"12345", VT_I4, S_OK, 12345},
      {u"  42  ", VT_I4, S_OK, 42},
      {u"\t-17\t", VT_I2, S_OK, -17},
      {u"+8", VT_UI1, S_OK, 8},
      {u"8-", VT_I4, S_OK, -8},
      {u"(12)", VT_I4, S_OK, -12},
      {u"$5", VT_I4, S_OK, 5},
      {u"1,234,567", VT_I4, S_OK, 1234567},
      {u"2.5", VT_I4, S_OK, 2},
      {u"3.5", VT_I4, S_OK, 4},
      {u"-2.5", VT_I4, S_OK, -2},
      {u"2.5000001", VT_I4, S_OK, 3},
      {u"0.5", VT_I4, S_OK, 0},
      {u"0.05", VT_I4, S_OK, 0},
      {u".75", VT_I4, S_OK, 1},
      {u"1e3", VT_I4, S_OK, 1000},
      {u"1.5E+2", VT_I2, S_OK, 150},
      {u"25e-1", VT_I4, S_OK, 2},
      {u"&H10", VT_I4, S_OK, 16},
      {u"&hFF", VT_UI1, S_OK, 255},
      {u"&HFFFF", VT_I2, S_OK, -1},
      {u"&HFFFF", VT_I4, S_OK, -1},
      {u"&H10000", VT_I4, S_OK, 65536},
      {u"&HFFFFFFFF", VT_I4, S_OK, -1},
      {u"&O17", VT_I4, S_OK, 15},
      {u"-&H10", VT_I4, S_OK, -16},
      {u"(&O17)", VT_I4, S_OK, -15},
      {u"-&HFFFF", VT_I4, S_OK, 1},
      {u"-&H8000000000000000", VT_I8, DISP_E_OVERFLOW, 0},
      {u"&H8000000000000000", VT_I8, S_OK, INT64_MIN},
      {u"32767", VT_I2, S_OK, 32767},
      {u"32768", VT_I2, DISP_E_OVERFLOW, 0},
      {u"-32769", VT_I2, DISP_E_OVERFLOW, 0},
      {u"256", VT_UI1, DISP_E_OVERFLOW, 0},
      {u"-1", VT_UI4, DISP_E_OVERFLOW, 0},
      {u"2147483648", VT_I4, DISP_E_OVERFLOW, 0},
      {u"99999999999", VT_I4, DISP_E_OVERFLOW, 0},
      {u"18446744073709551615", VT_UI8, S_OK, -1},
      {u"18446744073709551616", VT_UI8, DISP_E_OVERFLOW, 0},
      {u"-9223372036854775808", VT_I8, S_OK, INT64_MIN},
      {u"1e400", VT_I4, DISP_E_OVERFLOW, 0},
      {u"-0", VT_I4, S_OK, 0},
      {u"", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"   ", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"12abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"1 2", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"1e", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"--1", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"(1", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u",1", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"1.2.3", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"&H", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"&HG", VT_I4, DISP_E_TYPEMISMATCH, 0},
      {u"True", VT_I4, DISP_E_TYPEMISMATCH, 0},
  };
  for (const TextIntCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text))
                 << " vt " << c.target);
    Text t(c.text);
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &t.v, 0, c.target), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(out.vt, c.target);
      EXPECT_EQ(IntegerOf(out), c.expected);
    }
  }
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
}

TEST(VariantChangeType, NullBstrIsAnEmptyTextAndDoesNotParse) {
  VARIANT v = Typed(VT_BSTR, 0);
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_BOOL), DISP_E_TYPEMISMATCH);
}

TEST(VariantChangeType, TextStopsAtItsFirstNull) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  const OLECHAR text[] = {u'4', u'2', 0, u'x'};
  v.bstrVal = SysAllocStringLen(text, 4);
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ(VariantChangeType(&out, &v, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 42);
  VariantClear(&v);
}

struct TextRealCase {
  const char16_t* text;
  HRESULT hr;
  double expected;
};

TEST(VariantChangeType, TextToR8) {
  const TextRealCase cases[] = {
      {u"1.5", S_OK, 1.5},
      {u" -0.25 ", S_OK, -0.25},
      {u"1,000.5", S_OK, 1000.5},
      {u"1e-3", S_OK, 0.001},
      {u"6.02E23", S_OK, 6.02e23},
      {u"0.1", S_OK, 0.1},
      {u"123456789012345678901234567890", S_OK, 1.2345678901234568e29},
      {u"1e-400", S_OK, 0.0},
      {u"1e400", DISP_E_OVERFLOW, 0},
      {u"&H100", S_OK, 256},
      {u"x1", DISP_E_TYPEMISMATCH, 0},
  };
  for (const TextRealCase& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    Text t(c.text);
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &t.v, 0, VT_R8), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(out.dblVal, c.expected);
    }
  }
}

std::u16string ToText(const VARIANT& src, USHORT flags = 0) {
  VARIANT out;
  VariantInit(&out);
  HRESULT hr = VariantChangeType(&out, &src, flags, VT_BSTR);
  if (FAILED(hr)) return u"<failed>";
  EXPECT_EQ(out.vt, VT_BSTR);
  std::u16string s(out.bstrVal, SysStringLen(out.bstrVal));
  VariantClear(&out);
  return s;
}

TEST(VariantChangeType, NumbersToTextInTheEnUsForm) {
  struct Case {
    VARIANT src;
    const char16_t* expected;
  };
  const Case cases[] = {
      {I4(0), u"0"},
      {I4(-2147483647 - 1), u"-2147483648"},
      {Typed(VT_UI4, 0xFFFFFFFF), u"4294967295"},
      {Typed(VT_UI8, -1), u"18446744073709551615"},
      {Typed(VT_I8, INT64_MIN), u"-9223372036854775808"},
      {Typed(VT_I2, 0xFFFF), u"-1"},
      {Typed(VT_UI1, 200), u"200"},
      {Typed(VT_I1, 0x80), u"-128"},
      {R8(1.5), u"1.5"},
      {R8(-0.25), u"-0.25"},
      {R8(0.1), u"0.1"},
      {R8(1.0 / 3.0), u"0.333333333333333"},
      {R8(2.0 / 3.0), u"0.666666666666667"},
      {R8(123456789012345.0), u"123456789012345"},
      {R8(1234567890123456.0), u"1.23456789012346E+15"},
      {R8(1e20), u"1E+20"},
      {R8(0.0001), u"0.0001"},
      {R8(0.00001), u"1E-05"},
      {R8(-0.0), u"0"},
      {R8(100), u"100"},
      {R4(0.1f), u"0.1"},
      {R4(1.0f / 3.0f), u"0.3333333"},
      {Cy(15000), u"1.5"},
      {Cy(-12345), u"-1.2345"},
      {Cy(1000000), u"100"},
      {Cy(5), u"0.0005"},
      {Typed(VT_EMPTY, 0), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src.vt);
    EXPECT_EQ(ToText(c.src), c.expected);
  }
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
}

TEST(VariantChangeType, DatesToAndFromText) {
  struct Case {
    double date;
    const char16_t* text;
  };
  const Case cases[] = {
      {0.0, u"12:00:00 AM"},
      {1.0, u"12/31/1899"},
      {36526.0, u"1/1/2000"},
      {36526.75, u"1/1/2000 6:00:00 PM"},
      {0.5, u"12:00:00 PM"},
      {0.25 + 1.0 / 86400, u"6:00:01 AM"},
      {-1.25, u"12/29/1899 6:00:00 AM"},
      {2958465.0, u"12/31/9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    VARIANT d = Typed(VT_DATE, 0);
    d.date = c.date;
    EXPECT_EQ(ToText(d), c.text);
    Text t(c.text);
    VARIANT back;
    VariantInit(&back);
    ASSERT_EQ(VariantChangeType(&back, &t.v, 0, VT_DATE), S_OK);
    EXPECT_NEAR(back.date, c.date, 1e-9);
  }
  for (const char16_t* bad : {u"13/1/2000", u"2/30/2001", u"noon", u"12:60", u"1/1/2000 x"}) {
    Text t(bad);
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &t.v, 0, VT_DATE), DISP_E_TYPEMISMATCH);
  }
  Text iso(u"2024-02-29 13:05");
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(VariantChangeType(&out, &iso.v, 0, VT_DATE), S_OK);
  EXPECT_EQ(ToText(out), u"2/29/2024 1:05:00 PM");
  EXPECT_EQ(VariantChangeType(&out, &(const VARIANT&)R8(1e7), 0, VT_DATE), DISP_E_OVERFLOW);
}

TEST(VariantChangeType, BoolRules) {
  struct Case {
    VARIANT src;
    VARIANT_BOOL expected;
  };
  const Case cases[] = {
      {I4(0), VARIANT_FALSE},           {I4(1), VARIANT_TRUE},
      {I4(-7), VARIANT_TRUE},           {R8(0.0), VARIANT_FALSE},
      {R8(0.4), VARIANT_TRUE},          {Cy(0), VARIANT_FALSE},
      {Typed(VT_UI1, 2), VARIANT_TRUE}, {Typed(VT_EMPTY, 0), VARIANT_FALSE},
  };
  for (const Case& c : cases) {
    VARIANT out;
    VariantInit(&out);
    ASSERT_EQ(VariantChangeType(&out, &c.src, 0, VT_BOOL), S_OK);
    EXPECT_EQ(out.vt, VT_BOOL);
    EXPECT_EQ(out.boolVal, c.expected);
  }
  struct TextCase {
    const char16_t* text;
    HRESULT hr;
    VARIANT_BOOL expected;
  };
  const TextCase texts[] = {
      {u"True", S_OK, VARIANT_TRUE},   {u"true", S_OK, VARIANT_TRUE},
      {u" TRUE ", S_OK, VARIANT_TRUE}, {u"False", S_OK, VARIANT_FALSE},
      {u"fAlSe", S_OK, VARIANT_FALSE}, {u"0", S_OK, VARIANT_FALSE},
      {u"-1", S_OK, VARIANT_TRUE},     {u"2.5", S_OK, VARIANT_TRUE},
      {u"0.0", S_OK, VARIANT_FALSE},   {u"yes", DISP_E_TYPEMISMATCH, 0},
      {u"", DISP_E_TYPEMISMATCH, 0},   {u"truex", DISP_E_TYPEMISMATCH, 0},
  };
  for (const TextCase& c : texts) {
    Text t(c.text);
    VARIANT out;
    VariantInit(&out);
    EXPECT_EQ(VariantChangeType(&out, &t.v, 0, VT_BOOL), c.hr);
    if (c.hr == S_OK) {
      EXPECT_EQ(out.boolVal, c.expected);
    }
  }
  // BOOL to text: the number form by default, the words with VARIANT_ALPHABOOL.
  EXPECT_EQ(ToText(Bool(true)), u"-1");
  EXPECT_EQ(ToText(Bool(false)), u"0");
  EXPECT_EQ(ToText(Bool(true), VARIANT_ALPHABOOL), u"True");
  EXPECT_EQ(ToText(Bool(false), VARIANT_ALPHABOOL), u"False");
  EXPECT_EQ(ToText(Bool(true), VARIANT_LOCALBOOL), u"True");
  BSTR word = nullptr;
  ASSERT_EQ(VarBstrFromBool(VARIANT_TRUE, LOCALE_USER_DEFAULT, 0, &word), S_OK);
  EXPECT_EQ(std::u16string(word), u"True");
  SysFreeString(word);
  // A VARIANT_BOOL holding another nonzero pattern still counts as true.
  VARIANT odd = Typed(VT_BOOL, 1);
  EXPECT_EQ(ToText(odd, VARIANT_ALPHABOOL), u"True");
}

TEST(VariantChangeType, CurrencyAndReals) {
  VARIANT out;
  VariantInit(&out);
  const VARIANT r = R8(1.23455);
  ASSERT_EQ(VariantChangeType(&out, &r, 0, VT_CY), S_OK);
  EXPECT_EQ(out.cyVal.int64, 12346);  // 12345.5 rounds to even
  const VARIANT big = R8(1e15);
  EXPECT_EQ(VariantChangeType(&out, &big, 0, VT_CY), DISP_E_OVERFLOW);
  Text t(u"-12.34565");
  ASSERT_EQ(VariantChangeType(&out, &t.v, 0, VT_CY), S_OK);
  EXPECT_EQ(out.cyVal.int64, -123456);
  const VARIANT cy = Cy(12345);
  ASSERT_EQ(VariantChangeType(&out, &cy, 0, VT_R8), S_OK);
  EXPECT_DOUBLE_EQ(out.dblVal, 1.2345);
  const VARIANT huge = R8(1e300);
  EXPECT_EQ(VariantChangeType(&out, &huge, 0, VT_R4), DISP_E_OVERFLOW);
  const VARIANT i = I4(16777217);
  ASSERT_EQ(VariantChangeType(&out, &i, 0, VT_R4), S_OK);
  EXPECT_EQ(out.fltVal, 16777216.0f);
  const VARIANT t8 = Bool(true);
  ASSERT_EQ(VariantChangeType(&out, &t8, 0, VT_R8), S_OK);
  EXPECT_EQ(out.dblVal, -1.0);
}

TEST(VariantChangeType, Decimals) {
  VARIANT out;
  VariantInit(&out);
  Text t(u"-123.4500");
  ASSERT_EQ(VariantChangeType(&out, &t.v, 0, VT_DECIMAL), S_OK);
  EXPECT_EQ(out.vt, VT_DECIMAL);
  EXPECT_EQ(out.decVal.u.s.sign, DECIMAL_NEG);
  EXPECT_EQ(ToText(out), u"-123.45");
  VARIANT i4;
  VariantInit(&i4);
  ASSERT_EQ(VariantChangeType(&i4, &out, 0, VT_I4), S_OK);
  EXPECT_EQ(i4.lVal, -123);
  const VARIANT r = R8(0.1);
  ASSERT_EQ(VariantChangeType(&out, &r, 0, VT_DECIMAL), S_OK);
  EXPECT_EQ(out.decVal.u.s.scale, 1);
  EXPECT_EQ(out.decVal.u2.Lo64, 1u);
  Text max(u"79228162514264337593543950335");
  ASSERT_EQ(VariantChangeType(&out, &max.v, 0, VT_DECIMAL), S_OK);
  EXPECT_EQ(out.decVal.Hi32, 0xFFFFFFFFu);
  Text over(u"79228162514264337593543950336");
  EXPECT_EQ(VariantChangeType(&out, &over.v, 0, VT_DECIMAL), DISP_E_OVERFLOW);
  VARIANT bad;
  VariantInit(&bad);
  bad.vt = VT_DECIMAL;
  bad.decVal.u.s.scale = 29;
  bad.vt = VT_DECIMAL;
  EXPECT_EQ(VariantChangeType(&out, &bad, 0, VT_I4), E_INVALIDARG);
}

TEST(VariantChangeType, InvalidTypesAndUnsupportedPairs) {
  VARIANT out;
  VariantInit(&out);
  const VARIANT i = I4(1);
  for (VARTYPE vt : {VARTYPE{15}, VARTYPE{VT_VARIANT}, VARTYPE{VT_VOID}, VARTYPE{VT_PTR},
                     VARTYPE{0x7FF}, VARTYPE{VT_I4 | VT_VECTOR}, VARTYPE{VT_NULL | VT_BYREF}})
    EXPECT_EQ(VariantChangeType(&out, &i, 0, vt), DISP_E_BADVARTYPE) << vt;
  const VARIANT bad = Typed(0x7F, 0);
  EXPECT_EQ(VariantChangeType(&out, &bad, 0, VT_I4), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantChangeType(&out, &i, 0, VT_ERROR), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &i, 0, VT_DISPATCH), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &i, 0, VT_ARRAY | VT_UI1), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &i, 0, VT_I4 | VT_BYREF), DISP_E_TYPEMISMATCH);
  const VARIANT null = Typed(VT_NULL, 0);
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_BOOL), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(VariantChangeType(nullptr, &i, 0, VT_I2), E_INVALIDARG);
  EXPECT_EQ(VariantChangeType(&out, nullptr, 0, VT_I2), E_INVALIDARG);
  ASSERT_EQ(VariantChangeType(&out, &i, 0, VT_EMPTY), S_OK);
  EXPECT_EQ(out.vt, VT_EMPTY);
  ASSERT_EQ(VariantChangeType(&out, &i, 0, VT_NULL), S_OK);
  EXPECT_EQ(out.vt, VT_NULL);
}

TEST(VariantChangeType, InPlaceConversionReleasesTheOldString) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(u"  77 ");
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I2), S_OK);
  EXPECT_EQ(v.vt, VT_I2);
  EXPECT_EQ(v.iVal, 77);
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
  ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(v.bstrVal), u"77");
  // A failed in-place conversion keeps the value.
  EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_UI1 | VT_ARRAY), DISP_E_TYPEMISMATCH);
  v.bstrVal[0] = u'x';
  EXPECT_EQ(VariantChangeType(&v, &v, 0, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(v.bstrVal), u"x7");
  VariantClear(&v);
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
}

TEST(VariantChangeType, DestinationIsClearedBeforeItIsWritten) {
  VARIANT dst;
  VariantInit(&dst);
  dst.vt = VT_BSTR;
  dst.bstrVal = SysAllocString(u"old");
  const VARIANT i = I4(5);
  ASSERT_EQ(VariantChangeType(&dst, &i, 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(dst.bstrVal), u"5");
  EXPECT_EQ(winplat::LiveBstrCount(), 1);
  VariantClear(&dst);
}

TEST(VariantChangeType, ByReferenceSourcesAreFollowedAndLeftAlone) {
  LONG value = 65537;
  VARIANT ref;
  VariantInit(&ref);
  ref.vt = VT_I4 | VT_BYREF;
  ref.plVal = &value;
  VARIANT out;
  VariantInit(&out);
  EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_I2), DISP_E_OVERFLOW);
  ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_R8), S_OK);
  EXPECT_EQ(out.dblVal, 65537.0);

  BSTR text = SysAllocString(u"42");
  VARIANT sref;
  VariantInit(&sref);
  sref.vt = VT_BSTR | VT_BYREF;
  sref.pbstrVal = &text;
  ASSERT_EQ(VariantChangeType(&out, &sref, 0, VT_I2), S_OK);
  EXPECT_EQ(out.iVal, 42);
  // Same base type: the result owns a copy; the referenced string stays.
  ASSERT_EQ(VariantChangeType(&out, &sref, 0, VT_BSTR), S_OK);
  EXPECT_NE(out.bstrVal, text);
  EXPECT_EQ(std::u16string(out.bstrVal), u"42");
  VariantClear(&out);

  // A reference to a VARIANT, converted in place: the variable keeps its string.
  VARIANT var;
  VariantInit(&var);
  var.vt = VT_BSTR;
  var.bstrVal = text;
  VARIANT vref;
  VariantInit(&vref);
  vref.vt = VT_VARIANT | VT_BYREF;
  vref.pvarVal = &var;
  ASSERT_EQ(VariantChangeType(&vref, &vref, 0, VT_I4), S_OK);
  EXPECT_EQ(vref.vt, VT_I4);
  EXPECT_EQ(vref.lVal, 42);
  EXPECT_EQ(var.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(var.bstrVal), u"42");

  // A VARIANT reference holding a scalar reference is followed to the value.
  VARIANT inner;
  VariantInit(&inner);
  inner.vt = VT_I4 | VT_BYREF;
  inner.plVal = &value;
  vref.vt = VT_VARIANT | VT_BYREF;
  vref.pvarVal = &inner;
  ASSERT_EQ(VariantChangeType(&out, &vref, 0, VT_UI4), S_OK);
  EXPECT_EQ(out.ulVal, 65537u);
  // A reference to a VARIANT reference is not followed.
  VARIANT outer;
  VariantInit(&outer);
  outer.vt = VT_VARIANT | VT_BYREF;
  outer.pvarVal = &vref;
  EXPECT_EQ(VariantChangeType(&out, &outer, 0, VT_I4), E_INVALIDARG);
  VariantClear(&var);
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
}

// An object whose value property is a fixed VARIANT.
struct ValueObject : cc_test::StubDispatch<> {
  VARIANT value;
  int invokes = 0;
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO*, UINT*) override {
    ++invokes;
    if (id != DISPID_VALUE || !(flags & DISPATCH_PROPERTYGET) || params->cArgs != 0)
      return DISP_E_MEMBERNOTFOUND;
    return VariantCopy(result, &value);
  }
};

TEST(VariantChangeType, ObjectsConvertThroughTheirValueProperty) {
  ValueObject obj;
  VariantInit(&obj.value);
  obj.value.vt = VT_BSTR;
  obj.value.bstrVal = SysAllocString(u"12");
  VARIANT src;
  VariantInit(&src);
  src.vt = VT_DISPATCH;
  src.pdispVal = &obj;
  VARIANT out;
  VariantInit(&out);
  ASSERT_EQ(VariantChangeType(&out, &src, 0, VT_I4), S_OK);
  EXPECT_EQ(out.lVal, 12);
  EXPECT_EQ(obj.invokes, 1);
  EXPECT_EQ(obj.refs, 1u);
  EXPECT_EQ(VariantChangeType(&out, &src, VARIANT_NOVALUEPROP, VT_I4), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(obj.invokes, 1);
  // Through IUnknown, the object is asked for IDispatch first.
  src.vt = VT_UNKNOWN;
  ASSERT_EQ(VariantChangeType(&out, &src, 0, VT_BSTR), S_OK);
  EXPECT_EQ(std::u16string(out.bstrVal), u"12");
  VariantClear(&out);
  obj.dispatch = false;
  EXPECT_EQ(VariantChangeType(&out, &src, 0, VT_I4), DISP_E_TYPEMISMATCH);
  // Object to object: IDispatch from IUnknown by QueryInterface.
  obj.dispatch = true;
  ASSERT_EQ(VariantChangeType(&out, &src, 0, VT_DISPATCH), S_OK);
  EXPECT_EQ(out.pdispVal, static_cast<IDispatch*>(&obj));
  EXPECT_EQ(obj.refs, 2u);
  VariantClear(&out);
  EXPECT_EQ(obj.refs, 1u);
  VARIANT none;
  VariantInit(&none);
  none.vt = VT_DISPATCH;
  none.pdispVal = nullptr;
  EXPECT_EQ(VariantChangeType(&out, &none, 0, VT_I4), DISP_E_TYPEMISMATCH);
  VariantClear(&obj.value);
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
}

TEST(VariantChangeType, OutOfMemoryOnTextResultLeavesDestination) {
  VARIANT dst = I4(3);
  const VARIANT i = I4(5);
  winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
  EXPECT_EQ(VariantChangeType(&dst, &i, 0, VT_BSTR), E_OUTOFMEMORY);
  EXPECT_EQ(dst.vt, VT_I4);
  EXPECT_EQ(dst.lVal, 3);
}

TEST(VariantChangeType, VarFromFunctions) {
  LONG l = 0;
  EXPECT_EQ(VarI4FromStr(u"-12,345", LOCALE_USER_DEFAULT, 0, &l), S_OK);
  EXPECT_EQ(l, -12345);
  EXPECT_EQ(VarI4FromStr(u"x", LOCALE_USER_DEFAULT, 0, &l), DISP_E_TYPEMISMATCH);
  double d = 0;
  EXPECT_EQ(VarR8FromStr(u"2.5e1", LOCALE_USER_DEFAULT, 0, &d), S_OK);
  EXPECT_EQ(d, 25.0);
  SHORT s = 0;
  EXPECT_EQ(VarI2FromR8(-2.5, &s), S_OK);
  EXPECT_EQ(s, -2);
  EXPECT_EQ(VarI2FromR8(40000.0, &s), DISP_E_OVERFLOW);
  EXPECT_EQ(VarI2FromI4(-40000, &s), DISP_E_OVERFLOW);
  BYTE b = 0;
  EXPECT_EQ(VarUI1FromI4(-1, &b), DISP_E_OVERFLOW);
  VARIANT_BOOL vb = 0;
  EXPECT_EQ(VarBoolFromStr(u"false", LOCALE_USER_DEFAULT, 0, &vb), S_OK);
  EXPECT_EQ(vb, VARIANT_FALSE);
  CY cy{};
  EXPECT_EQ(VarCyFromStr(u"1.00005", LOCALE_USER_DEFAULT, 0, &cy), S_OK);
  EXPECT_EQ(cy.int64, 10000);
  BSTR text = nullptr;
  EXPECT_EQ(VarBstrFromI4(-7, LOCALE_USER_DEFAULT, 0, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"-7");
  SysFreeString(text);
  EXPECT_EQ(VarBstrFromR8(0.5, LOCALE_USER_DEFAULT, 0, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"0.5");
  SysFreeString(text);
  EXPECT_EQ(winplat::LiveBstrCount(), 0);
}

}  // namespace
