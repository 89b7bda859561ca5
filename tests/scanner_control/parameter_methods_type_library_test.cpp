// The device-parameter members as the type library declares them (with its own types where
// they differ from the dispatch table) and as the control finds them by name.
#include <string>
#include "brellix_dispids.h"
#include "dispatch_type_info.h"

namespace brellix_test {
namespace {

constexpr VARTYPE kPBool = VT_BOOL | VT_BYREF;

using Param = DeclaredParam;

struct Member {
  MEMBERID dispid;
  const char16_t* name;
  std::vector<Param> params;
  const char16_t* help;
};

const Param kIdDev = {u"IdDev", VT_I4, kIn};
const Param kResultVal = {u"ResultVal", kPI2, kOut};

// A scalar pair's value argument by the type library: MICREnabl and FeedingMode are I4
// there (BOOL in the dispatch table), PrintEnable BOOL (I4 in the dispatch table).
Member Scalar(MEMBERID dispid, const char16_t* name, const char16_t* arg, VARTYPE vt,
              USHORT flags) {
  return {dispid, name, {kIdDev, {arg, vt, flags}, kResultVal}, u""};
}

std::vector<Param> SnippetParams(bool out) {
  const USHORT f = out ? kOut : kIn;
  const VARTYPE ref = out ? VARTYPE{VT_BYREF} : VARTYPE{0};
  std::vector<Param> p = {kIdDev,
                          {u"SnippetNum", VT_I2, kIn},
                          {u"Enable", static_cast<VARTYPE>(VT_INT | ref), f},
                          {u"Front", static_cast<VARTYPE>(VT_BOOL | ref), f}};
  for (const char16_t* n :
       {u"XPos", u"YPos", u"Width", u"Height", u"Orientation", u"Color", u"Compression"})
    p.push_back({n, static_cast<VARTYPE>(VT_I2 | ref), f});
  p.push_back({u"Millimiters", static_cast<VARTYPE>(VT_BOOL | ref), f});
  p.push_back(out ? kResultVal : Param{u"ResVal", kPI2, kOut});
  return p;
}

std::vector<Param> ImageParams(bool out) {
  const USHORT f = out ? kOut : kIn;
  const VARTYPE vt = out ? kPI2 : VARTYPE{VT_I2};
  std::vector<Param> p = {kIdDev, {u"ImageNum", VT_I2, kIn}};
  for (const char16_t* n : {u"Format", u"Paging", u"Resolution", u"ColorDepth", u"Threshold"})
    p.push_back({n, vt, f});
  p.push_back(kResultVal);
  return p;
}

std::vector<Member> Members() {
  return {
      {brellix_dispid::XSetDeviceParameters,
       u"XSetDeviceParameters",
       {kIdDev, {u"DeviceParam", VT_VARIANT, kIn}, kResultVal},
       u""},
      Scalar(brellix_dispid::XSetMICREnabling, u"XSetMICREnabling", u"MICREnabl", VT_I4, kIn),
      Scalar(brellix_dispid::XGetMICREnabling, u"XGetMICREnabling", u"MICREnabl", kPI4, kOut),
      Scalar(brellix_dispid::XSetMICRFont, u"XSetMICRFont", u"MICRFont", VT_I2, kIn),
      Scalar(brellix_dispid::XGetMICRFont, u"XGetMICRFont", u"MICRFont", kPI2, kOut),
      Scalar(brellix_dispid::XSetSaveMICRSamples, u"XSetSaveMICRSamples", u"SaveMICRSamples",
             VT_BOOL, kIn),
      Scalar(brellix_dispid::XGetSaveMICRSamples, u"XGetSaveMICRSamples", u"SaveMICRSamples",
             kPBool, kOut),
      Scalar(brellix_dispid::XSetMICRSpaces, u"XSetMICRSpaces", u"MICRSpaces", VT_I2, kIn),
      Scalar(brellix_dispid::XGetMICRSpaces, u"XGetMICRSpaces", u"MICRSpaces", kPI2, kOut),
      Scalar(brellix_dispid::XSetPrintEnable, u"XSetPrintEnable", u"PrintEnable", VT_BOOL, kIn),
      Scalar(brellix_dispid::XGetPrintEnable, u"XGetPrintEnable", u"PrintEnable", kPBool, kOut),
      Scalar(brellix_dispid::XSetOneDocMode, u"XSetOneDocMode", u"OneDocMode", VT_BOOL, kIn),
      Scalar(brellix_dispid::XGetOneDocMode, u"XGetOneDocMode", u"OneDocMode", kPBool, kOut),
      Scalar(brellix_dispid::XSetFeedingMode, u"XSetFeedingMode", u"FeedingMode", VT_I4, kIn),
      Scalar(brellix_dispid::XGetFeedingMode, u"XGetFeedingMode", u"FeedingMode", kPI4, kOut),
      {brellix_dispid::XSetSnippetProperties, u"XSetSnippetProperties", SnippetParams(false), u""},
      {brellix_dispid::XGetSnippetProperties, u"XGetSnippetProperties", SnippetParams(true), u""},
      {brellix_dispid::XSetImagePropertiesRear, u"XSetImagePropertiesRear", ImageParams(false),
       u""},
      {brellix_dispid::XGetImagePropertiesRear, u"XGetImagePropertiesRear", ImageParams(true), u""},
      {brellix_dispid::XSetImagePropertiesFront, u"XSetImagePropertiesFront", ImageParams(false),
       u""},
      {brellix_dispid::XGetImagePropertiesFront, u"XGetImagePropertiesFront", ImageParams(true),
       u""},
      Scalar(brellix_dispid::XGetRejectSymbol, u"XGetRejectSymbol", u"RejectSymbol",
             VT_BSTR | VT_BYREF, kOut),
      Scalar(brellix_dispid::XSetRejectSymbol, u"XSetRejectSymbol", u"RejectSymbol", VT_BSTR, kIn),
      Scalar(brellix_dispid::XSetPrintAlignment, u"XSetPrintAlignment", u"PrintLeadingTrailing",
             VT_I2, kIn),
      Scalar(brellix_dispid::XSetPrintQuality, u"XSetPrintQuality", u"PrintHQDraftNorm", VT_I2,
             kIn),
      {brellix_dispid::XSetStipraEnable,
       u"XSetStipraEnable",
       {kIdDev, {u"boolEnable", VT_BOOL, kIn}, kResultVal},
       u"method XSetStipraEnable"},
  };
}

TEST(ParameterMethodsTypeLib, EveryMemberIsDeclaredWithItsParameters) {
  DispatchTypeInfo lib;
  ASSERT_NO_FATAL_FAILURE(lib.Load(DIID__DBrellix));
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.dispid);
    lib.ExpectMethod(m.dispid, m.name, VT_EMPTY, m.params);
    lib.ExpectHelp(m.dispid, m.name, m.help);
  }
}

TEST(ParameterMethodsTypeLib, TheControlFindsEveryMemberByNameWithoutRegardToCase) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  for (const Member& m : Members()) {
    std::u16string lower = m.name;
    for (char16_t& ch : lower)
      if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    for (const std::u16string& name : {std::u16string(m.name), lower})
      ExpectFoundByName(host.control, name, m.dispid);
  }
}

}  // namespace
}  // namespace brellix_test
