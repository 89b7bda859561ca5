// The script twins of the device operations, through IDispatch: what the device is told
// with the coerced values, ResultVal as VT_I2 in the caller's variable, the log lines, the
// serial bytes of a 32-bit variable, and the twins that run their typed method.
#include "brellix_dispids.h"
#include "webx_call_fixture.h"

using namespace webx_test;

namespace {

class ScriptOperations : public WebXTest {};

struct DirectCase {
  const char* name;
  DISPID dispid;
  std::vector<VARIANT> in;  // the [in] arguments after IdDev
  const char* function;
  std::vector<uint64_t> told;  // after the device identifier
};

TEST_F(ScriptOperations, TheDeviceIsToldTheCoercedValuesAndResultValShowsItsAnswer) {
  const DirectCase cases[] = {
      {"WebXChangeParameters", brellix_dispid::WebXChangeParameters, {}, "ChangeParameters", {}},
      {"WebXResetPrinterDropsCounter",
       brellix_dispid::WebXResetPrinterDropsCounter,
       {},
       "ResetPrinterDropsCounter",
       {}},
      // Both as unsigned 16-bit values.
      {"WebXSetSorterParameter",
       brellix_dispid::WebXSetSorterParameter,
       {I4(65541), Str(u"-1")},
       "SetSorterParameter",
       {5, 0xFFFF}},
      // Sign-extended to 32 bits.
      {"WebXSetMaxDPM", brellix_dispid::WebXSetMaxDPM, {Str(u" -3x")}, "SetMaxDPM", {0xFFFFFFFD}},
      {"WebXFreeTrack", brellix_dispid::WebXFreeTrack, {I4(258)}, "FreeTrack", {2}},
      {"WebXSetPocket",
       brellix_dispid::WebXSetPocket,
       {Real(7.9), I2(0x1FF)},
       "SetPocket",
       {7, 0xFF}},
      {"WebXSetImageAdjustment",
       brellix_dispid::WebXSetImageAdjustment,
       {I2(-5), Str(u"12"), I4(258)},
       "SetImageAdjustment",
       {0xFFFFFFFB, 12, 2}},
      {"WebXSetImageAdjustment",
       brellix_dispid::WebXSetImageAdjustment,
       {I4(65536 + 7), Real(-2.5), Bool(VARIANT_TRUE)},
       "SetImageAdjustment",
       {7, 0xFFFFFFFE, 255}},
      {"WebXRS232SetBaud",
       brellix_dispid::WebXRS232SetBaud,
       {Num(VT_UI2, 0xFFFF)},
       "Rs232SetBaud",
       {0xFFFFFFFF}},
  };
  for (const DirectCase& c : cases) {
    for (LONG answer : {1, 0}) {
      SCOPED_TRACE(std::string(c.name) + (answer ? " succeeding" : " failing"));
      Forget();
      RaveloTest_SetResult(c.function, answer);
      VARIANT rv = I4(0x12345678);
      std::vector<VARIANT> args = {Real(id + 0.25)};
      args.insert(args.end(), c.in.begin(), c.in.end());
      args.push_back(Ref(&rv));
      Run(c.dispid, args);
      const std::vector<RaveloCall> calls = Calls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_STREQ(calls[0].function, c.function);
      std::vector<uint64_t> told = {static_cast<uint32_t>(id)};
      told.insert(told.end(), c.told.begin(), c.told.end());
      EXPECT_EQ(std::vector<uint64_t>(calls[0].args, calls[0].args + calls[0].argc), told);
      // ResultVal became VT_I2 in place: 16 bits stored, the other bytes as they were.
      EXPECT_EQ(rv.vt, VT_I2);
      EXPECT_EQ(rv.iVal, answer ? 0 : -1);
      EXPECT_EQ(static_cast<uint16_t>(rv.lVal >> 16), 0x1234);
      // Its own line, IdDev, ResultVal, then each [in] argument in turn.
      std::vector<std::string> lines = {std::string("CBrellixCtrl: ") + c.name, kU, kC, kC};
      for (size_t i = 0; i < c.in.size(); ++i) lines.insert(lines.end(), {kU, kC});
      EXPECT_EQ(debug.entries(), lines);
    }
  }
  for (const DirectCase& c : cases)
    for (VARIANT v : c.in) VariantClear(&v);
}

TEST_F(ScriptOperations, TheDeviceLibrarysOwnRefusalIsMinusOne) {
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXSetMaxDPM,
      {I4(id), I4(5000), Ref(&rv)});  // beyond the device's DPM limit
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, -1);
  Run(brellix_dispid::WebXSetMaxDPM, {I4(id), I4(120), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  RaveloDeviceReport report;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &report));
  EXPECT_EQ(report.dpm, 120);
}

TEST_F(ScriptOperations, FreeTrackTakesExactlyThreeArguments) {
  VARIANT rv = Empty();
  EXPECT_EQ(Send(brellix_dispid::WebXFreeTrack, {I4(id), I2(1), I2(1), Ref(&rv)}),
            DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Send(brellix_dispid::WebXFreeTrack, {I4(id), Ref(&rv)}), DISP_E_BADPARAMCOUNT);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(rv.vt, VT_EMPTY);
  EXPECT_EQ(Send(brellix_dispid::WebXFreeTrack, {I4(id), I4(0x101), Ref(&rv)}), S_OK);
  ASSERT_EQ(CallsOf("FreeTrack").size(), 1u);
  EXPECT_EQ(CallsOf("FreeTrack")[0].args[1], 1u);
  EXPECT_EQ(rv.iVal, 0);
}

// ---- Serial port writes: the bytes of the caller's 32-bit variable ----

TEST_F(ScriptOperations, WriteSendsTheLowBytesOfTheVariableItCoercesInPlace) {
  VARIANT data = Str(u"1145258561");  // 0x44434241: "ABCD" lowest byte first
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXRS232Write, {I4(id), Ref(&data), Text(u"3"), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXRS232Write", kU, kC, kC, kC, kU, kC}));
  // The variable keeps the type and value of its coercion.
  ASSERT_EQ(data.vt, VT_I4);
  EXPECT_EQ(data.lVal, 0x44434241);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  std::vector<RaveloCall> calls = CallsOf("Rs232Write");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], AddressOf(data));
  EXPECT_EQ(calls[0].args[2], 3u);
  // The loop-back hands the three bytes back.
  BSTR read = nullptr;
  SHORT rv16 = 7;
  ASSERT_EQ(host.Call(brellix_dispid::XRS232ReadString, {Host::I4(id), brellix_test::RefBstr(&read),
                                                         Host::I2(10), Host::RefI2(&rv16)}),
            S_OK);
  EXPECT_EQ(rv16, 0);
  EXPECT_EQ(TextOf(read), u"ABC");
  SysFreeString(read);
}

TEST_F(ScriptOperations, WriteRefusesMoreThanTheVariablesFourBytes) {
  struct Case {
    VARIANT len;
    bool sent;
  };
  const Case cases[] = {{I2(4), true}, {I4(0x104), true}, {I2(5), false}, {I2(-1), false}};
  for (const Case& c : cases) {
    Forget();
    VARIANT data = I4(0x31323334);
    VARIANT rv = I2(9);
    Run(brellix_dispid::WebXRS232Write, {I4(id), Ref(&data), c.len, Ref(&rv)});
    EXPECT_EQ(CallsOf("Rs232Write").size(), c.sent ? 1u : 0u);
    EXPECT_EQ(rv.iVal, c.sent ? 0 : -1);
    EXPECT_EQ(data.lVal, 0x31323334);
  }
  // pBuffer is the caller's variable: a plain value in its place is refused by the dispatch.
  VARIANT rv = Empty();
  EXPECT_EQ(Send(brellix_dispid::WebXRS232Write, {I4(id), I4(0x41), I2(1), Ref(&rv)}),
            DISP_E_TYPEMISMATCH);
}

// ---- The twins that run their typed method ----

TEST_F(ScriptOperations, SetMaxPocketReturnsTheTypedMethodsOutcome) {
  VARIANT rv = Str(u"old");
  VARIANT result = Run(brellix_dispid::WebXSetMaxPocket,
                       {Text(u"x"), I4(0x102), Ref(&rv)});  // unknown device, pocket 2
  EXPECT_EQ(result.vt, VT_I2);
  EXPECT_EQ(result.iVal, -1);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, -1);
  Forget();
  result = Run(brellix_dispid::WebXSetMaxPocket, {I4(id), I4(0x102), Ref(&rv)});
  EXPECT_EQ(result.iVal, 0);
  EXPECT_EQ(rv.iVal, 0);
  ASSERT_EQ(CallsOf("SetMaxPocket").size(), 1u);
  EXPECT_EQ(CallsOf("SetMaxPocket")[0].args[1], 2u);
  EXPECT_EQ(debug.entries(), Lines({"BrellixCtrl: WebXSetMaxPocket", kU, kC, kC, kU, kC,
                                    "BrellixCtrl: XSetMaxPocket\n"}));
}

TEST_F(ScriptOperations, CompressionErrorsOnFileReturnsMinusOneAndLeavesResultValCoerced) {
  struct Case {
    VARIANT rv;
    SHORT shown;
  };
  Case cases[] = {{Empty(), 0}, {I4(0x12345678), 0x5678}, {Str(u"-9"), -9}};
  for (Case& c : cases) {
    Forget();
    VARIANT dir = Str(u"/tmp/errors");
    VARIANT result = Run(brellix_dispid::WebXEnableCompressionErrorsOnFile,
                         {I4(id), I2(1), Ref(&dir), Ref(&c.rv)});
    EXPECT_EQ(result.vt, VT_I2);
    EXPECT_EQ(result.iVal, -1);
    EXPECT_EQ(c.rv.vt, VT_I2);
    EXPECT_EQ(c.rv.iVal, c.shown);
    EXPECT_EQ(TextOf(dir), u"/tmp/errors");  // the caller's text argument is its own
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(debug.entries(),
              Lines({"BrellixCtrl: WebXEnableCompressionErrorsOnFile", kU, kC, kC, kU, kC, kU,
                     "BrellixCtrl: XEnableCompressionErrorsOnFile\n"}));
    VariantClear(&dir);
  }
}

TEST_F(ScriptOperations, SetDeviceEngineReportsAThirtyTwoBitResultVal) {
  struct Case {
    VARIANT engine;
    LONG told;
    LONG answer;
  };
  const Case cases[] = {{Str(u"2"), 2, 0}, {I2(7), 7, -1}, {I2(-1), -1, -1}};
  for (const Case& c : cases) {
    Forget();
    VARIANT rv = I2(5);
    VARIANT result = Run(brellix_dispid::WebXRApiSetDeviceEngine, {c.engine, Ref(&rv)});
    const std::vector<RaveloCall> calls = CallsOf("RApiSetDeviceEngine");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], static_cast<uint32_t>(c.told));
    EXPECT_EQ(result.vt, VT_I4);
    EXPECT_EQ(result.lVal, c.answer);
    EXPECT_EQ(rv.vt, VT_UI4);
    EXPECT_EQ(rv.ulVal, static_cast<ULONG>(c.answer));
    EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXRApiSetDeviceEngine", kU, kC, kC,
                                      "BrellixCtrl: XRApiSetDeviceEngine\n"}));
  }
  VARIANT engine = cases[0].engine;
  VariantClear(&engine);
}

TEST_F(ScriptOperations, EnableFrankingWritesNoLineOfItsOwn) {
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXEnableFranking, {I4(id), Text(u"1"), Real(20.7), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({kU, kC, kC, kU, kC, kU, kC}));
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  RaveloDeviceReport report;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &report));
  EXPECT_EQ(report.franking, 1);
  EXPECT_EQ(report.franking_trailing, 1);
  EXPECT_EQ(report.franking_start, 20);
  Run(brellix_dispid::WebXEnableFranking, {I4(id), I4(2), I4(0), Ref(&rv)});  // no such alignment
  EXPECT_EQ(rv.iVal, -1);
}

TEST_F(ScriptOperations, AnArgumentThatFindsNoMemoryStopsTheCallBeforeTheDevice) {
  VARIANT param = Str(u"5");
  VARIANT rv = I4(0x12345678);
  EXCEPINFO excep;
  std::memset(&excep, 0, sizeof(excep));
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    hr = Send(brellix_dispid::WebXSetSorterParameter, {I4(id), Ref(&param), I2(1), Ref(&rv)},
              nullptr, &excep);
  }
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  SysFreeString(excep.bstrDescription);
  EXPECT_TRUE(Calls().empty());
  // ResultVal was coerced before ParamId was copied, and never set.
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0x5678);
  EXPECT_EQ(TextOf(param), u"5");
  VariantClear(&param);
}

TEST_F(ScriptOperations, TheTwinsAreFoundByName) {
  ExpectNamesFound(
      {{u"WebXChangeParameters", brellix_dispid::WebXChangeParameters},
       {u"WebXSetSorterParameter", brellix_dispid::WebXSetSorterParameter},
       {u"WebXSetMaxDPM", brellix_dispid::WebXSetMaxDPM},
       {u"WebXFreeTrack", brellix_dispid::WebXFreeTrack},
       {u"WebXResetPrinterDropsCounter", brellix_dispid::WebXResetPrinterDropsCounter},
       {u"WebXSetImageAdjustment", brellix_dispid::WebXSetImageAdjustment},
       {u"WebXRS232SetBaud", brellix_dispid::WebXRS232SetBaud},
       {u"WebXRS232Write", brellix_dispid::WebXRS232Write},
       {u"WebXSetPocket", brellix_dispid::WebXSetPocket},
       {u"WebXEnableCompressionErrorsOnFile", brellix_dispid::WebXEnableCompressionErrorsOnFile},
       {u"WebXSetMaxPocket", brellix_dispid::WebXSetMaxPocket},
       {u"WebXRApiSetDeviceEngine", brellix_dispid::WebXRApiSetDeviceEngine},
       {u"WebXEnableFranking", brellix_dispid::WebXEnableFranking}});
}

TEST(ScriptOperationsTypeLib, TheTwinsTakeVariantsAndVariantPointers) {
  const TwinParam dev = In(u"IdDev");
  const TwinParam did = In(u"DeviceID");
  const TwinParam rv = Out(u"ResultVal");
  ExpectTwinsInTypeLib({
      {brellix_dispid::WebXChangeParameters, u"WebXChangeParameters", VT_EMPTY, {dev, rv}},
      {brellix_dispid::WebXSetSorterParameter,
       u"WebXSetSorterParameter",
       VT_EMPTY,
       {dev, In(u"ParamId"), In(u"ParamVal"), rv}},
      {brellix_dispid::WebXSetMaxDPM, u"WebXSetMaxDPM", VT_EMPTY, {dev, In(u"Dpm"), rv}},
      {brellix_dispid::WebXFreeTrack, u"WebXFreeTrack", VT_EMPTY, {dev, In(u"Pocket"), rv}},
      {brellix_dispid::WebXResetPrinterDropsCounter,
       u"WebXResetPrinterDropsCounter",
       VT_EMPTY,
       {dev, rv}},
      {brellix_dispid::WebXSetImageAdjustment,
       u"WebXSetImageAdjustment",
       VT_EMPTY,
       {dev, In(u"Contrast"), In(u"Brightness"), In(u"Front"), rv}},
      {brellix_dispid::WebXRS232SetBaud, u"WebXRS232SetBaud", VT_EMPTY, {dev, In(u"BaudRate"), rv}},
      {brellix_dispid::WebXRS232Write,
       u"WebXRS232Write",
       VT_EMPTY,
       {dev, InPtr(u"pBuffer"), In(u"Len"), rv}},
      {brellix_dispid::WebXSetPocket,
       u"WebXSetPocket",
       VT_EMPTY,
       {dev, In(u"IdDoc"), In(u"Pocket"), rv}},
      {brellix_dispid::WebXEnableCompressionErrorsOnFile,
       u"WebXEnableCompressionErrorsOnFile",
       VT_I2,
       {did, In(u"bEnable"), In(u"destDirectory"), rv}},
      {brellix_dispid::WebXSetMaxPocket, u"WebXSetMaxPocket", VT_I2, {did, In(u"Pocket"), rv}},
      {brellix_dispid::WebXRApiSetDeviceEngine,
       u"WebXRApiSetDeviceEngine",
       VT_I4,
       {In(u"engine"), rv}},
      {brellix_dispid::WebXEnableFranking,
       u"WebXEnableFranking",
       VT_EMPTY,
       {did, In(u"TrailingEdgeAlignment"), In(u"StartPosition"), rv}},
  });
}

}  // namespace
