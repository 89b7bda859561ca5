// The device-parameter methods on the control's copy of the record, through IDispatch with
// the simulated device library: each scalar setter stores at its offset of the record the
// device receives and its getter reads it back; refused records; the print flags word;
// the reject symbol; the whole record from the caller; argument types and BOOL rules.
#include <climits>
#include "brellix_dispids.h"
#include "parameter_fixture.h"
#include "winplat/testing/alloc_faults.h"

namespace brellix_test {
namespace {

class ParameterMethodsTest : public ParameterTest {};

// The kind of a getter's value out-argument, by the dispatch table.
enum class Out { Bool, I2, I4 };

// Calls a scalar getter and returns what it handed out, widened; ResultVal into *rv.
LONG GetScalar(Host& host, LONG id, DISPID dispid, Out out, SHORT* rv) {
  SHORT result = kCallerI2;
  LONG value = 0;
  VARIANT ignored;
  ignored.vt = VT_EMPTY;
  if (out == Out::Bool) {
    VARIANT_BOOL b = 0x1234;
    EXPECT_EQ(host.Call(dispid, {Host::I4(id), RefBool(&b), Host::RefI2(&result)}, &ignored), S_OK);
    value = b;
  } else if (out == Out::I2) {
    SHORT s = kCallerI2;
    EXPECT_EQ(host.Call(dispid, {Host::I4(id), Host::RefI2(&s), Host::RefI2(&result)}, &ignored),
              S_OK);
    value = s;
  } else {
    LONG l = kCallerI4;
    EXPECT_EQ(host.Call(dispid, {Host::I4(id), Host::RefI4(&l), Host::RefI2(&result)}, &ignored),
              S_OK);
    value = l;
  }
  *rv = result;
  return value;
}

// What a getter hands out for a 32-bit field.
LONG HandedOut(Out out, LONG field) {
  if (out == Out::Bool) return field ? VARIANT_TRUE : VARIANT_FALSE;
  if (out == Out::I2) return static_cast<SHORT>(field);
  return field;
}

struct ScalarCase {
  DISPID set, get;
  const char* name;  // without the XSet / XGet
  VARIANT value;
  size_t offset;
  LONG stored;
  Out out;
};

std::vector<ScalarCase> ScalarCases() {
  return {
      {brellix_dispid::XSetMICREnabling, brellix_dispid::XGetMICREnabling, "MICREnabling",
       Host::I4(5), 0, 1, Out::Bool},
      {brellix_dispid::XSetMICREnabling, brellix_dispid::XGetMICREnabling, "MICREnabling",
       Host::I4(0), 0, 0, Out::Bool},
      {brellix_dispid::XSetMICRFont, brellix_dispid::XGetMICRFont, "MICRFont", Host::I2(-2), 4, -2,
       Out::I2},
      {brellix_dispid::XSetMICRFont, brellix_dispid::XGetMICRFont, "MICRFont", Host::I2(2), 4, 2,
       Out::I2},
      {brellix_dispid::XSetSaveMICRSamples, brellix_dispid::XGetSaveMICRSamples, "SaveMICRSamples",
       BoolArg(VARIANT_TRUE), 8, 1, Out::Bool},
      {brellix_dispid::XSetMICRSpaces, brellix_dispid::XGetMICRSpaces, "MICRSpaces",
       Host::I2(-32768), 12, -32768, Out::I2},
      {brellix_dispid::XSetPrintEnable, brellix_dispid::XGetPrintEnable, "PrintEnable",
       Host::I4(-3), 508, 3, Out::I4},
      {brellix_dispid::XSetPrintEnable, brellix_dispid::XGetPrintEnable, "PrintEnable",
       Host::I4(INT_MIN), 508, INT_MIN, Out::I4},
      {brellix_dispid::XSetPrintEnable, brellix_dispid::XGetPrintEnable, "PrintEnable",
       Host::I4(0x10201), 508, 0x10201, Out::I4},
      {brellix_dispid::XSetOneDocMode, brellix_dispid::XGetOneDocMode, "OneDocMode", BoolArg(0),
       512, 0, Out::Bool},
      {brellix_dispid::XSetOneDocMode, brellix_dispid::XGetOneDocMode, "OneDocMode",
       BoolArg(VARIANT_TRUE), 512, 1, Out::Bool},
      // The dispatch table declares the feeding mode BOOL: 2 arrives as 1.
      {brellix_dispid::XSetFeedingMode, brellix_dispid::XGetFeedingMode, "FeedingMode", Host::I4(2),
       516, 1, Out::Bool},
      {brellix_dispid::XSetFeedingMode, brellix_dispid::XGetFeedingMode, "FeedingMode", Host::I4(0),
       516, 0, Out::Bool},
  };
}

TEST_F(ParameterMethodsTest, EachScalarSetterSendsTheRecordWithItsFieldAndItsGetterReadsItBack) {
  _DeviceParameters expected = DefaultRecord();
  for (const ScalarCase& c : ScalarCases()) {
    SCOPED_TRACE(c.name);
    Forget();
    SHORT rv = kCallerI2;
    Invoke(c.set, {Host::I4(id), c.value, Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    PutField(expected, c.offset, c.stored);
    const _DeviceParameters sent = OnlySentRecord();
    EXPECT_EQ(FieldAt(sent, c.offset), c.stored);
    EXPECT_TRUE(SameRecord(sent, expected)) << "only the field changes";
    ExpectLog((std::string("CBrellixCtrl: XSet") + c.name + "\n").c_str());

    Forget();
    EXPECT_EQ(GetScalar(host, id, c.get, c.out, &rv), HandedOut(c.out, c.stored));
    EXPECT_EQ(rv, 0);
    ExpectNoDeviceCall();
    ExpectLog((std::string("CBrellixCtrl: XGet") + c.name + "\n").c_str());
  }
}

TEST_F(ParameterMethodsTest, ARefusedRecordGivesMinusOneAndTheCopyKeepsTheNewValue) {
  for (const ScalarCase& c : ScalarCases()) {
    SCOPED_TRACE(c.name);
    Forget();
    RaveloTest_SetResult("SetDeviceParameters", 0);
    SHORT rv = kCallerI2;
    Invoke(c.set, {Host::I4(id), c.value, Host::RefI2(&rv)});
    EXPECT_EQ(rv, -1);
    EXPECT_EQ(FieldAt(OnlySentRecord(), c.offset), c.stored);
    EXPECT_EQ(GetScalar(host, id, c.get, c.out, &rv), HandedOut(c.out, c.stored));
    EXPECT_EQ(rv, 0);
  }
  // A device the control was never told of refuses as well; the copy still changes.
  Forget();
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetMICRSpaces, {Host::I4(-5), Host::I2(3), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
  EXPECT_EQ(ArgsOf(Calls().at(0)), std::vector<uint64_t>{0xFFFFFFFBu});
  EXPECT_EQ(GetScalar(host, id, 45, Out::I2, &rv), 3);
}

TEST_F(ParameterMethodsTest, GettersHandOutTheWhole32BitFieldOrItsLow16Bits) {
  _DeviceParameters record = DefaultRecord();
  record.MICREnabl = 2;
  record.MICRFont = 0x12345;
  record.SaveMICRSamples = -1;
  record.MICRSpaces = 0x7FFF8000;
  record.PrintEnable = 0x07654321;
  record.OneDocMode = 0;
  record.FeedingMode = 2;
  ASSERT_EQ(SetWhole(record), 0);
  Forget();
  const struct {
    DISPID get;
    Out out;
    LONG handed_out;
  } cases[] = {{brellix_dispid::XGetMICREnabling, Out::Bool, VARIANT_TRUE},
               {brellix_dispid::XGetMICRFont, Out::I2, 0x2345},
               {brellix_dispid::XGetSaveMICRSamples, Out::Bool, VARIANT_TRUE},
               {brellix_dispid::XGetMICRSpaces, Out::I2, -32768},
               {brellix_dispid::XGetPrintEnable, Out::I4, 0x07654321},
               {brellix_dispid::XGetOneDocMode, Out::Bool, VARIANT_FALSE},
               {brellix_dispid::XGetFeedingMode, Out::Bool, VARIANT_TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.get);
    SHORT rv = kCallerI2;
    EXPECT_EQ(GetScalar(host, id, c.get, c.out, &rv), c.handed_out);
    EXPECT_EQ(rv, 0);
  }
  ExpectNoDeviceCall();
}

TEST_F(ParameterMethodsTest, BoolArgumentsArriveAsOneOrZero) {
  const struct {
    VARIANT value;
    LONG stored;
  } cases[] = {{BoolArg(5), 1},       {BoolArg(VARIANT_TRUE), 1}, {BoolArg(0), 0},
               {Host::I4(-1), 1},     {Host::I2(7), 1},           {Host::I4(0), 0},
               {Host::I4(INT_MIN), 1}};
  for (const auto& c : cases) {
    Forget();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetSaveMICRSamples, {Host::I4(id), c.value, Host::RefI2(&rv)});
    EXPECT_EQ(FieldAt(OnlySentRecord(), 8), c.stored);
  }
}

// ---- Argument types: a by-reference argument of another type is refused unrun ----

TEST_F(ParameterMethodsTest, ByReferenceArgumentsOfAnotherTypeAreRefusedBeforeTheMethodRuns) {
  SHORT s = kCallerI2;
  LONG l = kCallerI4;
  VARIANT_BOOL b = 0;
  BSTR text = nullptr;
  INT n = 0;
  VARIANT int_ref;
  int_ref.vt = VT_INT | VT_BYREF;
  int_ref.pintVal = &n;
  const struct {
    DISPID dispid;
    Args args;  // declaration order
    UINT arg_err;
  } cases[] = {
      // The type library's I4 out-argument is BOOL in the dispatch table, and the reverse.
      {brellix_dispid::XGetMICREnabling, {Host::I4(id), Host::RefI4(&l), Host::RefI2(&s)}, 1},
      {brellix_dispid::XGetFeedingMode, {Host::I4(id), Host::RefI4(&l), Host::RefI2(&s)}, 1},
      {brellix_dispid::XGetPrintEnable, {Host::I4(id), RefBool(&b), Host::RefI2(&s)}, 1},
      {brellix_dispid::XGetMICRFont, {Host::I4(id), Host::RefI4(&l), Host::RefI2(&s)}, 1},
      {brellix_dispid::XSetMICREnabling, {Host::I4(id), Host::I4(1), Host::RefI4(&l)}, 0},
      {brellix_dispid::XGetRejectSymbol, {Host::I4(id), Host::RefI2(&s), Host::RefI2(&s)}, 1},
      {brellix_dispid::XGetRejectSymbol, {Host::I4(id), RefBstr(&text), Host::RefI4(&l)}, 0},
      // Format is I2 in the type library, I4 in the dispatch table.
      {brellix_dispid::XGetImagePropertiesRear,
       {Host::I4(id), Host::I2(1), Host::RefI2(&s), Host::RefI2(&s), Host::RefI2(&s),
        Host::RefI2(&s), Host::RefI2(&s), Host::RefI2(&s)},
       5},
      // Enable is INT in the type library, I4 in the dispatch table.
      {brellix_dispid::XGetSnippetProperties,
       {Host::I4(id), Host::I2(0), int_ref, RefBool(&b), Host::RefI2(&s), Host::RefI2(&s),
        Host::RefI2(&s), Host::RefI2(&s), Host::RefI2(&s), Host::RefI2(&s), Host::RefI2(&s),
        RefBool(&b), Host::RefI2(&s)},
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dispid);
    Forget();
    UINT arg_err = 99;
    EXPECT_EQ(host.Call(c.dispid, c.args, nullptr, &arg_err), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(arg_err, c.arg_err);
    EXPECT_EQ(s, kCallerI2);
    EXPECT_EQ(l, kCallerI4);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(text, nullptr);
    ExpectLog(nullptr);
    ExpectNoDeviceCall();
  }
  EXPECT_TRUE(SameRecord(CopyAsSent(), DefaultRecord()));
}

// ---- The print flags word ----

struct WordCase {
  LONG word;
  SHORT value;
  LONG result;
};

class PrintWordTest : public ParameterMethodsTest {
 protected:
  // Each case: the word set through XSetPrintEnable, the method called with the value, the
  // word it sends; a refused record is not reported and the word stays changed.
  void ExpectWordMethod(DISPID dispid, const char* line, const std::vector<WordCase>& cases) {
    for (const WordCase& c : cases) {
      SCOPED_TRACE(testing::Message() << std::hex << c.word << " with " << c.value);
      SHORT rv = kCallerI2;
      Invoke(brellix_dispid::XSetPrintEnable, {Host::I4(id), Host::I4(c.word), Host::RefI2(&rv)});
      Forget();
      Invoke(dispid, {Host::I4(id), Host::I2(c.value), Host::RefI2(&rv)});
      EXPECT_EQ(rv, 0);
      EXPECT_EQ(OnlySentRecord().PrintEnable, c.result) << "sent whatever the value";
      ExpectLog(line);

      Invoke(brellix_dispid::XSetPrintEnable, {Host::I4(id), Host::I4(c.word), Host::RefI2(&rv)});
      Forget();
      RaveloTest_SetResult("SetDeviceParameters", 0);
      rv = kCallerI2;
      Invoke(dispid, {Host::I4(id), Host::I2(c.value), Host::RefI2(&rv)});
      EXPECT_EQ(rv, 0);
      LONG word = 0;
      Invoke(brellix_dispid::XGetPrintEnable, {Host::I4(id), Host::RefI4(&word), Host::RefI2(&rv)});
      EXPECT_EQ(word, c.result);
      Forget();
    }
  }
};

TEST_F(PrintWordTest, PrintAlignmentKeepsOnlyTheQualityAndSetsTheAlignmentBits) {
  ExpectWordMethod(brellix_dispid::XSetPrintAlignment, "CBrellixCtrl: XSetPrintAlignment\n",
                   {
                       {0x201, 2, 0x203},
                       {0x10101, 1, 0x101},  // the Stipra bit goes too
                       {0x10, 1, 0x1},       // a word of 16 or less keeps no quality
                       {0x201, 5, 0x201},    // unknown alignment: unchanged, still sent
                       {0x301, 1, 0x201},    // draft wins over high quality
                       {0x102, 2, 0x103},
                       {0x11, 1, 0x1},
                       {0x7FFF0000, 0, 0x7FFF0000},
                   });
}

TEST_F(PrintWordTest, PrintQualityReplacesOnlyTheQualityBits) {
  ExpectWordMethod(brellix_dispid::XSetPrintQuality, "CBrellixCtrl: XSetPrintQuality\n",
                   {
                       {0x201, 1, 0x101},
                       {0x101, 3, 0x1},
                       {0x3, 2, 0x203},
                       {0x10000, 3, 0x10000},  // Stipra without quality: normal leaves it as it was
                       {0x10000, 2, 0x10200},
                       {0x10301, 1, 0x10101},
                       {0x201, 4, 0x201},  // unknown quality: unchanged, still sent
                       {0x201, -1, 0x201},
                   });
}

TEST_F(ParameterMethodsTest, PrintAlignmentKeepsNoQualityOfANegativeWord) {
  // The word is read as a signed number: one with bit 31 counts as 16 or less.
  _DeviceParameters record = DefaultRecord();
  record.PrintEnable = static_cast<LONG>(0x80000201u);
  ASSERT_EQ(SetWhole(record), 0);
  Forget();
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetPrintAlignment, {Host::I4(id), Host::I2(2), Host::RefI2(&rv)});
  EXPECT_EQ(OnlySentRecord().PrintEnable, 0x3);
}

TEST_F(ParameterMethodsTest, StipraOnlyEditsTheCopyAndReachesTheDeviceWithTheNextRecord) {
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetPrintEnable, {Host::I4(id), Host::I4(0x201), Host::RefI2(&rv)});
  Forget();
  Invoke(brellix_dispid::XSetStipraEnable, {Host::I4(id), BoolArg(VARIANT_TRUE), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  ExpectNoDeviceCall();
  ExpectLog("BrellixCtrl: XSetStipraEnable\n");
  LONG word = 0;
  Invoke(brellix_dispid::XGetPrintEnable, {Host::I4(id), Host::RefI4(&word), Host::RefI2(&rv)});
  EXPECT_EQ(word, 0x10201);
  // The next sending setter carries the bit.
  Forget();
  Invoke(brellix_dispid::XSetMICRFont, {Host::I4(id), Host::I2(2), Host::RefI2(&rv)});
  EXPECT_EQ(OnlySentRecord().PrintEnable, 0x10201);

  Forget();
  rv = kCallerI2;
  Invoke(brellix_dispid::XSetStipraEnable, {Host::I4(id), Host::I4(0), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  ExpectNoDeviceCall();
  Invoke(brellix_dispid::XGetPrintEnable, {Host::I4(id), Host::RefI4(&word), Host::RefI2(&rv)});
  EXPECT_EQ(word, 0x201);
  // Setting it twice keeps one bit; ResultVal is 0 even for an unknown device.
  Invoke(brellix_dispid::XSetStipraEnable, {Host::I4(-9), BoolArg(5), Host::RefI2(&rv)});
  Invoke(brellix_dispid::XSetStipraEnable, {Host::I4(-9), BoolArg(5), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  Invoke(brellix_dispid::XGetPrintEnable, {Host::I4(id), Host::RefI4(&word), Host::RefI2(&rv)});
  EXPECT_EQ(word, 0x10201);
}

// ---- The reject symbol ----

std::u16string GetReject(Host& host, LONG id, SHORT* rv) {
  BSTR text = nullptr;
  EXPECT_EQ(
      host.Call(brellix_dispid::XGetRejectSymbol, {Host::I4(id), RefBstr(&text), Host::RefI2(rv)}),
      S_OK);
  std::u16string out = Text(text);
  EXPECT_NE(text, nullptr);
  SysFreeString(text);
  return out;
}

TEST_F(ParameterMethodsTest, RejectSymbolKeepsTheFirstByteUntilTheNextRecordIsSent) {
  BSTR star = SysAllocString(u"*x");
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetRejectSymbol, {Host::I4(id), Host::Bstr(star), Host::RefI2(&rv)});
  SysFreeString(star);
  EXPECT_EQ(rv, 0);
  ExpectNoDeviceCall();
  ExpectLog("CBrellixCtrl: XSetRejectSymbol\n");
  Forget();
  rv = kCallerI2;
  EXPECT_EQ(GetReject(host, id, &rv), u"*");
  EXPECT_EQ(rv, 0);
  ExpectNoDeviceCall();
  ExpectLog("CBrellixCtrl: XGetRejectSymbol\n");
  EXPECT_EQ(CopyAsSent().RejectSymbol, '*');

  // Empty and null strings store 0, which reads back as an empty string.
  for (BSTR empty : {SysAllocString(u""), static_cast<BSTR>(nullptr)}) {
    BSTR q = SysAllocString(u"?");
    Invoke(brellix_dispid::XSetRejectSymbol, {Host::I4(id), Host::Bstr(q), Host::RefI2(&rv)});
    SysFreeString(q);
    Invoke(brellix_dispid::XSetRejectSymbol, {Host::I4(id), Host::Bstr(empty), Host::RefI2(&rv)});
    SysFreeString(empty);
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(GetReject(host, id, &rv), u"");
    EXPECT_EQ(CopyAsSent().RejectSymbol, '\0');
  }
}

TEST_F(ParameterMethodsTest, RejectSymbolTravelsInTheAnsiCodePage) {
  BSTR text = SysAllocString(u"\u00e9t\u00e9");
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetRejectSymbol, {Host::I4(id), Host::Bstr(text), Host::RefI2(&rv)});
  SysFreeString(text);
  EXPECT_EQ(static_cast<BYTE>(CopyAsSent().RejectSymbol), 0xE9);  // code page 1252
  EXPECT_EQ(GetReject(host, id, &rv), u"\u00e9");
}

TEST_F(ParameterMethodsTest, RejectSymbolReplacesTheCallersString) {
  BSTR text = SysAllocString(u"previous text");
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XGetRejectSymbol, {Host::I4(id), RefBstr(&text), Host::RefI2(&rv)});
  EXPECT_EQ(Text(text), u"?");
  EXPECT_EQ(rv, 0);
  SysFreeString(text);
}

TEST_F(ParameterMethodsTest, RejectSymbolOutOfMemoryIsCaughtAndTheCallersStringKept) {
  BSTR text = SysAllocString(u"kept");
  SHORT rv = kCallerI2;
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, true);
    hr = host.Call(brellix_dispid::XGetRejectSymbol,
                   {Host::I4(id), RefBstr(&text), Host::RefI2(&rv)});
  }
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(rv, 0);
  EXPECT_EQ(Text(text), u"kept");
  EXPECT_EQ(debug.entries(),
            (std::vector<std::string>{"CBrellixCtrl: XGetRejectSymbol\n", "Out of memory."}));
  SysFreeString(text);
}

// ---- The whole record ----

_DeviceParameters PatternRecord() {
  _DeviceParameters p;
  auto* bytes = reinterpret_cast<BYTE*>(&p);
  for (size_t i = 0; i < sizeof(p); ++i) bytes[i] = static_cast<BYTE>(i * 7 + 3);
  p.Reserved[0] = 0xA1;
  p.Reserved[1] = 0xA2;
  p.Reserved[2] = 0xA3;
  p.ExtraParam1 = 75;
  p.ExtraParam2 = -9;
  return p;
}

TEST_F(ParameterMethodsTest, WholeRecordIsSentAsGivenAndReplacesTheCopyByteForByte) {
  const _DeviceParameters pattern = PatternRecord();
  EXPECT_EQ(SetWhole(pattern), 0);
  EXPECT_TRUE(SameRecord(OnlySentRecord(), pattern));
  ExpectLog("CBrellixCtrl: XSetDeviceParameters\n");
  // Every byte, the reserved ones and both extra parameters included, is the copy now.
  EXPECT_TRUE(SameRecord(CopyAsSent(), pattern));
  SHORT rv = kCallerI2;
  SHORT font = 0;
  Invoke(brellix_dispid::XGetMICRFont, {Host::I4(id), Host::RefI2(&font), Host::RefI2(&rv)});
  EXPECT_EQ(font, static_cast<SHORT>(pattern.MICRFont));
}

TEST_F(ParameterMethodsTest, WholeRecordByReferenceOrWithAnotherLowerBoundIsTaken) {
  _DeviceParameters pattern = PatternRecord();
  SAFEARRAY* array = ByteArray(&pattern, sizeof(pattern));
  VARIANT by_ref;
  by_ref.vt = VT_ARRAY | VT_UI1 | VT_BYREF;
  by_ref.pparray = &array;
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetDeviceParameters, {Host::I4(id), by_ref, Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  EXPECT_TRUE(SameRecord(OnlySentRecord(), pattern));
  SafeArrayDestroy(array);

  pattern.MICRFont = 2;
  array = ByteArray(&pattern, sizeof(pattern), 1);
  Forget();
  Invoke(brellix_dispid::XSetDeviceParameters, {Host::I4(id), ArrayArg(array), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  EXPECT_TRUE(SameRecord(OnlySentRecord(), pattern));
  SafeArrayDestroy(array);
}

TEST_F(ParameterMethodsTest, AnythingButA520ByteArrayIsRefusedAndNothingSent) {
  const _DeviceParameters pattern = PatternRecord();
  BYTE bytes[sizeof(_DeviceParameters) + 1] = {};
  std::memcpy(bytes, &pattern, sizeof(pattern));
  std::vector<SAFEARRAY*> arrays;
  auto keep = [&](SAFEARRAY* a) {
    arrays.push_back(a);
    return a;
  };
  SAFEARRAYBOUND square[2] = {{20, 0}, {26, 0}};
  SAFEARRAYBOUND longs = {520, 0};
  SAFEARRAYBOUND chars = {520, 0};
  SAFEARRAY* null_array = nullptr;
  VARIANT null_ref;
  null_ref.vt = VT_ARRAY | VT_UI1 | VT_BYREF;
  null_ref.pparray = nullptr;
  VARIANT ref_to_null;
  ref_to_null.vt = VT_ARRAY | VT_UI1 | VT_BYREF;
  ref_to_null.pparray = &null_array;
  VARIANT empty;
  empty.vt = VT_EMPTY;
  VARIANT signed_bytes;
  signed_bytes.vt = VT_ARRAY | VT_I1;
  signed_bytes.parray = keep(SafeArrayCreate(VT_I1, 1, &chars));
  const VARIANT carriers[] = {
      ArrayArg(keep(ByteArray(bytes, 519))),
      ArrayArg(keep(ByteArray(bytes, 521))),
      ArrayArg(keep(ByteArray(bytes, 0))),
      ArrayArg(keep(SafeArrayCreate(VT_UI1, 2, square))),  // 520 bytes in two dimensions
      ArrayArg(keep(SafeArrayCreate(VT_I4, 1, &longs))),   // 520 numbers said to be bytes
      ArrayArg(nullptr),
      signed_bytes,
      null_ref,
      ref_to_null,
      empty,
      Host::I4(520),
  };
  for (size_t i = 0; i < std::size(carriers); ++i) {
    SCOPED_TRACE(i);
    Forget();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetDeviceParameters, {Host::I4(id), carriers[i], Host::RefI2(&rv)});
    EXPECT_EQ(rv, -1);
    ExpectNoDeviceCall();
    ExpectLog("CBrellixCtrl: XSetDeviceParameters\n");
    EXPECT_TRUE(SameRecord(CopyAsSent(), DefaultRecord()));
  }
  for (SAFEARRAY* a : arrays) SafeArrayDestroy(a);
}

TEST_F(ParameterMethodsTest, ARefusedWholeRecordLeavesTheCopyAsItWas) {
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetMICRSpaces, {Host::I4(id), Host::I2(4), Host::RefI2(&rv)});
  _DeviceParameters before = CopyAsSent();
  const _DeviceParameters pattern = PatternRecord();
  RaveloTest_SetResult("SetDeviceParameters", 0);
  EXPECT_EQ(SetWhole(pattern), -1);
  EXPECT_TRUE(SameRecord(OnlySentRecord(), pattern)) << "the caller's record was sent";
  RaveloTest_ClearResults();
  SHORT spaces = 0;
  Invoke(brellix_dispid::XGetMICRSpaces, {Host::I4(id), Host::RefI2(&spaces), Host::RefI2(&rv)});
  EXPECT_EQ(spaces, 4);
  EXPECT_TRUE(SameRecord(CopyAsSent(), before));
}

// ---- Before any start-up ----

TEST(ParameterGettersBeforeStartUp, AnswerTheDefaultsWithoutAskingTheDevice) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  RaveloTest_ClearCalls();
  const struct {
    DISPID get;
    Out out;
    LONG value;
  } cases[] = {{brellix_dispid::XGetMICREnabling, Out::Bool, VARIANT_TRUE},
               {brellix_dispid::XGetMICRFont, Out::I2, 1},
               {brellix_dispid::XGetSaveMICRSamples, Out::Bool, VARIANT_FALSE},
               {brellix_dispid::XGetMICRSpaces, Out::I2, 0},
               {brellix_dispid::XGetPrintEnable, Out::I4, 0},
               {brellix_dispid::XGetOneDocMode, Out::Bool, VARIANT_TRUE},
               {brellix_dispid::XGetFeedingMode, Out::Bool, VARIANT_TRUE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.get);
    SHORT rv = kCallerI2;
    EXPECT_EQ(GetScalar(host, 0, c.get, c.out, &rv), c.value);
    EXPECT_EQ(rv, 0);
  }
  SHORT rv = kCallerI2;
  EXPECT_EQ(GetReject(host, 0, &rv), u"?");
  for (DISPID get :
       {brellix_dispid::XGetImagePropertiesRear, brellix_dispid::XGetImagePropertiesFront}) {
    for (SHORT image : {1, 2}) {
      LONG format = kCallerI4;
      SHORT v[4] = {kCallerI2, kCallerI2, kCallerI2, kCallerI2};
      ASSERT_EQ(host.Call(get, {Host::I4(0), Host::I2(image), Host::RefI4(&format),
                                Host::RefI2(&v[0]), Host::RefI2(&v[1]), Host::RefI2(&v[2]),
                                Host::RefI2(&v[3]), Host::RefI2(&rv)}),
                S_OK);
      EXPECT_EQ(format, 0);
      for (SHORT x : v) EXPECT_EQ(x, 0);
    }
  }
  for (SHORT slot = 0; slot < 10; ++slot) {
    LONG enable = kCallerI4;
    VARIANT_BOOL front = VARIANT_TRUE, mm = VARIANT_FALSE;
    SHORT v[7];
    Args args = {Host::I4(0), Host::I2(slot), Host::RefI4(&enable), RefBool(&front)};
    for (SHORT& x : v) {
      x = kCallerI2;
      args.push_back(Host::RefI2(&x));
    }
    args.push_back(RefBool(&mm));
    args.push_back(Host::RefI2(&rv));
    ASSERT_EQ(host.Call(brellix_dispid::XGetSnippetProperties, args), S_OK);
    EXPECT_EQ(enable, 0);
    EXPECT_EQ(front, VARIANT_FALSE);
    for (SHORT x : v) EXPECT_EQ(x, 0);
    EXPECT_EQ(mm, VARIANT_TRUE);
    EXPECT_EQ(rv, 0);
  }
  EXPECT_EQ(RaveloTest_CallCount(), 0u);
}

}  // namespace
}  // namespace brellix_test
