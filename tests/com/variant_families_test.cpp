// Families of VARIANT conversions and copies, case by case against the documented outcome:
// integer sign changes of one width, the #TRUE# / #FALSE# texts, null pointers in copies, and
// VariantCopyInd through a VARIANT reference that holds a reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "oleauto.h"
#include "variant_values.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

namespace {

using com_test::ByRef;
using com_test::CountedUnknown;
using com_test::IntegerOf;
using com_test::Typed;
using winplat::LiveBstrCount;
using winplat::LiveSafeArrayCount;

std::string Ascii(const std::u16string& s) {
  return std::string(s.begin(), s.end());
}

// ---- Integers of one width and opposite signs ---------------------------------------------

struct IntegerCase {
  const char* name;
  VARIANT src;
  VARTYPE target;
  HRESULT hr;
  int64_t expected;  // read by IntegerOf; bits for VT_UI8
};

TEST(VariantFamilies, SignChangesOfOneWidthKeepTheBitsOtherWidthsCheckTheRange) {
  const IntegerCase cases[] = {
      // One width, opposite signs: the bits, whatever the value.
      {"I1 -128 -> UI1", Typed(VT_I1, 0x80), VT_UI1, S_OK, 128},
      {"I1 -1 -> UI1", Typed(VT_I1, 0xFF), VT_UI1, S_OK, 255},
      {"UI1 200 -> I1", Typed(VT_UI1, 200), VT_I1, S_OK, -56},
      {"UI1 5 -> I1", Typed(VT_UI1, 5), VT_I1, S_OK, 5},
      {"I2 -1 -> UI2", Typed(VT_I2, 0xFFFF), VT_UI2, S_OK, 65535},
      {"I2 -32768 -> UI2", Typed(VT_I2, 0x8000), VT_UI2, S_OK, 32768},
      {"UI2 65535 -> I2", Typed(VT_UI2, 0xFFFF), VT_I2, S_OK, -1},
      {"UI2 32768 -> I2", Typed(VT_UI2, 0x8000), VT_I2, S_OK, -32768},
      {"I4 -1 -> UI4", Typed(VT_I4, 0xFFFFFFFF), VT_UI4, S_OK, 0xFFFFFFFF},
      {"UI4 max -> I4", Typed(VT_UI4, 0xFFFFFFFF), VT_I4, S_OK, -1},
      {"UI4 2^31 -> I4", Typed(VT_UI4, 0x80000000), VT_I4, S_OK, INT32_MIN},
      {"INT -2 -> UINT", Typed(VT_INT, 0xFFFFFFFE), VT_UINT, S_OK, 0xFFFFFFFE},
      {"UINT 2^31 -> INT", Typed(VT_UINT, 0x80000000), VT_INT, S_OK, INT32_MIN},
      {"I4 -5 -> UINT", Typed(VT_I4, 0xFFFFFFFB), VT_UINT, S_OK, 0xFFFFFFFB},
      {"UINT max -> I4", Typed(VT_UINT, 0xFFFFFFFF), VT_I4, S_OK, -1},
      {"INT -1 -> UI4", Typed(VT_INT, 0xFFFFFFFF), VT_UI4, S_OK, 0xFFFFFFFF},
      {"UI4 max -> INT", Typed(VT_UI4, 0xFFFFFFFF), VT_INT, S_OK, -1},
      {"I8 -1 -> UI8", Typed(VT_I8, -1), VT_UI8, S_OK, -1},
      {"I8 min -> UI8", Typed(VT_I8, INT64_MIN), VT_UI8, S_OK, INT64_MIN},
      {"UI8 max -> I8", Typed(VT_UI8, -1), VT_I8, S_OK, -1},
      // Other widths keep their range checks.
      {"I1 -1 -> UI2", Typed(VT_I1, 0xFF), VT_UI2, DISP_E_OVERFLOW, 0},
      {"I2 -1 -> UI1", Typed(VT_I2, 0xFFFF), VT_UI1, DISP_E_OVERFLOW, 0},
      {"I2 -1 -> UI4", Typed(VT_I2, 0xFFFF), VT_UI4, DISP_E_OVERFLOW, 0},
      {"UI2 65535 -> I1", Typed(VT_UI2, 0xFFFF), VT_I1, DISP_E_OVERFLOW, 0},
      {"I4 -1 -> UI8", Typed(VT_I4, 0xFFFFFFFF), VT_UI8, DISP_E_OVERFLOW, 0},
      {"I8 -1 -> UI4", Typed(VT_I8, -1), VT_UI4, DISP_E_OVERFLOW, 0},
      {"UI8 max -> I4", Typed(VT_UI8, -1), VT_I4, DISP_E_OVERFLOW, 0},
      {"UI4 max -> I2", Typed(VT_UI4, 0xFFFFFFFF), VT_I2, DISP_E_OVERFLOW, 0},
      {"UI4 max -> I8", Typed(VT_UI4, 0xFFFFFFFF), VT_I8, S_OK, 0xFFFFFFFF},
      {"UI1 255 -> I2", Typed(VT_UI1, 255), VT_I2, S_OK, 255},
      // Not integers: the range is checked.
      {"R8 -1 -> UI4", com_test::R8(-1.0), VT_UI4, DISP_E_OVERFLOW, 0},
      {"R4 -1 -> UI2", com_test::R4(-1.0f), VT_UI2, DISP_E_OVERFLOW, 0},
  };
  for (const IntegerCase& c : cases) {
    for (LCID lcid : {LCID{LOCALE_USER_DEFAULT}, LCID{0x0407}}) {
      SCOPED_TRACE(testing::Message() << c.name << " in locale " << lcid);
      VARIANT out;
      VariantInit(&out);
      ASSERT_EQ(VariantChangeTypeEx(&out, &c.src, lcid, 0, c.target), c.hr);
      if (c.hr != S_OK) {
        EXPECT_EQ(out.vt, VT_EMPTY);
        continue;
      }
      EXPECT_EQ(out.vt, c.target);
      EXPECT_EQ(IntegerOf(out), c.expected);

      // The same through references, and in place.
      VARIANT value = c.src;
      VARIANT scalar_ref = ByRef(c.src.vt, &value.llVal);
      VARIANT variant_ref = ByRef(VT_VARIANT, &value);
      VARIANT variant_to_scalar_ref = ByRef(VT_VARIANT, &scalar_ref);
      for (const VARIANT* ref : {&scalar_ref, &variant_ref, &variant_to_scalar_ref}) {
        VariantInit(&out);
        ASSERT_EQ(VariantChangeType(&out, ref, 0, c.target), S_OK);
        EXPECT_EQ(out.vt, c.target);
        EXPECT_EQ(IntegerOf(out), c.expected);
      }
      ASSERT_EQ(VariantChangeType(&value, &value, 0, c.target), S_OK);
      EXPECT_EQ(value.vt, c.target);
      EXPECT_EQ(IntegerOf(value), c.expected);
    }
  }
  // The scalar function of that pair checks the range.
  ULONG u = 7;
  EXPECT_EQ(VarUI4FromI4(-1, &u), DISP_E_OVERFLOW);
  EXPECT_EQ(u, 7u);
  EXPECT_EQ(VarUI4FromI4(INT32_MAX, &u), S_OK);
  EXPECT_EQ(u, static_cast<ULONG>(INT32_MAX));
}

// ---- Text to VT_BOOL ----------------------------------------------------------------------

struct BoolTextCase {
  const char16_t* text;
  HRESULT hr;
  VARIANT_BOOL expected;
};

TEST(VariantFamilies, TextToBoolAcceptsTheHashFormsInEveryLocale) {
  const BoolTextCase cases[] = {
      {u"#TRUE#", S_OK, VARIANT_TRUE},       {u"#FALSE#", S_OK, VARIANT_FALSE},
      {u"#true#", S_OK, VARIANT_TRUE},       {u"#False#", S_OK, VARIANT_FALSE},
      {u"  #TRUE#\t", S_OK, VARIANT_TRUE},   {u"True", S_OK, VARIANT_TRUE},
      {u"FALSE", S_OK, VARIANT_FALSE},       {u"-1", S_OK, VARIANT_TRUE},
      {u"12", S_OK, VARIANT_TRUE},           {u"0", S_OK, VARIANT_FALSE},
      {u"#TRUE", DISP_E_TYPEMISMATCH, 0},    {u"TRUE#", DISP_E_TYPEMISMATCH, 0},
      {u"##TRUE##", DISP_E_TYPEMISMATCH, 0}, {u"# TRUE #", DISP_E_TYPEMISMATCH, 0},
      {u"#YES#", DISP_E_TYPEMISMATCH, 0},    {u"#1#", DISP_E_TYPEMISMATCH, 0},
      {u"##", DISP_E_TYPEMISMATCH, 0},
  };
  const LCID locales[] = {LOCALE_USER_DEFAULT, 0x0409, 0x0407, 0x040C, 0x0411, 0x0419};
  for (const BoolTextCase& c : cases) {
    for (LCID lcid : locales) {
      SCOPED_TRACE(testing::Message() << Ascii(c.text) << " in locale " << lcid);
      VARIANT text = com_test::Str(c.text);
      VARIANT out;
      VariantInit(&out);
      EXPECT_EQ(VariantChangeTypeEx(&out, &text, lcid, 0, VT_BOOL), c.hr);
      EXPECT_EQ(out.vt, c.hr == S_OK ? VT_BOOL : VT_EMPTY);
      if (c.hr == S_OK) {
        EXPECT_EQ(out.boolVal, c.expected);
      }

      VARIANT ref = ByRef(VT_BSTR, &text.bstrVal);
      VariantInit(&out);
      EXPECT_EQ(VariantChangeTypeEx(&out, &ref, lcid, 0, VT_BOOL), c.hr);
      if (c.hr == S_OK) {
        EXPECT_EQ(out.boolVal, c.expected);
      }

      VARIANT_BOOL b = 5;
      EXPECT_EQ(VarBoolFromStr(c.text, lcid, 0, &b), c.hr);
      EXPECT_EQ(b, c.hr == S_OK ? c.expected : 5);
      VariantClear(&text);
    }
  }
  EXPECT_EQ(LiveBstrCount(), 0);
}

// ---- Null pointers in copies --------------------------------------------------------------

// A VARIANT whose string, interface or array pointer is null copies as the same type with a
// null pointer: S_OK, nothing allocated (every allocation fails here), not an empty string.
TEST(VariantFamilies, NullPointersCopyAsNullWithoutAllocating) {
  const VARTYPE types[] = {
      VT_BSTR,           VT_UNKNOWN, VT_DISPATCH, VT_ARRAY | VT_I4, VT_ARRAY | VT_VARIANT,
      VT_ARRAY | VT_BSTR};
  for (VARTYPE vt : types) {
    SCOPED_TRACE(testing::Message() << "vt " << vt);
    const VARIANT src = Typed(vt, 0);
    VARIANT value_holder = src;
    const VARIANT scalar_ref = ByRef(vt, &value_holder.llVal);
    const VARIANT variant_ref = ByRef(VT_VARIANT, &value_holder);
    VARIANT old = com_test::Str(u"released");  // what the destination held is released
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, true);
    winplat::FailAllocation(winplat::AllocKind::SafeArray, 0, true);

    VARIANT out = Typed(VT_I4, 99);
    ASSERT_EQ(VariantCopy(&out, &src), S_OK);
    EXPECT_EQ(out.vt, vt);
    EXPECT_EQ(out.byref, nullptr);
    for (const VARIANT* from : {&src, &scalar_ref, &variant_ref}) {
      out = Typed(VT_I4, 99);
      ASSERT_EQ(VariantCopyInd(&out, from), S_OK);
      EXPECT_EQ(out.vt, vt);
      EXPECT_EQ(out.byref, nullptr);
    }
    ASSERT_EQ(VariantCopy(&old, &src), S_OK);
    EXPECT_EQ(old.vt, vt);
    EXPECT_EQ(old.byref, nullptr);
    EXPECT_EQ(LiveBstrCount(), 0);
    if (!(vt & VT_ARRAY)) {
      out = Typed(VT_I4, 99);
      ASSERT_EQ(VariantChangeType(&out, &src, 0, vt), S_OK);
      EXPECT_EQ(out.vt, vt);
      EXPECT_EQ(out.byref, nullptr);
    }
    EXPECT_EQ(winplat::InjectedFailures(winplat::AllocKind::SysString), 0u);
    EXPECT_EQ(winplat::InjectedFailures(winplat::AllocKind::SafeArray), 0u);
  }
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

// ---- VariantCopyInd through a VARIANT reference -------------------------------------------

// Values that the references of a case point at.
struct Targets {
  SHORT i2 = -3;
  BSTR text = SysAllocString(u"text");
  BSTR null_text = nullptr;
  DECIMAL dec{};
  SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, 2);
  CountedUnknown unk;
  IUnknown* unk_ptr = &unk;
  LONG* null_long = nullptr;
  VARIANT inner = Typed(VT_EMPTY, 0);      // what the outer VARIANT reference points at
  VARIANT innermost = Typed(VT_EMPTY, 0);  // what inner may point at
  Targets() {
    dec.Hi32 = 1;
    dec.u2.Lo64 = 2;
    dec.u.s.scale = 3;
  }
  ~Targets() {
    SysFreeString(text);
    SafeArrayDestroy(array);
  }
  Targets(const Targets&) = delete;
  Targets& operator=(const Targets&) = delete;
};

struct CopyIndCase {
  const char* name;
  VARIANT (*source)(Targets& t);  // the source handed to VariantCopyInd
  HRESULT hr;
  VARTYPE vt;                                     // the copy's type on success
  bool (*check)(const VARIANT& out, Targets& t);  // the copy's value on success
};

VARIANT ToInner(Targets& t) {
  return ByRef(VT_VARIANT, &t.inner);
}

const CopyIndCase kCopyIndCases[] = {
    {"to a short reference",
     [](Targets& t) {
       t.inner = ByRef(VT_I2, &t.i2);
       return ToInner(t);
     },
     S_OK, VT_I2, [](const VARIANT& o, Targets&) { return o.iVal == -3; }},
    {"to a string reference",
     [](Targets& t) {
       t.inner = ByRef(VT_BSTR, &t.text);
       return ToInner(t);
     },
     S_OK, VT_BSTR,
     [](const VARIANT& o, Targets& t) {
       return o.bstrVal != t.text && std::u16string(o.bstrVal) == u"text";
     }},
    {"to a null string reference",
     [](Targets& t) {
       t.inner = ByRef(VT_BSTR, &t.null_text);
       return ToInner(t);
     },
     S_OK, VT_BSTR, [](const VARIANT& o, Targets&) { return o.bstrVal == nullptr; }},
    {"to a decimal reference",
     [](Targets& t) {
       t.inner = ByRef(VT_DECIMAL, &t.dec);
       return ToInner(t);
     },
     S_OK, VT_DECIMAL,
     [](const VARIANT& o, Targets&) {
       return o.decVal.Hi32 == 1 && o.decVal.u2.Lo64 == 2 && o.decVal.u.s.scale == 3;
     }},
    {"to an array reference",
     [](Targets& t) {
       t.inner = ByRef(VT_ARRAY | VT_I4, &t.array);
       return ToInner(t);
     },
     S_OK, VT_ARRAY | VT_I4,
     [](const VARIANT& o, Targets& t) {
       return o.parray != nullptr && o.parray != t.array && SafeArrayGetDim(o.parray) == 1;
     }},
    {"to an interface reference",
     [](Targets& t) {
       t.inner = ByRef(VT_UNKNOWN, &t.unk_ptr);
       return ToInner(t);
     },
     S_OK, VT_UNKNOWN,
     [](const VARIANT& o, Targets& t) { return o.punkVal == &t.unk && t.unk.refs == 2; }},
    {"to a string value",
     [](Targets& t) {
       t.inner = Typed(VT_BSTR, 0);
       t.inner.bstrVal = t.text;
       return ToInner(t);
     },
     S_OK, VT_BSTR,
     [](const VARIANT& o, Targets& t) {
       return o.bstrVal != t.text && std::u16string(o.bstrVal) == u"text";
     }},
    {"to an empty value", [](Targets& t) { return ToInner(t); }, S_OK, VT_EMPTY, nullptr},
    // Refused: a reference to a VARIANT reference, null pointers, invalid types.
    {"to a variant reference",
     [](Targets& t) {
       t.innermost = ByRef(VT_I2, &t.i2);
       t.inner = ByRef(VT_VARIANT, &t.innermost);
       return ToInner(t);
     },
     E_INVALIDARG, 0, nullptr},
    {"null variant reference", [](Targets&) { return ByRef(VT_VARIANT, nullptr); }, E_INVALIDARG, 0,
     nullptr},
    {"to a null long reference",
     [](Targets& t) {
       t.inner = ByRef(VT_I4, nullptr);
       return ToInner(t);
     },
     E_INVALIDARG, 0, nullptr},
    {"null long reference", [](Targets&) { return ByRef(VT_I4, nullptr); }, E_INVALIDARG, 0,
     nullptr},
    {"to an invalid type",
     [](Targets& t) {
       t.inner = Typed(0x7F, 0);
       return ToInner(t);
     },
     DISP_E_BADVARTYPE, 0, nullptr},
    {"to a reference to nothing",
     [](Targets& t) {
       t.inner = ByRef(VT_EMPTY, &t.i2);
       return ToInner(t);
     },
     DISP_E_BADVARTYPE, 0, nullptr},
    {"reference to null", [](Targets& t) { return ByRef(VT_NULL, &t.i2); }, DISP_E_BADVARTYPE, 0,
     nullptr},
};

TEST(VariantFamilies, CopyIndFollowsAVariantReferenceToItsReferencedValue) {
  for (const CopyIndCase& c : kCopyIndCases) {
    SCOPED_TRACE(c.name);
    {
      Targets t;
      const VARIANT src = c.source(t);
      const int64_t strings = LiveBstrCount();
      VARIANT dst = com_test::Str(u"before");
      const BSTR before = dst.bstrVal;
      ASSERT_EQ(VariantCopyInd(&dst, &src), c.hr);
      if (c.hr == S_OK) {
        EXPECT_EQ(dst.vt, c.vt);
        if (c.check) {
          EXPECT_TRUE(c.check(dst, t));
        }
        VariantClear(&dst);
      } else {  // the destination is left as it was
        EXPECT_EQ(dst.vt, VT_BSTR);
        EXPECT_EQ(dst.bstrVal, before);
        EXPECT_EQ(std::u16string(dst.bstrVal), u"before");
        VariantClear(&dst);
      }
      EXPECT_EQ(LiveBstrCount(), strings);
      EXPECT_EQ(t.unk.refs, 1u);
    }
    EXPECT_EQ(LiveBstrCount(), 0);
    EXPECT_EQ(LiveSafeArrayCount(), 0);
  }
}

// In place, and out of memory: the deeper level copies like the first, and a copy that cannot
// be made leaves the destination as it was.
TEST(VariantFamilies, CopyIndThroughTwoLevelsInPlaceAndOutOfMemory) {
  Targets t;
  t.inner = ByRef(VT_BSTR, &t.text);
  VARIANT ref = ToInner(t);
  ASSERT_EQ(VariantCopyInd(&ref, &ref), S_OK);
  EXPECT_EQ(ref.vt, VT_BSTR);
  EXPECT_NE(ref.bstrVal, t.text);
  EXPECT_EQ(std::u16string(ref.bstrVal), u"text");
  VariantClear(&ref);

  VARIANT src = ToInner(t);
  VARIANT dst = Typed(VT_I4, 42);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    EXPECT_EQ(VariantCopyInd(&dst, &src), E_OUTOFMEMORY);
  }
  EXPECT_EQ(dst.vt, VT_I4);
  EXPECT_EQ(dst.lVal, 42);
  EXPECT_EQ(LiveBstrCount(), 1);  // t.text only
}

}  // namespace
