// The state of one started device: its sorter (Feeder), feeding thread, code lines, fed
// documents, pockets, serial port, printer and settings; and the call frame that every
// per-device function of the operations runs in.
#pragma once
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "RaveloAPI.h"
#include "ravelo_device/faults.h"
#include "ravelo_device/feeder.h"
#include "ravelo_device/scan_setup.h"
#include "ravelo_internal.h"

namespace ravelo {

struct FedDocumentInfo {
  LONG length_mm = 0;
  LONG type = RAVELO_DOC_UNKNOWN;
  BYTE pocket = 0;  // 0: not sorted
};

struct Device : std::enable_shared_from_this<Device> {
  explicit Device(LONG device_id) : id(device_id) {}

  const LONG id;
  std::mutex api;    // one call of the library's functions on this device at a time
  std::mutex mutex;  // everything below, shared with the feeding thread
  std::condition_variable wake;

  device::DeviceSettings settings;  // delay_ms is waited by the feeding thread
  std::unique_ptr<device::Feeder> feeder;
  LONG sorter_error = RAVELO_SORTER_OK;
  LONG jam_code = RAVELO_DEVICE_OK;  // the device error of the jam in the track
  LONG jammed_document = 0;          // the document stopped in the track
  bool capture_failed = false;

  LONG dpm = 0;
  std::array<USHORT, RAVELO_PARAM_LAST + 1> sorter_params{};
  BYTE max_pocket = RAVELO_POCKETS;
  _DeviceParameters run_params{};
  device::ScanSetup run_setup;
  bool one_doc = false;

  std::deque<std::string> code_lines;  // read, not yet handed out, oldest first
  std::string last_code_line;
  bool has_code_line = false;
  std::unordered_map<LONG, FedDocumentInfo> documents;

  DWORD drops = 0;
  std::deque<BYTE> serial;
  LONG baud = 9600;
  std::array<LONG, 2> contrast{}, brightness{};
  bool franking = false;
  LONG franking_trailing = 0, franking_start = 0;
  std::string mag_card;
  bool mag_card_good = false;

  bool stop = false;     // the feeding thread ends at the next step
  bool running = false;  // the feeding thread has not finished its run
  std::thread thread;
};

// The device of a started identifier (its state is made on first use), or null.
std::shared_ptr<Device> FindDevice(LONG id);
// A new feeder for the device from settings; false (and nothing changed) for a bad deck
// file, with the first bad line in *error. Call with the device's mutex held.
bool LoadFeeder(Device& d, const device::DeviceSettings& settings, std::string* error);
// The first bad line of a deck or settings file as "line N: message"; empty for none.
std::string FirstError(const std::vector<device::LineError>& errors);
// Sets every sorter parameter to its default.
void InitSorterParameters(Device& d);
// The settings of devices started from now on.
device::DeviceSettings StartSettings();
void SetStartSettings(const device::DeviceSettings& settings);
// Makes the file that RAVELO_SETTINGS names (when set) the start settings; false, with the
// first bad line written to the debugger output, when it or its deck file is bad.
bool ApplyEnvironmentSettings();

// The parts of ResetOperations (ravelo_internal.h), which brings back a freshly loaded
// library: every device's feeding run stopped and its state dropped, start settings,
// scripted results and values, the API error and the engine selection at their defaults.
void ResetDeviceTable();
void ResetScripts();
void ResetEngine();

// Why the last call failed (RAVELO_API_*), for GetApiError.
void SetApiError(LONG code);
LONG LastApiError();

// A result scripted for the next call only (RaveloTest_SetNextResult), else one scripted
// for every call (RaveloTest_SetResult).
std::optional<LONG> ScriptedCall(const char* function);
// The value a successful call reports: the scripted one, else the device's own.
LONG Reported(const char* function, LONG value);

device::ScanSetup ScanSetupFromParams(const _DeviceParameters& p);

// The feeding thread: runs the sorter's feeding run of `d` (StartFeeding has put the
// feeder into Feeding). StopFeedingThread ends the run after the current document and
// joins the thread; call both with d.api held and d.mutex not held.
void StartFeedingThread(const std::shared_ptr<Device>& d);
void StopFeedingThread(Device& d);

// The code line the front image at `data` shows, for a front image the device produced
// that is still held in a live record.
void RememberFrontImage(DWORD record, DWORD data, uint32_t length, const std::string& line);
std::optional<std::string> FrontImageCodeLine(const void* data);

// Outcome of a device operation: RAVELO_API_OK or the API error of the failure.
using ApiResult = LONG;

// The frame of a per-device function: logs the call, answers a scripted result, finds the
// device and runs `body(Device&, std::unique_lock<std::mutex>& state)` with the device's
// call lock and its state lock held; body returns an ApiResult.
template <typename Body>
BOOL DeviceCall(const char* function, std::initializer_list<uint64_t> args, LONG id, Body&& body) {
  LogCall(function, args);
  if (auto scripted = ScriptedCall(function)) {
    SetApiError(*scripted ? RAVELO_API_OK : RAVELO_API_SCRIPTED);
    return *scripted;
  }
  std::shared_ptr<Device> d = FindDevice(id);
  if (!d) {
    SetApiError(RAVELO_API_UNKNOWN_DEVICE);
    return FALSE;
  }
  std::lock_guard call(d->api);
  std::unique_lock state(d->mutex);
  ApiResult r = body(*d, state);
  SetApiError(r);
  return r == RAVELO_API_OK ? TRUE : FALSE;
}

// The sorter's answer to an operation as an ApiResult, keeping the sorter error.
ApiResult SorterResult(Device& d, device::SorterError e);

// Stores the value a successful call of `function` reports into *out (its low bits for a
// narrower out-argument); RAVELO_API_NULL_ARGUMENT for a null out.
template <typename T>
ApiResult ReportTo(const char* function, T* out, LONG value) {
  if (!out) return RAVELO_API_NULL_ARGUMENT;
  *out = static_cast<T>(Reported(function, value));
  return RAVELO_API_OK;
}

// Writes text and its terminator into buffer (capacity len); false when they do not fit.
bool CopyText(const std::string& text, CHAR* buffer, LONG len);

}  // namespace ravelo
