// The sorter's state machine, results scripted per function, the call log, reported values
// and unknown identifiers, across every device operation.
#include <functional>

#include "device_fixture.h"

namespace {

class Operations : public DeviceFixture {};

struct Step {
  const char* what;
  std::function<BOOL(LONG)> call;
  BOOL ok;
  LONG state;  // after the call
};

TEST_F(Operations, StateMachineRefusesWhatASorterRefuses) {
  Apply(Settings(2));
  const Step steps[] = {
      {"feed before on line", [](LONG id) { return StartFeeding(id); }, FALSE, RAVELO_STATE_IDLE},
      {"stop while idle", [](LONG id) { return StopFeeding(id); }, FALSE, RAVELO_STATE_IDLE},
      {"change parameters", [](LONG id) { return ChangeParameters(id); }, TRUE,
       RAVELO_STATE_CHANGE_PARAMETERS},
      {"feed while changing", [](LONG id) { return StartFeeding(id); }, FALSE,
       RAVELO_STATE_CHANGE_PARAMETERS},
      {"on line", [](LONG id) { return OnLine(id); }, TRUE, RAVELO_STATE_ONLINE},
      {"on line again", [](LONG id) { return OnLine(id); }, TRUE, RAVELO_STATE_ONLINE},
      {"free track on a free track", [](LONG id) { return FreeTrack(id, 1); }, TRUE,
       RAVELO_STATE_ONLINE},
      {"shut down", [](LONG id) { return ShutDown(id); }, TRUE, RAVELO_STATE_SHUT_DOWN},
      {"on line after shut-down", [](LONG id) { return OnLine(id); }, FALSE,
       RAVELO_STATE_SHUT_DOWN},
      {"change parameters after shut-down", [](LONG id) { return ChangeParameters(id); }, FALSE,
       RAVELO_STATE_SHUT_DOWN},
      {"shut down again", [](LONG id) { return ShutDown(id); }, TRUE, RAVELO_STATE_SHUT_DOWN},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.call(id_), s.ok) << s.what;
    EXPECT_EQ(ApiError(), s.ok ? RAVELO_API_OK : RAVELO_API_REFUSED) << s.what;
    if (!s.ok) {
      EXPECT_EQ(SorterError(), RAVELO_SORTER_WRONG_STATE) << s.what;
    }
    EXPECT_EQ(State(), s.state) << s.what;
  }
}

TEST_F(Operations, CoverOpenAndEmptyFeederRefuseFeeding) {
  RaveloDeviceSettings s = Settings(2);
  s.cover_open = 1;
  Apply(s);
  ASSERT_TRUE(OnLine(id_));
  EXPECT_FALSE(StartFeeding(id_));
  EXPECT_EQ(SorterError(), RAVELO_SORTER_COVER_OPEN);
  LONG e = -1;
  ASSERT_TRUE(GetDeviceError(id_, &e));
  EXPECT_EQ(e, RAVELO_DEVICE_COVER_OPEN);

  Apply(Settings(0));
  EXPECT_EQ(State(), RAVELO_STATE_ONLINE);  // a reload keeps the sorter's state
  EXPECT_FALSE(StartFeeding(id_));
  EXPECT_EQ(SorterError(), RAVELO_SORTER_FEEDER_EMPTY);
  ASSERT_TRUE(GetDeviceError(id_, &e));
  EXPECT_EQ(e, RAVELO_DEVICE_FEEDER_EMPTY);
}

TEST_F(Operations, ParametersAndPocketsAreRefusedWhileFeeding) {
  RaveloDeviceSettings s = Settings(100);
  s.delay_ms = 20;
  Apply(s);
  ASSERT_TRUE(OnLine(id_));
  ASSERT_TRUE(StartFeeding(id_));
  EXPECT_EQ(State(), RAVELO_STATE_FEEDING);
  EXPECT_FALSE(ChangeParameters(id_));
  EXPECT_FALSE(OnLine(id_));
  EXPECT_FALSE(StartFeeding(id_));
  EXPECT_FALSE(SetSorterParameter(id_, RAVELO_PARAM_INK_DENSITY, 20));
  EXPECT_FALSE(SetMaxPocket(id_, 1));
  EXPECT_FALSE(EnableFranking(id_, 0, 10));
  EXPECT_EQ(SorterError(), RAVELO_SORTER_WRONG_STATE);
  char error[64] = "";
  EXPECT_FALSE(RaveloTest_ApplySettings(id_, &s, error, sizeof(error)));
  EXPECT_STREQ(error, "the device is feeding");
  ASSERT_TRUE(StopFeeding(id_));
}

// Every device function, called with plausible arguments for the fixture's device.
struct Call {
  const char* name;
  std::function<LONG(LONG)> call;
};

std::vector<Call> EveryFunction() {
  static BYTE bytes[64];
  static char text[256];
  static LONG number;
  static DWORD dword;
  static INT inserted;
  static _AParameter param;
  static _tagDevices devices;
  static CHAR* description;
  return {
      {"GetUsbError", [](LONG id) { return GetUsbError(id, &number); }},
      {"GetDeviceError", [](LONG id) { return GetDeviceError(id, &number); }},
      {"GetApiError", [](LONG) { return GetApiError(&number); }},
      {"GetSorterError", [](LONG id) { return GetSorterError(id, &number); }},
      {"GetDeviceState", [](LONG id) { return GetDeviceState(id, &number); }},
      {"ShutDown", [](LONG id) { return ShutDown(id); }},
      {"ChangeParameters", [](LONG id) { return ChangeParameters(id); }},
      {"OnLine", [](LONG id) { return OnLine(id); }},
      {"SetSorterParameter", [](LONG id) { return SetSorterParameter(id, 2, 40); }},
      {"GetSorterParameter", [](LONG id) { return GetSorterParameter(id, 2, &param); }},
      {"SetMaxDPM", [](LONG id) { return SetMaxDPM(id, 100); }},
      {"GetMaxDPM", [](LONG id) { return GetMaxDPM(id, &number); }},
      {"StartFeeding", [](LONG id) { return StartFeeding(id); }},
      {"StopFeeding", [](LONG id) { return StopFeeding(id); }},
      {"FreeTrack", [](LONG id) { return FreeTrack(id, 1); }},
      {"SetPocket", [](LONG id) { return SetPocket(id, 1, 1); }},
      {"GetDocumentLength", [](LONG id) { return GetDocumentLength(id, 1, &number); }},
      {"ResetPrinterDropsCounter", [](LONG id) { return ResetPrinterDropsCounter(id); }},
      {"ReadPrinterDropsCounter", [](LONG id) { return ReadPrinterDropsCounter(id, &dword); }},
      {"SetImageAdjustment", [](LONG id) { return SetImageAdjustment(id, 10, -10, TRUE); }},
      {"Rs232SetBaud", [](LONG id) { return Rs232SetBaud(id, 9600); }},
      {"Rs232Write", [](LONG id) { return Rs232Write(id, bytes, 4); }},
      {"Rs232GetLen", [](LONG id) { return Rs232GetLen(id, bytes); }},
      {"Rs232Read", [](LONG id) { return Rs232Read(id, bytes, 4); }},
      {"IsFeederEmpty", [](LONG id) { return IsFeederEmpty(id, &number); }},
      {"GetAvailablePockets", [](LONG id) { return GetAvailablePockets(id, bytes); }},
      {"SetMaxPocket", [](LONG id) { return SetMaxPocket(id, 2); }},
      {"GetPrinterCartridgeInfo",
       [](LONG id) { return GetPrinterCartridgeInfo(id, &inserted, &number); }},
      {"EnableFranking", [](LONG id) { return EnableFranking(id, 1, 20); }},
      {"GetDocumentType", [](LONG id) { return GetDocumentType(id, 1, &number); }},
      {"IsTrackFree", [](LONG id) { return IsTrackFree(id, &number); }},
      {"GetMicrCodeline", [](LONG id) { return GetMicrCodeline(id, text, 255); }},
      {"GetOCRCodeline", [](LONG id) { return GetOCRCodeline(id, bytes, text, 255, 1, 0); }},
      {"GetIDCardDescription",
       [](LONG id) {
         description = nullptr;
         BOOL r = GetIDCardDescription(id, &description, &number, &devices);
         if (description) VirtualFree(description, 0, MEM_RELEASE);
         return r;
       }},
      {"GetDeviceFeature", [](LONG id) { return GetDeviceFeature(id, 3, bytes, 64); }},
      {"GetMagCardResult", [](LONG id) { return GetMagCardResult(id, text, 256); }},
      {"RApiSetDeviceEngine", [](LONG) { return RApiSetDeviceEngine(RAVELO_ENGINE_USB); }},
      {"RApiGetError", [](LONG) { return RApiGetError(); }},
      {"RApiGetVersion", [](LONG) { return RApiGetVersion(text, 64); }},
      {"RApiGetErrorString", [](LONG) { return RApiGetErrorString(0, text, 64); }},
  };
}

uint32_t CallsOf(const char* name) {
  uint32_t n = 0;
  RaveloCall c;
  for (uint32_t i = 0; RaveloTest_GetCall(i, &c); ++i)
    if (std::string(c.function) == name) ++n;
  return n;
}

TEST_F(Operations, EveryFunctionAnswersAScriptedResultOnceAndLogsTheCall) {
  for (const Call& c : EveryFunction()) {
    for (LONG scripted : {0, 7}) {
      RaveloTest_SetNextResult(c.name, scripted);
      const uint32_t before = CallsOf(c.name);
      EXPECT_EQ(c.call(id_), scripted) << c.name;
      EXPECT_EQ(CallsOf(c.name), before + 1) << c.name;
    }
  }
  // Scripted once: a later call is the device's own again.
  RaveloTest_SetNextResult("OnLine", 0);
  EXPECT_FALSE(OnLine(id_));
  EXPECT_EQ(ApiError(), RAVELO_API_SCRIPTED);
  EXPECT_TRUE(OnLine(id_));
  // A result scripted for every call stays.
  RaveloTest_SetResult("GetMaxDPM", 0);
  LONG dpm = 123;
  EXPECT_FALSE(GetMaxDPM(id_, &dpm));
  EXPECT_FALSE(GetMaxDPM(id_, &dpm));
  EXPECT_EQ(dpm, 123);
}

TEST_F(Operations, PerDeviceFunctionsFailForAnUnknownIdentifier) {
  const LONG unknown = id_ + 1000;
  for (const Call& c : EveryFunction()) {
    const std::string name = c.name;
    if (name == "GetApiError" || name.rfind("RApi", 0) == 0) continue;
    EXPECT_EQ(c.call(unknown), 0) << c.name;
    EXPECT_EQ(ApiError(), RAVELO_API_UNKNOWN_DEVICE) << c.name;
  }
}

TEST_F(Operations, CallsAreLoggedWithTheLengthsAndValuesTold) {
  char text[64];
  BYTE bytes[4] = {1, 2, 3, 4};
  RaveloTest_ClearCalls();
  GetMicrCodeline(id_, text, 51);
  Rs232Write(id_, bytes, 3);
  SetSorterParameter(id_, 0xFFFF, 0x8001);
  FreeTrack(id_, 2);
  SetImageAdjustment(id_, -5, 7, TRUE);
  struct Expected {
    const char* name;
    std::vector<uint64_t> args;
  };
  const Expected expected[] = {
      {"GetMicrCodeline", {static_cast<uint32_t>(id_), reinterpret_cast<uintptr_t>(text), 51}},
      {"Rs232Write", {static_cast<uint32_t>(id_), reinterpret_cast<uintptr_t>(bytes), 3}},
      {"SetSorterParameter", {static_cast<uint32_t>(id_), 0xFFFF, 0x8001}},
      {"FreeTrack", {static_cast<uint32_t>(id_), 2}},
      {"SetImageAdjustment", {static_cast<uint32_t>(id_), 0xFFFFFFFB, 7, 1}},
  };
  ASSERT_EQ(RaveloTest_CallCount(), std::size(expected));
  for (uint32_t i = 0; i < std::size(expected); ++i) {
    RaveloCall c;
    ASSERT_TRUE(RaveloTest_GetCall(i, &c));
    EXPECT_STREQ(c.function, expected[i].name);
    EXPECT_EQ(std::vector<uint64_t>(c.args, c.args + c.argc), expected[i].args) << c.function;
  }
}

TEST_F(Operations, ScriptedValuesReachTheOutArgumentsInTheirWidth) {
  RaveloTest_SetReportedValue("GetMaxDPM", 65537);
  RaveloTest_SetReportedValue("GetAvailablePockets", 258);
  RaveloTest_SetReportedValue("Rs232GetLen", 511);
  LONG dpm = 0;
  ASSERT_TRUE(GetMaxDPM(id_, &dpm));
  EXPECT_EQ(dpm, 65537);
  BYTE out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  ASSERT_TRUE(GetAvailablePockets(id_, out));
  EXPECT_EQ(out[0], 2);
  ASSERT_TRUE(Rs232GetLen(id_, out + 1));
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0xAA);  // one byte each, nothing beyond
  RaveloTest_ClearDeviceScripts();
  ASSERT_TRUE(GetAvailablePockets(id_, out));
  EXPECT_EQ(out[0], RAVELO_POCKETS);
}

TEST_F(Operations, MissingOutArgumentsFailWithoutWriting) {
  EXPECT_FALSE(GetDeviceState(id_, nullptr));
  EXPECT_EQ(ApiError(), RAVELO_API_NULL_ARGUMENT);
  EXPECT_FALSE(IsTrackFree(id_, nullptr));
  EXPECT_FALSE(GetAvailablePockets(id_, nullptr));
  EXPECT_FALSE(GetSorterParameter(id_, 1, nullptr));
  EXPECT_FALSE(GetApiError(nullptr));
  EXPECT_FALSE(GetMicrCodeline(id_, nullptr, 10));
}

TEST_F(Operations, EngineSelectionAndTexts) {
  EXPECT_EQ(RApiSetDeviceEngine(5), RAVELO_ENGINE_UNKNOWN);
  EXPECT_EQ(RApiGetError(), RAVELO_ENGINE_UNKNOWN);
  EXPECT_EQ(RApiSetDeviceEngine(RAVELO_ENGINE_NETWORK), RAVELO_ENGINE_RESULT_OK);
  EXPECT_EQ(RApiGetError(), RAVELO_ENGINE_RESULT_OK);
  char text[32];
  ASSERT_EQ(RApiGetVersion(text, sizeof(text)), RAVELO_ENGINE_RESULT_OK);
  EXPECT_STREQ(text, "3.0.0.0 Network");
  RApiSetDeviceEngine(RAVELO_ENGINE_USB);
  std::memset(text, 'x', sizeof(text));
  EXPECT_EQ(RApiGetVersion(text, 5), RAVELO_ENGINE_BUFFER);
  EXPECT_EQ(text[0], 'x');
  EXPECT_EQ(RApiGetVersion(text, 0), RAVELO_ENGINE_BUFFER);
  ASSERT_EQ(RApiGetErrorString(RAVELO_ENGINE_UNKNOWN, text, sizeof(text)), RAVELO_ENGINE_RESULT_OK);
  EXPECT_STREQ(text, "Unknown engine");
  EXPECT_EQ(RApiGetErrorString(42, text, sizeof(text)), RAVELO_ENGINE_UNKNOWN);
}

}  // namespace
