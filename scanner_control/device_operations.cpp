// Device operation methods that follow the family rule (device_operation_rule.h): one row
// each. I2 arguments reach the device sign-extended where it takes a 32-bit number, as the
// same 16 bits where it takes an unsigned 16-bit one and as their low 8 bits where it takes
// a byte. The methods with their own steps are in device_operation_departures.cpp.
#include "brellix_ctrl.h"
#include "device_operation_rule.h"

using brellix::RunDeviceOperation;
using brellix::RunWithLocal;

namespace {

BYTE Low8(SHORT value) {
  return static_cast<BYTE>(value);
}

}  // namespace

// ---- Error codes: local out-argument; a null one drops the code ----

void CBrellixCtrl::XGetUSBError(LONG IdDev, LONG* Error, SHORT* ResultVal) {
  RunWithLocal<LONG>("CBrellixCtrl: XGetUSBError\n", ResultVal, Error,
                     [&](LONG* v) { return GetUsbError(IdDev, v); });
}

void CBrellixCtrl::XGetDeviceError(LONG IdDev, LONG* Error, SHORT* ResultVal) {
  RunWithLocal<LONG>("CBrellixCtrl: XGetDeviceError\n", ResultVal, Error,
                     [&](LONG* v) { return GetDeviceError(IdDev, v); });
}

void CBrellixCtrl::XGetApiError(LONG* Error, SHORT* ResultVal) {
  RunWithLocal<LONG>("CBrellixCtrl: XGetApiError\n", ResultVal, Error,
                     [&](LONG* v) { return GetApiError(v); });
}

void CBrellixCtrl::XGetSorterError(LONG IdDev, LONG* Error, SHORT* ResultVal) {
  RunWithLocal<LONG>("CBrellixCtrl: XGetSorterError\n", ResultVal, Error,
                     [&](LONG* v) { return GetSorterError(IdDev, v); });
}

// ---- State, sorter parameters, DPM limit, feeding, track and pockets ----

void CBrellixCtrl::XGetDeviceState(LONG IdDev, LONG* DeviceState, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XGetDeviceState\n", ResultVal,
                     [&] { return GetDeviceState(IdDev, DeviceState); });
}

void CBrellixCtrl::XShutDown(LONG IdDev, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: Shutting down the device.\n", ResultVal,
                     [&] { return ShutDown(IdDev); });
}

void CBrellixCtrl::XChangeParameters(LONG IdDev, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: Entering the ChangeParameters state.\n", ResultVal,
                     [&] { return ChangeParameters(IdDev); });
}

void CBrellixCtrl::XOnLine(LONG IdDev, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: Entering the Online state.\n", ResultVal,
                     [&] { return OnLine(IdDev); });
}

void CBrellixCtrl::XSetSorterParameter(LONG IdDev, SHORT ParamId, SHORT ParamVal,
                                       SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XSetSorterParameter\n", ResultVal, [&] {
    return SetSorterParameter(IdDev, static_cast<USHORT>(ParamId), static_cast<USHORT>(ParamVal));
  });
}

void CBrellixCtrl::XSetMaxDPM(LONG IdDev, SHORT Dpm, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XSetMaxDPM\n", ResultVal,
                     [&] { return SetMaxDPM(IdDev, LONG{Dpm}); });
}

void CBrellixCtrl::XGetMaxDPM(LONG IdDev, SHORT* Dpm, SHORT* ResultVal) {
  RunWithLocal<LONG>("CBrellixCtrl: XGetMaxDPM\n", ResultVal, Dpm,
                     [&](LONG* v) { return GetMaxDPM(IdDev, v); });
}

void CBrellixCtrl::XStartFeeding(LONG IdDev, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XStartFeeding\n", ResultVal,
                     [&] { return StartFeeding(IdDev); });
}

void CBrellixCtrl::XStopFeeding(LONG IdDev, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XStopFeeding\n", ResultVal, [&] { return StopFeeding(IdDev); });
}

void CBrellixCtrl::XFreeTrack(LONG IdDev, SHORT Pocket, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XFreeTrack\n", ResultVal,
                     [&] { return FreeTrack(IdDev, Low8(Pocket)); });
}

void CBrellixCtrl::XSetPocket(LONG IdDev, LONG IdDoc, SHORT Pocket, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XSetPocket\n", ResultVal,
                     [&] { return SetPocket(IdDev, IdDoc, Low8(Pocket)); });
}

void CBrellixCtrl::XGetDocumentLength(LONG IdDev, LONG IdDoc, LONG* DocLen, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XGetDocumentLength\n", ResultVal,
                     [&] { return GetDocumentLength(IdDev, IdDoc, DocLen); });
}

// ---- Printer, image adjustment, serial port ----

void CBrellixCtrl::XResetPrinterDropsCounter(LONG IdDev, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XResetPrinterDropsCounter\n", ResultVal,
                     [&] { return ResetPrinterDropsCounter(IdDev); });
}

void CBrellixCtrl::XReadPrinterDropsCounter(LONG IdDev, LONG* pdwDropsCounter, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XReadPrinterDropsCounter\n", ResultVal, [&] {
    return ReadPrinterDropsCounter(IdDev, reinterpret_cast<DWORD*>(pdwDropsCounter));
  });
}

void CBrellixCtrl::XSetImageAdjustment(LONG IdDev, SHORT Contrast, SHORT Brightness, BOOL Front,
                                       SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: XSetImageAdjustment\n", ResultVal, [&] {
    return SetImageAdjustment(IdDev, LONG{Contrast}, LONG{Brightness}, Front ? TRUE : FALSE);
  });
}

void CBrellixCtrl::XRs232SetBaud(LONG IdDev, SHORT BaudRate, SHORT* ResultVal) {
  RunDeviceOperation("CBrellixCtrl: Xrs232SetBaud\n", ResultVal,
                     [&] { return Rs232SetBaud(IdDev, LONG{BaudRate}); });
}

void CBrellixCtrl::XRs232GetLen(LONG IdDev, SHORT* pLen, SHORT* ResultVal) {
  RunWithLocal<BYTE>("CBrellixCtrl: XRs232GetLen\n", ResultVal, pLen,
                     [&](BYTE* v) { return Rs232GetLen(IdDev, v); });
}

// ---- Module-state guarded members without a log line ----

void CBrellixCtrl::XEnableFranking(LONG DeviceID, LONG TrailingEdgeAlignment, LONG StartPosition,
                                   SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RunDeviceOperation(nullptr, ResultVal, [&] {
    return EnableFranking(DeviceID, TrailingEdgeAlignment, StartPosition);
  });
}

void CBrellixCtrl::XGetDocumentType(LONG DeviceID, LONG docID, LONG* DocType, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RunWithLocal<LONG>(nullptr, ResultVal, DocType,
                     [&](LONG* v) { return GetDocumentType(DeviceID, docID, v); });
}

void CBrellixCtrl::XIsTrackFree(LONG DeviceID, LONG* pFlag, SHORT* ResultVal) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  RunWithLocal<LONG>(nullptr, ResultVal, pFlag, [&](LONG* v) { return IsTrackFree(DeviceID, v); });
}
