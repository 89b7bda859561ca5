// The device-parameter members as the type library declares them (with its own types where
// they differ from the dispatch table) and as the control finds them by name.
#include <map>
#include <string>
#include "brellix_dispids.h"
#include "brellix_host.h"
#include "oleauto_type_library.h"

using brellix_test::Host;

namespace {

using brellix_test::DIID__DBrellix;

constexpr USHORT kIn = PARAMFLAG_FIN;
constexpr USHORT kOut = PARAMFLAG_FOUT;
constexpr VARTYPE kPI2 = VT_I2 | VT_BYREF;
constexpr VARTYPE kPI4 = VT_I4 | VT_BYREF;
constexpr VARTYPE kPBool = VT_BOOL | VT_BYREF;

struct Param {
  const char16_t* name;
  VARTYPE vt;  // with VT_BYREF for a pointer
  USHORT flags;
};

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

std::u16string Text(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

VARTYPE TypeOf(const TYPEDESC& t) {
  return t.vt == VT_PTR ? static_cast<VARTYPE>(t.lptdesc->vt | VT_BYREF) : t.vt;
}

std::u16string OcxPath16() {
  std::string path = brellix_test::OcxPath();
  return std::u16string(path.begin(), path.end());
}

TEST(ParameterMethodsTypeLib, EveryMemberIsDeclaredWithItsParameters) {
  ITypeLib* lib = nullptr;
  ASSERT_EQ(LoadTypeLib(OcxPath16().c_str(), &lib), S_OK);
  ITypeInfo* info = nullptr;
  ASSERT_EQ(lib->GetTypeInfoOfGuid(DIID__DBrellix, &info), S_OK);
  TYPEATTR* attr = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
  std::map<MEMBERID, UINT> index_of;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* fd = nullptr;
    ASSERT_EQ(info->GetFuncDesc(i, &fd), S_OK);
    index_of[fd->memid] = i;
    info->ReleaseFuncDesc(fd);
  }
  info->ReleaseTypeAttr(attr);

  for (const Member& m : Members()) {
    SCOPED_TRACE(m.dispid);
    ASSERT_EQ(index_of.count(m.dispid), 1u);
    FUNCDESC* fd = nullptr;
    ASSERT_EQ(info->GetFuncDesc(index_of[m.dispid], &fd), S_OK);
    EXPECT_EQ(fd->invkind, INVOKE_FUNC);
    const VARTYPE result = TypeOf(fd->elemdescFunc.tdesc);
    EXPECT_TRUE(result == VT_EMPTY || result == VT_VOID) << result;
    ASSERT_EQ(static_cast<size_t>(fd->cParams), m.params.size());
    BSTR names[16] = {};
    UINT count = 0;
    ASSERT_EQ(info->GetNames(m.dispid, names, 16, &count), S_OK);
    ASSERT_EQ(count, m.params.size() + 1);
    EXPECT_EQ(Text(names[0]), m.name);
    for (size_t p = 0; p < m.params.size(); ++p) {
      EXPECT_EQ(Text(names[p + 1]), m.params[p].name) << p;
      EXPECT_EQ(TypeOf(fd->lprgelemdescParam[p].tdesc), m.params[p].vt) << p;
      EXPECT_EQ(fd->lprgelemdescParam[p].paramdesc.wParamFlags, m.params[p].flags) << p;
    }
    for (UINT n = 0; n < count; ++n) SysFreeString(names[n]);
    info->ReleaseFuncDesc(fd);
    BSTR name = nullptr;
    BSTR help = nullptr;
    ASSERT_EQ(info->GetDocumentation(m.dispid, &name, &help, nullptr, nullptr), S_OK);
    EXPECT_EQ(Text(help), m.help);
    SysFreeString(name);
    SysFreeString(help);
  }
  info->Release();
  lib->Release();
}

TEST(ParameterMethodsTypeLib, TheControlFindsEveryMemberByNameWithoutRegardToCase) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  for (const Member& m : Members()) {
    std::u16string lower = m.name;
    for (char16_t& ch : lower)
      if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
    for (std::u16string name : {std::u16string(m.name), lower}) {
      LPOLESTR names[] = {name.data()};
      DISPID dispid = DISPID_UNKNOWN;
      EXPECT_EQ(host.control->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid), S_OK) << m.dispid;
      EXPECT_EQ(dispid, m.dispid);
    }
  }
}

}  // namespace
