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
