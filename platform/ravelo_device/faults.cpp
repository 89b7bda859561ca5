#include "ravelo_device/faults.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "ravelo_device/text_lines.h"

namespace ravelo::device {
namespace {

using Setter = std::function<bool(DeviceSettings&, std::string_view)>;

// A setting's parser and what its values must be, as the refusal message says it.
struct Rule {
  Setter set;
  std::string expected;
};

// An integer setting within [lo, hi]; the message names both bounds.
Rule IntIn(int DeviceSettings::*field, int64_t lo, int64_t hi, const char* what) {
  return {[=](DeviceSettings& s, std::string_view v) {
            auto n = ParseInteger(v);
            if (!n || *n < lo || *n > hi) return false;
            s.*field = static_cast<int>(*n);
            return true;
          },
          std::string(what) + " " + std::to_string(lo) + ".." + std::to_string(hi)};
}

constexpr int64_t kMaxDocument = 1000000;

const std::map<std::string_view, Rule>& Keys() {
  static const std::map<std::string_view, Rule> keys = {
      {"deck_seed",
       {[](DeviceSettings& s, std::string_view v) {
          auto n = ParseInteger(v);
          if (!n || *n < 0) return false;
          s.deck_seed = static_cast<uint64_t>(*n);
          return true;
        },
        "a whole number 0.." + std::to_string(INT64_MAX)}},
      {"deck_size", IntIn(&DeviceSettings::deck_size, 0, 100000, "a whole number")},
      {"deck_file",
       {[](DeviceSettings& s, std::string_view v) {
          s.deck_file = v;
          return !v.empty();
        },
        "a path"}},
      {"jam_at", IntIn(&DeviceSettings::jam_at, 0, kMaxDocument, "a document number")},
      {"double_feed_at",
       IntIn(&DeviceSettings::double_feed_at, 0, kMaxDocument, "a document number")},
      {"feeder_empty_after",
       IntIn(&DeviceSettings::feeder_empty_after, -1, kMaxDocument, "a count")},
      {"unreadable_codeline_at",
       IntIn(&DeviceSettings::unreadable_codeline_at, 0, kMaxDocument, "a document number")},
      {"missing_rear_at",
       IntIn(&DeviceSettings::missing_rear_at, 0, kMaxDocument, "a document number")},
      {"cover_open",
       {[](DeviceSettings& s, std::string_view v) {
          if (v != "true" && v != "false") return false;
          s.cover_open = v == "true";
          return true;
        },
        "true or false"}},
      {"delay_ms", IntIn(&DeviceSettings::delay_ms, 0, 60000, "milliseconds")},
  };
  return keys;
}

}  // namespace

SettingsResult ParseSettings(std::string_view text) {
  SettingsResult result;
  std::set<std::string_view> seen;
  for (const TextLine& line : MeaningfulLines(text)) {
    size_t eq = line.text.find('=');
    if (eq == std::string_view::npos) {
      result.errors.push_back({line.number, "expected key = value"});
      continue;
    }
    std::string_view key = Trim(line.text.substr(0, eq));
    std::string_view value = Trim(line.text.substr(eq + 1));
    auto it = Keys().find(key);
    if (it == Keys().end()) {
      result.errors.push_back({line.number, "unknown setting '" + std::string(key) + "'"});
      continue;
    }
    if (!seen.insert(it->first).second) {
      result.errors.push_back({line.number, "setting '" + std::string(key) + "' repeated"});
      continue;
    }
    if (!it->second.set(result.settings, value)) {
      result.errors.push_back({line.number, std::string(key) + " must be " + it->second.expected});
    }
  }
  if (!result.ok()) result.settings = DeviceSettings{};
  return result;
}

SettingsResult LoadSettingsFile(const std::string& path) {
  auto text = ReadWholeFile(path);
  if (!text) {
    SettingsResult r;
    r.errors.push_back({0, "cannot read settings file " + path});
    return r;
  }
  return ParseSettings(*text);
}

}  // namespace ravelo::device
