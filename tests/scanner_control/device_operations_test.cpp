// The family rule of the device operation methods, through IDispatch with the simulated
// device library: the log line, ResultVal 0 or -1, the one device call and the values it is
// told (sign extension, the same 16 bits, the low 8 bits, BOOL as 1 or 0), and the direct
// and local out-arguments.
#include <functional>
#include "brellix_dispids.h"
#include "device_operations_fixture.h"

namespace brellix_test {
namespace {

// A member without a value out-argument: what it is called with and what the device must be
// told.
struct FamilyCase {
  DISPID dispid;
  const char* function;
  const char* line;  // null: the member writes none
  std::function<Args(LONG id, SHORT* rv)> args;
  std::function<std::vector<uint64_t>(LONG id)> told;
};

std::vector<FamilyCase> FamilyCases() {
  auto plain = [](LONG id, SHORT* rv) { return Args{Host::I4(id), Host::RefI2(rv)}; };
  auto just_id = [](LONG id) { return std::vector<uint64_t>{Told(id)}; };
  return {
      {brellix_dispid::XShutDown, "ShutDown", "CBrellixCtrl: Shutting down the device.\n", plain,
       just_id},
      {brellix_dispid::XChangeParameters, "ChangeParameters",
       "CBrellixCtrl: Entering the ChangeParameters state.\n", plain, just_id},
      {brellix_dispid::XOnLine, "OnLine", "CBrellixCtrl: Entering the Online state.\n", plain,
       just_id},
      {brellix_dispid::XSetSorterParameter, "SetSorterParameter",
       "CBrellixCtrl: XSetSorterParameter\n",
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I2(-1), Host::I2(-32768), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 0xFFFF, 0x8000};
       }},
      {brellix_dispid::XSetMaxDPM, "SetMaxDPM", "CBrellixCtrl: XSetMaxDPM\n",
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I2(-2), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 0xFFFFFFFEu};
       }},
      {brellix_dispid::XStartFeeding, "StartFeeding", "CBrellixCtrl: XStartFeeding\n", plain,
       just_id},
      {brellix_dispid::XStopFeeding, "StopFeeding", "CBrellixCtrl: XStopFeeding\n", plain, just_id},
      {brellix_dispid::XFreeTrack, "FreeTrack", "CBrellixCtrl: XFreeTrack\n",
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I2(258), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 2};
       }},
      {brellix_dispid::XSetPocket, "SetPocket", "CBrellixCtrl: XSetPocket\n",
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I4(-7), Host::I2(258), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 0xFFFFFFF9u, 2};
       }},
      {brellix_dispid::XResetPrinterDropsCounter, "ResetPrinterDropsCounter",
       "CBrellixCtrl: XResetPrinterDropsCounter\n", plain, just_id},
      {brellix_dispid::XSetImageAdjustment, "SetImageAdjustment",
       "CBrellixCtrl: XSetImageAdjustment\n",
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I2(-100), Host::I2(32767), Host::I4(5), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 0xFFFFFF9Cu, 32767, 1};
       }},
      {brellix_dispid::XRs232SetBaud, "Rs232SetBaud", "CBrellixCtrl: Xrs232SetBaud\n",
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I2(-1), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 0xFFFFFFFFu};
       }},
      {brellix_dispid::XEnableFranking, "EnableFranking", nullptr,
       [](LONG id, SHORT* rv) {
         return Args{Host::I4(id), Host::I4(-1), Host::I4(150), Host::RefI2(rv)};
       },
       [](LONG id) {
         return std::vector<uint64_t>{Told(id), 0xFFFFFFFFu, 150};
       }},
  };
}

TEST_F(DeviceOperationsTest, FamilyMembersReportTheDeviceResultInResultVal) {
  // Any nonzero result is success, also one whose low 16 bits are 0.
  const struct {
    LONG device;
    SHORT rv;
  } outcomes[] = {{1, 0}, {0x10000, 0}, {-1, 0}, {0, -1}};
  for (const FamilyCase& c : FamilyCases()) {
    for (const auto& o : outcomes) {
      SCOPED_TRACE(testing::Message() << c.function << " returning " << o.device);
      Forget();
      RaveloTest_SetResult(c.function, o.device);
      SHORT rv = kCallerI2;
      Invoke(c.dispid, c.args(id, &rv));
      EXPECT_EQ(rv, o.rv);
      ExpectOnlyCall(c.function, c.told(id));
      ExpectLog(c.line);
    }
  }
}

TEST_F(DeviceOperationsTest, FamilyMembersPassTheIdentifierUncheckedAndReportARefusal) {
  // An identifier that StartUp never returned reaches the device, which refuses it.
  for (const FamilyCase& c : FamilyCases()) {
    SCOPED_TRACE(c.function);
    Forget();
    SHORT rv = kCallerI2;
    Invoke(c.dispid, c.args(-3, &rv));
    EXPECT_EQ(rv, -1);
    ExpectOnlyCall(c.function, c.told(-3));
  }
}

TEST_F(DeviceOperationsTest, PocketReachesTheDeviceAsItsLowEightBits) {
  const struct {
    SHORT pocket;
    uint64_t told;
  } pockets[] = {{258, 2}, {-1, 255}, {1, 1}, {256, 0}};
  for (const auto& p : pockets) {
    SCOPED_TRACE(p.pocket);
    SHORT rv = kCallerI2;
    Forget();
    Invoke(brellix_dispid::XFreeTrack, {Host::I4(id), Host::I2(p.pocket), Host::RefI2(&rv)});
    ExpectOnlyCall("FreeTrack", {Told(id), p.told});
    Forget();
    Invoke(brellix_dispid::XSetPocket,
           {Host::I4(id), Host::I4(4), Host::I2(p.pocket), Host::RefI2(&rv)});
    ExpectOnlyCall("SetPocket", {Told(id), 4, p.told});
    Forget();
    VARIANT r =
        Invoke(brellix_dispid::XSetMaxPocket, {Host::I4(id), Host::I2(p.pocket), Host::RefI2(&rv)});
    EXPECT_EQ(r.vt, VT_I2);
    ExpectOnlyCall("SetMaxPocket", {Told(id), p.told});
  }
}

TEST_F(DeviceOperationsTest, FrontReachesTheDeviceAsOneOrZero) {
  const struct {
    VARIANT front;
    uint64_t told;
  } fronts[] = {{BoolArg(5), 1},
                {BoolArg(VARIANT_TRUE), 1},
                {BoolArg(0), 0},
                {Host::I4(5), 1},
                {Host::I4(0), 0}};
  for (const auto& f : fronts) {
    Forget();
    SHORT rv = kCallerI2;
    Invoke(brellix_dispid::XSetImageAdjustment,
           {Host::I4(id), Host::I2(1), Host::I2(-1), f.front, Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    ExpectOnlyCall("SetImageAdjustment", {Told(id), 1, 0xFFFFFFFFu, f.told});
  }
  // The device received the values themselves, sign-extended.
  RaveloDeviceReport report{};
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &report));
  EXPECT_EQ(report.contrast[0], 1);
  EXPECT_EQ(report.brightness[0], -1);
  EXPECT_EQ(report.brightness[1], -1);
}

TEST_F(DeviceOperationsTest, NarrowedArgumentsReachTheDeviceAsItsOwnValues) {
  SHORT rv = kCallerI2;
  Invoke(brellix_dispid::XSetMaxDPM, {Host::I4(id), Host::I2(120), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  Invoke(brellix_dispid::XRs232SetBaud, {Host::I4(id), Host::I2(19200), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  Invoke(brellix_dispid::XSetMaxPocket, {Host::I4(id), Host::I2(257), Host::RefI2(&rv)});
  EXPECT_EQ(rv, 0);
  RaveloDeviceReport report{};
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &report));
  EXPECT_EQ(report.dpm, 120);
  EXPECT_EQ(report.baud_rate, 19200);
  EXPECT_EQ(report.max_pocket, 1);
  // A rate above 32767 cannot be said in the I2: its bits arrive sign-extended, refused.
  Forget();
  Invoke(brellix_dispid::XRs232SetBaud,
         {Host::I4(id), Host::I2(static_cast<SHORT>(38400)), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
  ExpectOnlyCall("Rs232SetBaud", {Told(id), Told(LONG{-27136})});
}

// ---- Direct out-arguments: the caller's variable goes to the device ----

struct DirectCase {
  DISPID dispid;
  const char* function;
  const char* line;
  std::function<Args(LONG id, LONG* out, SHORT* rv)> args;
  size_t out_index;  // where the device is told the variable's address
  bool reports;      // the device reports a value without a fed document
};

std::vector<DirectCase> DirectCases() {
  auto with_out = [](LONG id, LONG* out, SHORT* rv) {
    return Args{Host::I4(id), Host::RefI4(out), Host::RefI2(rv)};
  };
  return {
      {brellix_dispid::XGetDeviceState, "GetDeviceState", "CBrellixCtrl: XGetDeviceState\n",
       with_out, 1, true},
      {brellix_dispid::XGetDocumentLength, "GetDocumentLength",
       "CBrellixCtrl: XGetDocumentLength\n",
       [](LONG id, LONG* out, SHORT* rv) {
         return Args{Host::I4(id), Host::I4(3), Host::RefI4(out), Host::RefI2(rv)};
       },
       2, false},
      {brellix_dispid::XReadPrinterDropsCounter, "ReadPrinterDropsCounter",
       "CBrellixCtrl: XReadPrinterDropsCounter\n", with_out, 1, true},
  };
}

TEST_F(DeviceOperationsTest, DirectOutArgumentsAreTheCallersVariable) {
  for (const DirectCase& c : DirectCases()) {
    SCOPED_TRACE(c.function);
    for (LONG device : {1, 0}) {
      // A device that writes nothing leaves the variable as the caller had it: the method
      // stores nothing there itself.
      Forget();
      RaveloTest_SetResult(c.function, device);
      LONG out = kCallerI4;
      SHORT rv = kCallerI2;
      Invoke(c.dispid, c.args(id, &out, &rv));
      EXPECT_EQ(rv, device ? 0 : -1);
      EXPECT_EQ(out, kCallerI4);
      std::vector<RaveloCall> calls = Calls();
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_STREQ(calls[0].function, c.function);
      EXPECT_EQ(calls[0].args[c.out_index], Told(&out));
      ExpectLog(c.line);
    }
    // A null variable reaches the device as null; the real device refuses it.
    Forget();
    SHORT rv = kCallerI2;
    Invoke(c.dispid, c.args(id, nullptr, &rv));
    EXPECT_EQ(rv, -1);
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[c.out_index], 0u);
    if (!c.reports) continue;
    // The device writes its value into the caller's variable, all 32 bits.
    Forget();
    RaveloTest_SetReportedValue(c.function, static_cast<LONG>(0x80000001u));
    LONG out = kCallerI4;
    Invoke(c.dispid, c.args(id, &out, &rv));
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(out, static_cast<LONG>(0x80000001u));
  }
}

// ---- Local out-arguments: a variable of the method's own, copied out on success ----

struct LocalCase {
  DISPID dispid;
  const char* function;
  const char* line;
  bool i2;           // the out-argument is an I2 (else an I4)
  size_t out_index;  // where the device is told the local's address
  LONG reported;     // the device's value
  LONG expected;     // what the caller's variable receives
};

Args LocalArgs(const LocalCase& c, LONG id, LONG doc, void* out, SHORT* rv) {
  VARIANT v = c.i2 ? Host::RefI2(static_cast<SHORT*>(out)) : Host::RefI4(static_cast<LONG*>(out));
  if (c.dispid == brellix_dispid::XGetApiError) return {v, Host::RefI2(rv)};
  if (c.dispid == brellix_dispid::XGetDocumentType)
    return {Host::I4(id), Host::I4(doc), v, Host::RefI2(rv)};
  return {Host::I4(id), v, Host::RefI2(rv)};
}

TEST_F(DeviceOperationsTest, LocalOutArgumentsChangeOnlyOnSuccess) {
  const LocalCase cases[] = {
      {brellix_dispid::XGetUSBError, "GetUsbError", "CBrellixCtrl: XGetUSBError\n", false, 1,
       0x12345678, 0x12345678},
      {brellix_dispid::XGetDeviceError, "GetDeviceError", "CBrellixCtrl: XGetDeviceError\n", false,
       1, -2, -2},
      {brellix_dispid::XGetApiError, "GetApiError", "CBrellixCtrl: XGetApiError\n", false, 0,
       0x7FFFFFFF, 0x7FFFFFFF},
      {brellix_dispid::XGetSorterError, "GetSorterError", "CBrellixCtrl: XGetSorterError\n", false,
       1, 6, 6},
      // The low 16 bits of a 32-bit local.
      {brellix_dispid::XGetMaxDPM, "GetMaxDPM", "CBrellixCtrl: XGetMaxDPM\n", true, 1, 65537, 1},
      {brellix_dispid::XGetMaxDPM, "GetMaxDPM", "CBrellixCtrl: XGetMaxDPM\n", true, 1, 0x18000,
       -32768},
      // A one-byte local, zero-extended: the upper byte of the caller's I2 is cleared.
      {brellix_dispid::XRs232GetLen, "Rs232GetLen", "CBrellixCtrl: XRs232GetLen\n", true, 1, 0x1F3,
       0xF3},
      {brellix_dispid::XRs232GetLen, "Rs232GetLen", "CBrellixCtrl: XRs232GetLen\n", true, 1, 0, 0},
      {brellix_dispid::XGetDocumentType, "GetDocumentType", nullptr, false, 2, -9, -9},
      {brellix_dispid::XIsTrackFree, "IsTrackFree", nullptr, false, 1, 0x10001, 0x10001},
  };
  // A fed document, so that GetDocumentType answers.
  std::vector<LONG> docs = FeedDeck(1);
  ASSERT_EQ(docs.size(), 1u);
  for (const LocalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.function << " reporting " << c.reported);
    LONG out4 = kCallerI4;
    SHORT out2 = -1;
    void* out = c.i2 ? static_cast<void*>(&out2) : static_cast<void*>(&out4);
    auto caller_value = [&] { return c.i2 ? LONG{out2} : out4; };
    const LONG before = caller_value();
    SHORT rv = kCallerI2;

    // Success: the device's value, narrowed to the out-argument.
    Forget();
    RaveloTest_SetReportedValue(c.function, c.reported);
    Invoke(c.dispid, LocalArgs(c, id, docs[0], out, &rv));
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(caller_value(), c.expected);
    ExpectLog(c.line);
    std::vector<RaveloCall> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_STREQ(calls[0].function, c.function);
    EXPECT_NE(calls[0].args[c.out_index], 0u);
    EXPECT_NE(calls[0].args[c.out_index], Told(out));

    // Failure: the caller's variable stays as it was.
    out2 = -1;
    out4 = kCallerI4;
    Forget();
    RaveloTest_SetNextResult(c.function, 0);
    Invoke(c.dispid, LocalArgs(c, id, docs[0], out, &rv));
    EXPECT_EQ(rv, -1);
    EXPECT_EQ(caller_value(), before);

    // Success without a value written: the local started at 0.
    Forget();
    RaveloTest_SetNextResult(c.function, 1);
    Invoke(c.dispid, LocalArgs(c, id, docs[0], out, &rv));
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(caller_value(), 0);

    // No variable at all: the value is dropped, the call still reported.
    Forget();
    Invoke(c.dispid, LocalArgs(c, id, docs[0], nullptr, &rv));
    EXPECT_EQ(rv, 0);
    calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].args[c.out_index], 0u);
  }
}

// ---- Every member survives a host that passes no variable for its out-arguments ----

TEST_F(DeviceOperationsTest, NullOutArgumentsOfEveryMemberAreNotWritten) {
  // Argument patterns: l the identifier, s an I2, t text, L a null I4*, S a null I2*.
  const struct {
    DISPID dispid;
    const char* pattern;
  } members[] = {{brellix_dispid::XGetUSBError, "lLS"},
                 {brellix_dispid::XGetDeviceError, "lLS"},
                 {brellix_dispid::XGetApiError, "LS"},
                 {brellix_dispid::XGetSorterError, "lLS"},
                 {brellix_dispid::XGetDeviceState, "lLS"},
                 {brellix_dispid::XShutDown, "lS"},
                 {brellix_dispid::XChangeParameters, "lS"},
                 {brellix_dispid::XOnLine, "lS"},
                 {brellix_dispid::XOffLine, "lS"},
                 {brellix_dispid::XSetSorterParameter, "lssS"},
                 {brellix_dispid::XGetSorterParameter, "lsLS"},
                 {brellix_dispid::XSetMaxDPM, "lsS"},
                 {brellix_dispid::XGetMaxDPM, "lSS"},
                 {brellix_dispid::XStartFeeding, "lS"},
                 {brellix_dispid::XStopFeeding, "lS"},
                 {brellix_dispid::XFreeTrack, "lsS"},
                 {brellix_dispid::XSetPocket, "llsS"},
                 {brellix_dispid::XGetDocumentLength, "llLS"},
                 {brellix_dispid::XResetPrinterDropsCounter, "lS"},
                 {brellix_dispid::XReadPrinterDropsCounter, "lLS"},
                 {brellix_dispid::XSetImageAdjustment, "lsslS"},
                 {brellix_dispid::XRs232SetBaud, "lsS"},
                 {brellix_dispid::XRs232Write, "lLsS"},
                 {brellix_dispid::XRs232GetLen, "lSS"},
                 {brellix_dispid::XRs232Read, "lLsS"},
                 {brellix_dispid::XRS232WriteString, "ltsS"},
                 {brellix_dispid::XIsFeederEmpty, "lSS"},
                 {brellix_dispid::XEnableCompressionErrorsOnFile, "lstS"},
                 {brellix_dispid::XGetAvailablePockets, "lSS"},
                 {brellix_dispid::XSetMaxPocket, "lsS"},
                 {brellix_dispid::XGetPrinterCartridgeInfo, "lLLS"},
                 {brellix_dispid::XRApiSetDeviceEngine, "lL"},
                 {brellix_dispid::XRApiGetError, "L"},
                 {brellix_dispid::XEnableFranking, "lllS"},
                 {brellix_dispid::XGetDocumentType, "llLS"},
                 {brellix_dispid::XIsTrackFree, "lLS"}};
  BSTR text = SysAllocString(u"AB");
  for (const auto& m : members) {
    SCOPED_TRACE(m.dispid);
    Args args;
    for (const char* p = m.pattern; *p; ++p) {
      switch (*p) {
        case 'l':
          args.push_back(Host::I4(id));
          break;
        case 's':
          args.push_back(Host::I2(1));
          break;
        case 't':
          args.push_back(Host::Bstr(text));
          break;
        case 'L':
          args.push_back(Host::RefI4(nullptr));
          break;
        case 'S':
          args.push_back(Host::RefI2(nullptr));
          break;
      }
    }
    Invoke(m.dispid, args);
  }
  SysFreeString(text);
}

}  // namespace
}  // namespace brellix_test
