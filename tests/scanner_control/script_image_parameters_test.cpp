// The script twins of the snippet and image parameter methods, through IDispatch: the typed
// method run with the coerced values, its results in the caller's variables with the types
// that coercion gave them, its range checks, and the type-library entries of the snippet
// twins.
#include "brellix_dispids.h"
#include "script_parameters_fixture.h"
#include "winplat/testing/debug_capture.h"

using namespace script_parameters_test;

namespace {

class ScriptImageParameters : public ScriptParameterTest {
 protected:
  // WebXGetSnippetProperties into ten variables, each starting as `start`.
  struct SnippetOuts {
    VARIANT v[10];
    VARIANT rv;
  };
  template <class Make>
  void GetSnippet(VARIANT number, SnippetOuts* out, Make start) {
    std::vector<VARIANT> args = {I4(id), number};
    for (VARIANT& v : out->v) {
      v = start();
      args.push_back(Ref(&v));
    }
    out->rv = Empty();
    args.push_back(Ref(&out->rv));
    Run(brellix_dispid::WebXGetSnippetProperties, args);
  }
};

const char* const kSnippetMessage = "Not Valid Snippet Number. Allowed range: 0..9";

// ---- Snippets ----

TEST_F(ScriptImageParameters, SetSnippetPropertiesHandsTheTypedMethodItsValues) {
  VARIANT nine = Str(u"9");
  std::vector<VARIANT> args = {I4(id),    nine,      I2(-3),     Bool(VARIANT_TRUE),
                               I4(65537), Real(2.9), Str(u"3"),  I2(4),
                               I2(5),     I2(6),     I2(-32768), I2(-1)};
  VARIANT rv = I4(0x5A5A5A5A);
  args.push_back(Ref(&rv));
  Run(brellix_dispid::WebXSetSnippetProperties, args);
  std::vector<std::string> lines = {"CBrellixCtrl: WebXSetSnippetProperties", kU, kC, kC};
  for (int i = 0; i < 11; ++i) lines.insert(lines.end(), {kU, kC});
  lines.push_back(Typed("XSetSnippetProperties"));
  EXPECT_EQ(debug.entries(), lines);
  EXPECT_EQ(rv.vt, VT_I2);
  EXPECT_EQ(rv.iVal, 0);
  // Enable and Front as the typed method stores them (absolute values of the sign-extended
  // 16 bits), Millimeters as received, the others sign-extended.
  _DeviceParameters expected = DefaultRecord();
  expected.Snippets[9] = {3, 1, 1, 2, 3, 4, 5, 6, -32768, -1};
  EXPECT_TRUE(SameRecord(OnlySent(), expected));
  VariantClear(&nine);
  VariantClear(&args[6]);
}

TEST_F(ScriptImageParameters, SnippetNumbersOutsideZeroToNineAreShownAndChangeNothing) {
  VARIANT max = Str(u"65535");
  for (const VARIANT& number : {I2(10), I2(-1), I4(0x1000A), max}) {
    Forget();
    winplat::MessageBoxCapture boxes;
    std::vector<VARIANT> args = {I4(id), number};
    for (int i = 0; i < 10; ++i) args.push_back(I2(1));
    VARIANT rv = Empty();
    args.push_back(Ref(&rv));
    Run(brellix_dispid::WebXSetSnippetProperties, args);
    EXPECT_EQ(rv.iVal, -1);
    EXPECT_TRUE(Calls().empty());
    ASSERT_EQ(boxes.entries().size(), 1u);
    EXPECT_EQ(boxes.entries()[0].text, kSnippetMessage);

    // The getter leaves its out arguments as their coercion left them.
    boxes.clear();
    SnippetOuts out;
    GetSnippet(number, &out, [] { return I4(0x70007); });
    EXPECT_EQ(out.rv.vt, VT_I2);
    EXPECT_EQ(out.rv.iVal, -1);
    ASSERT_EQ(boxes.entries().size(), 1u);
    EXPECT_EQ(boxes.entries()[0].text, kSnippetMessage);
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(out.v[i].vt, i == 1 || i == 9 ? VT_BOOL : VT_I2);
      EXPECT_EQ(out.v[i].iVal, 7);
    }
  }
  VariantClear(&max);
  EXPECT_TRUE(SameRecord(Copy(), DefaultRecord()));
}

TEST_F(ScriptImageParameters, GetSnippetPropertiesShowsTheStoredValuesInTheCoercedTypes) {
  // Stored through the typed setter: Enable 0x10005 and Front 1 as 32-bit numbers.
  std::vector<VARIANT> typed = {Host::I4(id),  Host::I2(2),  Host::I4(0x10005), Host::I4(1),
                                Host::I2(-10), Host::I2(20), Host::I2(30),      Host::I2(40),
                                Host::I2(1),   Host::I2(2),  Host::I2(3),       Host::I4(0)};
  SHORT typed_rv = 0;
  typed.push_back(Host::RefI2(&typed_rv));
  ASSERT_EQ(host.Call(brellix_dispid::XSetSnippetProperties, typed), S_OK);
  Forget();
  SnippetOuts out;
  const int64_t strings = winplat::LiveBstrCount();
  GetSnippet(Real(2.0), &out, [] { return Str(u"x"); });
  EXPECT_EQ(winplat::LiveBstrCount(), strings);  // each string the variables held was released
  std::vector<std::string> lines = {"CBrellixCtrl: WebXGetSnippetProperties", kU, kC, kC, kU, kC};
  for (int i = 0; i < 10; ++i) lines.push_back(kC);
  lines.push_back(Typed("XGetSnippetProperties"));
  EXPECT_EQ(debug.entries(), lines);
  EXPECT_TRUE(Calls().empty());
  const VARTYPE types[10] = {VT_I2, VT_BOOL, VT_I2, VT_I2, VT_I2,
                             VT_I2, VT_I2,   VT_I2, VT_I2, VT_BOOL};
  const SHORT values[10] = {5, 1, -10, 20, 30, 40, 1, 2, 3, 0};
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out.v[i].vt, types[i]);
    EXPECT_EQ(out.v[i].iVal, values[i]);
  }
  EXPECT_EQ(out.rv.vt, VT_I2);
  EXPECT_EQ(out.rv.iVal, 0);
  // A default slot: Millimiters 1 reads as a VT_BOOL of 1, not VARIANT_TRUE.
  GetSnippet(I2(0), &out, Empty);
  EXPECT_EQ(out.v[9].vt, VT_BOOL);
  EXPECT_EQ(out.v[9].boolVal, 1);
}

// ---- Images ----

TEST_F(ScriptImageParameters, SetImagePropertiesStoresFormatWholeAndTheRest16Bit) {
  VARIANT two = Str(u"2");
  const struct {
    const char* name;
    DISPID dispid;
    VARIANT number;
    ImageProperties _DeviceParameters::*group;  // null: nothing stored or sent
  } cases[] = {
      {"XSetImagePropertiesRear", brellix_dispid::WebXSetImagePropertiesRear, I2(1),
       &_DeviceParameters::RearImage1},
      {"XSetImagePropertiesRear", brellix_dispid::WebXSetImagePropertiesRear, two,
       &_DeviceParameters::RearImage2},
      {"XSetImagePropertiesFront", brellix_dispid::WebXSetImagePropertiesFront, Real(1.5),
       &_DeviceParameters::FrontImage1},
      {"XSetImagePropertiesFront", brellix_dispid::WebXSetImagePropertiesFront, I4(0x10002),
       &_DeviceParameters::FrontImage2},
      {"XSetImagePropertiesFront", brellix_dispid::WebXSetImagePropertiesFront, I2(3), nullptr},
      {"XSetImagePropertiesRear", brellix_dispid::WebXSetImagePropertiesRear, I2(0), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    RaveloTest_SetResult("SetDeviceParameters", 0);  // never reported
    VARIANT rv = Empty();
    VARIANT resolution = Str(u"-300");
    Run(c.dispid,
        {I4(id), c.number, I4(0x12345678), I4(65537), resolution, Real(24.0), I2(-5), Ref(&rv)});
    VariantClear(&resolution);
    const std::string own = std::string("CBrellixCtrl: WebX") + (c.name + 1);
    std::vector<std::string> lines = {own, kU, kC, kC};
    for (int i = 0; i < 6; ++i) lines.insert(lines.end(), {kU, kC});
    lines.push_back(Typed(c.name));
    EXPECT_EQ(debug.entries(), lines);
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    if (c.group) {
      _DeviceParameters expected = DefaultRecord();
      expected.*c.group = {0x12345678, 1, -300, 24, -5};
      EXPECT_TRUE(SameRecord(OnlySent(), expected));
    } else {
      EXPECT_TRUE(Calls().empty());
    }
    // Reset the group for the next case.
    SHORT typed_rv = 0;
    host.Call(c.dispid - 74, {Host::I4(id), Host::I2(1), Host::I4(0), Host::I2(0), Host::I2(0),
                              Host::I2(0), Host::I2(0), Host::RefI2(&typed_rv)});
    host.Call(c.dispid - 74, {Host::I4(id), Host::I2(2), Host::I4(0), Host::I2(0), Host::I2(0),
                              Host::I2(0), Host::I2(0), Host::RefI2(&typed_rv)});
  }
  VariantClear(&two);
}

TEST_F(ScriptImageParameters, GetImagePropertiesHandsOutImage1Or2AndNothingElse) {
  // Rear image 2 and front image 2 through the typed setters.
  for (DISPID typed :
       {brellix_dispid::XSetImagePropertiesRear, brellix_dispid::XSetImagePropertiesFront}) {
    SHORT rv = 0;
    ASSERT_EQ(
        host.Call(typed, {Host::I4(id), Host::I2(2), Host::I4(0x7FFF0001 + typed), Host::I2(-2),
                          Host::I2(300), Host::I2(8), Host::I2(128), Host::RefI2(&rv)}),
        S_OK);
  }
  VARIANT two = Str(u"2");
  const struct {
    const char* name;
    DISPID dispid;
    VARIANT number;
    bool found;
    LONG format;
  } cases[] = {
      {"XGetImagePropertiesRear", brellix_dispid::WebXGetImagePropertiesRear, Real(2.0), true,
       0x7FFF0001 + brellix_dispid::XSetImagePropertiesRear},
      {"XGetImagePropertiesRear", brellix_dispid::WebXGetImagePropertiesRear, two, true,
       0x7FFF0001 + brellix_dispid::XSetImagePropertiesRear},
      {"XGetImagePropertiesFront", brellix_dispid::WebXGetImagePropertiesFront, Real(2.0), true,
       0x7FFF0001 + brellix_dispid::XSetImagePropertiesFront},
      {"XGetImagePropertiesFront", brellix_dispid::WebXGetImagePropertiesFront, two, true,
       0x7FFF0001 + brellix_dispid::XSetImagePropertiesFront},
      {"XGetImagePropertiesRear", brellix_dispid::WebXGetImagePropertiesRear, I2(3), false, 0},
      {"XGetImagePropertiesFront", brellix_dispid::WebXGetImagePropertiesFront, I2(-1), false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    VARIANT out[5];
    std::vector<VARIANT> args = {Empty(), c.number};
    for (VARIANT& v : out) {
      v = I2(7);
      args.push_back(Ref(&v));
    }
    VARIANT rv = Empty();
    args.push_back(Ref(&rv));
    Run(c.dispid, args);
    const std::string own = std::string("CBrellixCtrl: WebX") + (c.name + 1);
    EXPECT_EQ(debug.entries(),
              Lines({own.c_str(), kU, kC, kC, kU, kC, kC, kC, kC, kC, kC, Typed(c.name).c_str()}));
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(rv.vt, VT_I2);
    EXPECT_EQ(rv.iVal, 0);
    EXPECT_EQ(out[0].vt, VT_I4);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(out[i].vt, VT_I2);
    const SHORT rest[4] = {-2, 300, 8, 128};
    if (c.found) {
      EXPECT_EQ(out[0].lVal, c.format);
      for (int i = 1; i < 5; ++i) EXPECT_EQ(out[i].iVal, rest[i - 1]);
    } else {
      EXPECT_EQ(out[0].lVal, 7);  // VT_I2 7 coerced to VT_I4
      for (int i = 1; i < 5; ++i) EXPECT_EQ(out[i].iVal, 7);
    }
  }
  VariantClear(&two);
}

// ---- Type-library entries of the snippet twins (their 13 parameters) ----

TEST_F(ScriptImageParameters, SnippetTwinsAreDeclaredInTheTypeLibrary) {
  const std::string path = brellix_test::OcxPath();
  ITypeLib* lib = nullptr;
  ASSERT_EQ(LoadTypeLib(std::u16string(path.begin(), path.end()).c_str(), &lib), S_OK);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(DIID__DBrellix_Twins, &info), S_OK);
  const char16_t* params[] = {
      u"IdDev",  u"SnippetNum",  u"Enable", u"Front",       u"XPos",        u"YPos",     u"Width",
      u"Height", u"Orientation", u"sColor", u"Compression", u"Millimeters", u"ResultVal"};
  for (MEMBERID dispid :
       {brellix_dispid::WebXSetSnippetProperties, brellix_dispid::WebXGetSnippetProperties}) {
    SCOPED_TRACE(dispid);
    BSTR names[16] = {};
    UINT count = 0;
    ASSERT_EQ(info->GetNames(dispid, names, 16, &count), S_OK);
    ASSERT_EQ(count, 14u);
    EXPECT_EQ(TextOf(names[0]), dispid == brellix_dispid::WebXSetSnippetProperties
                                    ? u"WebXSetSnippetProperties"
                                    : u"WebXGetSnippetProperties");
    for (UINT i = 1; i < count; ++i) EXPECT_EQ(TextOf(names[i]), params[i - 1]);
    for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
    BSTR help = nullptr;
    ASSERT_EQ(info->GetDocumentation(dispid, nullptr, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(TextOf(help), dispid == brellix_dispid::WebXSetSnippetProperties
                                ? u"method WebXSetSnippetProperties"
                                : u"method WebXGetSnippetProperties");
    SysFreeString(help);
    TYPEATTR* attr = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
    bool found = false;
    for (UINT f = 0; f < attr->cFuncs; ++f) {
      FUNCDESC* fd = nullptr;
      ASSERT_EQ(info->GetFuncDesc(f, &fd), S_OK);
      if (fd->memid == dispid) {
        found = true;
        ASSERT_EQ(fd->cParams, 13);
        for (int p = 0; p < 13; ++p) {
          SCOPED_TRACE(p);
          const bool out =
              p == 12 || (dispid == brellix_dispid::WebXGetSnippetProperties && p >= 2);
          const TYPEDESC& t = fd->lprgelemdescParam[p].tdesc;
          EXPECT_EQ(t.vt, out ? VT_PTR : VT_VARIANT);
          if (out) {
            EXPECT_EQ(t.lptdesc->vt, VT_VARIANT);
          }
          EXPECT_EQ(fd->lprgelemdescParam[p].paramdesc.wParamFlags,
                    out ? PARAMFLAG_FOUT : PARAMFLAG_FIN);
        }
      }
      info->ReleaseFuncDesc(fd);
    }
    EXPECT_TRUE(found);
    info->ReleaseTypeAttr(attr);
  }
  info->Release();
  lib->Release();
}

}  // namespace
