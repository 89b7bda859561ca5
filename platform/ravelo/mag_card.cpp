// The magnetic card reader: the track text of the last good read.
#include "ravelo_device_state.h"
#include "ravelo_test_device.h"

using ravelo::ApiResult;
using ravelo::Device;
using Lock = std::unique_lock<std::mutex>;

RAVELOAPI BOOL WINAPI GetMagCardResult(LONG DeviceID, CHAR* Buffer, LONG Len) {
  return ravelo::DeviceCall("GetMagCardResult",
                            {static_cast<uint32_t>(DeviceID), reinterpret_cast<uintptr_t>(Buffer),
                             static_cast<uint32_t>(Len)},
                            DeviceID, [=](Device& d, Lock&) -> ApiResult {
                              if (!Buffer) return RAVELO_API_NULL_ARGUMENT;
                              if (!d.mag_card_good) {
                                if (Len > 0) Buffer[0] = 0;
                                return RAVELO_API_NOT_AVAILABLE;
                              }
                              return ravelo::CopyText(d.mag_card, Buffer, Len)
                                         ? RAVELO_API_OK
                                         : RAVELO_API_BUFFER_TOO_SMALL;
                            });
}

RAVELOAPI BOOL RaveloTest_SwipeMagCard(LONG IdDev, const char* text, BOOL good) {
  std::shared_ptr<Device> d = ravelo::FindDevice(IdDev);
  if (!d) return FALSE;
  std::lock_guard call(d->api);
  std::lock_guard state(d->mutex);
  d->mag_card_good = good && text;
  d->mag_card = d->mag_card_good ? text : "";
  UINT kind = RAVELO_NOTIFY_MAG_CARD;
  DWORD value = d->mag_card_good ? RAVELO_MAGCARD_READ : RAVELO_MAGCARD_ERROR;
  return ravelo::QueueNotifications(&kind, &value, 1) ? TRUE : FALSE;
}
