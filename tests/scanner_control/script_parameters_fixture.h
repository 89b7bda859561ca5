// A container calling the script twins of the parameter methods: reads the records that the
// simulated device library received and the control's copy as the next send hands it over.
#pragma once
#include <cstring>
#include <vector>
#include "brellix_dispids.h"
#include "parameter_fixture.h"
#include "ravelo_test_printing.h"
#include "webx_call_fixture.h"
#include "winplat/testing/live_objects.h"

namespace script_parameters_test {

using namespace webx_test;
using brellix_test::DefaultRecord;

inline bool SameRecord(const _DeviceParameters& a, const _DeviceParameters& b) {
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}

// The typed line of a method that a twin hands on to.
inline std::string Typed(const char* name) {
  return std::string("CBrellixCtrl: ") + name + "\n";
}

class ScriptParameterTest : public WebXTest {
 protected:
  // The records that SetDeviceParameters received since the last Forget, oldest first.
  static std::vector<_DeviceParameters> Sent() {
    std::vector<_DeviceParameters> out;
    for (const RaveloCall& c : CallsOf("SetDeviceParameters")) {
      EXPECT_EQ(c.argc, 1u);
      out.push_back(c.params);
    }
    return out;
  }

  // The one record the twin sent, for this device.
  _DeviceParameters OnlySent() {
    const std::vector<RaveloCall> calls = Calls();
    EXPECT_EQ(calls.size(), 1u);
    if (calls.size() != 1) return {};
    EXPECT_STREQ(calls[0].function, "SetDeviceParameters");
    EXPECT_EQ(calls[0].args[0], static_cast<uint32_t>(id));
    return calls[0].params;
  }

  // The control's copy, as XSetPrintQuality with an unknown quality sends it unchanged.
  _DeviceParameters Copy() {
    Forget();
    SHORT rv = 0;
    EXPECT_EQ(
        host.Call(brellix_dispid::XSetPrintQuality, {Host::I4(id), Host::I2(0), Host::RefI2(&rv)}),
        S_OK);
    const _DeviceParameters sent = OnlySent();
    Forget();
    return sent;
  }

  // A typed setter of one 32-bit value (XSetPrintEnable and the like).
  void Typed32(DISPID dispid, LONG value) {
    SHORT rv = 0;
    EXPECT_EQ(host.Call(dispid, {Host::I4(id), Host::I4(value), Host::RefI2(&rv)}), S_OK);
    Forget();
  }

  // The print font as the device receives it with a print job.
  LOGFONTA Font() {
    BSTR text = SysAllocString(u"X");
    BSTR path = nullptr;
    SHORT rv = 0;
    EXPECT_EQ(host.Call(brellix_dispid::XSendPrinterData,
                        {Host::I4(id), Host::I4(1), brellix_test::RefBstr(&text), Host::I4(0),
                         brellix_test::RefBstr(&path), Host::I4(0), Host::I4(0), Host::RefI2(&rv)}),
              S_OK);
    SysFreeString(text);
    SysFreeString(path);
    RaveloPrintJob job{};
    EXPECT_TRUE(RaveloTest_GetPrintJob(id, &job));
    Forget();
    return job.font;
  }
};

}  // namespace script_parameters_test
