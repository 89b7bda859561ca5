// The state of every started device, made on the first call that names its identifier and
// dropped once the identifier is no longer a device (after a reset of the library).
#include <cstring>
#include <map>
#include <vector>

#include "ravelo_device/deck.h"
#include "ravelo_device_state.h"

namespace ravelo {
namespace {

class DeviceTable {
 public:
  DeviceTable() {
    // The library's other parts are made first, so that they outlive this table: its
    // destructor stops feeding threads that still use them.
    ReleaseRecord(RecordKind::Images, nullptr);
    QueueNotifications(nullptr, nullptr, 0);
    IsDevice(0);
  }
  ~DeviceTable() {
    for (auto& [id, d] : devices_) Stop(*d);
  }

  std::shared_ptr<Device> Find(LONG id) {
    std::vector<std::shared_ptr<Device>> dead;
    std::shared_ptr<Device> found;
    {
      std::lock_guard lock(mutex_);
      auto it = devices_.find(id);
      if (it != devices_.end() && IsDevice(id)) return it->second;
      for (auto i = devices_.begin(); i != devices_.end();) {
        if (IsDevice(i->first)) {
          ++i;
          continue;
        }
        dead.push_back(i->second);
        i = devices_.erase(i);
      }
      if (IsDevice(id)) {
        found = std::make_shared<Device>(id);
        std::lock_guard state(found->mutex);
        if (!LoadFeeder(*found, start_settings_, nullptr)) LoadFeeder(*found, {}, nullptr);
        InitSorterParameters(*found);
        devices_.emplace(id, found);
      }
    }
    for (auto& d : dead) Stop(*d);
    return found;
  }

  // Stops every device's feeding run and forgets every device and the start settings.
  void Reset() {
    std::map<LONG, std::shared_ptr<Device>> devices;
    {
      std::lock_guard lock(mutex_);
      devices.swap(devices_);
      start_settings_ = {};
    }
    for (auto& [id, d] : devices) Stop(*d);
  }

  device::DeviceSettings StartSettings() {
    std::lock_guard lock(mutex_);
    return start_settings_;
  }
  void SetStartSettings(const device::DeviceSettings& s) {
    std::lock_guard lock(mutex_);
    start_settings_ = s;
  }

 private:
  static void Stop(Device& d) {
    std::lock_guard call(d.api);
    StopFeedingThread(d);
  }

  std::mutex mutex_;
  std::map<LONG, std::shared_ptr<Device>> devices_;
  device::DeviceSettings start_settings_;
};

DeviceTable& Table() {
  static DeviceTable table;
  return table;
}

}  // namespace

std::string FirstError(const std::vector<device::LineError>& errors) {
  if (errors.empty()) return {};
  return "line " + std::to_string(errors.front().line) + ": " + errors.front().message;
}

std::shared_ptr<Device> FindDevice(LONG id) {
  return Table().Find(id);
}
void ResetDeviceTable() {
  Table().Reset();
}
device::DeviceSettings StartSettings() {
  return Table().StartSettings();
}
void SetStartSettings(const device::DeviceSettings& s) {
  Table().SetStartSettings(s);
}

bool LoadFeeder(Device& d, const device::DeviceSettings& settings, std::string* error) {
  std::vector<device::Check> deck;
  if (!settings.deck_file.empty()) {
    device::DeckResult r = device::LoadDeckFile(settings.deck_file);
    if (!r.ok()) {
      if (error) *error = FirstError(r.errors);
      return false;
    }
    deck = std::move(r.checks);
  } else {
    deck = device::GenerateDeck(settings.deck_seed, settings.deck_size);
  }
  // The feeding thread waits the per-document delay itself, so that a stop or shut-down
  // need not wait for it.
  device::DeviceSettings feeder_settings = settings;
  feeder_settings.delay_ms = 0;
  d.feeder = std::make_unique<device::Feeder>(std::move(deck), feeder_settings);
  d.settings = settings;
  d.documents.clear();
  d.code_lines.clear();
  d.has_code_line = false;
  d.sorter_error = RAVELO_SORTER_OK;
  d.jam_code = RAVELO_DEVICE_OK;
  d.capture_failed = false;
  return true;
}

ApiResult SorterResult(Device& d, device::SorterError e) {
  d.sorter_error = static_cast<LONG>(e);
  return e == device::SorterError::None ? RAVELO_API_OK : RAVELO_API_REFUSED;
}

bool CopyText(const std::string& text, CHAR* buffer, LONG len) {
  if (!buffer || len <= 0 || text.size() >= static_cast<size_t>(len)) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace ravelo
