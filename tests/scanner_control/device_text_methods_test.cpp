// The device-text methods as a container calls them: the length each tells the device, the
// texts of the simulated scanner, the caller's string on success and failure, the engine
// texts with their two strings, the log lines and the out-of-memory paths.
#include "brellix_dispids.h"
#include "buffers_fixture.h"
#include "dispatch_type_info.h"

using winplat::AllocKind;
using winplat::ScopedAllocationFault;

namespace brellix_test {
namespace {

constexpr SHORT kCaller = 0x5A5A;

// One of the eleven methods that take (IdDev?, BSTR*, length, I2*).
struct TextMethod {
  DISPID dispid;
  const char* device_function;
  bool per_device;  // takes IdDev first
  std::vector<std::string> lines;
};

const std::vector<TextMethod>& VersionMethods() {
  static const std::vector<TextMethod> m = {
      {brellix_dispid::XGetAPIRelease, "GetApiRelease", false, {"CBrellixCtrl: XGetAPIRelease.\n"}},
      {brellix_dispid::XGetDriverRelease,
       "GetDriverRelease",
       false,
       {"CBrellixCtrl: XGetDriverRelease\n"}},
      {brellix_dispid::XGetFWVersion, "GetFwVersion", true, {"CBrellixCtrl: XGetFWVersion\n"}},
      {brellix_dispid::XGetSerialNumber, "GetSerialNumber", true, {"CBrellix: XGetSerialNumber\n"}},
  };
  return m;
}

const std::vector<TextMethod>& ErrorMethods() {
  static const std::vector<TextMethod> m = {
      {brellix_dispid::XGetUSBErrorString,
       "GetUsbErrorString",
       true,
       {"CBrellixCtrl: XGetUSBErrorString\n"}},
      {brellix_dispid::XGetDeviceErrorString,
       "GetDeviceErrorString",
       true,
       {"CBrellixCtrl: XGetDeviceErrorString\n"}},
      {brellix_dispid::XGetApiErrorString,
       "GetApiErrorString",
       false,
       {"CBrellixCtrl: XGetApiErrorString\n"}},
      {brellix_dispid::XGetSorterErrorString,
       "GetSorterErrorString",
       true,
       {"CBrellixCtrl: XGetSorterErrorString\n"}},
      {brellix_dispid::XGetDeviceStateString,
       "GetDeviceStateString",
       true,
       {"CBrellixCtrl: XGetDeviceStateString\n"}},
      {brellix_dispid::XDeviceErrorString,
       "GetDeviceErrorString",
       true,
       {"CBrellixCtrl: XDeviceErrorString\n", "CBrellixCtrl: XGetDeviceErrorString\n"}},
  };
  return m;
}

class DeviceTexts : public ControlTest {
 protected:
  SHORT CallText(const TextMethod& m, BSTR* out, SHORT len) {
    SHORT rv = kCaller;
    std::vector<VARIANT> args;
    if (m.per_device) args.push_back(Host::I4(id));
    args.push_back(RefBstr(out));
    args.push_back(Host::I2(len));
    args.push_back(Host::RefI2(&rv));
    Invoke(m.dispid, args);
    return rv;
  }
  // The length the device was told by the only call of the method's device function.
  uint64_t Told(const TextMethod& m) {
    auto calls = CallsOf(m.device_function);
    EXPECT_EQ(calls.size(), 1u);
    if (calls.empty()) return ~uint64_t{0};
    if (m.per_device) {
      EXPECT_EQ(calls[0].args[0], static_cast<uint64_t>(id));
    }
    return calls[0].args[m.per_device ? 2 : 1];
  }
  // The text a method delivers from the simulated device; fails the test on -1.
  std::u16string TextOf(DISPID dispid, SHORT len = 100) {
    for (const auto* list : {&VersionMethods(), &ErrorMethods()})
      for (const TextMethod& m : *list)
        if (m.dispid == dispid) {
          BSTR s = nullptr;
          EXPECT_EQ(CallText(m, &s, len), 0) << dispid;
          std::u16string t = Text(s);
          SysFreeString(s);
          return t;
        }
    ADD_FAILURE() << dispid;
    return u"";
  }

  SHORT StateBstr(BSTR* out, SHORT* len) {
    SHORT rv = kCaller;
    Invoke(brellix_dispid::XDeviceStateStringBstr,
           {Host::I4(id), RefBstr(out), Host::RefI2(len), Host::RefI2(&rv)});
    return rv;
  }

  // An engine method through IDispatch: its result string, ResultVal and the HRESULT.
  struct Engine {
    HRESULT hr;
    VARIANT result;
    LONG rv = 0x5A5A5A5A;
  };
  Engine CallEngine(DISPID dispid, BSTR* out, LONG max_len, LONG errorcode = 0,
                    EXCEPINFO* excep = nullptr) {
    Engine e;
    e.result.vt = VT_EMPTY;
    std::vector<VARIANT> args;
    if (dispid == brellix_dispid::XRApiGetErrorString) args.push_back(Host::I4(errorcode));
    args.push_back(RefBstr(out));
    args.push_back(Host::I4(max_len));
    args.push_back(Host::RefI4(&e.rv));
    e.hr = host.Call(dispid, args, &e.result, nullptr, excep);
    return e;
  }
};

TEST_F(DeviceTexts, VersionTextsTellTheCallersLengthBelow255And254Otherwise) {
  const struct {
    SHORT max_len;
    uint64_t told;
  } cases[] = {{0, 0}, {10, 10}, {254, 254}, {255, 254}, {1000, 254}, {-1, 254}, {-32768, 254}};
  for (const TextMethod& m : VersionMethods()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << m.dispid << " MaxLen " << c.max_len);
      Forget();
      RaveloTest_SetNextResult(m.device_function, 1);  // succeeds, writes nothing
      BSTR s = nullptr;
      EXPECT_EQ(CallText(m, &s, c.max_len), 0);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(Text(s), u"");
      SysFreeString(s);
      EXPECT_EQ(Told(m), c.told);
      EXPECT_EQ(debug.entries(), m.lines);
    }
  }
}

TEST_F(DeviceTexts, ErrorTextsTellAtLeast256) {
  const struct {
    SHORT max_len;
    uint64_t told;
  } cases[] = {{10, 256},  {0, 256},   {-5, 256},    {-32768, 256},
               {256, 256}, {257, 257}, {5000, 5000}, {32767, 32767}};
  for (const TextMethod& m : ErrorMethods()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << m.dispid << " MaxLen " << c.max_len);
      Forget();
      BSTR s = nullptr;
      EXPECT_EQ(CallText(m, &s, c.max_len), 0);
      EXPECT_FALSE(Text(s).empty());  // the device's text of the code
      SysFreeString(s);
      EXPECT_EQ(Told(m), c.told);
      EXPECT_EQ(debug.entries(), m.lines);
    }
  }
}

TEST_F(DeviceTexts, TheSimulatedScannersReleasesVersionAndSerialNumber) {
  EXPECT_EQ(TextOf(brellix_dispid::XGetAPIRelease), u"3.0.0.0");
  EXPECT_EQ(TextOf(brellix_dispid::XGetDriverRelease), u"2.1.0.0");
  EXPECT_EQ(TextOf(brellix_dispid::XGetFWVersion), u"3.2");
  // The serial number is the one the device's feature reports.
  LONG rv = 0;
  VARIANT feature =
      Invoke(brellix_dispid::XGetDeviceFeature,
             {Host::I4(id), Host::I4(RAVELO_FEATURE_SERIAL_NUMBER), Host::RefI4(&rv)});
  ASSERT_EQ(feature.vt, VT_BSTR);
  EXPECT_EQ(TextOf(brellix_dispid::XGetSerialNumber), Text(feature.bstrVal));
  VariantClear(&feature);
  // A text longer than the length told fails on the device: "3.2" needs 4 bytes.
  BSTR s = nullptr;
  EXPECT_EQ(CallText(VersionMethods()[2], &s, 3), -1);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(TextOf(brellix_dispid::XGetFWVersion, 4), u"3.2");
}

TEST_F(DeviceTexts, ErrorAndStateTextsFollowTheDevice) {
  EXPECT_EQ(TextOf(brellix_dispid::XGetUSBErrorString), u"No error");
  EXPECT_EQ(TextOf(brellix_dispid::XGetDeviceErrorString), u"No error");
  EXPECT_EQ(TextOf(brellix_dispid::XGetSorterErrorString), u"No error");
  EXPECT_EQ(TextOf(brellix_dispid::XGetDeviceStateString), u"Idle");
  SHORT rv = kCaller;
  Invoke(brellix_dispid::XOnLine, {Host::I4(id), Host::RefI2(&rv)});  // XOnLine
  EXPECT_EQ(TextOf(brellix_dispid::XGetDeviceStateString), u"On line");
  // A stop refused outside a feeding run leaves its reason with the sorter.
  Invoke(brellix_dispid::XStopFeeding, {Host::I4(id), Host::RefI2(&rv)});  // XStopFeeding
  EXPECT_EQ(rv, -1);
  EXPECT_EQ(TextOf(brellix_dispid::XGetSorterErrorString), u"Not accepted in the sorter's state");
  // The API error text is that of the call before it, which it leaves in place.
  BSTR s = nullptr;
  SHORT wrong = kCaller;
  Invoke(brellix_dispid::XGetDeviceErrorString,
         {Host::I4(id + 1000), RefBstr(&s), Host::I2(0), Host::RefI2(&wrong)});
  EXPECT_EQ(wrong, -1);
  EXPECT_EQ(TextOf(brellix_dispid::XGetApiErrorString), u"Unknown device identifier");
  EXPECT_EQ(TextOf(brellix_dispid::XGetApiErrorString), u"Unknown device identifier");
  // Every documented code of the device error has its text.
  const std::map<LONG, std::u16string> device_errors = {
      {RAVELO_DEVICE_COVER_OPEN, u"Cover open"},
      {RAVELO_DEVICE_JAM, u"Document jammed in the track"},
      {RAVELO_DEVICE_DOUBLE_FEED, u"Double feed"},
      {RAVELO_DEVICE_FEEDER_EMPTY, u"Feeder empty"},
      {RAVELO_DEVICE_CAPTURE_FAILED, u"Image capture failed"}};
  for (const auto& [code, text] : device_errors) {
    RaveloTest_SetReportedValue("GetDeviceError", code);
    EXPECT_EQ(TextOf(brellix_dispid::XGetDeviceErrorString), text) << code;
    EXPECT_EQ(TextOf(brellix_dispid::XDeviceErrorString), text) << code;
  }
  // After ShutDown the connection is gone.
  RaveloTest_ClearDeviceScripts();
  Invoke(brellix_dispid::XShutDown, {Host::I4(id), Host::RefI2(&rv)});
  EXPECT_EQ(TextOf(brellix_dispid::XGetUSBErrorString), u"Device not connected");
  EXPECT_EQ(TextOf(brellix_dispid::XGetDeviceStateString), u"Shut down");
}

TEST_F(DeviceTexts, TheTextGoesToANewStringOrReplacesTheOneHeld) {
  for (const auto* list : {&VersionMethods(), &ErrorMethods()}) {
    for (const TextMethod& m : *list) {
      SCOPED_TRACE(m.dispid);
      const int64_t live = winplat::LiveBstrCount();
      BSTR held = SysAllocString(u"a string held before the call, longer than any text");
      EXPECT_EQ(CallText(m, &held, 300), 0);
      ASSERT_NE(held, nullptr);
      EXPECT_NE(Text(held), u"a string held before the call, longer than any text");
      EXPECT_FALSE(Text(held).empty());
      EXPECT_EQ(winplat::LiveBstrCount(), live + 1);  // the old string was released
      SysFreeString(held);
    }
  }
}

TEST_F(DeviceTexts, AFailedCallLeavesTheCallersStringAsPassed) {
  for (const auto* list : {&VersionMethods(), &ErrorMethods()}) {
    for (const TextMethod& m : *list) {
      SCOPED_TRACE(m.dispid);
      Forget();
      RaveloTest_SetResult(m.device_function, 0);
      BSTR none = nullptr;
      EXPECT_EQ(CallText(m, &none, 100), -1);
      EXPECT_EQ(none, nullptr);
      BSTR held = SysAllocString(u"kept");
      const BSTR before = held;
      EXPECT_EQ(CallText(m, &held, 100), -1);
      EXPECT_EQ(held, before);
      EXPECT_EQ(Text(held), u"kept");
      SysFreeString(held);
    }
  }
  // An identifier the device does not know fails on the device itself.
  RaveloTest_ClearResults();
  BSTR s = nullptr;
  SHORT rv = kCaller;
  Invoke(brellix_dispid::XGetFWVersion,
         {Host::I4(id + 1000), RefBstr(&s), Host::I2(100), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
  EXPECT_EQ(s, nullptr);
}

TEST_F(DeviceTexts, AStringThatCannotBeAllocatedIsReportedAndTheCallGoesOn) {
  for (const auto* list : {&VersionMethods(), &ErrorMethods()}) {
    for (const TextMethod& m : *list) {
      SCOPED_TRACE(m.dispid);
      Forget();
      BSTR held = SysAllocString(u"kept");
      SHORT rv;
      {
        ScopedAllocationFault fault(AllocKind::SysString);
        rv = CallText(m, &held, 300);
      }
      EXPECT_EQ(rv, 0);
      EXPECT_EQ(Text(held), u"kept");
      std::vector<std::string> lines = m.lines;
      lines.push_back("Out of memory.");
      EXPECT_EQ(debug.entries(), lines);
      SysFreeString(held);
    }
  }
}

TEST_F(DeviceTexts, ABufferThatCannotBeObtainedReachesNoDevice) {
  for (const TextMethod& m : ErrorMethods()) {
    SCOPED_TRACE(m.dispid);
    Forget();
    BSTR held = nullptr;
    SHORT rv;
    {
      // 32768 bytes do not fit the inline buffer: they come from the heap.
      ScopedAllocationFault fault(AllocKind::Heap, 0, true);
      rv = CallText(m, &held, 32767);
    }
    EXPECT_EQ(rv, -1);
    EXPECT_EQ(held, nullptr);
    EXPECT_TRUE(CallsOf(m.device_function).empty());
  }
}

TEST_F(DeviceTexts, StateStringByReferenceReadsLenAndNeverWritesIt) {
  const struct {
    SHORT len;
    uint64_t told;
    SHORT rv;  // the simulated device needs 5 bytes for "Idle"
  } cases[] = {{100, 100, 0}, {5, 5, 0},     {4, 4, -1},   {0, 0, -1},      {254, 254, 0},
               {255, 254, 0}, {300, 254, 0}, {-1, 254, 0}, {-32768, 254, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.len);
    Forget();
    SHORT len = c.len;
    BSTR s = nullptr;
    EXPECT_EQ(StateBstr(&s, &len), c.rv);
    EXPECT_EQ(len, c.len);
    EXPECT_EQ(Text(s), c.rv == 0 ? u"Idle" : u"");
    SysFreeString(s);
    auto calls = CallsOf("GetDeviceStateString");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[0], static_cast<uint64_t>(id));
    EXPECT_EQ(calls[0].args[2], c.told);
    EXPECT_EQ(debug.entries(), std::vector<std::string>{"CBrellixCtrl: XDeviceStateStringBstr\n"});
  }
}

TEST_F(DeviceTexts, EngineVersionHandsOnTheResultAndTwoSeparateStrings) {
  BSTR out = nullptr;
  Engine e = CallEngine(brellix_dispid::XRApiGetVersion, &out, 64);
  ASSERT_EQ(e.hr, S_OK);
  EXPECT_EQ(e.rv, RAVELO_ENGINE_RESULT_OK);
  ASSERT_EQ(e.result.vt, VT_BSTR);
  EXPECT_EQ(Text(out), u"3.0.0.0 USB");
  EXPECT_EQ(Text(e.result.bstrVal), u"3.0.0.0 USB");
  EXPECT_NE(out, e.result.bstrVal);
  SysFreeString(out);  // the result stays valid
  EXPECT_EQ(Text(e.result.bstrVal), u"3.0.0.0 USB");
  VariantClear(&e.result);
  auto calls = CallsOf("RApiGetVersion");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], 64u);
  EXPECT_EQ(debug.entries(), std::vector<std::string>{"BrellixCtrl: XRApiGetVersion\n"});

  // Any value the device returns is handed on, and the text still delivered.
  Forget();
  RaveloTest_SetNextResult("RApiGetVersion", 7);
  out = SysAllocString(u"held");
  e = CallEngine(brellix_dispid::XRApiGetVersion, &out, 64);
  EXPECT_EQ(e.rv, 7);
  EXPECT_EQ(Text(out), u"");
  EXPECT_EQ(Text(e.result.bstrVal), u"");
  SysFreeString(out);
  VariantClear(&e.result);
  // A text that does not fit: the device's own failure value, an empty text.
  out = nullptr;
  e = CallEngine(brellix_dispid::XRApiGetVersion, &out, 5);
  EXPECT_EQ(e.rv, RAVELO_ENGINE_BUFFER);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Text(out), u"");
  SysFreeString(out);
  VariantClear(&e.result);
}

TEST_F(DeviceTexts, EngineLengthsAreToldAsGivenAndANegativeOneAsZero) {
  const struct {
    LONG max_len;
    uint64_t told;
  } cases[] = {{0, 0}, {1, 1}, {2000, 2000}, {-1, 0}, {INT32_MIN, 0}};
  for (DISPID dispid : {brellix_dispid::XRApiGetVersion, brellix_dispid::XRApiGetErrorString}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << dispid << " MaxLen " << c.max_len);
      Forget();
      BSTR out = nullptr;
      Engine e = CallEngine(dispid, &out, c.max_len, RAVELO_ENGINE_UNKNOWN);
      ASSERT_EQ(e.hr, S_OK);
      auto calls = CallsOf(dispid == brellix_dispid::XRApiGetVersion ? "RApiGetVersion"
                                                                     : "RApiGetErrorString");
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].args[dispid == brellix_dispid::XRApiGetVersion ? 1 : 2], c.told);
      const std::u16string expected =
          c.told < 20
              ? u""
              : (dispid == brellix_dispid::XRApiGetVersion ? u"3.0.0.0 USB" : u"Unknown engine");
      EXPECT_EQ(Text(out), expected);
      EXPECT_EQ(Text(e.result.bstrVal), expected);
      EXPECT_EQ(e.rv, c.told < 20 ? RAVELO_ENGINE_BUFFER : RAVELO_ENGINE_RESULT_OK);
      SysFreeString(out);
      VariantClear(&e.result);
    }
  }
}

TEST_F(DeviceTexts, EngineErrorTextOfTheCallersCode) {
  BSTR out = SysAllocString(u"held");
  Engine e = CallEngine(brellix_dispid::XRApiGetErrorString, &out, 100, RAVELO_ENGINE_BUFFER);
  EXPECT_EQ(e.rv, RAVELO_ENGINE_RESULT_OK);
  EXPECT_EQ(Text(out), u"Buffer too small");
  EXPECT_EQ(Text(e.result.bstrVal), u"Buffer too small");
  VariantClear(&e.result);
  auto calls = CallsOf("RApiGetErrorString");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(static_cast<LONG>(calls[0].args[0]), RAVELO_ENGINE_BUFFER);
  EXPECT_EQ(debug.entries(), std::vector<std::string>{"BrellixCtrl: XRApiGetErrorString\n"});
  // A code the engine does not know: its failure, and the caller's string becomes empty.
  e = CallEngine(brellix_dispid::XRApiGetErrorString, &out, 100, 42);
  EXPECT_EQ(e.rv, RAVELO_ENGINE_UNKNOWN);
  EXPECT_EQ(Text(out), u"");
  SysFreeString(out);
  VariantClear(&e.result);
}

TEST_F(DeviceTexts, EngineOutOfMemoryReachesTheCaller) {
  const struct {
    AllocKind kind;
    uint32_t skip;
    LONG max_len;
    size_t device_calls;
  } cases[] = {
      {AllocKind::SysString, 0, 64, 1},  // the caller's string
      {AllocKind::SysString, 1, 64, 1},  // the result
      {AllocKind::Heap, 0, 100000, 0},   // the buffer: the device is not called
  };
  for (DISPID dispid : {brellix_dispid::XRApiGetVersion, brellix_dispid::XRApiGetErrorString}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << dispid << " skip " << c.skip << " len " << c.max_len);
      Forget();
      BSTR out = nullptr;
      EXCEPINFO excep{};
      Engine e;
      {
        ScopedAllocationFault fault(c.kind, c.skip, c.kind == AllocKind::Heap);
        e = CallEngine(dispid, &out, c.max_len, 0, &excep);
      }
      EXPECT_EQ(e.hr, DISP_E_EXCEPTION);
      EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
      EXPECT_EQ(e.result.vt, VT_EMPTY);
      EXPECT_EQ(CallsOf(dispid == brellix_dispid::XRApiGetVersion ? "RApiGetVersion"
                                                                  : "RApiGetErrorString")
                    .size(),
                c.device_calls);
      SysFreeString(excep.bstrDescription);
      SysFreeString(excep.bstrSource);
      SysFreeString(excep.bstrHelpFile);
      SysFreeString(out);
    }
  }
}

TEST_F(DeviceTexts, TheTypeLibraryDeclaresEachMethodByItsOwnNames) {
  struct Member {
    MEMBERID dispid;
    const char16_t* name;
    VARTYPE result;
    std::vector<const char16_t*> params;
    const char16_t* help;
  };
  const Member members[] = {
      {brellix_dispid::XGetAPIRelease,
       u"XGetAPIRelease",
       VT_VOID,
       {u"sVersion", u"MaxLen", u"ResultVal"},
       u""},
      {brellix_dispid::XGetSerialNumber,
       u"XGetSerialNumber",
       VT_VOID,
       {u"IdDev", u"SerialNumber", u"MaxLen", u"ResultVal"},
       u""},
      {brellix_dispid::XGetDeviceStateString,
       u"XGetDeviceStateString",
       VT_VOID,
       {u"IdDev", u"DeviceStateSring", u"MaxLen", u"ResultVal"},
       u""},
      {brellix_dispid::XDeviceStateStringBstr,
       u"XDeviceStateStringBstr",
       VT_VOID,
       {u"IdDevice", u"DevStateString", u"Len", u"resV"},
       u""},
      {brellix_dispid::XDeviceErrorString,
       u"XDeviceErrorString",
       VT_VOID,
       {u"IdDev", u"DevErrorString", u"Len", u"ResVal"},
       u""},
      {brellix_dispid::XRApiGetVersion,
       u"XRApiGetVersion",
       VT_BSTR,
       {u"sVersion", u"MaxLen", u"ResultVal"},
       u"method RApiGetVersion"},
      {brellix_dispid::XRApiGetErrorString,
       u"XRApiGetErrorString",
       VT_BSTR,
       {u"errorcode", u"sErrorString", u"MaxLen", u"ResultVal"},
       u"method XRApiGetErrorString"},
  };
  brellix_test::DispatchTypeInfo lib;
  ASSERT_NO_FATAL_FAILURE(lib.Load(DIID__DBrellix));
  for (const Member& m : members) {
    SCOPED_TRACE(m.dispid);
    ASSERT_EQ(lib.result_of.count(m.dispid), 1u);
    EXPECT_TRUE(lib.ResultIs(lib.result_of[m.dispid], m.result));
    lib.ExpectNames(m.dispid, m.name, {m.params.begin(), m.params.end()});
    lib.ExpectHelp(m.dispid, m.name, m.help);
    // The control finds the method by the type library's name.
    brellix_test::ExpectFoundByName(host.control, m.name, m.dispid);
  }
}

}  // namespace
}  // namespace brellix_test
