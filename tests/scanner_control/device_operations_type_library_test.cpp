// The device operation members as the type library describes them and as the control's
// dispatch table finds them by name.
#include <string>
#include "brellix_dispids.h"
#include "dispatch_type_info.h"

namespace brellix_test {
namespace {

using Param = DeclaredParam;

struct Member {
  MEMBERID dispid;
  const char16_t* name;
  VARTYPE result;
  std::vector<Param> params;
};

// The parameter of a device identifier, an I2 result value, and pointers.
const Param kIdDev = {u"IdDev", VT_I4, kIn};
const Param kDeviceID = {u"DeviceID", VT_I4, kIn};
const Param kResultVal = {u"ResultVal", VT_I2 | VT_BYREF, kOut};

std::vector<Member> Members() {
  return {
      {brellix_dispid::XGetUSBError,
       u"XGetUSBError",
       VT_EMPTY,
       {kIdDev, {u"Error", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XGetDeviceError,
       u"XGetDeviceError",
       VT_EMPTY,
       {kIdDev, {u"Error", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XGetApiError,
       u"XGetApiError",
       VT_EMPTY,
       {{u"Error", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XGetSorterError,
       u"XGetSorterError",
       VT_EMPTY,
       {kIdDev, {u"Error", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XGetDeviceState,
       u"XGetDeviceState",
       VT_EMPTY,
       {kIdDev, {u"DeviceState", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XShutDown, u"XShutDown", VT_EMPTY, {kIdDev, kResultVal}},
      {brellix_dispid::XChangeParameters, u"XChangeParameters", VT_EMPTY, {kIdDev, kResultVal}},
      {brellix_dispid::XOnLine, u"XOnLine", VT_EMPTY, {kIdDev, kResultVal}},
      {brellix_dispid::XOffLine, u"XOffLine", VT_EMPTY, {kIdDev, kResultVal}},
      {brellix_dispid::XSetSorterParameter,
       u"XSetSorterParameter",
       VT_EMPTY,
       {kIdDev, {u"ParamId", VT_I2, kIn}, {u"ParamVal", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XGetSorterParameter,
       u"XGetSorterParameter",
       VT_EMPTY,
       {kIdDev, {u"ParamId", VT_I2, kIn}, {u"ParamStruct", kPI4, kOut}, kResultVal}},
      // The type library declares IdDev of XSetMaxDpm as I2; the dispatch table takes I4.
      {brellix_dispid::XSetMaxDPM,
       u"XSetMaxDpm",
       VT_EMPTY,
       {{u"IdDev", VT_I2, kIn}, {u"Dpm", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XGetMaxDPM,
       u"XGetMaxDpm",
       VT_EMPTY,
       {kIdDev, {u"Dpm", kPI2, kOut}, kResultVal}},
      {brellix_dispid::XStartFeeding, u"XStartFeeding", VT_EMPTY, {kIdDev, kResultVal}},
      {brellix_dispid::XStopFeeding, u"XStopFeeding", VT_EMPTY, {kIdDev, kResultVal}},
      {brellix_dispid::XFreeTrack,
       u"XFreeTrack",
       VT_EMPTY,
       {kIdDev, {u"Pocket", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XSetPocket,
       u"XSetPocket",
       VT_EMPTY,
       {kIdDev, {u"IdDoc", VT_I4, kIn}, {u"Pocket", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XGetDocumentLength,
       u"XGetDocumentLength",
       VT_EMPTY,
       {kIdDev, {u"IdDoc", VT_I4, kIn}, {u"DocLen", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XResetPrinterDropsCounter,
       u"XResetPrinterDropsCounter",
       VT_EMPTY,
       {kIdDev, kResultVal}},
      {brellix_dispid::XReadPrinterDropsCounter,
       u"XReadPrinterDropsCounter",
       VT_EMPTY,
       {kIdDev, {u"pdwDropsCounter", kPI4, kOut}, kResultVal}},
      // Front is I4 in the type library, BOOL in the dispatch table.
      {brellix_dispid::XSetImageAdjustment,
       u"XSetImageAdjustment",
       VT_EMPTY,
       {kIdDev,
        {u"Contrast", VT_I2, kIn},
        {u"Brightness", VT_I2, kIn},
        {u"Front", VT_I4, kIn},
        kResultVal}},
      {brellix_dispid::XRs232SetBaud,
       u"XRs232SetBaud",
       VT_EMPTY,
       {kIdDev, {u"BaudRate", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XRs232Write,
       u"XRs232Write",
       VT_EMPTY,
       {kIdDev, {u"Buffer", kPI4, kIn}, {u"Len", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XRs232GetLen,
       u"XRs232GetLen",
       VT_EMPTY,
       {kIdDev, {u"pLen", kPI2, kOut}, kResultVal}},
      {brellix_dispid::XRs232Read,
       u"XRs232Read",
       VT_EMPTY,
       {kIdDev, {u"Buffer", kPI4, kOut}, {u"pLen", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XRS232WriteString,
       u"XRS232WriteString",
       VT_EMPTY,
       {kIdDev, {u"ChBuff", VT_BSTR, kIn}, {u"Len", VT_I2, kIn}, kResultVal}},
      {brellix_dispid::XIsFeederEmpty,
       u"XIsFeederEmpty",
       VT_I2,
       {kDeviceID, {u"pFlag", kPI2, kOut}, kResultVal}},
      {brellix_dispid::XEnableCompressionErrorsOnFile,
       u"XEnableCompressionErrorsOnFile",
       VT_I2,
       {kDeviceID, {u"bEnable", VT_I2, kIn}, {u"destDirectory", VT_BSTR, kIn}, kResultVal}},
      {brellix_dispid::XGetAvailablePockets,
       u"XGetAvailablePockets",
       VT_I2,
       {kDeviceID, {u"Pockets", kPI2, kOut}, kResultVal}},
      {brellix_dispid::XSetMaxPocket,
       u"XSetMaxPocket",
       VT_I2,
       {kDeviceID, {u"Pocket", VT_I2, kIn}, kResultVal}},
      // pInserted is INT in the type library, I4 in the dispatch table.
      {brellix_dispid::XGetPrinterCartridgeInfo,
       u"XGetPrinterCartridgeInfo",
       VT_I2,
       {kDeviceID,
        {u"pInserted", VT_INT | VT_BYREF, kOut},
        {u"pCartridgeID", kPI4, kIn | kOut},
        kResultVal}},
      {brellix_dispid::XRApiSetDeviceEngine,
       u"XRApiSetDeviceEngine",
       VT_I4,
       {{u"engine", VT_I4, kIn}, {u"ResultVal", kPI4, kOut}}},
      {brellix_dispid::XRApiGetError, u"XRApiGetError", VT_I4, {{u"ResultVal", kPI4, kOut}}},
      {brellix_dispid::XEnableFranking,
       u"XEnableFranking",
       VT_EMPTY,
       {kDeviceID,
        {u"TrailingEdgeAlignment", VT_I4, kIn},
        {u"StartPosition", VT_I4, kIn},
        kResultVal}},
      {brellix_dispid::XGetDocumentType,
       u"XGetDocumentType",
       VT_EMPTY,
       {kDeviceID, {u"docID", VT_I4, kIn}, {u"DocType", kPI4, kOut}, kResultVal}},
      {brellix_dispid::XIsTrackFree,
       u"XIsTrackFree",
       VT_EMPTY,
       {kDeviceID, {u"pFlag", kPI4, kOut}, kResultVal}},
  };
}

TEST(DeviceOperationsTypeLib, EveryMemberIsDeclaredWithItsParameters) {
  DispatchTypeInfo lib;
  ASSERT_NO_FATAL_FAILURE(lib.Load(DIID__DBrellix));
  for (const Member& m : Members()) {
    SCOPED_TRACE(m.dispid);
    lib.ExpectMethod(m.dispid, m.name, m.result, m.params);
    // The members from WebXStartUp on carry the help string "method " and their name.
    lib.ExpectHelp(
        m.dispid, m.name,
        m.dispid >= brellix_dispid::WebXStartUp ? u"method " + std::u16string(m.name) : u"");
  }
}

TEST(DeviceOperationsTypeLib, TheControlFindsEveryMemberByItsTypeLibraryName) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  for (const Member& m : Members()) ExpectFoundByName(host.control, m.name, m.dispid);
}

}  // namespace
}  // namespace brellix_test
