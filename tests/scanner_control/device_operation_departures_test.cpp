// The device operation methods with steps of their own, through IDispatch with the
// simulated device library: off-line, the sorter parameter read, the serial data methods and
// their length guard, and the members of dispids 162 to 176 that return their outcome; then
// one road of a deck through the operations.
#include <climits>
#include <cstring>
#include "brellix_dispids.h"
#include "device_operations_fixture.h"

namespace brellix_test {
namespace {

TEST_F(DeviceOperationsTest, OffLineOnlyStoresZeroWhateverTheIdentifier) {
  const LONG devices[] = {0, -1, id, 0x7FFFFFFF};
  for (LONG dev : devices) {
    SCOPED_TRACE(dev);
    Forget();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XOffLine, {Host::I4(dev), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(RaveloTest_CallCount(), 0u);
    ExpectLog(nullptr);
  }
}

TEST_F(DeviceOperationsTest, EnableCompressionErrorsOnFileReturnsMinusOneAndLeavesResultVal) {
  BSTR dir = SysAllocString(u"/tmp/errors");
  for (SHORT caller : {kCallerI2, SHORT{0}, SHORT{-1}}) {
    Forget();
    SHORT rv = caller;
    VARIANT r = Invoke(brellix_dispid::XEnableCompressionErrorsOnFile,
                       {Host::I4(id), Host::I2(1), Host::Bstr(dir), Host::RefI2(&rv)});
    EXPECT_EQ(r.vt, VT_I2);
    EXPECT_EQ(r.iVal, -1);
    EXPECT_EQ(rv, caller);
    EXPECT_EQ(RaveloTest_CallCount(), 0u);
    ExpectLog("BrellixCtrl: XEnableCompressionErrorsOnFile\n");
  }
  SysFreeString(dir);
}

TEST_F(DeviceOperationsTest, GetSorterParameterHandsOutNoAddress) {
  const struct {
    SHORT param;
    uint64_t told;
    SHORT rv;
  } cases[] = {{RAVELO_PARAM_FEED_DELAY, RAVELO_PARAM_FEED_DELAY, 0}, {-1, 0xFFFF, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    Forget();
    LONG param_struct = kCallerI4;
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XGetSorterParameter,
           {Host::I4(id), Host::I2(c.param), Host::RefI4(&param_struct), Host::RefI2(&rv)});
    EXPECT_EQ(rv, c.rv);
    EXPECT_EQ(param_struct, 0);
    ExpectLog("CBrellixCtrl: XGetSorterParameter\n");
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].function, "GetSorterParameter");
    EXPECT_EQ(calls[0].args[0], Told(id));
    EXPECT_EQ(calls[0].args[1], c.told);
    // The device filled a record of the call's own.
    EXPECT_NE(calls[0].args[2], 0u);
    EXPECT_NE(calls[0].args[2], Told(&param_struct));
  }
}

// ---- Serial data: the device library never gets a length beyond the caller's bytes ----

struct SerialCase {
  SHORT len;
  bool null_buffer;
  int told;  // the length told, -1 when the method refuses without a device call
};

// Through IDispatch the buffer is one 32-bit variable: 4 bytes; a null one holds none.
constexpr SerialCase kSerialCases[] = {
    {0, false, 0},   {1, false, 1},   {4, false, 4}, {5, false, -1}, {-1, false, -1},
    {260, false, 4}, {256, false, 0}, {0, true, 0},  {1, true, -1},  {261, false, -1},
};

TEST_F(DeviceOperationsTest, Rs232WriteRefusesALengthBeyondTheVariable) {
  for (const SerialCase& c : kSerialCases) {
    SCOPED_TRACE(testing::Message() << "Len " << c.len << (c.null_buffer ? " null" : ""));
    Forget();
    LONG buffer = 0x44434241;  // "ABCD"
    LONG* p = c.null_buffer ? nullptr : &buffer;
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XRs232Write,
           {Host::I4(id), Host::RefI4(p), Host::I2(c.len), Host::RefI2(&rv)});
    ExpectLog("CBrellixCtrl: XRs232Write\n");
    EXPECT_EQ(buffer, 0x44434241);
    if (c.told < 0) {
      EXPECT_EQ(rv, -1);
      EXPECT_EQ(RaveloTest_CallCount(), 0u);
    } else {
      EXPECT_EQ(rv, 0);
      ExpectOnlyCall("Rs232Write",
                     {Told(id), Told(static_cast<const void*>(p)), static_cast<uint64_t>(c.told)});
    }
    BYTE waiting = 0;
    ASSERT_TRUE(Rs232GetLen(id, &waiting));
    BYTE drain[255];
    ASSERT_TRUE(Rs232Read(id, drain, waiting));
  }
}

TEST_F(DeviceOperationsTest, Rs232ReadRefusesALengthBeyondTheVariable) {
  for (const SerialCase& c : kSerialCases) {
    SCOPED_TRACE(testing::Message() << "pLen " << c.len << (c.null_buffer ? " null" : ""));
    Forget();
    const BYTE waiting[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    ASSERT_TRUE(Rs232Write(id, waiting, 8));
    RaveloTest_ClearCalls();
    LONG buffer = kCallerI4;
    LONG* p = c.null_buffer ? nullptr : &buffer;
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XRs232Read,
           {Host::I4(id), Host::RefI4(p), Host::I2(c.len), Host::RefI2(&rv)});
    ExpectLog("CBrellixCtrl: XRs232Read\n");
    if (c.told < 0) {
      EXPECT_EQ(rv, -1);
      EXPECT_EQ(RaveloTest_CallCount(), 0u);
      EXPECT_EQ(buffer, kCallerI4);
    } else {
      EXPECT_EQ(rv, 0);
      ExpectOnlyCall("Rs232Read", {Told(id), Told(p), static_cast<uint64_t>(c.told)});
      LONG expected = kCallerI4;
      std::memcpy(&expected, waiting, static_cast<size_t>(c.null_buffer ? 0 : c.told));
      EXPECT_EQ(buffer, expected);
    }
    BYTE left = 0;
    ASSERT_TRUE(Rs232GetLen(id, &left));
    EXPECT_EQ(left, 8 - (c.told > 0 ? c.told : 0));
    BYTE drain[255];
    ASSERT_TRUE(Rs232Read(id, drain, left));
  }
}

TEST_F(DeviceOperationsTest, SerialLoopBackThroughTheControl) {
  LONG out = 0x41424344;
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XRs232Write,
         {Host::I4(id), Host::RefI4(&out), Host::I2(4), Host::RefI2(&rv)});
  ASSERT_EQ(rv, 0);
  SHORT len = -1;
  Invoke(brellix_dispid::XRs232GetLen, {Host::I4(id), Host::RefI2(&len), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  EXPECT_EQ(len, 4);
  LONG in = 0;
  Invoke(brellix_dispid::XRs232Read,
         {Host::I4(id), Host::RefI4(&in), Host::I2(4), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  EXPECT_EQ(in, out);
}

TEST_F(DeviceOperationsTest, Rs232WriteStringSendsOnlyTheConvertedTextAndItsTerminator) {
  const struct {
    const char16_t* text;
    SHORT len;
    int told;  // -1: refused without a device call
    std::vector<BYTE> sent;
  } cases[] = {
      {u"HELLO", 5, 5, {'H', 'E', 'L', 'L', 'O'}},
      {u"HELLO", 6, 6, {'H', 'E', 'L', 'L', 'O', 0}},
      {u"HELLO", 7, -1, {}},
      {u"HELLO", 262, 6, {'H', 'E', 'L', 'L', 'O', 0}},
      {u"HELLO", -1, -1, {}},
      {u"", 0, 0, {}},
      {u"", 1, 1, {0}},
      {u"", 2, -1, {}},
      // The text in the ANSI code page (1252): one byte per character.
      {u"\u00e9t\u00e9", 3, 3, {0xE9, 't', 0xE9}},
      {u"\u00e9t\u00e9", 5, -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "Len " << c.len);
    Forget();
    BSTR text = SysAllocString(c.text);
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XRS232WriteString,
           {Host::I4(id), Host::Bstr(text), Host::I2(c.len), Host::RefI2(&rv)});
    SysFreeString(text);
    ExpectLog("CBrellixCtrl: XRS232WriteString\n");
    std::vector<RaveloCall> calls = Calls();
    if (c.told < 0) {
      EXPECT_EQ(rv, -1);
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(rv, 0);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_STREQ(calls[0].function, "Rs232Write");
      EXPECT_EQ(calls[0].args[2], static_cast<uint64_t>(c.told));
    }
    BYTE sent[255];
    BYTE waiting = 0;
    ASSERT_TRUE(Rs232GetLen(id, &waiting));
    ASSERT_TRUE(Rs232Read(id, sent, waiting));
    EXPECT_EQ(std::vector<BYTE>(sent, sent + waiting), c.sent);
  }
}

// ---- Dispids 162 to 176 ----

TEST_F(DeviceOperationsTest, IsFeederEmptyReturnsTheFlagOrMinusOneEverywhere) {
  const struct {
    LONG next;      // a scripted result for the next call; -2: the device's own answer
    LONG reported;  // the device's value
    SHORT flag;     // pFlag, the result
    SHORT rv;
  } cases[] = {
      {-2, 0x10001, 1, 0}, {-2, 0, 0, 0}, {-2, 0xFFFF, -1, 0},
      {0, 1, -1, -1},      {1, 1, 0, 0},  // success without a value: the local started at 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.next << " " << c.reported);
    Forget();
    if (c.next != -2) RaveloTest_SetNextResult("IsFeederEmpty", c.next);
    RaveloTest_SetReportedValue("IsFeederEmpty", c.reported);
    SHORT flag = kCallerI2;
    SHORT rv = kCallerI2;
    VARIANT r = Invoke(brellix_dispid::XIsFeederEmpty,
                       {Host::I4(id), Host::RefI2(&flag), Host::RefI2(&rv)});
    EXPECT_EQ(r.vt, VT_I2);
    EXPECT_EQ(r.iVal, c.flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(rv, c.rv);
    ExpectLog("BrellixCtrl: XIsFeederEmpty\n");
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].function, "IsFeederEmpty");
    EXPECT_NE(calls[0].args[1], Told(&flag));
  }
}

TEST_F(DeviceOperationsTest, GetAvailablePocketsZeroExtendsTheByteAndReturnsIt) {
  const struct {
    bool fail;
    LONG reported;  // 0: the device's own answer
    SHORT pockets;
    SHORT result;
  } cases[] = {
      {false, 0, RAVELO_POCKETS, RAVELO_POCKETS},
      {false, 0x1FF, 255, 255},  // the upper byte of the caller's -1 is cleared
      {true, 0, -1, -1},         // failure: Pockets untouched
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    Forget();
    if (c.fail) RaveloTest_SetNextResult("GetAvailablePockets", 0);
    if (c.reported) RaveloTest_SetReportedValue("GetAvailablePockets", c.reported);
    SHORT pockets = -1;
    SHORT rv = kCallerI2;
    VARIANT r = Invoke(brellix_dispid::XGetAvailablePockets,
                       {Host::I4(id), Host::RefI2(&pockets), Host::RefI2(&rv)});
    EXPECT_EQ(r.vt, VT_I2);
    EXPECT_EQ(r.iVal, c.result);
    EXPECT_EQ(pockets, c.pockets);
    EXPECT_EQ(rv, c.fail ? -1 : 0);
    ExpectLog("BrellixCtrl: XGetAvailablePockets\n");
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].args[1], Told(&pockets));
  }
}

TEST_F(DeviceOperationsTest, SetMaxPocketReturnsWhatItStoredInResultVal) {
  const struct {
    SHORT pocket;
    SHORT rv;
  } cases[] = {{1, 0}, {258, 0}, {3, -1}, {0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pocket);
    Forget();
    SHORT rv = kCallerI2;
    VARIANT r =
        Invoke(brellix_dispid::XSetMaxPocket, {Host::I4(id), Host::I2(c.pocket), Host::RefI2(&rv)});
    EXPECT_EQ(r.vt, VT_I2);
    EXPECT_EQ(r.iVal, c.rv);
    EXPECT_EQ(rv, c.rv);
    ExpectLog("BrellixCtrl: XSetMaxPocket\n");
  }
}

TEST_F(DeviceOperationsTest, GetPrinterCartridgeInfoHandsOnTheDeviceResult) {
  const struct {
    LONG next;  // -2: the device's own answer
    SHORT rv;
    LONG inserted;
    LONG cartridge;
  } cases[] = {
      {-2, 1, 1, RAVELO_CARTRIDGE_ID},
      {0, 0, kCallerI4, kCallerI4},  // failure: 0, never -1
      {0x30002, 2, kCallerI4, kCallerI4},
      {-1, -1, kCallerI4, kCallerI4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.next);
    Forget();
    if (c.next != -2) RaveloTest_SetNextResult("GetPrinterCartridgeInfo", c.next);
    LONG inserted = kCallerI4;
    LONG cartridge = kCallerI4;
    SHORT rv = kCallerI2;
    VARIANT r = Invoke(
        172, {Host::I4(id), Host::RefI4(&inserted), Host::RefI4(&cartridge), Host::RefI2(&rv)});
    EXPECT_EQ(r.vt, VT_I2);
    EXPECT_EQ(r.iVal, c.rv);
    EXPECT_EQ(rv, c.rv);
    EXPECT_EQ(inserted, c.inserted);
    EXPECT_EQ(cartridge, c.cartridge);
    ExpectLog("BrellixCtrl: XGetPrinterCartridgeInfo\n");
    ExpectOnlyCall("GetPrinterCartridgeInfo", {Told(id), Told(&inserted), Told(&cartridge)});
  }
}

TEST_F(DeviceOperationsTest, EngineResultsPassUnchanged) {
  const LONG values[] = {0, 1, -1, -2, 0x12345678, INT_MIN};
  for (LONG v : values) {
    SCOPED_TRACE(v);
    Forget();
    RaveloTest_SetNextResult("RApiSetDeviceEngine", v);
    LONG rv = kCallerI4;
    VARIANT r = Invoke(brellix_dispid::XRApiSetDeviceEngine,
                       {Host::I4(RAVELO_ENGINE_NETWORK), Host::RefI4(&rv)});
    EXPECT_EQ(r.vt, VT_I4);
    EXPECT_EQ(r.lVal, v);
    EXPECT_EQ(rv, v);
    ExpectLog("BrellixCtrl: XRApiSetDeviceEngine\n");
    ExpectOnlyCall("RApiSetDeviceEngine", {RAVELO_ENGINE_NETWORK});

    Forget();
    RaveloTest_SetNextResult("RApiGetError", v);
    rv = kCallerI4;
    r = Invoke(brellix_dispid::XRApiGetError, {Host::RefI4(&rv)});
    EXPECT_EQ(r.vt, VT_I4);
    EXPECT_EQ(r.lVal, v);
    EXPECT_EQ(rv, v);
    ExpectLog("BrellixCtrl: XRApiGetError\n");
    ExpectOnlyCall("RApiGetError", {});
  }
  // The device's own answers: an unknown engine, then its error.
  LONG rv = kCallerI4;
  VARIANT r = Invoke(brellix_dispid::XRApiSetDeviceEngine, {Host::I4(9), Host::RefI4(&rv)});
  EXPECT_EQ(r.lVal, RAVELO_ENGINE_UNKNOWN);
  EXPECT_EQ(rv, RAVELO_ENGINE_UNKNOWN);
  r = Invoke(brellix_dispid::XRApiGetError, {Host::RefI4(&rv)});
  EXPECT_EQ(r.lVal, RAVELO_ENGINE_UNKNOWN);
  r = Invoke(brellix_dispid::XRApiSetDeviceEngine, {Host::I4(RAVELO_ENGINE_USB), Host::RefI4(&rv)});
  EXPECT_EQ(rv, RAVELO_ENGINE_RESULT_OK);
}

// ---- One road: on line, feed, route, query, shut down ----

TEST_F(DeviceOperationsTest, ADeckRunsThroughTheOperations) {
  SHORT rv = kCallerI2;
  LONG state = -1;
  Invoke(brellix_dispid::XGetDeviceState, {Host::I4(id), Host::RefI4(&state), Host::RefI2(&rv)});
  EXPECT_EQ(state, RAVELO_STATE_IDLE);
  // Feeding before on line is refused; the sorter says why.
  Invoke(brellix_dispid::XStartFeeding, {Host::I4(id), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
  LONG error = -1;
  Invoke(brellix_dispid::XGetSorterError, {Host::I4(id), Host::RefI4(&error), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  EXPECT_EQ(error, RAVELO_SORTER_WRONG_STATE);

  std::vector<LONG> docs = FeedDeck(3);
  ASSERT_EQ(docs.size(), 3u);
  Invoke(brellix_dispid::XGetDeviceState, {Host::I4(id), Host::RefI4(&state), Host::RefI2(&rv)});
  EXPECT_EQ(state, RAVELO_STATE_ONLINE);
  for (LONG doc : docs) {
    LONG length = -1;
    Invoke(brellix_dispid::XGetDocumentLength,
           {Host::I4(id), Host::I4(doc), Host::RefI4(&length), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(length, 152);
    LONG type = -1;
    Invoke(brellix_dispid::XGetDocumentType,
           {Host::I4(id), Host::I4(doc), Host::RefI4(&type), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(type, RAVELO_DOC_UNKNOWN);  // code-line reading was off
    Invoke(brellix_dispid::XSetPocket,
           {Host::I4(id), Host::I4(doc), Host::I2(258), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(RaveloTest_DocumentPocket(id, doc), 2);
  }
  SHORT flag = kCallerI2;
  VARIANT r =
      Invoke(brellix_dispid::XIsFeederEmpty, {Host::I4(id), Host::RefI2(&flag), Host::RefI2(&rv)});
  EXPECT_EQ(r.iVal, 1);
  LONG track = -1;
  Invoke(brellix_dispid::XIsTrackFree, {Host::I4(id), Host::RefI4(&track), Host::RefI2(&rv)});
  EXPECT_EQ(track, 1);
  // The feeder is empty now.
  Invoke(brellix_dispid::XStartFeeding, {Host::I4(id), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
  Invoke(brellix_dispid::XGetSorterError, {Host::I4(id), Host::RefI4(&error), Host::RefI2(&rv)});
  EXPECT_EQ(error, RAVELO_SORTER_FEEDER_EMPTY);

  Invoke(brellix_dispid::XShutDown, {Host::I4(id), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  LONG usb = -1;
  Invoke(brellix_dispid::XGetUSBError, {Host::I4(id), Host::RefI4(&usb), Host::RefI2(&rv)});
  EXPECT_EQ(usb, RAVELO_USB_DISCONNECTED);
  Invoke(brellix_dispid::XOnLine, {Host::I4(id), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
}

}  // namespace
}  // namespace brellix_test
