// The library's texts: releases, firmware version and serial number, and the texts of the
// error and state codes, which follow the codes the device reports.
#include <map>
#include <string>

#include "device_fixture.h"

namespace {

class Texts : public DeviceFixture {
 protected:
  // The text a function writes into a generous buffer; "<failed>" when it fails.
  template <class F>
  static std::string TextOf(F&& f) {
    char buffer[300];
    std::memset(buffer, 0x7F, sizeof(buffer));
    if (!f(buffer, 300)) return "<failed>";
    return buffer;
  }
};

// The texts of every documented code, as RaveloAPI_operations.h quotes them.
const std::map<LONG, std::string> kApiTexts = {
    {RAVELO_API_OK, "No error"},
    {RAVELO_API_UNKNOWN_DEVICE, "Unknown device identifier"},
    {RAVELO_API_NULL_ARGUMENT, "Missing argument"},
    {RAVELO_API_BUFFER_TOO_SMALL, "Buffer too small"},
    {RAVELO_API_INVALID_PARAMETER, "Invalid parameter"},
    {RAVELO_API_OUT_OF_MEMORY, "Not enough memory"},
    {RAVELO_API_REFUSED, "Refused by the sorter"},
    {RAVELO_API_NOT_AVAILABLE, "Not available"},
    {RAVELO_API_SCRIPTED, "Failure set by a test"}};
const std::map<LONG, std::string> kUsbTexts = {{RAVELO_USB_OK, "No error"},
                                               {RAVELO_USB_DISCONNECTED, "Device not connected"}};
const std::map<LONG, std::string> kDeviceTexts = {
    {RAVELO_DEVICE_OK, "No error"},
    {RAVELO_DEVICE_COVER_OPEN, "Cover open"},
    {RAVELO_DEVICE_JAM, "Document jammed in the track"},
    {RAVELO_DEVICE_DOUBLE_FEED, "Double feed"},
    {RAVELO_DEVICE_FEEDER_EMPTY, "Feeder empty"},
    {RAVELO_DEVICE_CAPTURE_FAILED, "Image capture failed"}};
const std::map<LONG, std::string> kSorterTexts = {
    {RAVELO_SORTER_OK, "No error"},
    {RAVELO_SORTER_WRONG_STATE, "Not accepted in the sorter's state"},
    {RAVELO_SORTER_COVER_OPEN, "Cover open"},
    {RAVELO_SORTER_FEEDER_EMPTY, "Feeder empty"},
    {RAVELO_SORTER_JAM, "Document jam"},
    {RAVELO_SORTER_DOUBLE_FEED, "Double feed"},
    {RAVELO_SORTER_ENCODE_FAILED, "Image could not be produced"}};
const std::map<LONG, std::string> kStateTexts = {
    {RAVELO_STATE_IDLE, "Idle"},      {RAVELO_STATE_CHANGE_PARAMETERS, "Changing parameters"},
    {RAVELO_STATE_ONLINE, "On line"}, {RAVELO_STATE_FEEDING, "Feeding"},
    {RAVELO_STATE_JAMMED, "Jammed"},  {RAVELO_STATE_SHUT_DOWN, "Shut down"}};

// One code function with its text function and the texts of its codes.
struct Kind {
  const char* code_function;
  BOOL (*code)(LONG, LONG*);
  BOOL (*text)(LONG, CHAR*, LONG);
  const std::map<LONG, std::string>* texts;
  LONG last;
};
const Kind kKinds[] = {
    {"GetUsbError", GetUsbError, GetUsbErrorString, &kUsbTexts, RAVELO_USB_LAST},
    {"GetDeviceError", GetDeviceError, GetDeviceErrorString, &kDeviceTexts, RAVELO_DEVICE_LAST},
    {"GetSorterError", GetSorterError, GetSorterErrorString, &kSorterTexts, RAVELO_SORTER_LAST},
    {"GetDeviceState", GetDeviceState, GetDeviceStateString, &kStateTexts, RAVELO_STATE_LAST},
};

TEST_F(Texts, ReleasesFirmwareAndSerialNumber) {
  char b[64];
  ASSERT_TRUE(GetApiRelease(b, 8));  // "3.0.0.0" and its terminator
  EXPECT_STREQ(b, "3.0.0.0");
  ASSERT_TRUE(GetDriverRelease(b, sizeof(b)));
  EXPECT_STREQ(b, "2.1.0.0");
  ASSERT_TRUE(GetFwVersion(id_, b, sizeof(b)));
  EXPECT_STREQ(b, "3.2");
  ASSERT_TRUE(GetSerialNumber(id_, b, sizeof(b)));
  const std::string serial = b;
  ASSERT_EQ(GetDeviceFeature(id_, RAVELO_FEATURE_SERIAL_NUMBER, b, sizeof(b)), RAVELO_FEATURE_OK);
  EXPECT_EQ(serial, b);
  ASSERT_TRUE(GetDeviceFeature(id_, RAVELO_FEATURE_FIRMWARE, b, sizeof(b)));
  EXPECT_STREQ(b, "3.2");
}

TEST_F(Texts, ATextThatDoesNotFitIsNotWritten) {
  const struct {
    const char* what;
    std::function<BOOL(CHAR*, LONG)> call;
    size_t length;  // of the text
  } cases[] = {
      {"api release", [](CHAR* b, LONG n) { return GetApiRelease(b, BYTE(n)); }, 7},
      {"driver release", [](CHAR* b, LONG n) { return GetDriverRelease(b, BYTE(n)); }, 7},
      {"firmware", [&](CHAR* b, LONG n) { return GetFwVersion(id_, b, BYTE(n)); }, 3},
      {"serial", [&](CHAR* b, LONG n) { return GetSerialNumber(id_, b, BYTE(n)); }, 8},
      {"usb", [&](CHAR* b, LONG n) { return GetUsbErrorString(id_, b, n); }, 8},
      {"device", [&](CHAR* b, LONG n) { return GetDeviceErrorString(id_, b, n); }, 8},
      {"sorter", [&](CHAR* b, LONG n) { return GetSorterErrorString(id_, b, n); }, 8},
      {"state", [&](CHAR* b, LONG n) { return GetDeviceStateString(id_, b, n); }, 4},
      {"api error", [](CHAR* b, LONG n) { return GetApiErrorString(b, n); }, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    char b[64];
    std::memset(b, 'x', sizeof(b));
    EXPECT_FALSE(c.call(b, static_cast<LONG>(c.length)));
    EXPECT_EQ(b[0], 'x');
    EXPECT_FALSE(c.call(b, 0));
    EXPECT_FALSE(c.call(nullptr, 64));
    ASSERT_TRUE(c.call(b, static_cast<LONG>(c.length + 1)));
    EXPECT_EQ(std::strlen(b), c.length);
    EXPECT_EQ(b[c.length + 1], 'x');  // nothing past the terminator
  }
}

TEST_F(Texts, ErrorAndStateTextsAreThoseOfTheCodesTheDeviceReports) {
  // The device in several conditions; in each, every text is that of the reported code.
  auto check = [&](const char* condition) {
    SCOPED_TRACE(condition);
    for (const Kind& k : kKinds) {
      LONG code = -1;
      ASSERT_TRUE(k.code(id_, &code)) << k.code_function;
      ASSERT_EQ(k.texts->count(code), 1u) << k.code_function << " " << code;
      EXPECT_EQ(TextOf([&](CHAR* b, LONG n) { return k.text(id_, b, n); }), k.texts->at(code))
          << k.code_function;
    }
  };
  check("started");
  RaveloDeviceSettings s = Settings(3);
  s.jam_at = 2;
  Apply(s);
  _DeviceParameters p = Params();
  ASSERT_TRUE(SetDeviceParameters(id_, p));
  ASSERT_TRUE(OnLine(id_));
  check("on line");
  FeedRun();
  ASSERT_EQ(State(), RAVELO_STATE_JAMMED);
  check("jammed");
  ASSERT_TRUE(FreeTrack(id_, 1));
  s = Settings(2);
  s.cover_open = 1;
  Apply(s);
  EXPECT_FALSE(StartFeeding(id_));
  check("cover open");
  Apply(Settings(0));
  EXPECT_FALSE(StartFeeding(id_));
  check("feeder empty");
  ASSERT_TRUE(ShutDown(id_));
  check("shut down");
}

TEST_F(Texts, EveryDocumentedCodeHasItsText) {
  for (const Kind& k : kKinds) {
    for (LONG code = 0; code <= k.last; ++code) {
      RaveloTest_SetReportedValue(k.code_function, code);
      EXPECT_EQ(TextOf([&](CHAR* b, LONG n) { return k.text(id_, b, n); }), k.texts->at(code))
          << k.code_function << " " << code;
    }
    // A code without a text fails.
    RaveloTest_SetReportedValue(k.code_function, k.last + 1);
    char b[64];
    EXPECT_FALSE(k.text(id_, b, sizeof(b))) << k.code_function;
    EXPECT_EQ(ApiError(), RAVELO_API_NOT_AVAILABLE);
  }
  for (LONG code = 0; code <= RAVELO_API_LAST; ++code) {
    RaveloTest_SetReportedValue("GetApiError", code);
    EXPECT_EQ(TextOf(GetApiErrorString), kApiTexts.at(code)) << code;
  }
}

TEST_F(Texts, TheApiErrorTextIsThatOfTheCallBeforeAndStays) {
  char b[64];
  EXPECT_FALSE(GetFwVersion(id_ + 1000, b, sizeof(b)));
  EXPECT_EQ(TextOf(GetApiErrorString), "Unknown device identifier");
  EXPECT_EQ(ApiError(), RAVELO_API_UNKNOWN_DEVICE);
  EXPECT_FALSE(GetApiErrorString(b, 3));  // a failure of its own changes nothing either
  EXPECT_EQ(ApiError(), RAVELO_API_UNKNOWN_DEVICE);
  EXPECT_FALSE(GetSorterErrorString(id_, b, 3));
  EXPECT_EQ(TextOf(GetApiErrorString), "Buffer too small");
  ASSERT_TRUE(GetSorterErrorString(id_, b, sizeof(b)));
  EXPECT_EQ(TextOf(GetApiErrorString), "No error");
  // The releases have no device and leave the last error as it was.
  EXPECT_FALSE(GetDeviceStateString(id_, nullptr, 10));
  ASSERT_TRUE(GetApiRelease(b, sizeof(b)));
  EXPECT_FALSE(GetDriverRelease(b, 2));
  EXPECT_EQ(ApiError(), RAVELO_API_NULL_ARGUMENT);
}

TEST_F(Texts, CallsAreLoggedAndAnswerScriptedResults) {
  char b[64];
  RaveloTest_ClearCalls();
  GetApiRelease(b, 17);
  GetFwVersion(id_, b, 18);
  GetDeviceErrorString(id_, b, 1234);
  GetApiErrorString(b, 99);
  const struct {
    const char* function;
    std::vector<uint64_t> args;
  } expected[] = {
      {"GetApiRelease", {reinterpret_cast<uintptr_t>(b), 17}},
      {"GetFwVersion", {static_cast<uint64_t>(id_), reinterpret_cast<uintptr_t>(b), 18}},
      {"GetDeviceErrorString", {static_cast<uint64_t>(id_), reinterpret_cast<uintptr_t>(b), 1234}},
      {"GetApiErrorString", {reinterpret_cast<uintptr_t>(b), 99}},
  };
  ASSERT_EQ(RaveloTest_CallCount(), std::size(expected));
  for (uint32_t i = 0; i < std::size(expected); ++i) {
    RaveloCall c;
    ASSERT_TRUE(RaveloTest_GetCall(i, &c));
    EXPECT_STREQ(c.function, expected[i].function);
    EXPECT_EQ(std::vector<uint64_t>(c.args, c.args + c.argc), expected[i].args);
  }
  // A scripted result is answered and nothing is written.
  for (const char* f : {"GetApiRelease", "GetDriverRelease", "GetFwVersion", "GetSerialNumber",
                        "GetUsbErrorString", "GetDeviceErrorString", "GetSorterErrorString",
                        "GetDeviceStateString", "GetApiErrorString"}) {
    RaveloTest_SetNextResult(f, 5);
  }
  std::memset(b, 'x', sizeof(b));
  EXPECT_EQ(GetApiRelease(b, 64), 5);
  EXPECT_EQ(GetDriverRelease(b, 64), 5);
  EXPECT_EQ(GetFwVersion(id_, b, 64), 5);
  EXPECT_EQ(GetSerialNumber(id_, b, 64), 5);
  EXPECT_EQ(GetUsbErrorString(id_, b, 64), 5);
  EXPECT_EQ(GetDeviceErrorString(id_, b, 64), 5);
  EXPECT_EQ(GetSorterErrorString(id_, b, 64), 5);
  EXPECT_EQ(GetDeviceStateString(id_, b, 64), 5);
  EXPECT_EQ(GetApiErrorString(b, 64), 5);
  EXPECT_EQ(b[0], 'x');
}

}  // namespace
