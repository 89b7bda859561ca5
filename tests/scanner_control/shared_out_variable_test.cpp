// A script may pass one variable as two out-arguments of a twin, a text and a number (ResultVal
// among them). The twins neither crash nor leak: the variable ends as a string holding the
// text, or as the number when there is no text to hold, and a failure stays visible.
#include "brellix_dispids.h"
#include "webx_call_fixture.h"
#include "winplat/testing/live_objects.h"

using namespace webx_test;

namespace {

class SharedOutVariable : public WebXTest {
 protected:
  // Runs the twin with `args`, in which the caller's one variable appears twice, and returns
  // the variable after the call. No string is left behind but the variable's and
  // `other_strings` of the caller's other variables.
  void RunShared(DISPID dispid, const std::vector<VARIANT>& args, VARIANT* both,
                 int64_t other_strings = 0) {
    const int64_t strings = winplat::LiveBstrCount();
    VARIANT result = Run(dispid, args);
    VariantClear(&result);
    EXPECT_LE(winplat::LiveBstrCount(), strings + other_strings + (both->vt == VT_BSTR ? 1 : 0));
  }
};

TEST_F(SharedOutVariable, VersionTextsEndWithTheTextOrTheFailure) {
  for (const bool fits : {true, false}) {
    SCOPED_TRACE(fits);
    VARIANT both = Str(u"old");
    RunShared(brellix_dispid::WebXGetFWVersion,
              {I4(id), Ref(&both), I2(fits ? 100 : 0), Ref(&both)}, &both);
    if (fits) {
      ASSERT_EQ(both.vt, VT_BSTR);
      EXPECT_NE(TextOf(both), u"");
    } else {
      ASSERT_EQ(both.vt, VT_I2);
      EXPECT_EQ(both.iVal, -1);
    }
    VariantClear(&both);
  }
}

TEST_F(SharedOutVariable, EngineTextsEndWithTheText) {
  VARIANT both = Str(u"old");
  RunShared(brellix_dispid::WebXRApiGetVersion, {Ref(&both), Text(u"64"), Ref(&both)}, &both);
  ASSERT_EQ(both.vt, VT_BSTR);
  EXPECT_EQ(TextOf(both).rfind(u"3.0.0.0", 0), 0u);
  VariantClear(&both);
  both = Empty();
  RunShared(brellix_dispid::WebXRApiGetErrorString, {I2(-1), Ref(&both), I4(80), Ref(&both)},
            &both);
  ASSERT_EQ(both.vt, VT_BSTR);
  EXPECT_EQ(TextOf(both), u"Unknown engine");
  VariantClear(&both);
}

TEST_F(SharedOutVariable, SorterParameterSingleEndsWithTheText) {
  VARIANT min = Empty(), max = Empty(), def = Empty(), units = Empty();
  VARIANT both = Empty();
  RunShared(brellix_dispid::WebXGetSorterParameterSingle,
            {I4(id), Text(u"2"), Ref(&min), Ref(&max), Ref(&def), Ref(&both), Ref(&both),
             Ref(&units), Ref(&both)},
            &both, 1);
  ASSERT_EQ(both.vt, VT_BSTR);
  EXPECT_EQ(TextOf(both), u"Double feed sensitivity");
  EXPECT_EQ(TextOf(units), u"%");
  VariantClear(&both);
  VariantClear(&units);
}

TEST_F(SharedOutVariable, IdCardDescriptionEndsWithTheText) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    if (!ok) RaveloTest_SetResult("GetIDCardDescription", 0);
    VARIANT devices = Empty();
    VARIANT both = Str(u"old");
    RunShared(brellix_dispid::WebXGetIDCardDescription,
              {I4(id), Ref(&both), Ref(&both), Ref(&devices), Ref(&both)}, &both);
    // Description is written whatever the result: the variable holds it.
    ASSERT_EQ(both.vt, VT_BSTR);
    EXPECT_EQ(TextOf(both) != u"", ok);
    VariantClear(&both);
  }
}

TEST_F(SharedOutVariable, IdCardDescriptionSingleEndsWithTheValueText) {
  VARIANT both = Empty();
  RunShared(brellix_dispid::WebXGetIdCardDescriptionSingle,
            {I4(id), Ref(&both), Ref(&both), I2(1), Ref(&both), Ref(&both)}, &both);
  ASSERT_EQ(both.vt, VT_BSTR);
  EXPECT_EQ(TextOf(both), u"RV-3000");
  VariantClear(&both);
}

TEST_F(SharedOutVariable, CodeOrTextEndsWithTheCode) {
  VARIANT both = Empty();
  RunShared(brellix_dispid::WebXGetDeviceError, {I4(id), Ref(&both), Ref(&both)}, &both);
  EXPECT_NE(both.vt, VT_BSTR);
  VariantClear(&both);
}

}  // namespace
