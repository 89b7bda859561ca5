// The sorter's states and feeding: OnLine, ChangeParameters, StartFeeding, StopFeeding,
// FreeTrack, ShutDown, the feeder and track flags and the DPM limit.
#include "ravelo_device_state.h"
#include "printing_jobs.h"
#include "status_codes.h"

namespace ravelo {

using device::SorterError;
using device::SorterState;
using Lock = std::unique_lock<std::mutex>;

namespace {

// Ends a feeding run: the caller holds d.api and the state lock, which is let go while the
// feeding thread finishes its current document.
void EndRun(Device& d, Lock& state) {
  state.unlock();
  StopFeedingThread(d);
  state.lock();
}

}  // namespace
}  // namespace ravelo

using ravelo::ApiResult;
using ravelo::Device;
using ravelo::Lock;
using ravelo::SorterResult;

RAVELOAPI BOOL WINAPI OnLine(LONG IdDev) {
  return ravelo::DeviceCall("OnLine", {static_cast<uint32_t>(IdDev)}, IdDev,
                            [](Device& d, Lock&) { return SorterResult(d, d.feeder->OnLine()); });
}

RAVELOAPI BOOL WINAPI ChangeParameters(LONG IdDev) {
  return ravelo::DeviceCall(
      "ChangeParameters", {static_cast<uint32_t>(IdDev)}, IdDev,
      [](Device& d, Lock&) { return SorterResult(d, d.feeder->ChangeParameters()); });
}

RAVELOAPI BOOL WINAPI StartFeeding(LONG IdDev) {
  return ravelo::DeviceCall(
      "StartFeeding", {static_cast<uint32_t>(IdDev)}, IdDev, [](Device& d, Lock& state) {
        ApiResult r = SorterResult(d, d.feeder->StartFeeding());
        if (r != RAVELO_API_OK) return r;
        ravelo::DeviceParameters(d.id, &d.run_params);
        d.run_setup = ravelo::ScanSetupFromParams(d.run_params);
        if (d.franking) d.run_setup.endorsement.push_back("FRANKED");
        // Print jobs and endorsement texts sent before feeding print on this run's documents.
        ravelo::AddPrintedLines(d.id, d.run_params, d.run_setup.endorsement);
        d.one_doc =
            d.run_params.OneDocMode != 0 || d.run_params.FeedingMode == RAVELO_FEEDING_MANUAL;
        d.code_lines.clear();
        d.has_code_line = false;
        d.jam_code = RAVELO_DEVICE_OK;
        state.unlock();
        ravelo::StartFeedingThread(d.shared_from_this());
        state.lock();
        return r;
      });
}

RAVELOAPI BOOL WINAPI StopFeeding(LONG IdDev) {
  return ravelo::DeviceCall("StopFeeding", {static_cast<uint32_t>(IdDev)}, IdDev,
                            [](Device& d, Lock& state) {
                              ApiResult r = SorterResult(d, d.feeder->StopFeeding());
                              if (r == RAVELO_API_OK) ravelo::EndRun(d, state);
                              return r;
                            });
}

RAVELOAPI BOOL WINAPI ShutDown(LONG IdDev) {
  return ravelo::DeviceCall("ShutDown", {static_cast<uint32_t>(IdDev)}, IdDev,
                            [](Device& d, Lock& state) {
                              d.feeder->ShutDown();
                              ravelo::EndRun(d, state);
                              d.code_lines.clear();
                              d.has_code_line = false;
                              d.franking = false;
                              return SorterResult(d, ravelo::device::SorterError::None);
                            });
}

RAVELOAPI BOOL WINAPI FreeTrack(LONG IdDev, BYTE Pocket) {
  return ravelo::DeviceCall("FreeTrack", {static_cast<uint32_t>(IdDev), Pocket}, IdDev,
                            [Pocket](Device& d, Lock&) -> ApiResult {
                              if (d.feeder->state() == ravelo::SorterState::ShutDown)
                                return SorterResult(d, ravelo::SorterError::WrongState);
                              if (Pocket > d.max_pocket) return RAVELO_API_INVALID_PARAMETER;
                              if (d.feeder->state() == ravelo::SorterState::Jammed) {
                                auto it = d.documents.find(d.jammed_document);
                                if (it != d.documents.end())
                                  it->second.pocket = Pocket ? Pocket : 1;
                              }
                              d.jam_code = RAVELO_DEVICE_OK;
                              return SorterResult(d, d.feeder->FreeTrack());
                            });
}

RAVELOAPI BOOL WINAPI IsFeederEmpty(LONG DeviceID, LONG* pFlag) {
  return ravelo::DeviceCall(
      "IsFeederEmpty", {static_cast<uint32_t>(DeviceID), reinterpret_cast<uintptr_t>(pFlag)},
      DeviceID, [pFlag](Device& d, Lock&) {
        return ravelo::ReportTo("IsFeederEmpty", pFlag, d.feeder->FeederEmpty() ? 1 : 0);
      });
}

RAVELOAPI BOOL WINAPI IsTrackFree(LONG DeviceID, LONG* pFlag) {
  return ravelo::DeviceCall(
      "IsTrackFree", {static_cast<uint32_t>(DeviceID), reinterpret_cast<uintptr_t>(pFlag)},
      DeviceID, [pFlag](Device& d, Lock&) {
        return ravelo::ReportTo("IsTrackFree", pFlag, d.feeder->TrackFree() ? 1 : 0);
      });
}

RAVELOAPI BOOL WINAPI GetDeviceState(LONG IdDev, LONG* pState) {
  return ravelo::DeviceCall(
      "GetDeviceState", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pState)}, IdDev,
      [pState](Device& d, Lock&) {
        return ravelo::ReportTo("GetDeviceState", pState, ravelo::DeviceStateCode(d));
      });
}

RAVELOAPI BOOL WINAPI SetMaxDPM(LONG IdDev, LONG Dpm) {
  return ravelo::DeviceCall("SetMaxDPM", {static_cast<uint32_t>(IdDev), static_cast<uint32_t>(Dpm)},
                            IdDev, [Dpm](Device& d, Lock&) -> ApiResult {
                              if (Dpm < 0 || Dpm > RAVELO_MAX_DPM)
                                return RAVELO_API_INVALID_PARAMETER;
                              d.dpm = Dpm;
                              return RAVELO_API_OK;
                            });
}

RAVELOAPI BOOL WINAPI GetMaxDPM(LONG IdDev, LONG* pDpm) {
  return ravelo::DeviceCall(
      "GetMaxDPM", {static_cast<uint32_t>(IdDev), reinterpret_cast<uintptr_t>(pDpm)}, IdDev,
      [pDpm](Device& d, Lock&) { return ravelo::ReportTo("GetMaxDPM", pDpm, d.dpm); });
}
