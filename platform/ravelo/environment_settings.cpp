// The settings file that RAVELO_SETTINGS names: read by every StartUp, so that a host
// program can give the simulated scanner its deck and faults without the test interface.
#include <cstdlib>
#include <string>

#include "ravelo_device_state.h"

namespace ravelo {

bool ApplyEnvironmentSettings() {
  const char* path = std::getenv(RAVELO_SETTINGS_VARIABLE);
  if (path == nullptr || *path == '\0') return true;
  device::SettingsResult r = device::LoadSettingsFile(path);
  std::string error = FirstError(r.errors);
  if (r.ok() && !r.settings.deck_file.empty()) {
    device::DeckResult deck = device::LoadDeckFile(r.settings.deck_file);
    if (!deck.ok()) error = "deck file " + FirstError(deck.errors);
  }
  if (!error.empty()) {
    const std::string line = "RaveloAPI: " RAVELO_SETTINGS_VARIABLE " " + error + "\n";
    OutputDebugStringA(line.c_str());
    return false;
  }
  SetStartSettings(r.settings);
  return true;
}

}  // namespace ravelo
