// Device operation methods with steps of their own: the serial data methods, the sorter
// parameter read, off-line, and the members of dispids 162 to 176 that return their outcome.
#include <cstring>
#include "brellix_ctrl.h"
#include "device_operation_rule.h"

using brellix::RunDeviceOperation;
using brellix::StoreOut;

namespace {

// The serial data methods hand the device library the caller's own bytes and a length of
// one byte. A length beyond the bytes the caller really gave is refused (ResultVal -1, no
// device call), so that the device library never reads or writes past them.
bool SerialLengthFits(BYTE len, size_t available) {
  return len <= available;
}

// Through IDispatch the serial buffer is one 32-bit variable: 4 bytes, none when null.
size_t VariableBytes(const LONG* variable) {
  return variable ? sizeof(LONG) : 0;
}

}  // namespace

// Off-line needs no device call: it only reports success.
void CBrellixCtrl::XOffLine(LONG, SHORT* ResultVal) {
  StoreOut(ResultVal, 0);
}

// The record lives only for the call: ParamStruct receives 0 (no address) on every path;
// the record's fields reach the caller through XGetSorterParameterSingle.
void CBrellixCtrl::XGetSorterParameter(LONG IdDev, SHORT ParamId, LONG* ParamStruct,
                                       SHORT* ResultVal) {
  _AParameter record{};
  RunDeviceOperation("CBrellixCtrl: XGetSorterParameter\n", ResultVal, [&] {
    return GetSorterParameter(IdDev, static_cast<USHORT>(ParamId), &record);
  });
  StoreOut(ParamStruct, 0);
}

void CBrellixCtrl::XRs232Write(LONG IdDev, LONG* Buffer, SHORT Len, SHORT* ResultVal) {
  const BYTE len = static_cast<BYTE>(Len);
  RunDeviceOperation("CBrellixCtrl: XRs232Write\n", ResultVal, [&]() -> BOOL {
    if (!SerialLengthFits(len, VariableBytes(Buffer))) return FALSE;
    return Rs232Write(IdDev, reinterpret_cast<const BYTE*>(Buffer), len);
  });
}

void CBrellixCtrl::XRs232Read(LONG IdDev, LONG* Buffer, SHORT pLen, SHORT* ResultVal) {
  const BYTE len = static_cast<BYTE>(pLen);
  RunDeviceOperation("CBrellixCtrl: XRs232Read\n", ResultVal, [&]() -> BOOL {
    if (!SerialLengthFits(len, VariableBytes(Buffer))) return FALSE;
    return Rs232Read(IdDev, reinterpret_cast<BYTE*>(Buffer), len);
  });
}

// The converted text holds its bytes and a terminator; a length beyond them is refused.
void CBrellixCtrl::XRS232WriteString(LONG IdDev, LPCSTR ChBuff, SHORT Len, SHORT* ResultVal) {
  const BYTE len = static_cast<BYTE>(Len);
  RunDeviceOperation("CBrellixCtrl: XRS232WriteString\n", ResultVal, [&]() -> BOOL {
    const size_t available = ChBuff ? std::strlen(ChBuff) + 1 : 0;
    if (!SerialLengthFits(len, available)) return FALSE;
    return Rs232Write(IdDev, reinterpret_cast<const BYTE*>(ChBuff), len);
  });
}

// ---- Dispids 162 to 176: module-state guard, "BrellixCtrl: " lines, I2 and I4 results ----

SHORT CBrellixCtrl::XIsFeederEmpty(LONG DeviceID, SHORT* pFlag, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  LONG flag = 0;
  SHORT result = -1;
  if (RunDeviceOperation("BrellixCtrl: XIsFeederEmpty\n", ResultVal,
                         [&] { return IsFeederEmpty(DeviceID, &flag); }))
    result = static_cast<SHORT>(flag);
  StoreOut(pFlag, result);
  return result;
}

SHORT CBrellixCtrl::XEnableCompressionErrorsOnFile(LONG, SHORT, LPCSTR, SHORT*) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XEnableCompressionErrorsOnFile\n");
  return -1;
}

SHORT CBrellixCtrl::XGetAvailablePockets(LONG DeviceID, SHORT* Pockets, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  BYTE pockets = 0;
  if (!RunDeviceOperation("BrellixCtrl: XGetAvailablePockets\n", ResultVal,
                          [&] { return GetAvailablePockets(DeviceID, &pockets); }))
    return -1;
  StoreOut(Pockets, pockets);
  return pockets;
}

SHORT CBrellixCtrl::XSetMaxPocket(LONG DeviceID, SHORT Pocket, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  const bool ok = RunDeviceOperation("BrellixCtrl: XSetMaxPocket\n", ResultVal, [&] {
    return SetMaxPocket(DeviceID, static_cast<BYTE>(Pocket));
  });
  return ok ? 0 : -1;
}

// The device library's result is handed on (its low 16 bits): nonzero success, no -1.
SHORT CBrellixCtrl::XGetPrinterCartridgeInfo(LONG DeviceID, LONG* pInserted, LONG* pCartridgeID,
                                             SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XGetPrinterCartridgeInfo\n");
  StoreOut(ResultVal, 0);
  const SHORT result =
      static_cast<SHORT>(GetPrinterCartridgeInfo(DeviceID, pInserted, pCartridgeID));
  StoreOut(ResultVal, result);
  return result;
}

// The engine functions' 32-bit results are handed on uninterpreted.
LONG CBrellixCtrl::XRApiSetDeviceEngine(LONG engine, LONG* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XRApiSetDeviceEngine\n");
  const LONG result = RApiSetDeviceEngine(engine);
  StoreOut(ResultVal, result);
  return result;
}

LONG CBrellixCtrl::XRApiGetError(LONG* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  OutputDebugStringA("BrellixCtrl: XRApiGetError\n");
  const LONG result = RApiGetError();
  StoreOut(ResultVal, result);
  return result;
}
