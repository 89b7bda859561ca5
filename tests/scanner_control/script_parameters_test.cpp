// The script twins of the parameter methods, through IDispatch: the scalar fields (stored
// sign-extended, handed out as VT_I2), the whole record from a script's variable, the reject
// symbol, the print font and the print flags word; their log lines and type-library entries.
#include "brellix_dispids.h"
#include "script_parameters_fixture.h"

using namespace script_parameters_test;

namespace {

class ScriptParameters : public ScriptParameterTest {};

struct FieldCase {
  const char* set_name;
  DISPID set, get;
  LONG _DeviceParameters::*field;
};

const FieldCase kFieldCases[] = {
    {"WebXSetMICREnabling", brellix_dispid::WebXSetMICREnabling,
     brellix_dispid::WebXGetMICREnabling, &_DeviceParameters::MICREnabl},
    {"WebXSetMICRFont", brellix_dispid::WebXSetMICRFont, brellix_dispid::WebXGetMICRFont,
     &_DeviceParameters::MICRFont},
    {"WebXSetSaveMICRSamples", brellix_dispid::WebXSetSaveMICRSamples,
     brellix_dispid::WebXGetSaveMICRSamples, &_DeviceParameters::SaveMICRSamples},
    {"WebXSetMICRSpaces", brellix_dispid::WebXSetMICRSpaces, brellix_dispid::WebXGetMICRSpaces,
     &_DeviceParameters::MICRSpaces},
    {"WebXSetPrintEnable", brellix_dispid::WebXSetPrintEnable, brellix_dispid::WebXGetPrintEnable,
     &_DeviceParameters::PrintEnable},
    {"WebXSetFeedingMode", brellix_dispid::WebXSetFeedingMode, brellix_dispid::WebXGetFeedingMode,
     &_DeviceParameters::FeedingMode},
    {"WebXSetOneDocMode", brellix_dispid::WebXSetOneDocMode, brellix_dispid::WebXGetOneDocMode,
     &_DeviceParameters::OneDocMode},
};

std::string GetterName(const char* set_name) {
  std::string name = set_name;
  name[4] = 'G';
  return name;
}

// ---- The scalar fields ----

TEST_F(ScriptParameters, FieldSettersStoreTheValueSignExtendedAndGettersHandOutItsLow16Bits) {
  struct ValueCase {
    const char* name;
    VARIANT value;
    LONG stored;
  };
  const ValueCase values[] = {
      {"I2 -1, which the typed BOOL setters store as 1", I2(-1), -1},
      {"I4 65537, its low 16 bits", I4(65537), 1},
      {"I4 0x18000, sign-extended from 16 bits", I4(0x18000), -32768},
      {"text", Str(u" -2x"), -2},
      {"double", Real(5.9), 5},
      {"VARIANT_TRUE", Bool(VARIANT_TRUE), -1},
      {"empty", Empty(), 0},
  };
  _DeviceParameters expected = DefaultRecord();
  for (const FieldCase& f : kFieldCases) {
    for (const ValueCase& v : values) {
      for (LONG answer : {1, 0}) {
        SCOPED_TRACE(std::string(f.set_name) + ", " + v.name + (answer ? "" : ", refused"));
        Forget();
        RaveloTest_SetResult("SetDeviceParameters", answer);
        VARIANT rv = I4(0x12345678);
        Run(f.set, {Real(id + 0.5), v.value, Ref(&rv)});
        expected.*f.field = v.stored;
        EXPECT_TRUE(SameRecord(OnlySent(), expected));
        EXPECT_EQ(rv.vt, VT_I2);
        EXPECT_EQ(rv.iVal, answer ? 0 : -1);
        EXPECT_EQ(debug.entries(), Lines({(std::string("CBrellixCtrl: ") + f.set_name).c_str(), kU,
                                          kC, kC, kU, kC}));

        // The getter answers the stored value, refused or not, for any IdDev, without a call.
        Forget();
        const int64_t strings = winplat::LiveBstrCount();
        VARIANT out = Str(u"old");
        VARIANT rv2 = Empty();
        Run(f.get, {Empty(), Ref(&out), Ref(&rv2)});
        EXPECT_EQ(out.vt, VT_I2);
        EXPECT_EQ(out.iVal, static_cast<SHORT>(v.stored));
        EXPECT_EQ(rv2.vt, VT_I2);
        EXPECT_EQ(rv2.iVal, 0);
        EXPECT_EQ(winplat::LiveBstrCount(), strings);  // the old string was released
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(debug.entries(),
                  Lines({("CBrellixCtrl: " + GetterName(f.set_name)).c_str(), kC, kC}));
      }
    }
  }
  for (ValueCase v : values) VariantClear(&v.value);
  EXPECT_TRUE(SameRecord(Copy(), expected));
}

TEST_F(ScriptParameters, GettersHandOutTheLow16BitsOfWhatTheTypedSettersStored) {
  Typed32(brellix_dispid::XSetPrintEnable,
          0x10101);  // XSetPrintEnable: print on, high quality, the Stipra bit
  VARIANT out = Empty();
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetPrintEnable, {Empty(), Ref(&out), Ref(&rv)});
  EXPECT_EQ(out.vt, VT_I2);
  EXPECT_EQ(out.iVal, 257);
  // The Stipra bit is above the 16 bits the getter shows.
  Run(brellix_dispid::WebXSetStipraEnable, {I4(id), I2(5), Ref(&rv)});
  Run(brellix_dispid::WebXGetPrintEnable, {Empty(), Ref(&out), Ref(&rv)});
  EXPECT_EQ(out.iVal, 257);
  Typed32(brellix_dispid::XSetPrintEnable,
          -0x70000);  // the typed setter stores the absolute value 0x70000
  Run(brellix_dispid::WebXGetPrintEnable, {Empty(), Ref(&out), Ref(&rv)});
  EXPECT_EQ(out.iVal, 0);
}

TEST_F(ScriptParameters, PrintEnableReplacesTheWholeWord) {
  const struct {
    VARIANT value;
    LONG word;
  } cases[] = {{I2(1), 1}, {I2(-2), -2}, {I4(0x7FFF), 0x7FFF}, {I2(-32768), -32768}};
  for (const auto& c : cases) {
    Typed32(brellix_dispid::XSetPrintEnable,
            0x10301);  // every bit that the alignment, quality and Stipra setters use
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXSetPrintEnable, {I4(id), c.value, Ref(&rv)});
    EXPECT_EQ(OnlySent().PrintEnable, c.word);
    EXPECT_EQ(Copy().PrintEnable, c.word);
  }
}

// ---- The whole record ----

// A variable holding a record in one of the forms a caller may use; owns its array.
struct RecordCarrier {
  const char* name;
  ULONG count;
  LONG lower;
  bool by_reference;
  bool accepted;
};

TEST_F(ScriptParameters, SetDeviceParametersTakesAWholeRecordFromTheCallersVariable) {
  const RecordCarrier carriers[] = {
      {"array", 520, 0, false, true},
      {"array by reference", 520, 0, true, true},
      {"array with lower bound 1", 520, 1, false, true},
      {"519 bytes", 519, 0, false, false},
      {"521 bytes", 521, 0, true, false},
      {"no bytes", 0, 0, false, false},
  };
  _DeviceParameters record = DefaultRecord();
  record.MICREnabl = 0x10005;
  record.MICRFont = -3;
  record.RejectSymbol = '#';
  record.Reserved[0] = 9;
  record.Reserved[2] = 7;
  record.ExtraParam1 = 11;
  record.RearImage2 = {0x12345, 2, 300, 8, 128};
  record.Snippets[9] = {1, 1, 10, 20, 30, 40, 0, 1, 2, 0};
  record.PrintEnable = 0x10203;
  record.OneDocMode = 0;
  record.FeedingMode = 0x20000;
  for (const RecordCarrier& c : carriers) {
    for (LONG answer : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + (answer ? "" : ", refused"));
      const _DeviceParameters before = Copy();
      RaveloTest_SetResult("SetDeviceParameters", answer);
      BYTE bytes[sizeof(record) + 8] = {};
      std::memcpy(bytes, &record, sizeof(record));
      SAFEARRAY* array = brellix_test::ByteArray(bytes, c.count, c.lower);
      ASSERT_NE(array, nullptr);
      VARIANT variable = Num(VT_ARRAY | VT_UI1, 0);
      if (c.by_reference) {
        variable.vt |= VT_BYREF;
        variable.pparray = &array;
      } else {
        variable.parray = array;
      }
      const VARIANT as_passed = variable;
      VARIANT rv = I4(7);
      Run(brellix_dispid::WebXSetDeviceParameters, {Real(id + 0.75), Ref(&variable), Ref(&rv)});
      EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXSetDeviceParameters", kU, kC, kC}));
      EXPECT_EQ(rv.vt, VT_I2);
      const bool sent = c.accepted;
      EXPECT_EQ(rv.iVal, sent && answer ? 0 : -1);
      // Neither unwrapped nor coerced: the caller's variable and array are as they were.
      EXPECT_EQ(std::memcmp(&variable, &as_passed, sizeof(VARIANT)), 0);
      const std::vector<RaveloCall> calls = Calls();
      ASSERT_EQ(calls.size(), sent ? 1u : 0u);
      if (sent) {
        EXPECT_EQ(calls[0].args[0], static_cast<uint32_t>(id));
        EXPECT_TRUE(SameRecord(calls[0].params, record));
      }
      EXPECT_TRUE(SameRecord(Copy(), sent && answer ? record : before));
      EXPECT_EQ(SafeArrayDestroy(array), S_OK);
    }
    // Leave the defaults for the next carrier.
    const _DeviceParameters reset = DefaultRecord();
    SAFEARRAY* defaults = brellix_test::ByteArray(&reset, 520);
    VARIANT variable = brellix_test::ArrayArg(defaults);
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXSetDeviceParameters, {I4(id), Ref(&variable), Ref(&rv)});
    SafeArrayDestroy(defaults);
  }
}

TEST_F(ScriptParameters, EveryGetterAnswersFromAnAcceptedRecord) {
  _DeviceParameters record = DefaultRecord();
  record.MICREnabl = 0x10002;
  record.MICRFont = -7;
  record.SaveMICRSamples = 3;
  record.MICRSpaces = 0x8001;
  record.PrintEnable = 0x10103;
  record.FeedingMode = 4;
  record.OneDocMode = 5;
  record.RejectSymbol = '*';
  record.FrontImage2 = {0x7000001, -1, 200, 24, 99};
  record.Snippets[3] = {6, 0x10001, 1, 2, 3, 4, 5, 6, 7, 0};
  SAFEARRAY* array = brellix_test::ByteArray(&record, sizeof(record));
  VARIANT variable = brellix_test::ArrayArg(array);
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXSetDeviceParameters, {I4(id), Ref(&variable), Ref(&rv)});
  ASSERT_EQ(rv.iVal, 0);
  SafeArrayDestroy(array);
  for (const FieldCase& f : kFieldCases) {
    SCOPED_TRACE(f.set_name);
    VARIANT out = Empty();
    Run(f.get, {I4(id), Ref(&out), Ref(&rv)});
    EXPECT_EQ(out.iVal, static_cast<SHORT>(record.*f.field));
  }
  VARIANT symbol = Empty();
  Run(brellix_dispid::WebXGetRejectSymbol, {I4(id), Ref(&symbol), Ref(&rv)});
  EXPECT_EQ(TextOf(symbol), u"*");
  VariantClear(&symbol);
  VARIANT image[5] = {Empty(), Empty(), Empty(), Empty(), Empty()};
  Run(brellix_dispid::WebXGetImagePropertiesFront,
      {I4(id), I2(2), Ref(&image[0]), Ref(&image[1]), Ref(&image[2]), Ref(&image[3]),
       Ref(&image[4]), Ref(&rv)});
  EXPECT_EQ(image[0].lVal, 0x7000001);
  EXPECT_EQ(image[1].iVal, -1);
  EXPECT_EQ(image[4].iVal, 99);
  VARIANT snippet[10];
  std::vector<VARIANT> args = {I4(id), I2(3)};
  for (VARIANT& s : snippet) {
    s = Empty();
    args.push_back(Ref(&s));
  }
  args.push_back(Ref(&rv));
  Run(brellix_dispid::WebXGetSnippetProperties, args);
  EXPECT_EQ(snippet[0].iVal, 6);
  EXPECT_EQ(snippet[1].vt, VT_BOOL);
  EXPECT_EQ(snippet[1].boolVal, 1);
  EXPECT_EQ(snippet[8].iVal, 7);
}

TEST_F(ScriptParameters, SetDeviceParametersRefusesEveryOtherCarrier) {
  _DeviceParameters record = DefaultRecord();
  record.MICRFont = 9;
  SAFEARRAY* bytes = brellix_test::ByteArray(&record, sizeof(record));
  VARIANT holding_array = brellix_test::ArrayArg(bytes);
  SAFEARRAYBOUND bound = {130, 0};
  SAFEARRAY* longs = SafeArrayCreate(VT_I4, 1, &bound);
  VARIANT i4_array = Num(VT_ARRAY | VT_I4, 0);
  i4_array.parray = longs;
  SAFEARRAYBOUND bounds[2] = {{26, 0}, {20, 0}};
  SAFEARRAY* square = SafeArrayCreate(VT_UI1, 2, bounds);
  VARIANT two_dims = Num(VT_ARRAY | VT_UI1, 0);
  two_dims.parray = square;
  VARIANT null_array = Num(VT_ARRAY | VT_UI1, 0);
  VARIANT text = Str(u"record");
  const struct {
    const char* name;
    VARIANT variable;
  } cases[] = {
      // A reference is not followed: the record is taken as it arrives.
      {"reference to a variable holding the array", Ref(&holding_array)},
      {"array of 130 longs", i4_array},
      {"two dimensions of 520 bytes", two_dims},
      {"null array", null_array},
      {"text", text},
      {"number", I4(520)},
      {"empty", Empty()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    VARIANT variable = c.variable;
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXSetDeviceParameters, {I4(id), Ref(&variable), Ref(&rv)});
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, -1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(variable.vt, c.variable.vt);
  }
  EXPECT_TRUE(SameRecord(Copy(), DefaultRecord()));
  // DeviceParam is the caller's variable: a plain value in its place is refused by the dispatch.
  VARIANT rv = I2(3);
  EXPECT_EQ(Send(brellix_dispid::WebXSetDeviceParameters, {I4(id), holding_array, Ref(&rv)}),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(rv.iVal, 3);
  EXPECT_TRUE(Calls().empty());
  SafeArrayDestroy(bytes);
  SafeArrayDestroy(longs);
  SafeArrayDestroy(square);
  VariantClear(&text);
}

// ---- The reject symbol ----

TEST_F(ScriptParameters, SetRejectSymbolStoresTheLowByteOfTheFirstCodeUnitAndSends) {
  VARIANT hash = Str(u"#x");
  const struct {
    const char* name;
    VARIANT symbol;
    CHAR stored;
  } cases[] = {
      {"asterisk and more", Str(u"*a"), '*'},
      {"variable by reference", Ref(&hash), '#'},
      {"no code-page conversion", Str(u"\u0141"), 0x41},
      {"Latin-1 letter", Str(u"\u00E9"), static_cast<CHAR>(0xE9)},
      {"empty string", Str(u""), 0},
      {"null string", Num(VT_BSTR, 0), 0},
      {"a number is an empty text", I4(42), 0},
  };
  for (const auto& c : cases) {
    for (LONG answer : {1, 0}) {
      SCOPED_TRACE(std::string(c.name) + (answer ? "" : ", refused"));
      Forget();
      RaveloTest_SetResult("SetDeviceParameters", answer);
      VARIANT rv = Str(u"old");
      Run(brellix_dispid::WebXSetRejectSymbol, {I4(id), c.symbol, Ref(&rv)});
      EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXSetRejectSymbol", kU, kC, kC, kU}));
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, answer ? 0 : -1);
      _DeviceParameters expected = DefaultRecord();
      expected.RejectSymbol = c.stored;  // the reserved bytes after it are not written
      EXPECT_TRUE(SameRecord(OnlySent(), expected));
      EXPECT_TRUE(SameRecord(Copy(), expected));  // kept even when refused
    }
  }
  EXPECT_EQ(TextOf(hash), u"#x");
  for (auto c : cases) VariantClear(&c.symbol);
  VariantClear(&hash);
}

TEST_F(ScriptParameters, GetRejectSymbolHandsOutTheStoredSymbolAsText) {
  const int64_t strings = winplat::LiveBstrCount();
  VARIANT symbol = I4(5);
  VARIANT rv = I4(9);
  Run(brellix_dispid::WebXGetRejectSymbol, {Empty(), Ref(&symbol), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXGetRejectSymbol", kC, kC}));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(TextOf(symbol), u"?");  // the default after start-up

  // An empty symbol: an empty string replaces the one the variable held.
  VARIANT empty = Str(u"");
  Run(brellix_dispid::WebXSetRejectSymbol, {I4(id), empty, Ref(&rv)});
  VariantClear(&empty);
  Run(brellix_dispid::WebXGetRejectSymbol, {I4(id), Ref(&symbol), Ref(&rv)});
  EXPECT_EQ(symbol.vt, VT_BSTR);
  EXPECT_EQ(TextOf(symbol), u"");
  VariantClear(&symbol);
  EXPECT_EQ(winplat::LiveBstrCount(), strings);
}

TEST_F(ScriptParameters, GetRejectSymbolWithOneVariableForBothEndsWithTheText) {
  VARIANT both = I2(4);
  Run(brellix_dispid::WebXGetRejectSymbol, {I4(id), Ref(&both), Ref(&both)});
  EXPECT_EQ(TextOf(both), u"?");
  VariantClear(&both);
}

TEST_F(ScriptParameters, GetRejectSymbolOutOfMemoryIsAnAutomationException) {
  const struct {
    const char* name;
    VARIANT symbol;
    bool sticky;
    std::u16string left;
  } cases[] = {
      {"a string stays", Str(u"old"), false, u"old"},
      {"coerced to a null string", I4(5), true, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VARIANT symbol = c.symbol;
    VARIANT rv = Empty();
    EXCEPINFO excep;
    std::memset(&excep, 0, sizeof(excep));
    HRESULT hr;
    {
      winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, c.sticky);
      hr = Send(brellix_dispid::WebXGetRejectSymbol, {I4(id), Ref(&symbol), Ref(&rv)}, nullptr,
                &excep);
    }
    EXPECT_EQ(hr, DISP_E_EXCEPTION);
    EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
    SysFreeString(excep.bstrDescription);
    EXPECT_EQ(symbol.vt, VT_BSTR);
    EXPECT_EQ(TextOf(symbol.bstrVal), c.left);
    EXPECT_EQ(rv.vt, VT_I2);
    VariantClear(&symbol);
  }
}

// ---- The print font ----

TEST_F(ScriptParameters, SetLogFontReadsTheCallersVariableCoercedWhereItStands) {
  const struct {
    VARIANT id;
    VARIANT value;
    LONG LOGFONTA::*member32;
    BYTE LOGFONTA::*member8;
    LONG expected;
  } cases[] = {
      {Str(u"5"), Str(u"700"), &LOGFONTA::lfWeight, nullptr, 700},
      {I4(65537), Real(-20.5), &LOGFONTA::lfHeight, nullptr, -20},
      {I2(6), I4(0x101), nullptr, &LOGFONTA::lfItalic, 1},
      {I2(13), I4(-1), nullptr, &LOGFONTA::lfPitchAndFamily, 0xFF},
  };
  for (const auto& c : cases) {
    Forget();
    VARIANT value = c.value;
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXSetLogFont, {I4(id), c.id, Ref(&value), Ref(&rv)});
    EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXSetLogFont", kU, kC, kC, kU, kC, kC,
                                      Typed("XSetLogFont").c_str()}));
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_TRUE(Calls().empty());
    const LOGFONTA font = Font();
    EXPECT_EQ(c.member32 ? font.*c.member32 : LONG{font.*c.member8}, c.expected);
  }
  for (auto c : cases) VariantClear(&c.id);
  // An unknown member changes nothing.
  const LOGFONTA before = Font();
  VARIANT value = I4(1);
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXSetLogFont, {I4(id), I2(14), Ref(&value), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  const LOGFONTA after = Font();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
  // ParamValue is the caller's variable: a plain value is refused by the dispatch.
  EXPECT_EQ(Send(brellix_dispid::WebXSetLogFont, {I4(id), I2(5), I4(700), Ref(&rv)}),
            DISP_E_TYPEMISMATCH);
}

TEST_F(ScriptParameters, SetLogFontFaceStoresAtMost31Characters) {
  VARIANT name = Str(u"Courier New");
  const struct {
    VARIANT face;
    const char* stored;
  } cases[] = {
      {Ref(&name), "Courier New"},
      {Str(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
      {I4(5), ""},
      {Str(u""), ""},
  };
  for (const auto& c : cases) {
    Forget();
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXSetLogFontFace, {I4(id), c.face, Ref(&rv)});
    EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXSetLogFontFace", kU, kC, kC, kU}));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    const LOGFONTA font = Font();
    EXPECT_STREQ(font.lfFaceName, c.stored);
    EXPECT_EQ(font.lfHeight, -16);  // nothing else of the font changes
  }
  EXPECT_EQ(TextOf(name), u"Courier New");
  for (auto c : cases) VariantClear(&c.face);
  VariantClear(&name);
}

// ---- The print flags word ----

TEST_F(ScriptParameters, AlignmentAndQualityRunTheTypedMethodsWithTheir16BitValues) {
  const struct {
    const char* name;
    DISPID dispid;
    LONG word;
    VARIANT value;
    LONG sent;
  } cases[] = {
      {"XSetPrintAlignment", brellix_dispid::WebXSetPrintAlignment, 0x201, Str(u"2"), 0x203},
      {"XSetPrintAlignment", brellix_dispid::WebXSetPrintAlignment, 0x10101, I4(65537), 0x101},
      {"XSetPrintAlignment", brellix_dispid::WebXSetPrintAlignment, 0x201, I2(5), 0x201},
      {"XSetPrintQuality", brellix_dispid::WebXSetPrintQuality, 0x201, I4(65537), 0x101},
      {"XSetPrintQuality", brellix_dispid::WebXSetPrintQuality, 0x3, Real(2.5), 0x203},
      {"XSetPrintQuality", brellix_dispid::WebXSetPrintQuality, 0x10001, I2(3), 0x10001},
  };
  for (const auto& c : cases) {
    for (LONG answer : {1, 0}) {
      SCOPED_TRACE(c.name);
      Typed32(brellix_dispid::XSetPrintEnable, c.word);
      RaveloTest_SetResult("SetDeviceParameters", answer);
      VARIANT rv = Empty();
      Run(c.dispid, {I4(id), c.value, Ref(&rv)});
      const std::string own = std::string("CBrellixCtrl: WebX") + (c.name + 1);
      EXPECT_EQ(debug.entries(), Lines({own.c_str(), kU, kC, kC, kU, kC, Typed(c.name).c_str()}));
      EXPECT_EQ(OnlySent().PrintEnable, c.sent);
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, 0);  // the answer is not reported
    }
  }
  for (auto c : cases) VariantClear(&c.value);
}

TEST_F(ScriptParameters, StipraEnableSetsTheBitForAnyNonzeroBoolWithoutADeviceCall) {
  const struct {
    const char* name;
    VARIANT value;
    bool set;
  } cases[] = {
      {"2", I2(2), true},
      {"VARIANT_TRUE", Bool(VARIANT_TRUE), true},
      {"text 1", Str(u"1"), true},
      {"0", I2(0), false},
      {"false", Bool(VARIANT_FALSE), false},
      {"65536, whose low 16 bits are 0", I4(0x10000), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Typed32(brellix_dispid::XSetPrintEnable, c.set ? 0x201 : 0x10201);
    VARIANT rv = I4(-1);
    Run(brellix_dispid::WebXSetStipraEnable, {I4(id), c.value, Ref(&rv)});
    EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXSetPrintEnable", kU, kC, kC, kU, kC,
                                      "BrellixCtrl: XSetStipraEnable\n"}));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_EQ(Copy().PrintEnable, c.set ? 0x10201 : 0x201);
  }
  for (auto c : cases) VariantClear(&c.value);
}

// ---- Names and type-library entries ----

TEST_F(ScriptParameters, TheTwinsAreFoundByNameAndDeclaredInTheTypeLibrary) {
  std::vector<TwinMember> members = {
      {brellix_dispid::WebXSetDeviceParameters,
       u"WebXSetDeviceParameters",
       VT_EMPTY,
       {In(u"IdDev"), InPtr(u"DeviceParam"), Out(u"ResultVal")}},
      {brellix_dispid::WebXGetRejectSymbol,
       u"WebXGetRejectSymbol",
       VT_EMPTY,
       {In(u"IdDev"), Out(u"RejectSymbol"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetRejectSymbol,
       u"WebXSetRejectSymbol",
       VT_EMPTY,
       {In(u"IdDev"), In(u"RejectSymbol"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetLogFont,
       u"WebXSetLogFont",
       VT_EMPTY,
       {In(u"IdDev"), In(u"ParamId"), InPtr(u"ParamValue"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetLogFontFace,
       u"WebXSetLogFontFace",
       VT_EMPTY,
       {In(u"IdDev"), In(u"strFaceName"), InPtr(u"ResultVal")}},
      {brellix_dispid::WebXSetPrintAlignment,
       u"WebXSetPrintAlignment",
       VT_EMPTY,
       {In(u"IdDev"), In(u"PrintLeadingTrailing"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetPrintQuality,
       u"WebXSetPrintQuality",
       VT_EMPTY,
       {In(u"IdDev"), In(u"PrintHQDraftNorm"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetStipraEnable,
       u"WebXSetStipraEnable",
       VT_EMPTY,
       {In(u"IdDev"), In(u"boolEnable"), Out(u"ResultVal")}},
  };
  const struct {
    DISPID set;
    const char16_t *set_name, *get_name, *value;
  } fields[] = {
      {brellix_dispid::WebXSetMICREnabling, u"WebXSetMICREnabling", u"WebXGetMICREnabling",
       u"MICREnabl"},
      {brellix_dispid::WebXSetMICRFont, u"WebXSetMICRFont", u"WebXGetMICRFont", u"MICRFont"},
      {brellix_dispid::WebXSetSaveMICRSamples, u"WebXSetSaveMICRSamples", u"WebXGetSaveMICRSamples",
       u"SaveMICRSamples"},
      {brellix_dispid::WebXSetMICRSpaces, u"WebXSetMICRSpaces", u"WebXGetMICRSpaces",
       u"MICRSpaces"},
      {brellix_dispid::WebXSetPrintEnable, u"WebXSetPrintEnable", u"WebXGetPrintEnable",
       u"PrintEnable"},
      {brellix_dispid::WebXSetFeedingMode, u"WebXSetFeedingMode", u"WebXGetFeedingMode",
       u"FeedingMode"},
      {brellix_dispid::WebXSetOneDocMode, u"WebXSetOneDocMode", u"WebXGetOneDocMode",
       u"OneDocMode"},
  };
  for (const auto& f : fields) {
    members.push_back(
        {f.set, f.set_name, VT_EMPTY, {In(u"IdDev"), In(f.value), Out(u"ResultVal")}});
    members.push_back(
        {f.set + 1, f.get_name, VT_EMPTY, {In(u"IdDev"), Out(f.value), Out(u"ResultVal")}});
  }
  const char16_t* image[] = {u"Format", u"Paging", u"Resolution", u"ColorDepth", u"Threshold"};
  const struct {
    DISPID dispid;
    const char16_t* name;
    bool get;
  } images[] = {
      {brellix_dispid::WebXSetImagePropertiesRear, u"WebXSetImagePropertiesRear", false},
      {brellix_dispid::WebXGetImagePropertiesRear, u"WebXGetImagePropertiesRear", true},
      {brellix_dispid::WebXSetImagePropertiesFront, u"WebXSetImagePropertiesFront", false},
      {brellix_dispid::WebXGetImagePropertiesFront, u"WebXGetImagePropertiesFront", true}};
  for (const auto& i : images) {
    TwinMember m{i.dispid, i.name, VT_EMPTY, {In(u"IdDev"), In(u"ImageNum")}};
    for (const char16_t* p : image) m.params.push_back(i.get ? Out(p) : In(p));
    m.params.push_back(Out(u"ResultVal"));
    members.push_back(m);
  }
  const char16_t* snippet[] = {u"Enable",      u"Front",      u"XPos",        u"YPos",
                               u"Width",       u"Height",     u"Orientation", u"sColor",
                               u"Compression", u"Millimeters"};
  for (const bool get : {false, true}) {
    TwinMember m{get ? 127 : 126,
                 get ? u"WebXGetSnippetProperties" : u"WebXSetSnippetProperties",
                 VT_EMPTY,
                 {In(u"IdDev"), In(u"SnippetNum")}};
    for (const char16_t* p : snippet) m.params.push_back(get ? Out(p) : In(p));
    m.params.push_back(Out(u"ResultVal"));
    members.push_back(m);
  }
  ExpectTwinsInTypeLib(members);
  std::vector<std::pair<const char16_t*, DISPID>> names;
  for (const TwinMember& m : members) names.push_back({m.name, m.dispid});
  ExpectNamesFound(names);
}

}  // namespace
