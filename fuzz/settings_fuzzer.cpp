// The simulated scanner's settings (faults) file parser on any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ravelo_device/faults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ravelo::device::SettingsResult result = ravelo::device::ParseSettings(text);
  // Accepted settings stay inside the ranges the file format allows.
  const ravelo::device::DeviceSettings& s = result.settings;
  if (result.ok() &&
      (s.deck_size < 0 || s.deck_size > 100000 || s.delay_ms < 0 || s.delay_ms > 60000))
    std::abort();
  return 0;
}
