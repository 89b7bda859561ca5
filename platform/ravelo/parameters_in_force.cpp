// The parameter record a device holds. The devices' part of the library keeps the record
// that SetDeviceParameters accepted; until it offers it, the record is taken from the last
// SetDeviceParameters call logged for the device. This definition is weak: a definition in
// the devices' part replaces it.
#include <cstring>

#include "ravelo_device_state.h"
#include "ravelo_test.h"

namespace ravelo {

__attribute__((weak)) bool DeviceParameters(LONG id, _DeviceParameters* out) {
  *out = _DeviceParameters{};
  if (!IsDevice(id)) return false;
  RaveloCall call;
  for (uint32_t i = RaveloTest_CallCount(); i-- > 0;) {
    if (!RaveloTest_GetCall(i, &call)) continue;
    if (std::strcmp(call.function, "SetDeviceParameters") == 0 && call.argc >= 1 &&
        static_cast<LONG>(call.args[0]) == id) {
      *out = call.params;
      break;
    }
  }
  return true;
}

}  // namespace ravelo
