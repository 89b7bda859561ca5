// Test interface of the simulated device library: script the result of any function, read
// the log of calls with their arguments, make document records and post any notification
// from the library's notification thread.
#pragma once
#include <cstdint>
#include "RaveloAPI.h"

// Scripts the result of a device function by name ("StartUp", "SetDeviceParameters",
// "FreeImagesBuffer", ...): every later call returns `result`. For StartUp the scripted
// value is returned as the identifier (0 or a negative value as a failure), and nothing is
// registered. A record release with a scripted 0 still releases the record: the failure is
// reported, the memory is not kept.
RAVELOAPI void RaveloTest_SetResult(const char* function, LONG result);
// Removes every scripted result.
RAVELOAPI void RaveloTest_ClearResults();

// One logged call: the function's name, its integer arguments in order (handles and
// addresses as numbers) and, for SetDeviceParameters, the record it received.
struct RaveloCall {
  char function[40];
  uint32_t argc;
  uint64_t args[6];
  _DeviceParameters params;
};
RAVELOAPI uint32_t RaveloTest_CallCount();
// Copies call `index` (from 0, oldest first); false when there is no such call.
RAVELOAPI BOOL RaveloTest_GetCall(uint32_t index, RaveloCall* call);
RAVELOAPI void RaveloTest_ClearCalls();

// The window and message that the last successful StartUp registered.
RAVELOAPI HWND RaveloTest_NotifyWindow();
RAVELOAPI UINT RaveloTest_NotifyMessage();

// Makes a document record below 4 GiB with `count` images (or snippets) holding copies of
// the given bytes, and returns its 32-bit address (0 when memory is short). `snippet`
// chooses the kind of release function that accepts it.
struct RaveloImageData {
  const void* bytes;
  uint32_t length;
};
RAVELOAPI DWORD RaveloTest_MakeRecord(BOOL snippet, LONG docNumber, SHORT isFront,
                                      const RaveloImageData* images, uint32_t count);
// Records made and not yet released.
RAVELOAPI uint32_t RaveloTest_LiveRecords();

// Queues a notification for the notification thread, which posts it to the registered
// window in queue order. Fails when no window is registered.
RAVELOAPI BOOL RaveloTest_PostNotification(UINT kind, DWORD value);
// Queues `count` notifications at once (kinds[i], values[i]).
RAVELOAPI BOOL RaveloTest_PostNotifications(const UINT* kinds, const DWORD* values, uint32_t count);
// Waits until the notification thread has posted everything queued so far.
RAVELOAPI void RaveloTest_WaitPosted();
// The thread id of the notification thread (0 before it starts).
RAVELOAPI DWORD RaveloTest_NotifyThreadId();

// The parameter record a device holds from StartUp until SetDeviceParameters accepts one
// (null: all zero, the default: no code-line reading, no images). Lets a test give the
// simulated scanner a configuration of its own, e.g. the image formats it produces.
RAVELOAPI void RaveloTest_SetPowerOnParameters(const _DeviceParameters* params);

// Back to the state of a freshly loaded library: scripted results, call log, registration
// and queued notifications cleared, every live record released.
RAVELOAPI void RaveloTest_Reset();
