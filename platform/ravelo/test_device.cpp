// Test interface of the device's operations: settings, decks, waiting for a run, reports.
#include <chrono>
#include <cstring>

#include "ravelo_device/deck.h"
#include "ravelo_device_state.h"
#include "ravelo_test_device.h"

namespace ravelo {
namespace {

device::DeviceSettings FromC(const RaveloDeviceSettings& s) {
  device::DeviceSettings out;
  out.deck_seed = s.deck_seed;
  out.deck_size = s.deck_size;
  out.deck_file = s.deck_file ? s.deck_file : "";
  out.jam_at = s.jam_at;
  out.double_feed_at = s.double_feed_at;
  out.feeder_empty_after = s.feeder_empty_after;
  out.unreadable_codeline_at = s.unreadable_codeline_at;
  out.missing_rear_at = s.missing_rear_at;
  out.cover_open = s.cover_open != 0;
  out.delay_ms = s.delay_ms;
  return out;
}

void WriteError(const std::string& text, char* error, uint32_t len) {
  if (!error || !len) return;
  size_t n = std::min<size_t>(text.size(), len - 1);
  std::memcpy(error, text.data(), n);
  error[n] = 0;
}

// Reloads a device's feeder unless it is feeding.
BOOL Apply(LONG id, const device::DeviceSettings& s, char* error, uint32_t len) {
  std::shared_ptr<Device> d = FindDevice(id);
  if (!d) {
    WriteError("unknown device", error, len);
    return FALSE;
  }
  std::lock_guard call(d->api);
  std::lock_guard state(d->mutex);
  if (d->feeder->state() == device::SorterState::Feeding) {
    WriteError("the device is feeding", error, len);
    return FALSE;
  }
  const device::SorterState was = d->feeder->state();
  std::string message;
  if (!LoadFeeder(*d, s, &message)) {
    WriteError(message, error, len);
    return FALSE;
  }
  // The new feeder keeps the sorter's state.
  if (was == device::SorterState::OnLine || was == device::SorterState::Jammed) d->feeder->OnLine();
  if (was == device::SorterState::ChangeParameters) d->feeder->ChangeParameters();
  if (was == device::SorterState::ShutDown) d->feeder->ShutDown();
  return TRUE;
}

}  // namespace
}  // namespace ravelo

RAVELOAPI void RaveloTest_DefaultSettings(RaveloDeviceSettings* s) {
  if (!s) return;
  const ravelo::device::DeviceSettings d;
  *s = {d.deck_seed,
        d.deck_size,
        d.jam_at,
        d.double_feed_at,
        d.feeder_empty_after,
        d.unreadable_codeline_at,
        d.missing_rear_at,
        d.cover_open ? 1 : 0,
        d.delay_ms,
        nullptr};
}

RAVELOAPI BOOL RaveloTest_SetStartSettings(const RaveloDeviceSettings* settings, char* error,
                                           uint32_t errorLen) {
  if (!settings) return FALSE;
  ravelo::device::DeviceSettings s = ravelo::FromC(*settings);
  if (!s.deck_file.empty()) {
    ravelo::device::DeckResult r = ravelo::device::LoadDeckFile(s.deck_file);
    if (!r.ok()) {
      ravelo::WriteError(ravelo::FirstError(r.errors), error, errorLen);
      return FALSE;
    }
  }
  ravelo::SetStartSettings(s);
  return TRUE;
}

RAVELOAPI BOOL RaveloTest_ApplySettings(LONG IdDev, const RaveloDeviceSettings* settings,
                                        char* error, uint32_t errorLen) {
  if (!settings) return FALSE;
  return ravelo::Apply(IdDev, ravelo::FromC(*settings), error, errorLen);
}

RAVELOAPI BOOL RaveloTest_ApplySettingsFile(LONG IdDev, const char* path, char* error,
                                            uint32_t errorLen) {
  if (!path) return FALSE;
  ravelo::device::SettingsResult r = ravelo::device::LoadSettingsFile(path);
  if (!r.ok()) {
    ravelo::WriteError(ravelo::FirstError(r.errors), error, errorLen);
    return FALSE;
  }
  return ravelo::Apply(IdDev, r.settings, error, errorLen);
}

RAVELOAPI BOOL RaveloTest_LoadDeckFile(LONG IdDev, const char* path, char* error,
                                       uint32_t errorLen) {
  if (!path) return FALSE;
  std::shared_ptr<ravelo::Device> d = ravelo::FindDevice(IdDev);
  if (!d) return FALSE;
  ravelo::device::DeviceSettings s;
  {
    std::lock_guard state(d->mutex);
    s = d->settings;
  }
  s.deck_file = path;
  return ravelo::Apply(IdDev, s, error, errorLen);
}

RAVELOAPI BOOL RaveloTest_LoadDeck(LONG IdDev, uint64_t seed, int32_t count) {
  std::shared_ptr<ravelo::Device> d = ravelo::FindDevice(IdDev);
  if (!d || count < 0) return FALSE;
  ravelo::device::DeviceSettings s;
  {
    std::lock_guard state(d->mutex);
    s = d->settings;
  }
  s.deck_file.clear();
  s.deck_seed = seed;
  s.deck_size = count;
  return ravelo::Apply(IdDev, s, nullptr, 0);
}

RAVELOAPI BOOL RaveloTest_WaitFeedingDone(LONG IdDev, uint32_t timeoutMs) {
  std::shared_ptr<ravelo::Device> d = ravelo::FindDevice(IdDev);
  if (!d) return FALSE;
  {
    std::unique_lock state(d->mutex);
    if (!d->wake.wait_for(state, std::chrono::milliseconds(timeoutMs), [&] { return !d->running; }))
      return FALSE;
  }
  RaveloTest_WaitPosted();
  return TRUE;
}

RAVELOAPI BOOL RaveloTest_GetDeviceReport(LONG IdDev, RaveloDeviceReport* report) {
  std::shared_ptr<ravelo::Device> d = ravelo::FindDevice(IdDev);
  if (!d || !report) return FALSE;
  std::lock_guard state(d->mutex);
  RaveloDeviceReport r{};
  r.params = d->run_params;
  r.documents_fed = d->feeder->fed();
  r.documents_left = d->feeder->remaining();
  for (size_t i = 0; i < 2; ++i) {
    r.contrast[i] = d->contrast[i];
    r.brightness[i] = d->brightness[i];
  }
  r.franking = d->franking ? 1 : 0;
  r.franking_trailing = d->franking_trailing;
  r.franking_start = d->franking_start;
  r.baud_rate = d->baud;
  r.max_pocket = d->max_pocket;
  r.dpm = d->dpm;
  *report = r;
  return TRUE;
}

RAVELOAPI int32_t RaveloTest_DocumentPocket(LONG IdDev, LONG IdDoc) {
  std::shared_ptr<ravelo::Device> d = ravelo::FindDevice(IdDev);
  if (!d) return 0;
  std::lock_guard state(d->mutex);
  auto it = d->documents.find(IdDoc);
  return it == d->documents.end() ? 0 : it->second.pocket;
}
