// Script argument coercion: UnwrapVariantRef and CoerceVariantArg value by value, and the
// WebX frame as a container meets it through the first script twins: the caller's by-value
// arguments untouched, its VARIANT* variables converted in place, the log lines, and an
// out-of-memory condition reaching the caller as an automation exception.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>
#include "afx.h"
#include "brellix_dispids.h"
#include "oleauto_type_library.h"
#include "buffers_fixture.h"
#include "dispatch_type_info.h"
#include "webx_call_fixture.h"
#include "script_coercion.h"
#include "webx_frame.h"
#include "winplat/testing/live_objects.h"

using brellix::CoerceVariantArg;
using brellix::UnwrapVariantRef;

namespace brellix_test {
namespace {

constexpr const char* kUnwrapLine = webx_test::kU;
constexpr const char* kCoerceLine = webx_test::kC;
using webx_test::kFill;
using webx_test::Num;
using webx_test::Real;
using webx_test::Ref;
using webx_test::Str;

// A VARIANT whose every byte is kFill, then the type word.
VARIANT Filled(VARTYPE vt) {
  VARIANT v;
  std::memset(static_cast<void*>(&v), kFill, sizeof(v));
  v.vt = vt;
  return v;
}

std::u16string TextOf(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

bool SameBytes(const VARIANT& a, const VARIANT& b) {
  return std::memcmp(&a, &b, sizeof(VARIANT)) == 0;
}

// An object that counts its references.
struct Counted : IUnknown {
  ULONG refs = 1;
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
};

// ---- The working number of every source type, as a VT_I4 target shows it ----

struct NumberCase {
  const char* name;
  VARIANT value;
  LONG n;
};

VARIANT Retyped(VARIANT v, VARTYPE vt) {
  v.vt = vt;
  return v;
}
VARIANT Single(float f) {
  VARIANT v = Filled(VT_R4);
  v.fltVal = f;
  return v;
}
VARIANT Bool(VARIANT_BOOL b) {
  VARIANT v = Filled(VT_BOOL);  // the rest of the data area stays filled
  v.boolVal = b;
  return v;
}

std::u16string Repeat(char16_t c, size_t count) {
  return std::u16string(count, c);
}

std::vector<NumberCase> NumberCases() {
  static const std::u16string spaces = Repeat(u' ', 200) + u"123";
  static const std::u16string zeros = Repeat(u'0', 150) + u"7";
  static const char16_t kEmbedded[] =
      u"4\0"
      u"2";
  return {
      {"empty", Filled(VT_EMPTY), 0},
      {"null", Filled(VT_NULL), 0},
      {"I1 sign-extended", Num(VT_I1, 0xFB), -5},
      {"UI1 zero-extended", Num(VT_UI1, 0xC8), 200},
      {"I2 sign-extended", Num(VT_I2, 0xFFFE), -2},
      {"UI2 zero-extended", Num(VT_UI2, 0xFFFF), 65535},
      {"VARIANT_TRUE", Bool(VARIANT_TRUE), -1},
      {"VARIANT_FALSE", Bool(VARIANT_FALSE), 0},
      {"I4", Num(VT_I4, 0x80000001u), INT32_MIN + 1},
      {"UI4", Num(VT_UI4, 0xFFFFFFFFu), -1},
      {"INT", Num(VT_INT, 123456), 123456},
      {"UINT", Num(VT_UINT, 7), 7},
      {"I8 low 32 bits", Num(VT_I8, 0x100000005ull), 5},
      {"UI8 low 32 bits", Num(VT_UI8, 0xFFFFFFFF00000009ull), 9},
      {"R8 3.9", Real(3.9), 3},
      {"R8 -3.9", Real(-3.9), -3},
      {"R8 2^32+5", Real(4294967301.0), 5},
      {"R8 -2^31-1", Real(-2147483649.0), 2147483647},
      {"R8 1e20", Real(1e20), 0},
      {"R8 -1e19", Real(-1e19), 0},
      {"R8 2^63", Real(9223372036854775808.0), 0},
      {"R8 NaN", Real(std::numeric_limits<double>::quiet_NaN()), 0},
      {"R8 infinity", Real(std::numeric_limits<double>::infinity()), 0},
      {"R4 -7.75", Single(-7.75f), -7},
      {"text 42", Str(u"42"), 42},
      {"text blank -7x", Str(u" -7x"), -7},
      {"text +12", Str(u"+12"), 12},
      {"text white space 5", Str(u"\t\n\v\f\r 5"), 5},
      {"text abc", Str(u"abc"), 0},
      {"text empty", Str(u""), 0},
      {"null string", Str(nullptr), 0},
      {"text - 5", Str(u"- 5"), 0},
      {"text --5", Str(u"--5"), 0},
      {"text 3.9", Str(u"3.9"), 3},
      {"text eleven nines", Str(u"99999999999"), 2147483647},
      {"text minus eleven nines", Str(u"-99999999999"), INT32_MIN},
      {"text 2147483648", Str(u"2147483648"), 2147483647},
      {"text -2147483648", Str(u"-2147483648"), INT32_MIN},
      {"text after 200 blanks", Str(spaces.c_str()), 123},
      {"text of 150 zeros and 7", Str(zeros.c_str()), 7},
      {"text up to its null character",
       [] {
         VARIANT v = Filled(VT_BSTR);
         v.bstrVal = SysAllocStringLen(kEmbedded, 3);
         return v;
       }(),
       4},
      {"CY", Num(VT_CY, 50000), 0},
      {"DATE", Retyped(Real(2.0), VT_DATE), 0},
      {"ERROR", Num(VT_ERROR, 5), 0},
      {"reference to I4", Num(VT_BYREF | VT_I4, 0x1000), 0},
      {"vector flag", Num(VT_VECTOR | VT_I4, 5), 0},
  };
}

TEST(WorkingNumber, EverySourceTypeAsVtI4) {
  std::vector<NumberCase> cases = NumberCases();
  const int64_t strings = winplat::LiveBstrCount();
  int64_t held = 0;
  for (const NumberCase& c : cases) held += c.value.vt == VT_BSTR && c.value.bstrVal;
  for (NumberCase& c : cases) {
    VARIANT v = c.value;
    CoerceVariantArg(&v, VT_I4);
    EXPECT_EQ(v.vt, VT_I4) << c.name;
    EXPECT_EQ(v.lVal, c.n) << c.name;
    // Only the four bytes of the target were written.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&v.lVal);
    const BYTE* old = reinterpret_cast<const BYTE*>(&c.value.lVal);
    EXPECT_EQ(std::memcmp(bytes + 4, old + 4, 4), 0) << c.name;
  }
  // Every string was released once its number had been read.
  EXPECT_EQ(winplat::LiveBstrCount(), strings - held);
}

TEST(WorkingNumber, ObjectsArraysAndDecimalsGiveZeroAndObjectsAreReleased) {
  Counted object;
  VARIANT unk = Filled(VT_UNKNOWN);
  unk.punkVal = &object;
  VARIANT disp = Filled(VT_DISPATCH);
  disp.punkVal = &object;
  object.refs = 3;
  CoerceVariantArg(&unk, VT_I2);
  CoerceVariantArg(&disp, VT_I4);
  EXPECT_EQ(unk.iVal, 0);
  EXPECT_EQ(disp.lVal, 0);
  EXPECT_EQ(object.refs, 1u);

  const int64_t arrays = winplat::LiveSafeArrayCount();
  VARIANT array = Filled(VT_ARRAY | VT_I4);
  array.parray = SafeArrayCreateVector(VT_I4, 0, 3);
  CoerceVariantArg(&array, VT_I4);
  EXPECT_EQ(array.vt, VT_I4);
  EXPECT_EQ(array.lVal, 0);
  EXPECT_EQ(winplat::LiveSafeArrayCount(), arrays);

  VARIANT dec;
  std::memset(static_cast<void*>(&dec), 0, sizeof(dec));
  dec.decVal.Hi32 = 42;
  dec.vt = VT_DECIMAL;
  CoerceVariantArg(&dec, VT_I4);
  EXPECT_EQ(dec.lVal, 0);
}

// ---- What each target type receives ----

struct TargetCase {
  const char* name;
  VARIANT value;
  VARTYPE target;
  size_t width;     // bytes of the data area written
  uint32_t stored;  // the value read back over that width
};

TEST(CoerceVariantArg, EachTargetTakesItsWidthOfTheWorkingNumber) {
  const TargetCase cases[] = {
      {"I4 65537 to I2", Num(VT_I4, 65537), VT_I2, 2, 1},
      {"eleven nines to I2", Str(u"99999999999"), VT_I2, 2, 0xFFFF},
      {"I4 0x12345 to BOOL", Num(VT_I4, 0x12345), VT_BOOL, 2, 0x2345},
      {"I4 258 to UI1", Num(VT_I4, 258), VT_UI1, 1, 2},
      {"TRUE to UI1", Bool(VARIANT_TRUE), VT_UI1, 1, 255},
      {"I2 -1 to UI4", Num(VT_I2, 0xFFFF), VT_UI4, 4, 0xFFFFFFFFu},
      {"R8 -3.9 to I4", Real(-3.9), VT_I4, 4, 0xFFFFFFFDu},
  };
  for (const TargetCase& c : cases) {
    VARIANT v = c.value;
    CoerceVariantArg(&v, c.target);
    EXPECT_EQ(v.vt, c.target) << c.name;
    uint32_t stored = 0;
    std::memcpy(&stored, &v.lVal, c.width);
    EXPECT_EQ(stored, c.stored) << c.name;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&v.lVal);
    for (size_t i = c.width; i < 8; ++i) {
      // A string's old pointer bytes stay where the number does not reach.
      const BYTE* old = reinterpret_cast<const BYTE*>(&c.value.lVal);
      EXPECT_EQ(bytes[i], old[i]) << c.name << " byte " << i;
    }
  }
}

TEST(CoerceVariantArg, ABstrTargetGetsANewEmptyStringAndAnEqualTypeStaysAsItIs) {
  const int64_t strings = winplat::LiveBstrCount();
  VARIANT number = Num(VT_I4, 5);
  CoerceVariantArg(&number, VT_BSTR);
  ASSERT_EQ(number.vt, VT_BSTR);
  ASSERT_NE(number.bstrVal, nullptr);
  EXPECT_EQ(SysStringLen(number.bstrVal), 0u);
  EXPECT_EQ(winplat::LiveBstrCount(), strings + 1);

  VARIANT text = Str(u"keep");
  const BSTR before = text.bstrVal;
  CoerceVariantArg(&text, VT_BSTR);
  EXPECT_EQ(text.bstrVal, before);
  EXPECT_EQ(TextOf(text.bstrVal), u"keep");

  VARIANT nan = Num(VT_R8, 0x7FF8DEADBEEF0001ull);
  CoerceVariantArg(&nan, VT_R8);
  EXPECT_EQ(nan.ullVal, 0x7FF8DEADBEEF0001ull);
  VARIANT i2 = Num(VT_I2, 0x1234);
  CoerceVariantArg(&i2, VT_I2);
  EXPECT_EQ(i2.ullVal, Num(VT_I2, 0x1234).ullVal);

  VariantClear(&number);
  VariantClear(&text);
  EXPECT_EQ(winplat::LiveBstrCount(), strings);
}

TEST(CoerceVariantArg, AnEmptyStringThatFindsNoMemoryIsANullString) {
  VARIANT v = Num(VT_I2, 3);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    CoerceVariantArg(&v, VT_BSTR);
  }
  EXPECT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(v.bstrVal, nullptr);
}

TEST(CoerceVariantArg, ATargetWithoutANumberLeavesAValidEmptyVariant) {
  VARIANT v = Str(u"gone");
  const int64_t strings = winplat::LiveBstrCount();
  CoerceVariantArg(&v, VT_VARIANT);
  EXPECT_EQ(v.vt, VT_EMPTY);
  EXPECT_EQ(winplat::LiveBstrCount(), strings - 1);
}

TEST(CoerceVariantArg, WritesItsLineOnEveryCall) {
  winplat::DebugCapture debug;
  VARIANT same = Num(VT_I2, 1);
  CoerceVariantArg(&same, VT_I2);
  VARIANT other = Num(VT_I2, 1);
  CoerceVariantArg(&other, VT_I4);
  CoerceVariantArg(nullptr, VT_I4);
  EXPECT_EQ(debug.entries(), std::vector<std::string>(3, kCoerceLine));
}

// ---- UnwrapVariantRef ----

TEST(UnwrapVariantRef, TakesTheReferencedValueWithAStringOfItsOwn) {
  winplat::DebugCapture debug;
  VARIANT variable = Str(u"42");
  const VARIANT kept = variable;
  const int64_t strings = winplat::LiveBstrCount();
  VARIANT arg = Ref(&variable);
  UnwrapVariantRef(&arg);
  ASSERT_EQ(arg.vt, VT_BSTR);
  EXPECT_NE(arg.bstrVal, variable.bstrVal);
  EXPECT_EQ(TextOf(arg.bstrVal), u"42");
  EXPECT_EQ(winplat::LiveBstrCount(), strings + 1);
  CoerceVariantArg(&arg, VT_I2);
  EXPECT_EQ(arg.iVal, 42);
  EXPECT_EQ(winplat::LiveBstrCount(), strings);
  EXPECT_TRUE(SameBytes(variable, kept));
  EXPECT_EQ(TextOf(variable.bstrVal), u"42");
  EXPECT_EQ(debug.entries(), (std::vector<std::string>{kUnwrapLine, kCoerceLine}));
  VariantClear(&variable);
}

TEST(UnwrapVariantRef, TakesAReferencedObjectWithAReferenceOfItsOwn) {
  Counted object;
  VARIANT variable = Filled(VT_UNKNOWN);
  variable.punkVal = &object;
  VARIANT arg = Ref(&variable);
  UnwrapVariantRef(&arg);
  EXPECT_EQ(arg.vt, VT_UNKNOWN);
  EXPECT_EQ(object.refs, 2u);
  VariantClear(&arg);
  EXPECT_EQ(object.refs, 1u);
}

TEST(UnwrapVariantRef, FollowsOneLevelAndLeavesEverythingElse) {
  winplat::DebugCapture debug;
  LONG four = 4;
  VARIANT inner = Filled(VT_BYREF | VT_I4);
  inner.plVal = &four;
  VARIANT middle = Ref(&inner);
  VARIANT chain = Ref(&middle);
  UnwrapVariantRef(&chain);
  EXPECT_TRUE(SameBytes(chain, middle));  // still a reference, one level down
  UnwrapVariantRef(&chain);
  EXPECT_TRUE(SameBytes(chain, inner));  // a reference to an I4 is not followed
  CoerceVariantArg(&chain, VT_I4);
  EXPECT_EQ(chain.lVal, 0);

  VARIANT plain = Num(VT_I4, 9);
  const VARIANT plain_before = plain;
  UnwrapVariantRef(&plain);
  EXPECT_TRUE(SameBytes(plain, plain_before));
  VARIANT dangling = Ref(nullptr);
  const VARIANT dangling_before = dangling;
  UnwrapVariantRef(&dangling);
  EXPECT_TRUE(SameBytes(dangling, dangling_before));
  UnwrapVariantRef(nullptr);
  EXPECT_EQ(debug.entries().size(), 6u);
  EXPECT_EQ(debug.entries(), (std::vector<std::string>{kUnwrapLine, kUnwrapLine, kCoerceLine,
                                                       kUnwrapLine, kUnwrapLine, kUnwrapLine}));
}

TEST(UnwrapVariantRef, ADuplicateThatFindsNoMemoryRaisesAndChangesNothing) {
  VARIANT variable = Str(u"42");
  VARIANT arg = Ref(&variable);
  const VARIANT before = arg;
  bool raised = false;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    try {
      UnwrapVariantRef(&arg);
    } catch (CException* e) {
      raised = true;
      e->Delete();
    }
  }
  EXPECT_TRUE(raised);
  EXPECT_TRUE(SameBytes(arg, before));
  EXPECT_EQ(TextOf(variable.bstrVal), u"42");
  VariantClear(&variable);
}

TEST(UnwrapVariantRef, AnArrayThatCannotBeDuplicatedStaysTheVariablesAlone) {
  // A descriptor made by hand without an element size: it cannot be copied.
  SAFEARRAY* psa = nullptr;
  ASSERT_EQ(SafeArrayAllocDescriptor(1, &psa), S_OK);
  psa->rgsabound[0].cElements = 2;
  VARIANT variable;
  variable.vt = VT_ARRAY | VT_I4;
  variable.parray = psa;
  VARIANT arg = Ref(&variable);
  const int64_t arrays = winplat::LiveSafeArrayCount();
  UnwrapVariantRef(&arg);
  CoerceVariantArg(&arg, VT_I4);
  EXPECT_EQ(arg.vt, VT_I4);
  EXPECT_EQ(arg.lVal, 0);
  // The coercion released nothing of the caller's: the variable still owns its array.
  EXPECT_EQ(winplat::LiveSafeArrayCount(), arrays);
  EXPECT_EQ(variable.parray, psa);
  EXPECT_EQ(SafeArrayDestroyDescriptor(psa), S_OK);
}

// ---- The frame's own pieces that the twins here do not reach ----

TEST(WebXFrame, TextArgumentsAndTextResults) {
  const int64_t strings = winplat::LiveBstrCount();
  VARIANT text = Str(u"caf\u00e9");
  VARIANT ref = Ref(&text);
  {
    brellix::InText in(ref);
    EXPECT_EQ(TextOf(in.Bstr()), u"caf\u00e9");
    EXPECT_NE(in.Bstr(), text.bstrVal);
    EXPECT_STREQ(in.Ansi(), "caf\xe9");
    const std::u16string long_text = Repeat(u'x', 300);
    VARIANT big = Str(long_text.c_str());
    brellix::InText long_in(big);
    EXPECT_EQ(std::string(long_in.Ansi()), std::string(300, 'x'));
    VariantClear(&big);
  }
  {
    brellix::InText number(Num(VT_I4, 42));  // a number is an empty text
    EXPECT_EQ(number.Bstr(), nullptr);
    EXPECT_STREQ(number.Ansi(), "");
  }
  EXPECT_EQ(TextOf(text.bstrVal), u"caf\u00e9");

  VARIANT out = Num(VT_I4, 5);
  BSTR* slot = brellix::OutBstr(&out);
  ASSERT_EQ(out.vt, VT_BSTR);
  EXPECT_EQ(*slot, out.bstrVal);
  brellix::StoreTextResult(&out, "1.2.3\xe9", 6);
  EXPECT_EQ(TextOf(out.bstrVal), u"1.2.3\u00e9");
  bool raised = false;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    try {
      brellix::StoreTextResult(&out, "next", 4);
    } catch (CException* e) {
      raised = true;
      e->Delete();
    }
  }
  EXPECT_TRUE(raised);
  EXPECT_EQ(TextOf(out.bstrVal), u"1.2.3\u00e9");  // the variable keeps its string
  VariantClear(&out);
  VariantClear(&text);
  EXPECT_EQ(winplat::LiveBstrCount(), strings);

  VARIANT rv = Num(VT_I2, 0xFFFF);
  ULONG* wide = brellix::OutUI4(&rv);
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(*wide, 4294967295u);
  EXPECT_EQ(brellix::OutI2(nullptr), nullptr);
  EXPECT_EQ(brellix::InUI1(Num(VT_I4, 258)), 2);
  EXPECT_EQ(brellix::InUI4(Num(VT_I2, 0xFFFF)), 4294967295u);
}

// ---- Through IDispatch: the first script twins ----

constexpr DISPID kWebXStartUp = 84;
constexpr DISPID kWebXShutDown = 96;
constexpr DISPID kWebXOnLine = 98;
constexpr DISPID kWebXOffLine = 99;
constexpr DISPID kWebXStartFeeding = 105;
constexpr DISPID kWebXStopFeeding = 106;
constexpr DISPID kWebXFreeImages = 152;
constexpr DISPID kWebXFreeSnippets = 153;

class ScriptTwinTest : public ControlTest {
 protected:
  // Calls a method with args in declaration order and leaves them in `sent` (rgvarg
  // order reversed back), so that a test can see what the control did to them.
  HRESULT Send(DISPID dispid, std::vector<VARIANT> args, EXCEPINFO* excep = nullptr,
               UINT* arg_err = nullptr) {
    sent.assign(args.rbegin(), args.rend());
    DISPPARAMS dp = {sent.data(), nullptr, static_cast<UINT>(sent.size()), 0};
    HRESULT hr =
        host.control->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &dp, nullptr, excep, arg_err);
    std::reverse(sent.begin(), sent.end());
    return hr;
  }

  // The caller's ResultVal variable: a VT_I4 with a pattern, so that the 16-bit store shows.
  VARIANT result_val = Num(VT_I4, 0x12345678);
  std::vector<VARIANT> sent;
};

// The caller's variable of a VARIANT* argument.
VARIANT Out(VARIANT* variable) {
  return Ref(variable);
}

TEST_F(ScriptTwinTest, TheIdentifierReachesTheDeviceAsItsWorkingNumber) {
  std::vector<NumberCase> cases = NumberCases();
  for (NumberCase& c : cases) {
    Forget();
    const VARIANT before = c.value;
    const int64_t strings = winplat::LiveBstrCount();
    VARIANT rv = Num(VT_I4, 0x12345678);
    ASSERT_EQ(Send(kWebXShutDown, {c.value, Out(&rv)}), S_OK) << c.name;
    const std::vector<RaveloCall> calls = CallsOf("ShutDown");
    ASSERT_EQ(calls.size(), 1u) << c.name;
    EXPECT_EQ(calls[0].args[0], static_cast<uint32_t>(c.n)) << c.name;
    // The caller's argument is as it was, its string alive; the method's copy is gone.
    EXPECT_TRUE(SameBytes(sent[0], before)) << c.name;
    EXPECT_EQ(winplat::LiveBstrCount(), strings) << c.name;
    EXPECT_EQ(rv.vt, VT_I2) << c.name;
    EXPECT_EQ(rv.iVal, c.n == id ? 0 : -1) << c.name;
    VariantClear(&c.value);
  }
}

TEST_F(ScriptTwinTest, AVariableByReferenceIsReadAndLeftAsItWas) {
  VARIANT variable = Str(u"  42");  // a script variable holding text, passed by reference
  const VARIANT kept = variable;
  VARIANT numbered = Num(VT_I4, static_cast<uint32_t>(id));
  VARIANT chain_inner = Ref(&numbered);
  const int64_t strings = winplat::LiveBstrCount();
  ASSERT_EQ(Send(kWebXShutDown, {Ref(&variable), Out(&result_val)}), S_OK);
  ASSERT_EQ(Send(kWebXOnLine, {Ref(&chain_inner), Out(&result_val)}), S_OK);
  ASSERT_EQ(Send(kWebXStartFeeding, {Ref(&numbered), Out(&result_val)}), S_OK);
  const std::vector<RaveloCall> calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].args[0], 42u);
  EXPECT_EQ(calls[1].args[0], 0u);  // a reference to a reference reads as 0
  EXPECT_EQ(calls[2].args[0], static_cast<uint32_t>(id));
  EXPECT_TRUE(SameBytes(variable, kept));
  EXPECT_EQ(TextOf(variable.bstrVal), u"  42");
  EXPECT_EQ(winplat::LiveBstrCount(), strings);
  VariantClear(&variable);
}

TEST_F(ScriptTwinTest, ObjectsAndArraysOfTheCallerAreNeitherChangedNorReleased) {
  Counted object;
  VARIANT unk = Filled(VT_UNKNOWN);
  unk.punkVal = &object;
  const int64_t arrays = winplat::LiveSafeArrayCount();
  VARIANT array = Filled(VT_ARRAY | VT_I4);
  array.parray = SafeArrayCreateVector(VT_I4, 0, 2);
  ASSERT_EQ(Send(kWebXShutDown, {unk, Out(&result_val)}), S_OK);
  EXPECT_EQ(object.refs, 1u);
  ASSERT_EQ(Send(kWebXOffLine, {unk, Out(&result_val)}), S_OK);
  EXPECT_EQ(object.refs, 1u);
  ASSERT_EQ(Send(kWebXStopFeeding, {Ref(&array), Out(&result_val)}), S_OK);
  EXPECT_EQ(winplat::LiveSafeArrayCount(), arrays + 1);
  const std::vector<RaveloCall> calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], 0u);
  EXPECT_EQ(calls[1].args[0], 0u);
  VariantClear(&array);
  EXPECT_EQ(winplat::LiveSafeArrayCount(), arrays);
}

struct OperationCase {
  DISPID dispid;
  const char* function;
  const char* line;
};

TEST_F(ScriptTwinTest, TheOperationTwinsWriteTheirLinesAndReportTheDevice) {
  const OperationCase cases[] = {
      {kWebXOnLine, "OnLine", "CBrellixCtrl: WebXOnLine"},
      {kWebXStartFeeding, "StartFeeding", "CBrellixCtrl: WebXStartFeeding"},
      {kWebXStopFeeding, "StopFeeding", "CBrellixCtrl: WebXStopFeeding"},
      {kWebXShutDown, "ShutDown", "CBrellixCtrl: WebXShutDown"},
  };
  for (const OperationCase& c : cases) {
    for (LONG device_result : {1, 0}) {
      Forget();
      RaveloTest_SetResult(c.function, device_result);
      VARIANT rv = Num(VT_I4, 0x12345678);
      VARIANT arg = Real(id + 0.75);
      ASSERT_EQ(Send(c.dispid, {arg, Out(&rv)}), S_OK) << c.line;
      EXPECT_EQ(debug.entries(),
                (std::vector<std::string>{c.line, kUnwrapLine, kCoerceLine, kCoerceLine}));
      const std::vector<RaveloCall> calls = Calls();
      ASSERT_EQ(calls.size(), 1u) << c.line;
      EXPECT_STREQ(calls[0].function, c.function);
      EXPECT_EQ(calls[0].args[0], static_cast<uint32_t>(id));
      // ResultVal became VT_I2 in place: 16 bits stored, the other bytes as they were.
      EXPECT_EQ(rv.vt, VT_I2) << c.line;
      EXPECT_EQ(rv.iVal, device_result ? 0 : -1) << c.line;
      EXPECT_EQ(static_cast<uint16_t>(rv.lVal >> 16), 0x1234) << c.line;
    }
  }
}

TEST_F(ScriptTwinTest, AStringInResultValIsReleasedWhenTheNumberReplacesIt) {
  VARIANT rv = Str(u"x");
  const int64_t strings = winplat::LiveBstrCount();
  ASSERT_EQ(Send(kWebXOffLine, {Str(nullptr), Out(&rv)}), S_OK);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(winplat::LiveBstrCount(), strings - 1);
}

TEST_F(ScriptTwinTest, OffLineReadsNoIdentifierAndCallsNoDevice) {
  VARIANT text = Str(u"17");
  VARIANT rv = Num(VT_I2, 7);
  ASSERT_EQ(Send(kWebXOffLine, {text, Out(&rv)}), S_OK);
  EXPECT_EQ(debug.entries(), (std::vector<std::string>{"CBrellixCtrl: WebXOffLine", kCoerceLine}));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  VariantClear(&text);
}

TEST_F(ScriptTwinTest, AResultValPassedByValueIsRefusedBeforeTheMethodRuns) {
  UINT arg_err = 99;
  EXPECT_EQ(Send(kWebXShutDown, {Num(VT_I4, static_cast<uint32_t>(id)), Num(VT_I2, 0)}, nullptr,
                 &arg_err),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(arg_err, 0u);  // ResultVal, the last argument, is rgvarg[0]
  EXPECT_TRUE(debug.entries().empty());
  EXPECT_TRUE(Calls().empty());
  SHORT plain = 0;
  EXPECT_EQ(Send(kWebXOffLine, {Num(VT_I4, 0), Host::RefI2(&plain)}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Send(kWebXOffLine, {Num(VT_I4, 0)}), DISP_E_BADPARAMCOUNT);
}

TEST_F(ScriptTwinTest, ANullVariableStoresNothing) {
  ASSERT_EQ(Send(kWebXShutDown, {Num(VT_I4, static_cast<uint32_t>(id)), Ref(nullptr)}), S_OK);
  ASSERT_EQ(Send(kWebXStartUp, {Ref(nullptr), Ref(nullptr)}), S_OK);
  EXPECT_EQ(CallsOf("StartUp").size(), 1u);
}

TEST_F(ScriptTwinTest, OutOfMemoryReachesTheCallerAsAnAutomationException) {
  VARIANT variable = Str(u"42");
  const std::vector<VARIANT> ways = {Str(u"42"), Ref(&variable)};
  for (const VARIANT& way : ways) {
    Forget();
    VARIANT rv = Num(VT_I2, 7);
    const int64_t strings = winplat::LiveBstrCount();
    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof(excep));
    HRESULT hr;
    {
      winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
      hr = Send(kWebXShutDown, {way, Out(&rv)}, &excep);
    }
    EXPECT_EQ(hr, DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
    SysFreeString(excep.bstrDescription);
    EXPECT_TRUE(Calls().empty());  // the method left before the device call
    EXPECT_EQ(rv.vt, VT_I2);       // ResultVal comes after IdDev: not reached
    EXPECT_EQ(rv.iVal, 7);
    EXPECT_EQ(winplat::LiveBstrCount(), strings);
    EXPECT_EQ(debug.entries().front(), "CBrellixCtrl: WebXShutDown");
    // The guard was released on the way out: the next call runs normally.
    ASSERT_EQ(Send(kWebXOffLine, {way, Out(&rv)}), S_OK);
    EXPECT_EQ(rv.iVal, 0);
  }
  EXPECT_EQ(TextOf(variable.bstrVal), u"42");
  VariantClear(&variable);
  VARIANT first = ways[0];
  VariantClear(&first);
}

TEST_F(ScriptTwinTest, StartUpResetsTheRecordAndReportsANegativeIdentifier) {
  // Something to reset: the MICR font of the record.
  SHORT rv16 = 77;
  Invoke(brellix_dispid::XSetMICRFont, {Host::I4(id), Host::I2(3), Host::RefI2(&rv16)});
  for (LONG device : {LONG{-1}, LONG{0}, LONG{9}}) {
    SHORT font = 0;
    Invoke(brellix_dispid::XGetMICRFont, {Host::I4(id), Host::RefI2(&font), Host::RefI2(&rv16)});
    EXPECT_EQ(font, 3);
    Forget();
    RaveloTest_SetResult("StartUp", device);
    VARIANT id_var = Str(u"old");
    VARIANT rv = Num(VT_I4, 0x12345678);
    const int64_t strings = winplat::LiveBstrCount();
    ASSERT_EQ(Send(kWebXStartUp, {Out(&id_var), Out(&rv)}), S_OK);
    EXPECT_EQ(id_var.vt, VT_I4);
    EXPECT_EQ(id_var.lVal, device);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, device < 0 ? -1 : 0);
    EXPECT_EQ(winplat::LiveBstrCount(), strings - 1);  // "old" was released
    const std::vector<RaveloCall> calls = CallsOf("StartUp");
    ASSERT_EQ(calls.size(), 1u);
    char start[128];
    std::snprintf(start, sizeof(start),
                  "CBrellixCtrl: WebXStartUp of device with hWnd:0x%x for message handling.",
                  static_cast<unsigned>(calls[0].args[0]));
    EXPECT_EQ(calls[0].args[1], 0x800Au);
    EXPECT_EQ(debug.entries(),
              (std::vector<std::string>{kCoerceLine, kCoerceLine,
                                        "CBrellixCtrl: Initializing device parameters and print "
                                        "font.\n",
                                        start}));
    Invoke(brellix_dispid::XGetMICRFont, {Host::I4(id), Host::RefI2(&font), Host::RefI2(&rv16)});
    EXPECT_EQ(font, 1);  // the default again
    Invoke(brellix_dispid::XSetMICRFont, {Host::I4(id), Host::I2(3), Host::RefI2(&rv16)});
  }
}

TEST_F(ScriptTwinTest, FreeImagesAndSnippetsSelectTheDocumentByTheLow16Bits) {
  struct Case {
    DISPID dispid;
    bool snippet;
    const char* release;
    const char* line;
    const char* typed_line;
  };
  const Case cases[] = {
      {kWebXFreeImages, false, "FreeImagesBuffer", "CBrellixCtrl: WebXFreeImages",
       "CBrellixCtrl: XFreeImages\n"},
      {kWebXFreeSnippets, true, "FreeSnippetBuffer", "CBrellixCtrl: WebXFreeSnippets",
       "CBrellixCtrl: XFreeSnippets\n"},
  };
  for (const Case& c : cases) {
    const DWORD one = List(c.snippet, 1, {"a"});
    const DWORD minus_one = List(c.snippet, -1, {"b"});
    Forget();
    VARIANT rv = Str(u"r");
    ASSERT_EQ(Send(c.dispid, {Num(VT_BSTR, 0), Num(VT_I4, 65537), Out(&rv)}), S_OK);
    std::vector<RaveloCall> calls = CallsOf(c.release);
    ASSERT_EQ(calls.size(), 1u) << c.line;
    EXPECT_EQ(calls[0].args[0], one);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    const std::vector<std::string> entries = debug.entries();
    ASSERT_GE(entries.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 7),
              (std::vector<std::string>{c.line, kUnwrapLine, kCoerceLine, kCoerceLine, kUnwrapLine,
                                        kCoerceLine, c.typed_line}));
    Forget();
    VARIANT doc = Str(u"65535");  // -1 in 16 bits
    ASSERT_EQ(Send(c.dispid, {Num(VT_EMPTY, 0), Ref(&doc), Out(&rv)}), S_OK);
    calls = CallsOf(c.release);
    ASSERT_EQ(calls.size(), 1u) << c.line;
    EXPECT_EQ(calls[0].args[0], minus_one);
    EXPECT_EQ(TextOf(doc.bstrVal), u"65535");
    VariantClear(&doc);
  }
}

TEST_F(ScriptTwinTest, TheTwinsAreFoundByName) {
  const NamedMember names[] = {
      {u"WebXStartUp", brellix_dispid::WebXStartUp},
      {u"webxshutdown", brellix_dispid::WebXShutDown},
      {u"WebXOnLine", brellix_dispid::WebXOnLine},
      {u"WEBXOFFLINE", brellix_dispid::WebXOffLine},
      {u"WebXStartFeeding", brellix_dispid::WebXStartFeeding},
      {u"WebXStopFeeding", brellix_dispid::WebXStopFeeding},
      {u"WebXFreeImages", brellix_dispid::WebXFreeImages},
      {u"WebXFreeSnippets", brellix_dispid::WebXFreeSnippets},
  };
  ExpectFoundByNames(host.control, names);
}

TEST(ScriptTwinTypeLib, TheTwinsTakeVariantsAndVariantPointers) {
  using webx_test::In;
  using webx_test::Out;
  const webx_test::TwinParam dev = In(u"IdDev");
  const webx_test::TwinParam rv = Out(u"ResultVal");
  webx_test::ExpectTwinsInTypeLib({
      {brellix_dispid::WebXStartUp, u"WebXStartUp", VT_EMPTY, {Out(u"ID"), rv}},
      {brellix_dispid::WebXShutDown, u"WebXShutDown", VT_EMPTY, {dev, rv}},
      {brellix_dispid::WebXOnLine, u"WebXOnLine", VT_EMPTY, {dev, rv}},
      {brellix_dispid::WebXOffLine, u"WebXOffLine", VT_EMPTY, {dev, rv}},
      {brellix_dispid::WebXStartFeeding, u"WebXStartFeeding", VT_EMPTY, {dev, rv}},
      {brellix_dispid::WebXStopFeeding, u"WebXStopFeeding", VT_EMPTY, {dev, rv}},
      {brellix_dispid::WebXFreeImages, u"WebXFreeImages", VT_EMPTY, {dev, In(u"DocNumber"), rv}},
      {brellix_dispid::WebXFreeSnippets,
       u"WebXFreeSnippets",
       VT_EMPTY,
       {dev, In(u"DocNumber"), rv}},
  });
}

}  // namespace
}  // namespace brellix_test
