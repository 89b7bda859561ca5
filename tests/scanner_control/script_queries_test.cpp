// The script twins of the error, state, parameter, record and serial queries, through
// IDispatch: the code or the text that the caller's variable asks for, values the device
// library writes straight into the caller's variables, and the twins that run their typed
// method.
#include "brellix_dispids.h"
#include "webx_call_fixture.h"

using namespace webx_test;

namespace {

class ScriptQueries : public WebXTest {};

// ---- Error and state: code or text, chosen by the caller's variable ----

struct CodeOrTextCase {
  const char* name;
  DISPID dispid;
  bool device;  // takes IdDev
  const char* code_function;
  const char* text_function;
  uint64_t told;  // the text's length
};

const CodeOrTextCase kCodeOrText[] = {
    {"WebXGetUSBError", brellix_dispid::WebXGetUSBError, true, "GetUsbError", "GetUsbErrorString",
     256},
    {"WebXGetDeviceError", brellix_dispid::WebXGetDeviceError, true, "GetDeviceError",
     "GetDeviceErrorString", 256},
    {"WebXGetAPIError", brellix_dispid::WebXGetAPIError, false, "GetApiError", "GetApiErrorString",
     256},
    {"WebXGetSorterError", brellix_dispid::WebXGetSorterError, true, "GetSorterError",
     "GetSorterErrorString", 256},
    {"WebXGetDeviceState", brellix_dispid::WebXGetDeviceState, true, "GetDeviceState",
     "GetDeviceStateString", 254},
};

class CodeOrText : public ScriptQueries {
 protected:
  // Calls the twin with `variable` as its out variable; returns ResultVal. Scripted results
  // stay in force.
  VARIANT Ask(const CodeOrTextCase& c, VARIANT* variable) {
    RaveloTest_ClearCalls();
    debug.clear();
    VARIANT rv = I4(0x12345678);
    std::vector<VARIANT> args;
    if (c.device) args.push_back(I4(id));
    args.push_back(Ref(variable));
    args.push_back(Ref(&rv));
    Run(c.dispid, args);
    return rv;
  }
};

TEST_F(CodeOrText, AnEmptyVariableOrAStringGetsTheText) {
  for (const CodeOrTextCase& c : kCodeOrText) {
    SCOPED_TRACE(c.name);
    for (bool held_string : {false, true}) {
      VARIANT variable = held_string ? Str(u"old") : Empty();
      const VARIANT rv = Ask(c, &variable);
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, 0);
      const std::vector<RaveloCall> calls = Calls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_STREQ(calls[0].function, c.text_function);
      EXPECT_EQ(calls[0].args[calls[0].argc - 1], c.told);
      ASSERT_EQ(variable.vt, VT_BSTR);
      // A started device: no errors, and the state before going on line.
      EXPECT_EQ(TextOf(variable),
                c.dispid == brellix_dispid::WebXGetDeviceState ? u"Idle" : u"No error");
      std::vector<std::string> lines = {std::string("CBrellixCtrl: ") + c.name};
      if (c.device) lines.insert(lines.end(), {kU, kC});
      lines.insert(lines.end(), {kC, kC});
      EXPECT_EQ(debug.entries(), lines);
      VariantClear(&variable);
    }
  }
}

TEST_F(CodeOrText, AnyOtherVariableGetsTheCodeWrittenIntoIt) {
  for (const CodeOrTextCase& c : kCodeOrText) {
    SCOPED_TRACE(c.name);
    RaveloTest_SetReportedValue(c.code_function, 4);
    VARIANT holding[] = {I2(7), Num(VT_NULL, 0), Real(2.5), Bool(VARIANT_TRUE)};
    for (VARIANT& variable : holding) {
      const VARIANT rv = Ask(c, &variable);
      EXPECT_EQ(rv.iVal, 0);
      const std::vector<RaveloCall> calls = Calls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_STREQ(calls[0].function, c.code_function);
      EXPECT_EQ(calls[0].args[calls[0].argc - 1], AddressOf(variable));
      EXPECT_EQ(variable.vt, VT_I4);
      EXPECT_EQ(variable.lVal, 4);
    }
  }
}

TEST_F(CodeOrText, AFailedCallLeavesTheVariableAsItsCoercionLeftIt) {
  for (const CodeOrTextCase& c : kCodeOrText) {
    SCOPED_TRACE(c.name);
    RaveloTest_SetResult(c.text_function, 0);
    RaveloTest_SetResult(c.code_function, 0);
    VARIANT empty = Empty();
    VARIANT text = Str(u"kept");
    VARIANT number = Str(u"x");  // a string: the text is asked for
    VARIANT code = I2(7);
    EXPECT_EQ(Ask(c, &empty).iVal, -1);
    EXPECT_EQ(empty.vt, VT_BSTR);
    EXPECT_EQ(TextOf(empty), u"");
    EXPECT_EQ(Ask(c, &text).iVal, -1);
    EXPECT_EQ(TextOf(text), u"kept");
    EXPECT_EQ(Ask(c, &number).iVal, -1);
    EXPECT_EQ(TextOf(number), u"x");
    EXPECT_EQ(Ask(c, &code).iVal, -1);
    EXPECT_EQ(code.vt, VT_I4);
    EXPECT_EQ(code.lVal, 7);
    for (VARIANT* v : {&empty, &text, &number}) VariantClear(v);
    RaveloTest_ClearResults();
  }
}

TEST_F(CodeOrText, ATextThatFindsNoMemoryReachesTheCaller) {
  VARIANT variable = Str(u"old");
  VARIANT rv = I2(3);
  EXCEPINFO excep;
  std::memset(&excep, 0, sizeof(excep));
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    hr = Send(brellix_dispid::WebXGetDeviceError, {I4(id), Ref(&variable), Ref(&rv)}, nullptr,
              &excep);
  }
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  SysFreeString(excep.bstrDescription);
  EXPECT_EQ(TextOf(variable), u"old");
  EXPECT_EQ(rv.iVal, 0);
  VariantClear(&variable);
}

// ---- Values the device library writes into the caller's variable ----

struct WrittenCase {
  const char* name;
  DISPID dispid;
  std::vector<VARIANT> in;  // [in] arguments after IdDev
  const char* function;
  LONG reported;
  VARTYPE type;  // the variable's working type
  LONG shown;    // what it shows after the call
};

TEST_F(ScriptQueries, TheDeviceLibraryWritesIntoTheVariablesDataArea) {
  const WrittenCase cases[] = {
      // The library's 32-bit value goes into the data area of a VT_I2 variable.
      {"WebXGetMaxDPM", brellix_dispid::WebXGetMaxDPM, {}, "GetMaxDPM", 65537, VT_I2, 1},
      {"WebXReadPrinterDropsCounter",
       brellix_dispid::WebXReadPrinterDropsCounter,
       {},
       "ReadPrinterDropsCounter",
       123456,
       VT_I4,
       123456},
  };
  for (const WrittenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    RaveloTest_SetReportedValue(c.function, c.reported);
    VARIANT variable = Str(u"x");
    VARIANT rv = Empty();
    std::vector<VARIANT> args = {I4(id)};
    args.insert(args.end(), c.in.begin(), c.in.end());
    args.insert(args.end(), {Ref(&variable), Ref(&rv)});
    Run(c.dispid, args);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    const std::vector<RaveloCall> calls = CallsOf(c.function);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[calls[0].argc - 1], AddressOf(variable));
    EXPECT_EQ(variable.vt, c.type);
    EXPECT_EQ(c.type == VT_I2 ? variable.iVal : variable.lVal, c.shown);
    EXPECT_EQ(variable.lVal, c.reported);
    EXPECT_EQ(debug.entries(),
              Lines({(std::string("CBrellixCtrl: ") + c.name).c_str(), kU, kC, kC, kC}));
  }
}

TEST_F(ScriptQueries, AFailedDocumentLengthLeavesTheCoercedValue) {
  VARIANT length = Str(u"12");
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetDocumentLength,
      {I4(id), Real(99.5), Ref(&length), Ref(&rv)});  // the device fed no document 99
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_EQ(length.vt, VT_I4);
  EXPECT_EQ(length.lVal, 12);
  const std::vector<RaveloCall> calls = CallsOf("GetDocumentLength");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], 99u);
  EXPECT_EQ(calls[0].args[2], AddressOf(length));
  EXPECT_EQ(debug.entries(),
            Lines({"CBrellixCtrl: WebXGetDocumentLength", kU, kC, kC, kU, kC, kC}));
}

TEST_F(ScriptQueries, TheSorterParameterRecordStaysInTheCall) {
  VARIANT param = Str(u"x");
  VARIANT rv = Empty();
  const int64_t strings = winplat::LiveBstrCount();
  Run(brellix_dispid::WebXGetSorterParameter, {I4(id), I4(0x10002), Ref(&param), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(param.vt, VT_EMPTY);  // a valid variable: no value is handed back
  EXPECT_EQ(winplat::LiveBstrCount(), strings - 1);
  const std::vector<RaveloCall> calls = CallsOf("GetSorterParameter");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], 2u);
  EXPECT_EQ(debug.entries(),
            Lines({"CBrellixCtrl: WebXGetSorterParameter", kU, kC, kC, kU, kC, kC}));
  Run(brellix_dispid::WebXGetSorterParameter, {I4(id), I2(99), Ref(&param), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
}

TEST_F(ScriptQueries, SorterParameterSingleFillsEveryVariable) {
  VARIANT min = Str(u"a"), max = Empty(), def = I4(1), cur = Empty();
  VARIANT description = I4(3), units = Empty(), rv = Empty();
  Run(brellix_dispid::WebXGetSorterParameterSingle,
      {I4(id), Text(u"2"), Ref(&min), Ref(&max), Ref(&def), Ref(&cur), Ref(&description),
       Ref(&units), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  for (const VARIANT* v : {&min, &max, &def, &cur}) EXPECT_EQ(v->vt, VT_I2);
  EXPECT_EQ(min.iVal, 0);
  EXPECT_EQ(max.iVal, 100);
  EXPECT_EQ(def.iVal, 50);
  EXPECT_EQ(cur.iVal, 50);
  EXPECT_EQ(TextOf(description), u"Double feed sensitivity");
  EXPECT_EQ(TextOf(units), u"%");
  // Unknown: the variables have their working types, the strings are empty.
  VARIANT d2 = Empty(), u2 = Empty(), m2 = Str(u"7");
  Run(brellix_dispid::WebXGetSorterParameterSingle,
      {I4(id), I2(99), Ref(&m2), Ref(&max), Ref(&def), Ref(&cur), Ref(&d2), Ref(&u2), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_EQ(m2.vt, VT_I2);
  EXPECT_EQ(m2.iVal, 7);
  EXPECT_EQ(TextOf(d2), u"");
  EXPECT_EQ(TextOf(u2), u"");
  for (VARIANT* v : {&description, &units, &d2, &u2}) VariantClear(v);
}

// ---- Feeder, pockets, track, document type and cartridge: the typed methods ----

TEST_F(ScriptQueries, TheTypedQueriesAnswerInTheCallersVariables) {
  struct Case {
    DISPID dispid;
    const char* line;   // null: none of its own
    const char* typed;  // the typed method's line, null for none
    VARTYPE result;     // the method's result type
    LONG result_value;
    VARTYPE type;  // the out variable's working type
    LONG value;
  };
  const Case cases[] = {
      {brellix_dispid::WebXIsFeederEmpty, "BrellixCtrl: WebXIsFeederEmpty",
       "BrellixCtrl: XIsFeederEmpty\n", VT_I2, 0, VT_I2, 0},
      {brellix_dispid::WebXGetAvailablePockets, "BrellixCtrl: WebXGetAvailablePockets",
       "BrellixCtrl: XGetAvailablePockets\n", VT_I2, 2, VT_I2, 2},
      {brellix_dispid::WebXIsTrackFree, nullptr, nullptr, VT_EMPTY, 0, VT_I4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dispid);
    Forget();
    VARIANT out = Str(u"x");
    VARIANT rv = Empty();
    VARIANT result = Run(c.dispid, {Text(u"junk"), Ref(&out), Ref(&rv)});
    // An unknown device: the typed method's failure.
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, -1);
    EXPECT_EQ(out.vt, c.type);
    Forget();
    result = Run(c.dispid, {I4(id), Ref(&out), Ref(&rv)});
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_EQ(result.vt, c.result);
    if (c.result == VT_I2) {
      EXPECT_EQ(result.iVal, c.result_value);
    }
    EXPECT_EQ(c.type == VT_I2 ? out.iVal : out.lVal, c.value);
    std::vector<std::string> lines;
    if (c.line) lines.push_back(c.line);
    lines.insert(lines.end(), {kU, kC, kC, kC});
    if (c.typed) lines.push_back(c.typed);
    EXPECT_EQ(debug.entries(), lines);
  }
}

TEST_F(ScriptQueries, DocumentTypeOfAnUnknownDocumentKeepsTheVariable) {
  VARIANT type = Str(u"5");
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetDocumentType, {I4(id), I4(77), Ref(&type), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_EQ(type.vt, VT_I4);
  EXPECT_EQ(type.lVal, 5);
  EXPECT_EQ(debug.entries(), Lines({kU, kC, kC, kU, kC, kC}));
}

TEST_F(ScriptQueries, CartridgeInfoWritesTheLineOfAnotherMethod) {
  VARIANT inserted = Empty();
  VARIANT cartridge = I2(-1);
  VARIANT rv = Empty();
  VARIANT result = Run(brellix_dispid::WebXGetPrinterCartridgeInfo,
                       {I4(id), Ref(&inserted), Ref(&cartridge), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXSetPrintEnable", kU, kC, kC, kC, kC,
                                    "BrellixCtrl: XGetPrinterCartridgeInfo\n"}));
  const std::vector<RaveloCall> calls = CallsOf("GetPrinterCartridgeInfo");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], AddressOf(inserted));
  EXPECT_EQ(calls[0].args[2], AddressOf(cartridge));
  EXPECT_EQ(result.vt, VT_I2);
  EXPECT_EQ(result.iVal, 1);  // the library's own result
  EXPECT_EQ(rv.iVal, 1);
  EXPECT_EQ(inserted.vt, VT_I4);
  EXPECT_EQ(inserted.lVal, 1);
  EXPECT_EQ(cartridge.vt, VT_UI4);
  EXPECT_EQ(cartridge.ulVal, static_cast<ULONG>(RAVELO_CARTRIDGE_ID));
}

// ---- Serial port: the count waiting and bytes read into the variable's four ----

TEST_F(ScriptQueries, TheSerialCountAndBytesReachTheVariables) {
  LONG data = 0x00434241;
  SHORT rv16 = 9;
  ASSERT_EQ(host.Call(brellix_dispid::XRs232Write,
                      {Host::I4(id), Host::RefI4(&data), Host::I2(3), Host::RefI2(&rv16)}),
            S_OK);
  ASSERT_EQ(rv16, 0);
  Forget();
  VARIANT len = I4(300);
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXRS232GetLen, {I4(id), Ref(&len), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(len.vt, VT_I2);
  EXPECT_EQ(len.iVal, 3);
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXRS232GetLen", kU, kC, kC, kC}));

  // Too many for the variable's four bytes: refused, nothing read.
  Forget();
  VARIANT bytes = Str(u"-1");
  Run(brellix_dispid::WebXRS232Read, {I4(id), Ref(&bytes), I2(5), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_TRUE(CallsOf("Rs232Read").empty());
  EXPECT_EQ(bytes.vt, VT_I4);
  // Two bytes land in the value's lowest two; the others keep the coerced value.
  Run(brellix_dispid::WebXRS232Read, {I4(id), Ref(&bytes), Text(u"2"), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  ASSERT_EQ(CallsOf("Rs232Read").size(), 1u);
  EXPECT_EQ(CallsOf("Rs232Read")[0].args[1], AddressOf(bytes));
  EXPECT_EQ(static_cast<uint32_t>(bytes.lVal), 0xFFFF4241u);
  // The one byte left; a failed count leaves the variable's coerced value.
  RaveloTest_SetResult("Rs232GetLen", 0);
  len = I4(300);
  Run(brellix_dispid::WebXRS232GetLen, {I4(id), Ref(&len), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_EQ(len.iVal, 300);
}

// ---- The identification record ----

TEST_F(ScriptQueries, IdCardDescriptionHandsOutTheTextAndNoBlock) {
  RaveloTest_SetReportedValue("GetIDCardDescription", 65537);
  VARIANT description = I4(1);
  VARIANT len = Empty();
  VARIANT devices = Str(u"9");
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetIDCardDescription,
      {I4(id), Ref(&description), Ref(&len), Ref(&devices), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  ASSERT_EQ(description.vt, VT_BSTR);
  EXPECT_NE(TextOf(description), u"");
  EXPECT_EQ(len.vt, VT_I2);
  EXPECT_EQ(len.iVal, 1);  // the low 16 bits of 65537
  EXPECT_EQ(devices.vt, VT_I4);
  EXPECT_EQ(devices.lVal, 9);
  EXPECT_EQ(debug.entries(),
            Lines({"CBrellixCtrl: WebXGetIDCardDescription", kU, kC, kC, kC, kC, kC}));
  const std::vector<RaveloCall> calls = CallsOf("GetIDCardDescription");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[2], AddressOf(len));
  // The same text as the typed method's.
  BSTR typed = nullptr;
  SHORT typed_len = 0, rv16 = 7;
  LONG block = 0;
  ASSERT_EQ(host.Call(brellix_dispid::XGetIDCardDescription,
                      {Host::I4(id), brellix_test::RefBstr(&typed), Host::RefI2(&typed_len),
                       Host::RefI4(&block), Host::RefI2(&rv16)}),
            S_OK);
  EXPECT_EQ(TextOf(typed), TextOf(description));
  SysFreeString(typed);
  GlobalFree(reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(static_cast<DWORD>(block))));

  // A failed call still writes Description, empty without a text from the library.
  RaveloTest_SetResult("GetIDCardDescription", 0);
  len = I4(5);
  Run(brellix_dispid::WebXGetIDCardDescription,
      {I4(id), Ref(&description), Ref(&len), Ref(&devices), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_EQ(TextOf(description), u"");
  EXPECT_EQ(len.vt, VT_I2);
  EXPECT_EQ(len.iVal, 5);
  VariantClear(&description);
}

TEST_F(ScriptQueries, IdCardDescriptionSingleGivesLenBackAsThirtyTwoBits) {
  RaveloTest_SetReportedValue("GetIDCardDescription", 40);
  VARIANT description = Empty();
  VARIANT len = I4(-1);
  VARIANT value = Empty();
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetIdCardDescriptionSingle,
      {I4(id), Ref(&description), Ref(&len), I2(1), Ref(&value), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(len.vt, VT_I4);
  EXPECT_EQ(len.lVal, 40);
  EXPECT_EQ(TextOf(value), u"RV-3000");
  EXPECT_NE(TextOf(description), u"");
  EXPECT_EQ(debug.entries(),
            Lines({"CBrellixCtrl: WebXGetIdCardDescriptionSingle", kU, kC, kC, kU, kC, kC, kC, kC,
                   "CBrellixCtrl: XGetIdCardDescriptionSingle\n"}));
  // A negative 16-bit length comes back sign-extended.
  RaveloTest_SetReportedValue("GetIDCardDescription", 0xFFFE);
  Run(brellix_dispid::WebXGetIdCardDescriptionSingle,
      {I4(id), Ref(&description), Ref(&len), I2(2), Ref(&value), Ref(&rv)});
  EXPECT_EQ(len.lVal, -2);
  VariantClear(&description);
  VariantClear(&value);
}

// ---- Features, the magnetic card and the engine's error: a 32-bit ResultVal ----

TEST_F(ScriptQueries, DeviceFeatureReturnsTheTypedMethodsVariant) {
  VARIANT rv = I2(3);
  VARIANT model = Run(brellix_dispid::WebXGetDeviceFeature, {I4(id), Text(u"1"), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXRApiGetErrorString", kU, kC, kU, kC, kC,
                                    "BrellixCtrl: XGetDeviceFeature\n"}));
  EXPECT_EQ(TextOf(model), u"RV-3000");
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(rv.ulVal, 0u);
  VariantClear(&model);
  VARIANT pockets = Run(brellix_dispid::WebXGetDeviceFeature, {I4(id), I4(3), Ref(&rv)});
  EXPECT_EQ(pockets.vt, VT_UI4);
  EXPECT_EQ(pockets.ulVal, static_cast<ULONG>(RAVELO_POCKETS));
  VARIANT none = Run(brellix_dispid::WebXGetDeviceFeature, {I4(id), I4(99), Ref(&rv)});
  EXPECT_EQ(none.vt, VT_EMPTY);
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(rv.ulVal, 4294967295u);
}

TEST_F(ScriptQueries, MagCardResultAfterAFailedReadIsAllOnes) {
  VARIANT rv = Empty();
  VARIANT text = Run(brellix_dispid::WebXGetMagCardResult, {I4(id), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({"BrellixCtrl: WebXGetMagCardResult\n", kU, kC, kC,
                                    "BrellixCtrl: XGetMagCardResult\n"}));
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(rv.ulVal, 4294967295u);
  EXPECT_EQ(TextOf(text), u"");
  VariantClear(&text);
  ASSERT_TRUE(RaveloTest_SwipeMagCard(id, "%B1234^CARD?", TRUE));
  host.Pump();
  text = Run(brellix_dispid::WebXGetMagCardResult, {I4(id), Ref(&rv)});
  EXPECT_EQ(rv.ulVal, 0u);
  EXPECT_EQ(TextOf(text), u"%B1234^CARD?");
  VariantClear(&text);
}

TEST_F(ScriptQueries, EngineErrorIsThirtyTwoBits) {
  VARIANT rv = Str(u"x");
  VARIANT engine_rv = Empty();
  Run(brellix_dispid::WebXRApiSetDeviceEngine,
      {I4(9), Ref(&engine_rv)});  // an unknown engine: the engine error is set
  VARIANT result = Run(brellix_dispid::WebXRApiGetError, {Ref(&rv)});
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, RAVELO_ENGINE_UNKNOWN);
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(rv.ulVal, static_cast<ULONG>(RAVELO_ENGINE_UNKNOWN));
}

TEST_F(ScriptQueries, TheTwinsAreFoundByName) {
  ExpectNamesFound(
      {{u"WebXGetUSBError", brellix_dispid::WebXGetUSBError},
       {u"WebXGetDeviceError", brellix_dispid::WebXGetDeviceError},
       {u"WebXGetAPIError", brellix_dispid::WebXGetAPIError},
       {u"WebXGetSorterError", brellix_dispid::WebXGetSorterError},
       {u"WebXGetDeviceState", brellix_dispid::WebXGetDeviceState},
       {u"WebXGetSorterParameter", brellix_dispid::WebXGetSorterParameter},
       {u"WebXGetMaxDPM", brellix_dispid::WebXGetMaxDPM},
       {u"WebXGetDocumentLength", brellix_dispid::WebXGetDocumentLength},
       {u"WebXGetSorterParameterSingle", brellix_dispid::WebXGetSorterParameterSingle},
       {u"WebXGetIdCardDescriptionSingle", brellix_dispid::WebXGetIdCardDescriptionSingle},
       {u"WebXReadPrinterDropsCounter", brellix_dispid::WebXReadPrinterDropsCounter},
       {u"WebXRS232GetLen", brellix_dispid::WebXRS232GetLen},
       {u"WebXRS232Read", brellix_dispid::WebXRS232Read},
       {u"WebXGetIDCardDescription", brellix_dispid::WebXGetIDCardDescription},
       {u"WebXIsFeederEmpty", brellix_dispid::WebXIsFeederEmpty},
       {u"WebXGetAvailablePockets", brellix_dispid::WebXGetAvailablePockets},
       {u"WebXGetPrinterCartridgeInfo", brellix_dispid::WebXGetPrinterCartridgeInfo},
       {u"WebXRApiGetError", brellix_dispid::WebXRApiGetError},
       {u"WebXGetDeviceFeature", brellix_dispid::WebXGetDeviceFeature},
       {u"WebXGetMagCardResult", brellix_dispid::WebXGetMagCardResult},
       {u"WebXGetDocumentType", brellix_dispid::WebXGetDocumentType},
       {u"WebXIsTrackFree", brellix_dispid::WebXIsTrackFree}});
}

TEST(ScriptQueriesTypeLib, TheTwinsTakeVariantsAndVariantPointers) {
  const TwinParam dev = In(u"IdDev");
  const TwinParam did = In(u"DeviceID");
  const TwinParam rv = Out(u"ResultVal");
  ExpectTwinsInTypeLib({
      {brellix_dispid::WebXGetUSBError, u"WebXGetUSBError", VT_EMPTY, {dev, Out(u"ErrorC"), rv}},
      {brellix_dispid::WebXGetDeviceError,
       u"WebXGetDeviceError",
       VT_EMPTY,
       {dev, Out(u"ErrorC"), rv}},
      {brellix_dispid::WebXGetAPIError, u"WebXGetAPIError", VT_EMPTY, {Out(u"Error"), rv}},
      {brellix_dispid::WebXGetSorterError,
       u"WebXGetSorterError",
       VT_EMPTY,
       {dev, Out(u"ErrorC"), rv}},
      {brellix_dispid::WebXGetDeviceState,
       u"WebXGetDeviceState",
       VT_EMPTY,
       {dev, Out(u"DeviceState"), rv}},
      {brellix_dispid::WebXGetSorterParameter,
       u"WebXGetSorterParameter",
       VT_EMPTY,
       {dev, In(u"ParamId"), Out(u"ParamStruct"), rv}},
      {brellix_dispid::WebXGetMaxDPM, u"WebXGetMaxDPM", VT_EMPTY, {dev, Out(u"Dpm"), rv}},
      {brellix_dispid::WebXGetDocumentLength,
       u"WebXGetDocumentLength",
       VT_EMPTY,
       {dev, In(u"IdDoc"), Out(u"DocLen"), rv}},
      {brellix_dispid::WebXGetSorterParameterSingle,
       u"WebXGetSorterParameterSingle",
       VT_EMPTY,
       {dev, In(u"ParamId"), Out(u"Min"), Out(u"Max"), Out(u"DefaultVal"), Out(u"CurrentVal"),
        Out(u"Description"), Out(u"Units"), rv}},
      {brellix_dispid::WebXGetIdCardDescriptionSingle,
       u"WebXGetIdCardDescriptionSingle",
       VT_EMPTY,
       {dev, Out(u"Description"), InOut(u"Len"), In(u"ParamId"), Out(u"ParamValue"), rv}},
      {brellix_dispid::WebXReadPrinterDropsCounter,
       u"WebXReadPrinterDropsCounter",
       VT_EMPTY,
       {dev, Out(u"pdwDropsCounter"), rv}},
      {brellix_dispid::WebXRS232GetLen, u"WebXRS232GetLen", VT_EMPTY, {dev, Out(u"Len"), rv}},
      {brellix_dispid::WebXRS232Read,
       u"WebXRS232Read",
       VT_EMPTY,
       {dev, Out(u"pBuffer"), In(u"Len"), rv}},
      {brellix_dispid::WebXGetIDCardDescription,
       u"WebXGetIDCardDescription",
       VT_EMPTY,
       {dev, Out(u"Description"), Out(u"Len"), Out(u"Devices"), rv}},
      {brellix_dispid::WebXIsFeederEmpty, u"WebXIsFeederEmpty", VT_I2, {did, Out(u"pFlag"), rv}},
      {brellix_dispid::WebXGetAvailablePockets,
       u"WebXGetAvailablePockets",
       VT_I2,
       {did, Out(u"Pockets"), rv}},
      {brellix_dispid::WebXGetPrinterCartridgeInfo,
       u"WebXGetPrinterCartridgeInfo",
       VT_I2,
       {did, Out(u"pInserted"), InOut(u"pCartridgeID"), rv}},
      {brellix_dispid::WebXRApiGetError, u"WebXRApiGetError", VT_I4, {rv}},
      {brellix_dispid::WebXGetDeviceFeature,
       u"WebXGetDeviceFeature",
       VT_VARIANT,
       {did, In(u"FeatureID"), rv}},
      {brellix_dispid::WebXGetMagCardResult, u"WebXGetMagCardResult", VT_BSTR, {did, rv}},
      {brellix_dispid::WebXGetDocumentType,
       u"WebXGetDocumentType",
       VT_EMPTY,
       {did, In(u"docID"), Out(u"DocType"), rv}},
      {brellix_dispid::WebXIsTrackFree, u"WebXIsTrackFree", VT_EMPTY, {did, Out(u"pFlag"), rv}},
  });
}

}  // namespace
