// The printer's drops counter and cartridge, the cameras' adjustments and franking.
#include "ravelo_device_state.h"

using ravelo::ApiResult;
using ravelo::Device;
using Lock = std::unique_lock<std::mutex>;

RAVELOAPI BOOL WINAPI ResetPrinterDropsCounter(LONG IdDev) {
  return ravelo::DeviceCall("ResetPrinterDropsCounter", {static_cast<uint32_t>(IdDev)}, IdDev,
                            [](Device& d, Lock&) {
                              d.drops = 0;
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL WINAPI ReadPrinterDropsCounter(LONG IdDev, DWORD* pdwDropsCounter) {
  return ravelo::DeviceCall(
      "ReadPrinterDropsCounter",
      {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pdwDropsCounter)}, IdDev,
      [=](Device& d, Lock&) {
        return ravelo::ReportTo("ReadPrinterDropsCounter", pdwDropsCounter,
                                static_cast<LONG>(d.drops));
      });
}

RAVELOAPI BOOL WINAPI GetPrinterCartridgeInfo(LONG DeviceID, INT* pInserted, LONG* pCartridgeID) {
  return ravelo::DeviceCall(
      "GetPrinterCartridgeInfo",
      {static_cast<uint32_t>(DeviceID), reinterpret_cast<uintptr_t>(pInserted),
       reinterpret_cast<uintptr_t>(pCartridgeID)},
      DeviceID, [=](Device&, Lock&) -> ApiResult {
        if (!pInserted || !pCartridgeID) return RAVELO_API_NULL_ARGUMENT;
        *pInserted = 1;
        *pCartridgeID = ravelo::Reported("GetPrinterCartridgeInfo", RAVELO_CARTRIDGE_ID);
        return RAVELO_API_OK;
      });
}

RAVELOAPI BOOL WINAPI SetImageAdjustment(LONG IdDev, LONG Contrast, LONG Brightness, BOOL Front) {
  return ravelo::DeviceCall(
      "SetImageAdjustment",
      {static_cast<uint32_t>(IdDev), static_cast<uint32_t>(Contrast),
       static_cast<uint32_t>(Brightness), static_cast<uint32_t>(Front)},
      IdDev, [=](Device& d, Lock&) -> ApiResult {
        if (Contrast < -100 || Contrast > 100 || Brightness < -100 || Brightness > 100)
          return RAVELO_API_INVALID_PARAMETER;
        const size_t side = Front ? 1 : 0;
        d.contrast[side] = Contrast;
        d.brightness[side] = Brightness;
        return RAVELO_API_OK;
      });
}

RAVELOAPI BOOL WINAPI EnableFranking(LONG DeviceID, LONG TrailingEdgeAlignment,
                                     LONG StartPosition) {
  return ravelo::DeviceCall(
      "EnableFranking",
      {static_cast<uint32_t>(DeviceID), static_cast<uint32_t>(TrailingEdgeAlignment),
       static_cast<uint32_t>(StartPosition)},
      DeviceID, [=](Device& d, Lock&) -> ApiResult {
        if (d.feeder->state() == ravelo::device::SorterState::Feeding)
          return ravelo::SorterResult(d, ravelo::device::SorterError::WrongState);
        if ((TrailingEdgeAlignment != 0 && TrailingEdgeAlignment != 1) || StartPosition < 0 ||
            StartPosition > 150)
          return RAVELO_API_INVALID_PARAMETER;
        d.franking = true;
        d.franking_trailing = TrailingEdgeAlignment;
        d.franking_start = StartPosition;
        return RAVELO_API_OK;
      });
}
