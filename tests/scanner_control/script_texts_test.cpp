// The script twins of the version, code-line and engine texts, through IDispatch: the length
// the device is told, the text in the caller's string variable, a failure leaving the string
// as its coercion left it, and an out-of-memory condition reaching the caller.
#include "brellix_dispids.h"
#include "webx_call_fixture.h"

using namespace webx_test;

namespace {

class ScriptTexts : public WebXTest {};

struct VersionCase {
  const char* name;
  DISPID dispid;
  bool device;  // takes IdDev
  const char* function;
};

const VersionCase kVersions[] = {
    {"WebXGetAPIRelease", brellix_dispid::WebXGetAPIRelease, false, "GetApiRelease"},
    {"WebXGetDriverRelease", brellix_dispid::WebXGetDriverRelease, false, "GetDriverRelease"},
    {"WebXGetFWVersion", brellix_dispid::WebXGetFWVersion, true, "GetFwVersion"},
    {"WebXGetSerialNumber", brellix_dispid::WebXGetSerialNumber, true, "GetSerialNumber"},
};

// The length told for each MaxLen, and whether the text fits it.
struct LengthCase {
  VARIANT max_len;
  uint64_t told;
  bool fits;
};

TEST_F(ScriptTexts, VersionsTellTheVersionRulesLengthAndFillTheString) {
  const LengthCase lengths[] = {
      {I2(0), 0, false},         {I2(300), 254, true},     {I2(-1), 254, true}, {I4(20), 20, true},
      {I4(65536 + 2), 2, false}, {Real(254.9), 254, true}, {I2(255), 254, true}};
  for (const VersionCase& c : kVersions) {
    for (const LengthCase& l : lengths) {
      SCOPED_TRACE(std::string(c.name) + " told " + std::to_string(l.told));
      for (bool held_string : {false, true}) {
        Forget();
        VARIANT text = held_string ? Str(u"old") : I4(5);
        VARIANT rv = I4(0x12345678);
        std::vector<VARIANT> args;
        if (c.device) args.push_back(I4(id));
        args.insert(args.end(), {Ref(&text), l.max_len, Ref(&rv)});
        Run(c.dispid, args);
        const std::vector<RaveloCall> calls = CallsOf(c.function);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].args[calls[0].argc - 1], l.told);
        EXPECT_EQ(rv.vt, VT_I2);
        EXPECT_EQ(rv.iVal, l.fits ? 0 : -1);
        ASSERT_EQ(text.vt, VT_BSTR);  // a string even after a failure
        if (l.fits) {
          EXPECT_NE(TextOf(text), u"");
          EXPECT_NE(TextOf(text), u"old");
        } else {
          EXPECT_EQ(TextOf(text), held_string ? u"old" : u"");
        }
        VariantClear(&text);
      }
    }
  }
}

TEST_F(ScriptTexts, TheTextsAreTheDeviceLibrarysAndTheLinesThoseOfTheFrame) {
  const std::u16string expected[] = {u"3.0.0.0", u"2.1.0.0", u"3.2"};
  for (size_t i = 0; i < 3; ++i) {
    const VersionCase& c = kVersions[i];
    Forget();
    VARIANT text = Empty();
    VARIANT rv = Empty();
    std::vector<VARIANT> args;
    if (c.device) args.push_back(I4(id));
    args.insert(args.end(), {Ref(&text), Str(u"40"), Ref(&rv)});
    Run(c.dispid, args);
    EXPECT_EQ(TextOf(text), expected[i]) << c.name;
    std::vector<std::string> lines = {std::string("CBrellixCtrl: ") + c.name};
    if (c.device) lines.insert(lines.end(), {kU, kC});
    lines.insert(lines.end(), {kU, kC, kC, kC});  // MaxLen, the string, ResultVal
    EXPECT_EQ(debug.entries(), lines);
    VariantClear(&text);
    VARIANT max_len = args[args.size() - 2];
    VariantClear(&max_len);
  }
}

TEST_F(ScriptTexts, AVersionThatFindsNoMemoryReachesTheCaller) {
  VARIANT text = Str(u"old");
  VARIANT rv = I2(3);
  EXCEPINFO excep;
  std::memset(&excep, 0, sizeof(excep));
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    hr = Send(brellix_dispid::WebXGetFWVersion, {I4(id), Ref(&text), I2(40), Ref(&rv)}, nullptr,
              &excep);
  }
  EXPECT_EQ(hr, DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  SysFreeString(excep.bstrDescription);
  EXPECT_EQ(CallsOf("GetFwVersion").size(), 1u);
  EXPECT_EQ(TextOf(text), u"old");  // the variable keeps its string
  EXPECT_EQ(rv.iVal, 0);
  VariantClear(&text);
}

// ---- Code lines ----

TEST_F(ScriptTexts, MicrCodelineTellsTheVersionRulesLength) {
  const LengthCase lengths[] = {{I2(10), 10, false},
                                {I2(0), 0, false},
                                {I4(51), 51, false},
                                {I2(1000), 254, false},
                                {I2(-1), 254, false}};
  for (const LengthCase& l : lengths) {
    Forget();
    VARIANT line = I2(4);
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXGetMicrCodeline, {I4(id), Ref(&line), l.max_len, Ref(&rv)});
    const std::vector<RaveloCall> calls = CallsOf("GetMicrCodeline");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[2], l.told);
    EXPECT_EQ(rv.iVal, -1);  // no document read yet
    EXPECT_EQ(TextOf(line), u"");
    EXPECT_EQ(debug.entries(),
              Lines({"CBrellixCtrl: WebXGetMicrCodeline", kU, kC, kU, kC, kC, kC}));
    VariantClear(&line);
  }
}

TEST_F(ScriptTexts, MicrCodelineOfAFedDocument) {
  SHORT rv16 = 7;
  VARIANT on = Num(VT_BOOL, static_cast<uint16_t>(VARIANT_TRUE));
  ASSERT_EQ(host.Call(brellix_dispid::XSetMICREnabling, {Host::I4(id), on, Host::RefI2(&rv16)}),
            S_OK);  // read code lines
  ASSERT_EQ(rv16, 0);
  ASSERT_TRUE(RaveloTest_LoadDeck(id, 3, 1));
  ASSERT_EQ(host.Call(brellix_dispid::XOnLine, {Host::I4(id), Host::RefI2(&rv16)}), S_OK);
  ASSERT_EQ(host.Call(brellix_dispid::XStartFeeding, {Host::I4(id), Host::RefI2(&rv16)}), S_OK);
  ASSERT_EQ(rv16, 0);
  ASSERT_TRUE(RaveloTest_WaitFeedingDone(id, 20000));
  host.Pump();
  VARIANT line = Empty();
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetMicrCodeline, {I4(id), Ref(&line), I2(100), Ref(&rv)});
  EXPECT_EQ(rv.iVal, 0);
  ASSERT_EQ(line.vt, VT_BSTR);
  EXPECT_NE(TextOf(line).find(u'T'), std::u16string::npos);
  VariantClear(&line);
}

TEST_F(ScriptTexts, OcrCodelineRefusesAnAddressItDoesNotHold) {
  VARIANT line = Str(u"kept");
  VARIANT rv = Empty();
  Run(brellix_dispid::WebXGetOCRCodeline,
      {I4(id), I4(0x1000), Ref(&line), I4(20), I2(1), I2(0), Ref(&rv)});
  EXPECT_EQ(rv.iVal, -1);
  EXPECT_TRUE(CallsOf("GetOCRCodeline").empty());
  EXPECT_EQ(TextOf(line), u"kept");
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXGetOCRCodeline", kU, kC, kU, kC, kU, kC, kU,
                                    kC, kU, kC, kC, kC}));
  VariantClear(&line);
}

TEST_F(ScriptTexts, OcrCodelineOfABufferedImageTellsItsNumbers) {
  const DWORD record = List(false, 4, {"front image"});
  auto* r = reinterpret_cast<const _ImagesStruct*>(static_cast<uintptr_t>(record));
  const DWORD data =
      reinterpret_cast<const ImageEntry*>(static_cast<uintptr_t>(r->ImageTable))->pImage;
  const LengthCase lengths[] = {{I4(1000), 254, false},
                                {I4(-1), 254, false},
                                {I4(254), 254, false},
                                {Text(u"30"), 30, false}};
  for (const LengthCase& l : lengths) {
    Forget();
    RaveloTest_SetResult("GetOCRCodeline", 1);
    VARIANT line = Empty();
    VARIANT rv = Empty();
    Run(brellix_dispid::WebXGetOCRCodeline,
        {I4(id), Real(data), Ref(&line), l.max_len, Text(u"-2"), I4(0x10080), Ref(&rv)});
    const std::vector<RaveloCall> calls = CallsOf("GetOCRCodeline");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], data);
    EXPECT_EQ(calls[0].args[3], l.told);
    EXPECT_EQ(calls[0].args[4], 0xFFFFFFFEu);  // sFont sign-extended
    EXPECT_EQ(calls[0].args[5], 0x80u);        // the low 16 bits of Threshold
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_EQ(TextOf(line), u"");  // the scripted call wrote nothing into the zeroed buffer
    VariantClear(&line);
  }
}

// ---- The engine's texts: the typed method with a 32-bit ResultVal ----

TEST_F(ScriptTexts, EngineVersionComesBackTwiceInSeparateStrings) {
  VARIANT version = I4(5);
  VARIANT rv = I2(-1);
  VARIANT result = Run(brellix_dispid::WebXRApiGetVersion, {Ref(&version), Text(u"64"), Ref(&rv)});
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXRApiGetVersion", kU, kC, kC, kC,
                                    "BrellixCtrl: XRApiGetVersion\n"}));
  ASSERT_EQ(version.vt, VT_BSTR);
  ASSERT_EQ(result.vt, VT_BSTR);
  EXPECT_EQ(TextOf(version), TextOf(result));
  EXPECT_EQ(TextOf(version).rfind(u"3.0.0.0", 0), 0u);
  EXPECT_NE(version.bstrVal, result.bstrVal);
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(rv.ulVal, 0u);
  VariantClear(&result);
  // Too short: the engine's own result, as an unsigned 32-bit number.
  result = Run(brellix_dispid::WebXRApiGetVersion, {Ref(&version), I4(3), Ref(&rv)});
  EXPECT_EQ(rv.ulVal, static_cast<ULONG>(RAVELO_ENGINE_BUFFER));
  VariantClear(&result);
  VariantClear(&version);
}

TEST_F(ScriptTexts, EngineErrorStringTellsTheCodeAndLength) {
  VARIANT text = Empty();
  VARIANT rv = Empty();
  VARIANT result =
      Run(brellix_dispid::WebXRApiGetErrorString, {I2(-1), Ref(&text), I4(80), Ref(&rv)});
  const std::vector<RaveloCall> calls = CallsOf("RApiGetErrorString");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[0], 0xFFFFFFFFu);
  EXPECT_EQ(calls[0].args[2], 80u);
  EXPECT_EQ(TextOf(text), u"Unknown engine");
  EXPECT_EQ(TextOf(result), u"Unknown engine");
  EXPECT_EQ(rv.vt, VT_UI4);
  EXPECT_EQ(rv.ulVal, 0u);
  EXPECT_EQ(debug.entries(), Lines({"CBrellixCtrl: WebXRApiGetErrorString", kU, kC, kU, kC, kC, kC,
                                    "BrellixCtrl: XRApiGetErrorString\n"}));
  VariantClear(&text);
  VariantClear(&result);
}

TEST_F(ScriptTexts, TheTwinsAreFoundByName) {
  ExpectNamesFound({{u"WebXGetAPIRelease", brellix_dispid::WebXGetAPIRelease},
                    {u"WebXGetDriverRelease", brellix_dispid::WebXGetDriverRelease},
                    {u"WebXGetFWVersion", brellix_dispid::WebXGetFWVersion},
                    {u"WebXGetSerialNumber", brellix_dispid::WebXGetSerialNumber},
                    {u"WebXGetMicrCodeline", brellix_dispid::WebXGetMicrCodeline},
                    {u"WebXGetOCRCodeline", brellix_dispid::WebXGetOCRCodeline},
                    {u"WebXRApiGetVersion", brellix_dispid::WebXRApiGetVersion},
                    {u"WebXRApiGetErrorString", brellix_dispid::WebXRApiGetErrorString}});
}

TEST(ScriptTextsTypeLib, TheTwinsTakeVariantsAndVariantPointers) {
  const TwinParam dev = In(u"IdDev");
  const TwinParam rv = Out(u"ResultVal");
  ExpectTwinsInTypeLib({
      {brellix_dispid::WebXGetAPIRelease,
       u"WebXGetAPIRelease",
       VT_EMPTY,
       {Out(u"sVersion"), In(u"MaxLen"), rv}},
      {brellix_dispid::WebXGetDriverRelease,
       u"WebXGetDriverRelease",
       VT_EMPTY,
       {Out(u"sVersion"), In(u"MaxLen"), rv}},
      {brellix_dispid::WebXGetFWVersion,
       u"WebXGetFWVersion",
       VT_EMPTY,
       {dev, Out(u"sVersion"), In(u"MaxLen"), rv}},
      {brellix_dispid::WebXGetSerialNumber,
       u"WebXGetSerialNumber",
       VT_EMPTY,
       {dev, Out(u"SerialNumber"), In(u"MaxLen"), rv}},
      {brellix_dispid::WebXGetMicrCodeline,
       u"WebXGetMicrCodeline",
       VT_EMPTY,
       {dev, Out(u"Destination"), In(u"MaxLen"), rv}},
      {brellix_dispid::WebXGetOCRCodeline,
       u"WebXGetOCRCodeline",
       VT_EMPTY,
       {dev, In(u"Bmp"), Out(u"DestString"), In(u"StringLen"), In(u"sFont"), In(u"Threshold"), rv}},
      {brellix_dispid::WebXRApiGetVersion,
       u"WebXRApiGetVersion",
       VT_BSTR,
       {Out(u"sVersion"), In(u"MaxLen"), rv}},
      {brellix_dispid::WebXRApiGetErrorString,
       u"WebXRApiGetErrorString",
       VT_BSTR,
       {In(u"errorcode"), Out(u"sErrorString"), In(u"MaxLen"), rv}},
  });
}

}  // namespace
