// Back to the state of a freshly loaded library for the operations' part.
#include "ravelo_device_state.h"

namespace ravelo {

void ResetOperations() {
  ResetDeviceTable();
  ResetScripts();
  ResetEngine();
}

}  // namespace ravelo
