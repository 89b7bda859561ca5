// The simulated scanner's settings: the deck it is loaded with and the faults it shows.
//
// Configuration file: "key = value" lines; blank lines and '#' comments are ignored.
// Each setting, its values (bounds included) and its default:
//   deck_seed = N              seed of the generated deck, 0..9223372036854775807 (1)
//   deck_size = N              number of generated checks, 0..100000 (10)
//   deck_file = PATH           read the deck from this regular file instead of generating
//                              it (none)
//   jam_at = K                 document K (1-based) jams in the track, 0..1000000 (0: never)
//   double_feed_at = K         document K is fed together with the next one, 0..1000000
//                              (0: never)
//   feeder_empty_after = N     the feeder reports empty after N documents, -1..1000000
//                              (-1: when the deck runs out)
//   unreadable_codeline_at = K document K's code line has an unreadable character,
//                              0..1000000 (0: never)
//   missing_rear_at = K        document K has no rear image, 0..1000000 (0: never)
//   cover_open = true|false    the cover is open: feeding is refused (false)
//   delay_ms = N               pause per document, 0..60000 ms (0: at once)
// Every key may appear once; an unknown key, a repeated key or a bad value is reported
// with its line number (a value out of bounds with the bounds above) and the file is not
// used. A path that is not a regular file that can be read is reported as line 0.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ravelo_device/deck.h"

namespace ravelo::device {

struct DeviceSettings {
  uint64_t deck_seed = 1;
  int deck_size = 10;
  std::string deck_file;
  int jam_at = 0;
  int double_feed_at = 0;
  int feeder_empty_after = -1;
  int unreadable_codeline_at = 0;
  int missing_rear_at = 0;
  bool cover_open = false;
  int delay_ms = 0;
};

struct SettingsResult {
  DeviceSettings settings;
  std::vector<LineError> errors;
  bool ok() const { return errors.empty(); }
};

SettingsResult ParseSettings(std::string_view text);
SettingsResult LoadSettingsFile(const std::string& path);

}  // namespace ravelo::device
