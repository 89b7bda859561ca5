// Script twins of the start-up and the device operations: the WebX frame (webx_frame.h)
// around the device call, which they make themselves.
#include <cstdio>
#include "brellix_ctrl.h"
#include "one_dlg.h"
#include "webx_frame.h"

using brellix::RunWebXOperation;

void CBrellixCtrl::WebXStartUp(VARIANT* ID, VARIANT* ResultVal) {
  brellix::WebXFrame frame(nullptr);  // its line comes after the reset, with the window
  LONG* id = brellix::OutI4(ID);
  SHORT* result = brellix::OutI2(ResultVal);
  InitDeviceParameters();
  HWND hWnd = m_pMessageWnd ? m_pMessageWnd->GetSafeHwnd() : nullptr;
  char line[128];
  std::snprintf(line, sizeof(line),
                "CBrellixCtrl: WebXStartUp of device with hWnd:0x%x for message handling.",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(hWnd)));
  OutputDebugStringA(line);
  const LONG device = StartUp(hWnd, WM_DEVICE_NOTIFY);
  brellix::StoreOut(id, device);
  // Unlike XStartUp, a negative identifier is reported as a failure.
  brellix::StoreOut(result, device < 0 ? -1 : 0);
}

void CBrellixCtrl::WebXShutDown(const VARIANT& IdDev, VARIANT* ResultVal) {
  RunWebXOperation("CBrellixCtrl: WebXShutDown", IdDev, ResultVal, ShutDown);
}

void CBrellixCtrl::WebXOnLine(const VARIANT& IdDev, VARIANT* ResultVal) {
  RunWebXOperation("CBrellixCtrl: WebXOnLine", IdDev, ResultVal, OnLine);
}

// As XOffLine, no device call: the identifier is not even read.
void CBrellixCtrl::WebXOffLine(const VARIANT&, VARIANT* ResultVal) {
  brellix::WebXFrame frame("CBrellixCtrl: WebXOffLine");
  brellix::StoreOut(brellix::OutI2(ResultVal), 0);
}

void CBrellixCtrl::WebXStartFeeding(const VARIANT& IdDev, VARIANT* ResultVal) {
  RunWebXOperation("CBrellixCtrl: WebXStartFeeding", IdDev, ResultVal, StartFeeding);
}

void CBrellixCtrl::WebXStopFeeding(const VARIANT& IdDev, VARIANT* ResultVal) {
  RunWebXOperation("CBrellixCtrl: WebXStopFeeding", IdDev, ResultVal, StopFeeding);
}

// ---- The other operations: the device call made here, with the coerced values ----

using brellix::InI2;
using brellix::InI4;
using brellix::OutI2;
using brellix::RunDeviceOperation;
using brellix::WebXFrame;

void CBrellixCtrl::WebXChangeParameters(const VARIANT& IdDev, VARIANT* ResultVal) {
  RunWebXOperation("CBrellixCtrl: WebXChangeParameters", IdDev, ResultVal, ChangeParameters);
}

void CBrellixCtrl::WebXResetPrinterDropsCounter(const VARIANT& IdDev, VARIANT* ResultVal) {
  RunWebXOperation("CBrellixCtrl: WebXResetPrinterDropsCounter", IdDev, ResultVal,
                   ResetPrinterDropsCounter);
}

void CBrellixCtrl::WebXSetSorterParameter(const VARIANT& IdDev, const VARIANT& ParamId,
                                          const VARIANT& ParamVal, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetSorterParameter");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT paramId = InI2(ParamId);
  const SHORT paramVal = InI2(ParamVal);
  RunDeviceOperation(nullptr, result, [&] {
    return SetSorterParameter(id, static_cast<USHORT>(paramId), static_cast<USHORT>(paramVal));
  });
}

void CBrellixCtrl::WebXSetMaxDPM(const VARIANT& IdDev, const VARIANT& Dpm, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetMaxDPM");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT dpm = InI2(Dpm);
  RunDeviceOperation(nullptr, result, [&] { return SetMaxDPM(id, LONG{dpm}); });
}

void CBrellixCtrl::WebXFreeTrack(const VARIANT& IdDev, const VARIANT& Pocket, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXFreeTrack");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT pocket = InI2(Pocket);
  RunDeviceOperation(nullptr, result, [&] { return FreeTrack(id, static_cast<BYTE>(pocket)); });
}

void CBrellixCtrl::WebXSetPocket(const VARIANT& IdDev, const VARIANT& IdDoc, const VARIANT& Pocket,
                                 VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetPocket");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const LONG doc = InI4(IdDoc);
  const SHORT pocket = InI2(Pocket);
  RunDeviceOperation(nullptr, result,
                     [&] { return SetPocket(id, doc, static_cast<BYTE>(pocket)); });
}

// Front reaches the device as its 8-bit value, 0 to 255, where the typed method passes 1
// for any nonzero value.
void CBrellixCtrl::WebXSetImageAdjustment(const VARIANT& IdDev, const VARIANT& Contrast,
                                          const VARIANT& Brightness, const VARIANT& Front,
                                          VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetImageAdjustment");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT contrast = InI2(Contrast);
  const SHORT brightness = InI2(Brightness);
  const BYTE front = brellix::InUI1(Front);
  RunDeviceOperation(nullptr, result, [&] {
    return SetImageAdjustment(id, LONG{contrast}, LONG{brightness}, BOOL{front});
  });
}

void CBrellixCtrl::WebXRS232SetBaud(const VARIANT& IdDev, const VARIANT& BaudRate,
                                    VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRS232SetBaud");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT baud = InI2(BaudRate);
  RunDeviceOperation(nullptr, result, [&] { return Rs232SetBaud(id, LONG{baud}); });
}

// The data are the bytes of pBuffer's 32-bit value, lowest first; the caller's variable keeps
// the type and value its coercion gave it. A count beyond those four bytes is refused without
// a device call, so that the device library never reads past them.
void CBrellixCtrl::WebXRS232Write(const VARIANT& IdDev, VARIANT* pBuffer, const VARIANT& Len,
                                  VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRS232Write");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const LONG* bytes = brellix::OutI4(pBuffer);
  const BYTE count = static_cast<BYTE>(InI2(Len));
  RunDeviceOperation(nullptr, result, [&]() -> BOOL {
    if (!bytes || count > sizeof(LONG)) return FALSE;
    return Rs232Write(id, reinterpret_cast<const BYTE*>(bytes), count);
  });
}

// ---- The other operations: the typed method, writing into the caller's variables ----

SHORT CBrellixCtrl::WebXEnableCompressionErrorsOnFile(const VARIANT& DeviceID,
                                                      const VARIANT& bEnable,
                                                      const VARIANT& destDirectory,
                                                      VARIANT* ResultVal) {
  WebXFrame frame("BrellixCtrl: WebXEnableCompressionErrorsOnFile");
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  const SHORT enable = InI2(bEnable);
  brellix::InText directory(destDirectory);
  return XEnableCompressionErrorsOnFile(id, enable, directory.Ansi(), result);
}

SHORT CBrellixCtrl::WebXSetMaxPocket(const VARIANT& DeviceID, const VARIANT& Pocket,
                                     VARIANT* ResultVal) {
  WebXFrame frame("BrellixCtrl: WebXSetMaxPocket");
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  const SHORT pocket = InI2(Pocket);
  return XSetMaxPocket(id, pocket, result);
}

LONG CBrellixCtrl::WebXRApiSetDeviceEngine(const VARIANT& engine, VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXRApiSetDeviceEngine");
  const ULONG value = brellix::InUI4(engine);
  ULONG* result = brellix::OutUI4(ResultVal);
  return XRApiSetDeviceEngine(static_cast<LONG>(value), reinterpret_cast<LONG*>(result));
}

void CBrellixCtrl::WebXEnableFranking(const VARIANT& DeviceID, const VARIANT& TrailingEdgeAlignment,
                                      const VARIANT& StartPosition, VARIANT* ResultVal) {
  WebXFrame frame(nullptr);
  const LONG id = InI4(DeviceID);
  SHORT* result = OutI2(ResultVal);
  const LONG alignment = InI4(TrailingEdgeAlignment);
  const LONG start = InI4(StartPosition);
  XEnableFranking(id, alignment, start, result);
}
