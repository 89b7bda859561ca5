// Script twins of the printing and virtual-endorsement methods through IDispatch: what the
// printer and the endorsement areas were told with the coerced values, texts from any
// VARIANT, the out-arguments in their script types, the log lines, and the type library.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "brellix_dispids.h"
#include "bmp_files.h"
#include "device_operations_fixture.h"
#include "oleauto_type_library.h"
#include "dispatch_type_info.h"
#include "webx_call_fixture.h"
#include "ravelo_test_printing.h"
#include "winplat/testing/live_objects.h"

namespace brellix_test {
namespace {

constexpr const char* kUnwrap = webx_test::kU;
constexpr const char* kCoerce = webx_test::kC;

constexpr DISPID kWebXSendPrinterData = 111;
constexpr DISPID kWebXSendPrinterDataFromFile = 142;
constexpr DISPID kWebXSetVEProperty = 192;
constexpr DISPID kWebXGetVEProperty = 193;
constexpr DISPID kWebXSetVEAreaProperty = 194;
constexpr DISPID kWebXGetVEAreaProperty = 195;
constexpr DISPID kWebXSetVirtualEndorsement = 196;
constexpr DISPID kWebXSetVirtualEndorsementFromFile = 197;

using webx_test::Num;
using webx_test::Real;
using webx_test::Ref;
using webx_test::Str;

using webx_test::I4;

VARIANT Empty() {
  VARIANT v;
  VariantInit(&v);
  return v;
}

// A string VARIANT that the test owns.
struct StrVar {
  explicit StrVar(const std::u16string& s) {
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
  }
  explicit StrVar(const std::string& s) : StrVar(std::u16string(s.begin(), s.end())) {}
  ~StrVar() { VariantClear(&v); }
  StrVar(const StrVar&) = delete;
  StrVar& operator=(const StrVar&) = delete;
  std::u16string text() const { return std::u16string(v.bstrVal, SysStringLen(v.bstrVal)); }
  VARIANT v;
};

uint64_t U32(LONG v) {
  return static_cast<uint32_t>(v);
}

std::vector<std::string> Repeat(std::vector<std::string> lines, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}
std::vector<std::string> Cat(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class PrintingTwinTest : public DeviceOperationsTest {
 protected:
  HRESULT Send(DISPID dispid, std::vector<VARIANT> args) {
    return webx_test::SendKeeping(host.control, dispid, std::move(args), sent);
  }

  static std::vector<RaveloCall> CallsOf(const char* function) {
    std::vector<RaveloCall> out;
    for (const RaveloCall& c : Calls())
      if (std::strcmp(c.function, function) == 0) out.push_back(c);
    return out;
  }
  static RaveloCall LastCall(const char* function) {
    const std::vector<RaveloCall> calls = CallsOf(function);
    EXPECT_FALSE(calls.empty()) << function;
    return calls.empty() ? RaveloCall{} : calls.back();
  }
  RaveloPrintJob Job() {
    RaveloPrintJob job{};
    EXPECT_TRUE(RaveloTest_GetPrintJob(id, &job));
    return job;
  }
  Bytes PrintedImage(LONG area = 0) {
    Bytes b(RaveloTest_GetPrintedImage(id, area, nullptr, 0));
    RaveloTest_GetPrintedImage(id, area, b.data(), static_cast<uint32_t>(b.size()));
    return b;
  }
  RaveloEndorsementArea Area(LONG area) {
    RaveloEndorsementArea a{};
    EXPECT_TRUE(RaveloTest_GetEndorsementArea(id, area, &a));
    return a;
  }

  std::vector<VARIANT> sent;
};

// ---- WebXSendPrinterData: the bitmap-file route with 16-bit numbers ----

TEST_F(PrintingTwinTest, SendPrinterDataLoadsTheFileAndSendsItFromMemoryWhateverTheSourceType) {
  const Bytes file = BmpFile(4);
  StrVar path(WriteFile("twin_stamp.bmp", file));
  StrVar text(std::string("PAID"));
  StrVar source_text(std::string("7"));
  const VARIANT sources[] = {I4(RAVELO_IMAGE_SOURCE_PATH), I4(RAVELO_IMAGE_SOURCE_MEMORY),
                             source_text.v};
  for (const VARIANT& source : sources) {
    SCOPED_TRACE(source.vt);
    Forget();
    VARIANT rv = Num(VT_I4, 0x12345678);
    const int64_t strings = winplat::LiveBstrCount();
    // Head 65537 arrives as 1; the offsets are 16-bit and reach the device sign-extended.
    ASSERT_EQ(Send(kWebXSendPrinterData, {I4(id), I4(65537), Ref(&text.v), I4(0x18000),
                                          Ref(&path.v), Real(-2.5), source, Ref(&rv)}),
              S_OK);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    const RaveloCall call = LastCall("SendPrinterData");
    ASSERT_EQ(call.argc, 6u);
    EXPECT_EQ(call.args[0], U32(id));
    EXPECT_EQ(call.args[1], 1u);
    EXPECT_EQ(call.args[2], U32(-32768));
    EXPECT_NE(call.args[3], 0u);
    EXPECT_EQ(call.args[4], U32(-2));
    EXPECT_EQ(call.args[5], static_cast<uint64_t>(RAVELO_IMAGE_SOURCE_MEMORY));
    EXPECT_STREQ(Job().text, "PAID");
    EXPECT_STREQ(Job().image_path, "");
    EXPECT_EQ(PrintedImage(), DibOf(file));
    EXPECT_EQ(debug.entries(),
              Cat({{"CBrellixCtrl: WebXSendPrinterData"},
                   Repeat({kUnwrap, kCoerce}, 5),
                   {kCoerce, kUnwrap, kUnwrap, "CBrellixCtrl: XSendPrinterDataFromFile\n"}}));
    // The [in] variables are the caller's: neither changed nor released.
    EXPECT_EQ(text.text(), u"PAID");
    EXPECT_EQ(winplat::LiveBstrCount(), strings);
  }
  EXPECT_EQ(source_text.text(), u"7");
}

TEST_F(PrintingTwinTest, SendPrinterDataReadsTextsThroughReferencesAndNothingElse) {
  const Bytes file = BmpFile(2);
  StrVar path(WriteFile("twin_text.bmp", file));
  StrVar inner(std::string("BY REFERENCE"));
  VARIANT refers = Ref(&inner.v);  // a variable that refers to another
  VARIANT number = I4(42);
  struct Case {
    const char* name;
    VARIANT* text;
    VARIANT* path;
    const char* printed;
    bool image;
  };
  const Case cases[] = {
      {"text through a reference", &refers, &path.v, "BY REFERENCE", true},
      {"a number is an empty text", &number, &path.v, "", true},
      {"no variable is an empty text", nullptr, &path.v, "", true},
      {"a number as the path releases the cache", &inner.v, &number, "BY REFERENCE", false},
      {"no path variable", &inner.v, nullptr, "BY REFERENCE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    VARIANT rv = Empty();
    ASSERT_EQ(Send(kWebXSendPrinterData,
                   {I4(id), I4(1), Ref(c.text), I4(2), Ref(c.path), I4(3), I4(0), Ref(&rv)}),
              S_OK);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_STREQ(Job().text, c.printed);
    const RaveloCall call = LastCall("SendPrinterData");
    EXPECT_EQ(call.args[3] != 0, c.image);
    EXPECT_EQ(call.args[5], static_cast<uint64_t>(RAVELO_IMAGE_SOURCE_MEMORY));
    EXPECT_EQ(PrintedImage(), c.image ? DibOf(file) : Bytes{});
  }
  EXPECT_EQ(refers.vt, VT_BYREF | VT_VARIANT);
  EXPECT_EQ(refers.pvarVal, &inner.v);
  EXPECT_EQ(number.vt, VT_I4);
  EXPECT_EQ(inner.text(), u"BY REFERENCE");
}

// ---- WebXSendPrinterDataFromFile: 32-bit numbers, the text by value ----

TEST_F(PrintingTwinTest, SendPrinterDataFromFilePassesThirtyTwoBitValuesAndShareTheCache) {
  const Bytes file = BmpFile(3);
  const std::string name = WriteFile("twin_logo.bmp", file);
  StrVar path(name);
  StrVar text(std::string("FROM FILE"));
  VARIANT rv = Num(VT_I4, 0x12345678);
  ASSERT_EQ(Send(kWebXSendPrinterDataFromFile,
                 {I4(id), I4(65537), text.v, I4(32768), path.v, I4(-70000), Ref(&rv)}),
            S_OK);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  const RaveloCall first = LastCall("SendPrinterData");
  EXPECT_EQ(ArgsOf(first), (std::vector<uint64_t>{U32(id), 65537u, 32768u, first.args[3],
                                                  U32(-70000), RAVELO_IMAGE_SOURCE_MEMORY}));
  EXPECT_NE(first.args[3], 0u);
  EXPECT_STREQ(Job().text, "FROM FILE");
  EXPECT_EQ(PrintedImage(), DibOf(file));
  EXPECT_EQ(debug.entries(), (std::vector<std::string>{
                                 "CBrellixCtrl: WebXSendPrinterDataFromFile", kUnwrap, kCoerce,
                                 kCoerce, kUnwrap, kCoerce, kUnwrap, kUnwrap, kCoerce, kUnwrap,
                                 kUnwrap, kCoerce, "CBrellixCtrl: XSendPrinterDataFromFile\n"}));

  // Both twins load into the one cache: the same path in other letters is not read again.
  std::string upper = name;
  std::transform(upper.end() - 12, upper.end(), upper.end() - 12,
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  StrVar other_case(upper);
  Forget();
  ASSERT_EQ(Send(kWebXSendPrinterData,
                 {I4(id), I4(1), Ref(&text.v), I4(0), Ref(&other_case.v), I4(0), I4(0), Ref(&rv)}),
            S_OK);
  EXPECT_EQ(LastCall("SendPrinterData").args[3], first.args[3]);

  // An empty path, or one that is no string, is no path: the cache is released and the text
  // goes alone, still as a bitmap in memory.
  StrVar empty(std::string(""));
  const VARIANT no_paths[] = {empty.v, I4(5), Empty()};
  for (const VARIANT& no_path : no_paths) {
    Forget();
    ASSERT_EQ(Send(kWebXSendPrinterDataFromFile,
                   {I4(id), I4(1), text.v, I4(0), no_path, I4(0), Ref(&rv)}),
              S_OK);
    const RaveloCall call = LastCall("SendPrinterData");
    EXPECT_EQ(call.args[3], 0u);
    EXPECT_EQ(call.args[5], static_cast<uint64_t>(RAVELO_IMAGE_SOURCE_MEMORY));
    EXPECT_EQ(PrintedImage(), Bytes{});
  }

  // Only a failed print job sets -1.
  Forget();
  RaveloTest_SetNextResult("SendPrinterData", 0);
  StrVar was(std::string("was text"));
  ASSERT_EQ(Send(kWebXSendPrinterDataFromFile,
                 {I4(id), I4(1), text.v, I4(0), path.v, I4(0), Ref(&was.v)}),
            S_OK);
  EXPECT_EQ(was.v.vt, VT_I2);
  EXPECT_EQ(was.v.iVal, -1);
}

// ---- The virtual-endorsement twins ----

TEST_F(PrintingTwinTest, EndorsementPropertiesReachTheAreaAndReadBackInScriptTypes) {
  StrVar area_text(std::string("2"));
  VARIANT rv = Num(VT_I4, 0x12345678);
  // A value through a script variable holding text; ResultVal as VT_I2.
  ASSERT_EQ(Send(kWebXSetVEProperty,
                 {Real(id), Ref(&area_text.v), I4(RAVELO_VE_PROP_ENABLE), Real(1.9), Ref(&rv)}),
            S_OK);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(Area(2).enabled, 1);
  RaveloCall set = LastCall("SetVirtualEndorsementAreaProperty");
  EXPECT_EQ(set.args[0], U32(id));
  EXPECT_EQ(set.args[1], 2u);
  EXPECT_EQ(set.args[2], static_cast<uint64_t>(RAVELO_VE_PROP_ENABLE));
  EXPECT_EQ(debug.entries(), Cat({Repeat({kUnwrap, kCoerce}, 4), {kCoerce}}));

  Forget();
  VARIANT value = Str(u"x");  // released when the number replaces it
  const int64_t strings = winplat::LiveBstrCount();
  ASSERT_EQ(
      Send(kWebXGetVEProperty, {I4(id), I4(2), I4(RAVELO_VE_PROP_ENABLE), Ref(&value), Ref(&rv)}),
      S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 1);
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(winplat::LiveBstrCount(), strings - 1);
  EXPECT_EQ(debug.entries(), Cat({Repeat({kUnwrap, kCoerce}, 3), {kCoerce, kCoerce}}));

  // The rectangle, its edges given as text, numbers and reals.
  Forget();
  StrVar left(std::string("10"));
  ASSERT_EQ(Send(kWebXSetVEAreaProperty, {I4(id), I4(3), I4(RAVELO_VE_PROP_RECT), left.v,
                                          Num(VT_I2, 20), Real(30.7), I4(40), Ref(&rv)}),
            S_OK);
  EXPECT_EQ(rv.iVal, 0);
  const RaveloEndorsementArea area = Area(3);
  EXPECT_EQ(std::vector<LONG>(area.rect, area.rect + 4), (std::vector<LONG>{10, 20, 30, 40}));
  EXPECT_EQ(debug.entries(), Cat({Repeat({kUnwrap, kCoerce}, 7), {kCoerce}}));

  Forget();
  VARIANT edges[4] = {Empty(), Num(VT_I2, 5), Real(1.5), I4(9)};
  ASSERT_EQ(
      Send(kWebXGetVEAreaProperty, {I4(id), I4(3), I4(RAVELO_VE_PROP_RECT), Ref(&edges[0]),
                                    Ref(&edges[1]), Ref(&edges[2]), Ref(&edges[3]), Ref(&rv)}),
      S_OK);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(edges[i].vt, VT_I4) << i;
    EXPECT_EQ(edges[i].lVal, 10 * (i + 1)) << i;
  }
  EXPECT_EQ(rv.iVal, 0);
  EXPECT_EQ(debug.entries(), Cat({Repeat({kUnwrap, kCoerce}, 3), Repeat({kCoerce}, 5)}));
}

TEST_F(PrintingTwinTest, EndorsementPropertyFailuresAreReportedAsTheTypedMethodsReportThem) {
  // A device result other than exactly 1 is a failure of the setters, whatever the
  // variable held before.
  for (LONG result : {0, 2}) {
    SCOPED_TRACE(result);
    StrVar rv(std::string("before"));
    RaveloTest_SetNextResult("SetVirtualEndorsementAreaProperty", result);
    ASSERT_EQ(Send(kWebXSetVEProperty, {I4(id), I4(1), I4(1), I4(1), Ref(&rv.v)}), S_OK);
    EXPECT_EQ(rv.v.vt, VT_I2);
    EXPECT_EQ(rv.v.iVal, -1);
    VARIANT rv2 = Num(VT_I2, 7);
    RaveloTest_SetNextResult("SetVirtualEndorsementAreaProperty", result);
    ASSERT_EQ(
        Send(kWebXSetVEAreaProperty, {I4(id), I4(1), I4(2), I4(0), I4(0), I4(1), I4(1), Ref(&rv2)}),
        S_OK);
    EXPECT_EQ(rv2.iVal, -1);
  }
  // A failed value read: value 0 and -1; a failed rectangle read: four zeros and 0.
  VARIANT value = I4(77), rv = Num(VT_I2, 7);
  ASSERT_EQ(Send(kWebXGetVEProperty, {I4(id), I4(9), I4(1), Ref(&value), Ref(&rv)}), S_OK);
  EXPECT_EQ(value.vt, VT_I4);
  EXPECT_EQ(value.lVal, 0);
  EXPECT_EQ(rv.iVal, -1);
  VARIANT edges[4] = {I4(1), I4(2), I4(3), I4(4)};
  rv = Num(VT_I2, 7);
  ASSERT_EQ(Send(kWebXGetVEAreaProperty, {I4(id), I4(9), I4(2), Ref(&edges[0]), Ref(&edges[1]),
                                          Ref(&edges[2]), Ref(&edges[3]), Ref(&rv)}),
            S_OK);
  for (const VARIANT& e : edges) EXPECT_EQ(e.lVal, 0);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
}

TEST_F(PrintingTwinTest, SetVirtualEndorsementHandsOnAnsiTextPathAndTheScriptsSourceType) {
  const Bytes file = BmpFile(2, 5);
  StrVar bmp(WriteFile("twin_area.bmp", file));
  StrVar text(std::u16string(u"PAY caf\u00e9"));
  StrVar empty(std::string(""));
  StrVar one(std::string("1"));
  struct Case {
    const char* name;
    DISPID dispid;
    VARIANT text, path, source;
    const char* area_text;
    bool bitmap;
    uint64_t source_sent;
  };
  const Case cases[] = {
      {"text, no bitmap path, the script's source", kWebXSetVirtualEndorsement, text.v, empty.v,
       one.v, "PAY caf\xe9", false, 1},
      {"a path to a file", kWebXSetVirtualEndorsement, text.v, bmp.v, I4(0), "PAY caf\xe9", true,
       0},
      {"a number is an empty text and no path", kWebXSetVirtualEndorsement, I4(5), I4(6), I4(0), "",
       false, 0},
      {"from file: a path to a file", kWebXSetVirtualEndorsementFromFile, text.v, bmp.v, Empty(),
       "PAY caf\xe9", true, 0},
      {"from file: no path", kWebXSetVirtualEndorsementFromFile, text.v, empty.v, Empty(),
       "PAY caf\xe9", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    VARIANT rv = Str(nullptr);
    std::vector<VARIANT> args = {I4(id), Real(2.2), c.text, c.path};
    if (c.dispid == kWebXSetVirtualEndorsement) args.push_back(c.source);
    args.push_back(Ref(&rv));
    ASSERT_EQ(Send(c.dispid, args), S_OK);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    const RaveloCall call = LastCall("SetVirtualEndorsement");
    EXPECT_EQ(call.args[0], U32(id));
    EXPECT_EQ(call.args[1], 2u);
    EXPECT_EQ(call.args[3] != 0, c.bitmap);
    EXPECT_EQ(call.args[4], c.source_sent);
    const RaveloEndorsementArea area = Area(2);
    EXPECT_STREQ(area.text, c.area_text);
    EXPECT_EQ(PrintedImage(2), c.bitmap ? DibOf(file) : Bytes{});
    // Each text is unwrapped and coerced once; no line of the method's own.
    const int numbers = c.dispid == kWebXSetVirtualEndorsement ? 5 : 4;
    EXPECT_EQ(debug.entries(), Cat({Repeat({kUnwrap, kCoerce}, numbers), {kCoerce}}));
  }
  EXPECT_EQ(text.text(), u"PAY caf\u00e9");

  // Only 0 from the device is a failure.
  for (LONG result : {0, 2}) {
    VARIANT rv = Empty();
    RaveloTest_SetNextResult("SetVirtualEndorsement", result);
    ASSERT_EQ(Send(kWebXSetVirtualEndorsementFromFile, {I4(id), I4(1), text.v, empty.v, Ref(&rv)}),
              S_OK);
    EXPECT_EQ(rv.iVal, result ? 0 : -1) << result;
  }
}

// ---- Names and type library ----

TEST_F(PrintingTwinTest, TheTwinsAreFoundByName) {
  const NamedMember names[] = {
      {u"WebXSendPrinterData", brellix_dispid::WebXSendPrinterData},
      {u"webxsendprinterdatafromfile", brellix_dispid::WebXSendPrinterDataFromFile},
      {u"WebXSetVirtualEndorsementProperty", brellix_dispid::WebXSetVirtualEndorsementProperty},
      {u"WebXGetVirtualEndorsementProperty", brellix_dispid::WebXGetVirtualEndorsementProperty},
      {u"WebXSetVirtualEndorsementAreaProperty",
       brellix_dispid::WebXSetVirtualEndorsementAreaProperty},
      {u"WebXGetVirtualEndorsementAreaProperty",
       brellix_dispid::WebXGetVirtualEndorsementAreaProperty},
      {u"WebXSetVirtualEndorsement", brellix_dispid::WebXSetVirtualEndorsement},
      {u"WEBXSETVIRTUALENDORSEMENTFROMFILE", brellix_dispid::WebXSetVirtualEndorsementFromFile},
  };
  ExpectFoundByNames(host.control, names);
}

TEST(PrintingTwinTypeLib, TheTwinsTakeVariantsAndVariantPointers) {
  using webx_test::In;
  using webx_test::InPtr;
  using webx_test::Out;
  const std::vector<webx_test::TwinMember> members = {
      {brellix_dispid::WebXSendPrinterData,
       u"WebXSendPrinterData",
       VT_EMPTY,
       {In(u"IdDev"), In(u"Head"), InPtr(u"strBuffer"), In(u"TextOffset"), InPtr(u"ImgPath"),
        In(u"ImgOffset"), In(u"ImgSrcTy"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSendPrinterDataFromFile,
       u"WebXSendPrinterDataFromFile",
       VT_EMPTY,
       {In(u"IdDev"), In(u"Head"), In(u"strText"), In(u"TextOffset"), In(u"ImgPath"),
        In(u"ImgOffset"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetVirtualEndorsementProperty,
       u"WebXSetVirtualEndorsementProperty",
       VT_EMPTY,
       {In(u"DeviceID"), In(u"areaID"), In(u"propID"), In(u"value"), Out(u"ResultVal")}},
      {brellix_dispid::WebXGetVirtualEndorsementProperty,
       u"WebXGetVirtualEndorsementProperty",
       VT_EMPTY,
       {In(u"DeviceID"), In(u"areaID"), In(u"propID"), Out(u"value"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetVirtualEndorsementAreaProperty,
       u"WebXSetVirtualEndorsementAreaProperty",
       VT_EMPTY,
       {In(u"DeviceID"), In(u"areaID"), In(u"propID"), In(u"LEFT"), In(u"TOP"), In(u"RIGHT"),
        In(u"BOTTOM"), Out(u"ResultVal")}},
      {brellix_dispid::WebXGetVirtualEndorsementAreaProperty,
       u"WebXGetVirtualEndorsementAreaProperty",
       VT_EMPTY,
       {In(u"DeviceID"), In(u"areaID"), In(u"propID"), Out(u"LEFT"), Out(u"TOP"), Out(u"RIGHT"),
        Out(u"BOTTOM"), Out(u"ResultVal")}},
      {brellix_dispid::WebXSetVirtualEndorsement,
       u"WebXSetVirtualEndorsement",
       VT_EMPTY,
       {In(u"DeviceID"), In(u"areaID"), In(u"sText"), In(u"sBmpPath"), In(u"BmpSrcType"),
        Out(u"ResultVal")}},
      {brellix_dispid::WebXSetVirtualEndorsementFromFile,
       u"WebXSetVirtualEndorsementFromFile",
       VT_EMPTY,
       {In(u"DeviceID"), In(u"areaID"), In(u"sText"), In(u"sBmpPath"), Out(u"ResultVal")}},
  };
  webx_test::ExpectTwinsInTypeLib(members);
}

}  // namespace
}  // namespace brellix_test
