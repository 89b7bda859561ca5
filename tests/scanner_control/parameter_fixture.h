// A container with a started device for the device-parameter tests: calls the parameter
// methods through IDispatch and reads the records that the simulated device library
// received from the call log.
#pragma once
#include <cstring>
#include <string>
#include <vector>
#include "brellix_dispids.h"
#include "device_operations_fixture.h"
#include "oleauto.h"

namespace brellix_test {

// Two records alike byte for byte.
inline bool SameRecord(const _DeviceParameters& a, const _DeviceParameters& b) {
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// The 32-bit field at a byte offset of a record.
inline LONG FieldAt(const _DeviceParameters& record, size_t offset) {
  LONG v;
  std::memcpy(&v, reinterpret_cast<const BYTE*>(&record) + offset, sizeof(v));
  return v;
}

inline void PutField(_DeviceParameters& record, size_t offset, LONG v) {
  std::memcpy(reinterpret_cast<BYTE*>(&record) + offset, &v, sizeof(v));
}

// The record of a freshly constructed or started control, byte for byte (the reserved bytes
// are zero until a whole record is taken from the caller).
inline _DeviceParameters DefaultRecord() {
  _DeviceParameters p;
  std::memset(&p, 0, sizeof(p));
  p.MICREnabl = 1;
  p.MICRFont = 1;
  p.RejectSymbol = '?';
  for (SnippetProperties& s : p.Snippets) s.Millimiters = 1;
  p.OneDocMode = 1;
  p.FeedingMode = 1;
  return p;
}

// A one-dimensional byte array holding `bytes` (lower bound `lower`).
inline SAFEARRAY* ByteArray(const void* bytes, ULONG count, LONG lower = 0) {
  SAFEARRAYBOUND bound = {count, lower};
  SAFEARRAY* array = SafeArrayCreate(VT_UI1, 1, &bound);
  void* data = nullptr;
  if (array && SUCCEEDED(SafeArrayAccessData(array, &data))) {
    if (count) std::memcpy(data, bytes, count);
    SafeArrayUnaccessData(array);
  }
  return array;
}

inline VARIANT ArrayArg(SAFEARRAY* array) {
  VARIANT r;
  r.vt = VT_ARRAY | VT_UI1;
  r.parray = array;
  return r;
}

class ParameterTest : public DeviceOperationsTest {
 protected:
  // The records that SetDeviceParameters received since the last Forget, oldest first.
  static std::vector<_DeviceParameters> SentRecords() {
    std::vector<_DeviceParameters> out;
    for (const RaveloCall& c : Calls())
      if (std::string(c.function) == "SetDeviceParameters") out.push_back(c.params);
    return out;
  }

  // The method sent exactly one record, for this device; returns it.
  _DeviceParameters OnlySentRecord() {
    std::vector<RaveloCall> calls = Calls();
    EXPECT_EQ(calls.size(), 1u);
    if (calls.size() != 1) return {};
    EXPECT_STREQ(calls[0].function, "SetDeviceParameters");
    EXPECT_EQ(ArgsOf(calls[0]), std::vector<uint64_t>{Told(id)});
    return calls[0].params;
  }

  static void ExpectNoDeviceCall() { EXPECT_EQ(RaveloTest_CallCount(), 0u); }

  // The control's copy as the next sending setter hands it over: XSetPrintQuality with an
  // unknown quality changes nothing and sends the whole record.
  _DeviceParameters CopyAsSent() {
    Forget();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetPrintQuality, {Host::I4(id), Host::I2(0), Host::RefI2(&rv)});
    _DeviceParameters sent = OnlySentRecord();
    Forget();
    return sent;
  }

  // XSetDeviceParameters with a whole record; returns ResultVal.
  SHORT SetWhole(const _DeviceParameters& record) {
    SAFEARRAY* array = ByteArray(&record, sizeof(record));
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetDeviceParameters, {Host::I4(id), ArrayArg(array), Host::RefI2(&rv)});
    SafeArrayDestroy(array);
    return rv;
  }
};

}  // namespace brellix_test
