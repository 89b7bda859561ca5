// What the parts of the simulated device library share.
#pragma once
#include <cstdint>
#include <optional>
#include "RaveloAPI.h"
#include "ravelo_test.h"

namespace ravelo {

// Call log and scripted results (call_log.cpp).
void LogCall(const char* function, std::initializer_list<uint64_t> args,
             const _DeviceParameters* params = nullptr);
std::optional<LONG> ScriptedResult(const char* function);
void ResetCallLog();

// Devices (devices.cpp).
bool IsDevice(LONG id);
// The parameter record the device holds (its power-on record until SetDeviceParameters
// accepts one); false, with a zero record, for an unknown device.
bool DeviceParameters(LONG id, _DeviceParameters* out);
void ResetDevices();
// Stops feeding threads and drops the operations' device state (reset_operations.cpp).
void ResetOperations();

// Document records (records.cpp). A record is one region below 4 GiB holding the record, its
// image table and the image bytes.
enum class RecordKind { Images, Snippets };
DWORD MakeRecord(RecordKind kind, LONG docNumber, SHORT isFront, const RaveloImageData* images,
                 uint32_t count);
// Releases a live record of that kind; false when `record` is none.
bool ReleaseRecord(RecordKind kind, const _ImagesStruct* record);
void ReleaseAllRecords();

// Notification thread (notifier.cpp): the device (and the test interface) queue what the
// device produces; the thread posts it to the registered window in queue order.
void RegisterNotifyTarget(HWND hWnd, UINT message);
bool QueueNotifications(const UINT* kinds, const DWORD* values, uint32_t count);
void ResetNotifier();

}  // namespace ravelo
