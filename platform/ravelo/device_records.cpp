// The identification record with its description text, and the device features.
#include <cstdio>
#include <cstring>
#include <string>

#include "identity.h"
#include "ravelo_device_state.h"

namespace ravelo {
namespace {

using Lock = std::unique_lock<std::mutex>;

constexpr LONG kMaxResolution = 600;

LONG SerialNumber(const Device& d) {
  return SerialNumberOf(d.id);
}

_tagDevices Identification(const Device& d) {
  _tagDevices r{};
  std::memcpy(r.Model, kModel, sizeof(kModel));
  r.FwMajor = kFwMajor;
  r.FwMinor = kFwMinor;
  r.SerialNumber = SerialNumber(d);
  r.MaxDpm = RAVELO_MAX_DPM;
  r.Pockets = RAVELO_POCKETS;
  r.MicrFonts = (1 << RAVELO_MICR_FONT_E13B) | (1 << RAVELO_MICR_FONT_CMC7);
  r.ImageFormats =
      (1 << RAVELO_FORMAT_BMP) | (1 << RAVELO_FORMAT_TIFF_G4) | (1 << RAVELO_FORMAT_JPEG);
  r.MaxResolution = kMaxResolution;
  r.PrinterType = 1;
  r.PrinterLines = 4;
  r.MagCardReader = 1;
  r.SerialPorts = 1;
  r.FeederCapacity = 100;
  r.TrackLength = 480;
  r.MinDocLength = 90;
  r.MaxDocLength = 250;
  r.MinDocHeight = 55;
  r.MaxDocHeight = 110;
  r.DocumentsFed = d.feeder->fed();
  return r;
}

std::string Description(const Device& d) {
  char text[160];
  std::snprintf(text, sizeof(text),
                "Ravelo %s check scanner, firmware %u.%u, serial %ld, E-13B/CMC-7 MICR, "
                "%d pockets, ink-jet printer",
                kModel, kFwMajor, kFwMinor, static_cast<long>(SerialNumber(d)), RAVELO_POCKETS);
  return text;
}

}  // namespace
}  // namespace ravelo

using ravelo::ApiResult;
using ravelo::Device;
using ravelo::Lock;

RAVELOAPI BOOL WINAPI GetIDCardDescription(LONG IdDev, CHAR** ppDescription, LONG* pLen,
                                           _tagDevices* pDevices) {
  return ravelo::DeviceCall(
      "GetIDCardDescription",
      {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(ppDescription),
       reinterpret_cast<uintptr_t>(pLen), reinterpret_cast<uintptr_t>(pDevices)},
      IdDev, [=](Device& d, Lock&) -> ApiResult {
        if (!ppDescription || !pLen || !pDevices) return RAVELO_API_NULL_ARGUMENT;
        const std::string text = ravelo::Description(d);
        auto* copy = static_cast<CHAR*>(
            VirtualAlloc(nullptr, text.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (!copy) return RAVELO_API_OUT_OF_MEMORY;
        std::memcpy(copy, text.c_str(), text.size() + 1);
        *pDevices = ravelo::Identification(d);
        *ppDescription = copy;
        *pLen = ravelo::Reported("GetIDCardDescription", static_cast<LONG>(text.size()));
        return RAVELO_API_OK;
      });
}

RAVELOAPI LONG WINAPI GetDeviceFeature(LONG DeviceID, LONG FeatureID, void* pBuffer, LONG Len) {
  ravelo::LogCall("GetDeviceFeature",
                  {static_cast<uint32_t>(DeviceID), static_cast<uint32_t>(FeatureID),
                   reinterpret_cast<uintptr_t>(pBuffer), static_cast<uint32_t>(Len)});
  if (auto scripted = ravelo::ScriptedCall("GetDeviceFeature")) {
    ravelo::SetApiError(*scripted == RAVELO_FEATURE_OK ? RAVELO_API_OK : RAVELO_API_SCRIPTED);
    return *scripted;
  }
  std::shared_ptr<Device> d = ravelo::FindDevice(DeviceID);
  if (!d) {
    ravelo::SetApiError(RAVELO_API_UNKNOWN_DEVICE);
    return 0;
  }
  if (FeatureID < 1 || FeatureID > RAVELO_FEATURE_LAST) {
    ravelo::SetApiError(RAVELO_API_NOT_AVAILABLE);
    return RAVELO_FEATURE_UNKNOWN;
  }
  if (!pBuffer) {
    ravelo::SetApiError(RAVELO_API_NULL_ARGUMENT);
    return 0;
  }
  std::lock_guard call(d->api);
  std::lock_guard state(d->mutex);
  std::string text;
  LONG number = 0;
  switch (FeatureID) {
    case RAVELO_FEATURE_MODEL:
      text = ravelo::kModel;
      break;
    case RAVELO_FEATURE_FIRMWARE:
      text = std::to_string(ravelo::kFwMajor) + "." + std::to_string(ravelo::kFwMinor);
      break;
    case RAVELO_FEATURE_SERIAL_NUMBER:
      text = std::to_string(ravelo::SerialNumber(*d));
      break;
    case RAVELO_FEATURE_POCKETS:
      number = RAVELO_POCKETS;
      break;
    case RAVELO_FEATURE_MAX_DPM:
      number = RAVELO_MAX_DPM;
      break;
    case RAVELO_FEATURE_PRINTER:
    case RAVELO_FEATURE_MAG_CARD:
      number = 1;
      break;
    case RAVELO_FEATURE_MAX_RESOLUTION:
      number = ravelo::kMaxResolution;
      break;
  }
  const bool is_text = FeatureID == RAVELO_FEATURE_MODEL || FeatureID == RAVELO_FEATURE_FIRMWARE ||
                       FeatureID == RAVELO_FEATURE_SERIAL_NUMBER;
  if (is_text) {
    if (!ravelo::CopyText(text, static_cast<CHAR*>(pBuffer), Len)) {
      ravelo::SetApiError(RAVELO_API_BUFFER_TOO_SMALL);
      return 0;
    }
  } else {
    if (Len < 4) {
      ravelo::SetApiError(RAVELO_API_BUFFER_TOO_SMALL);
      return 0;
    }
    const uint32_t v = static_cast<uint32_t>(ravelo::Reported("GetDeviceFeature", number));
    const BYTE le[4] = {BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)};
    std::memcpy(pBuffer, le, 4);
  }
  ravelo::SetApiError(RAVELO_API_OK);
  return RAVELO_FEATURE_OK;
}
