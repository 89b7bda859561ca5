// The record methods as a container calls them: one sorter parameter, the identification
// record and its block, single identification fields, the serial read, device features and
// the magnetic card, with their failure and out-of-memory paths.
#include <cstring>
#include "brellix_dispids.h"
#include "buffers_fixture.h"
#include "winbase.h"

using winplat::AllocKind;
using winplat::ScopedAllocationFault;

namespace brellix_test {
namespace {

constexpr SHORT kCaller = 0x5A5A;

std::u16string Wide(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

class Records : public ControlTest {
 protected:
  struct Parameter {
    SHORT min = kCaller, max = kCaller, def = kCaller, current = kCaller, rv = kCaller;
    BSTR description = nullptr, units = nullptr;
    ~Parameter() {
      SysFreeString(description);
      SysFreeString(units);
    }
  };
  void GetParameter(SHORT param, Parameter& p) {
    Invoke(brellix_dispid::XGetSorterParameterSingle,
           {Host::I4(id), Host::I2(param), Host::RefI2(&p.min), Host::RefI2(&p.max),
            Host::RefI2(&p.def), Host::RefI2(&p.current), RefBstr(&p.description),
            RefBstr(&p.units), Host::RefI2(&p.rv)});
  }

  struct Card {
    BSTR description = nullptr;
    SHORT len = kCaller, rv = kCaller;
    LONG devices = 0x5A5A5A5A;
    ~Card() { SysFreeString(description); }
  };
  void GetCard(Card& c) {
    Invoke(brellix_dispid::XGetIDCardDescription,
           {Host::I4(id), RefBstr(&c.description), Host::RefI2(&c.len), Host::RefI4(&c.devices),
            Host::RefI2(&c.rv)});
  }

  SHORT GetField(SHORT param, BSTR* value, SHORT* len, BSTR* description) {
    SHORT rv = kCaller;
    Invoke(brellix_dispid::XGetIdCardDescriptionSingle,
           {Host::I4(id), RefBstr(description), Host::RefI2(len), Host::I2(param), RefBstr(value),
            Host::RefI2(&rv)});
    return rv;
  }

  // The identification record and description as the device gives them.
  _tagDevices DeviceRecord(std::string* description = nullptr) {
    _tagDevices r{};
    CHAR* text = nullptr;
    LONG len = 0;
    EXPECT_TRUE(GetIDCardDescription(id, &text, &len, &r));
    if (description) *description = text;
    VirtualFree(text, 0, MEM_RELEASE);
    return r;
  }
};

TEST_F(Records, SorterParameterHandsOutItsTextsAndNumbers) {
  Parameter p;
  p.units = SysAllocString(u"old");
  GetParameter(RAVELO_PARAM_DOUBLE_FEED_SENS, p);
  EXPECT_EQ(p.rv, 0);
  EXPECT_EQ(Text(p.description), u"Double feed sensitivity");
  EXPECT_EQ(Text(p.units), u"%");
  EXPECT_EQ(p.min, 0);
  EXPECT_EQ(p.max, 100);
  EXPECT_EQ(p.def, 50);
  EXPECT_EQ(p.current, 50);
  EXPECT_EQ(debug.entries(), std::vector<std::string>{"CBrellixCtrl: XGetSorterParameterSingle\n"});
  auto calls = CallsOf("GetSorterParameter");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args[1], static_cast<uint64_t>(RAVELO_PARAM_DOUBLE_FEED_SENS));
  // 16-bit values reach an automation caller as signed numbers.
  RaveloTest_SetReportedValue("GetSorterParameter", 0xFFFF);
  Parameter q;
  GetParameter(RAVELO_PARAM_FEED_DELAY, q);
  EXPECT_EQ(q.current, -1);
  EXPECT_EQ(q.max, 5000);
}

TEST_F(Records, AFailedSorterParameterWritesNoneOfTheSixOutputs) {
  Parameter p;
  p.description = SysAllocString(u"kept");
  GetParameter(-1, p);  // told as 65535: no such parameter
  EXPECT_EQ(p.rv, -1);
  EXPECT_EQ(CallsOf("GetSorterParameter")[0].args[1], 65535u);
  EXPECT_EQ(Text(p.description), u"kept");
  EXPECT_EQ(p.units, nullptr);
  for (SHORT v : {p.min, p.max, p.def, p.current}) EXPECT_EQ(v, kCaller);
}

TEST_F(Records, ASorterParameterTextThatCannotBeAllocatedLetsTheOtherThrough) {
  Parameter p;
  {
    ScopedAllocationFault fault(AllocKind::SysString);  // the first string only
    GetParameter(RAVELO_PARAM_MIN_DOC_LENGTH, p);
  }
  EXPECT_EQ(p.rv, 0);
  EXPECT_EQ(p.description, nullptr);
  EXPECT_EQ(Text(p.units), u"mm");
  EXPECT_EQ(p.def, 110);
  std::vector<std::string> lines = {"CBrellixCtrl: XGetSorterParameterSingle\n", "Out of memory."};
  EXPECT_EQ(debug.entries(), lines);
}

TEST_F(Records, IdCardDescriptionHandsTheCallerABlockBelow4GiB) {
  std::string description;
  const _tagDevices expected = DeviceRecord(&description);
  Forget();
  Card c;
  GetCard(c);
  EXPECT_EQ(c.rv, 0);
  EXPECT_EQ(Text(c.description), Wide(description));
  EXPECT_EQ(c.len, static_cast<SHORT>(description.size()));
  ASSERT_NE(c.devices, 0x5A5A5A5A);
  auto* block =
      reinterpret_cast<_tagDevices*>(static_cast<uintptr_t>(static_cast<DWORD>(c.devices)));
  EXPECT_EQ(std::memcmp(block, &expected, sizeof(expected)), 0);
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(debug.entries(), std::vector<std::string>{"CBrellixCtrl: XGetIDCardDescription\n"});
  // The length's low 16 bits.
  RaveloTest_SetReportedValue("GetIDCardDescription", 65537);
  Card d;
  GetCard(d);
  EXPECT_EQ(d.len, 1);
  GlobalFree(reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<DWORD>(d.devices))));
}

TEST_F(Records, IdCardDescriptionFailuresLeaveTheOutputsAndReleaseTheBlock) {
  const struct {
    const char* name;
    AllocKind kind;  // Count: the device fails by script
    uint64_t device_calls;
  } cases[] = {{"device", AllocKind::Count, 1},
               {"block", AllocKind::GlobalAlloc, 0},
               {"description", AllocKind::VirtualAlloc, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Forget();
    Card card;
    card.description = SysAllocString(u"kept");
    if (c.kind == AllocKind::Count) {
      RaveloTest_SetNextResult("GetIDCardDescription", 0);
      GetCard(card);
    } else {
      ScopedAllocationFault fault(c.kind);
      GetCard(card);
    }
    EXPECT_EQ(card.rv, -1);
    EXPECT_EQ(card.devices, 0x5A5A5A5A);
    EXPECT_EQ(card.len, kCaller);
    EXPECT_EQ(Text(card.description), u"kept");
    EXPECT_EQ(CallsOf("GetIDCardDescription").size(), c.device_calls);
  }
}

TEST_F(Records, IdCardDescriptionWhoseTextCannotBeAllocatedStillHandsOutTheBlock) {
  Card c;
  {
    ScopedAllocationFault fault(AllocKind::SysString);
    GetCard(c);
  }
  EXPECT_EQ(c.rv, 0);
  EXPECT_EQ(c.description, nullptr);
  ASSERT_NE(c.devices, 0x5A5A5A5A);
  EXPECT_EQ(
      GlobalFree(reinterpret_cast<void*>(static_cast<uintptr_t>(static_cast<DWORD>(c.devices)))),
      nullptr);
  std::vector<std::string> lines = {"CBrellixCtrl: XGetIDCardDescription\n", "Out of memory."};
  EXPECT_EQ(debug.entries(), lines);
}

TEST_F(Records, EveryIdentificationFieldReadsItsBytesInDecimal) {
  const _tagDevices r = DeviceRecord();
  const BYTE* raw = reinterpret_cast<const BYTE*>(&r);
  auto word = [&](size_t offset) {
    LONG v;
    std::memcpy(&v, raw + offset, 4);
    return std::to_string(v);
  };
  const struct {
    SHORT param;
    std::string expected;
  } cases[] = {{1, "RV-3000"},
               {2, std::to_string(raw[11])},
               {3, std::to_string(raw[12])},
               {4, word(16)},
               {5, word(20)},
               {6, word(24)},
               {7, word(28)},
               {8, word(32)},
               {9, word(36)},
               {10, std::to_string(raw[40])},
               {11, word(44)},
               {12, word(48)},
               {13, word(52)},
               {14, word(56)},
               {15, word(60)},
               {16, word(64)},
               {17, word(68)},
               {18, word(72)},
               {19, word(76)},
               {20, word(80)},
               {0, ""},
               {21, ""},
               {-1, ""},
               {-32768, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.param);
    BSTR value = SysAllocString(u"old");
    BSTR description = nullptr;
    SHORT len = 3;
    EXPECT_EQ(GetField(c.param, &value, &len, &description), 0);
    EXPECT_EQ(Text(value), Wide(c.expected));
    EXPECT_GT(len, 20);
    EXPECT_EQ(static_cast<size_t>(len), Text(description).size());
    SysFreeString(value);
    SysFreeString(description);
  }
  EXPECT_EQ(word(56), "100");  // the feeder's capacity, not a repeat of byte 52
}

TEST_F(Records, AFailedIdentificationFieldStillReturnsTheDevicesLength) {
  RaveloTest_SetNextResult("GetIDCardDescription", 0);
  BSTR value = SysAllocString(u"kept");
  BSTR description = nullptr;
  SHORT len = -7;
  EXPECT_EQ(GetField(1, &value, &len, &description), -1);
  EXPECT_EQ(len, -7);  // the device left the caller's value as it was
  EXPECT_EQ(Text(value), u"kept");
  EXPECT_EQ(description, nullptr);
  SysFreeString(value);
  value = nullptr;
  // Each string has its own out-of-memory catch: the second still arrives.
  {
    ScopedAllocationFault fault(AllocKind::SysString);
    EXPECT_EQ(GetField(2, &value, &len, &description), 0);
  }
  EXPECT_EQ(description, nullptr);
  EXPECT_EQ(Text(value), u"3");
  SysFreeString(value);
}

TEST_F(Records, SerialReadStringTellsTheLengthsLowByte) {
  const BYTE data[] = "hello, loop-back";
  ASSERT_TRUE(Rs232Write(id, data, sizeof(data) - 1));
  const struct {
    SHORT len;
    uint64_t told;
    std::u16string text;
  } cases[] = {{5, 5, u"hello"}, {0, 0, u""}, {300, 44, u", loop-back"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.len);
    Forget();
    BSTR text = SysAllocString(u"old");
    const int64_t live = winplat::LiveBstrCount();
    SHORT rv = kCaller;
    Invoke(brellix_dispid::XRS232ReadString,
           {Host::I4(id), RefBstr(&text), Host::I2(c.len), Host::RefI2(&rv)});
    EXPECT_EQ(rv, 0);
    EXPECT_EQ(Text(text), c.text);
    EXPECT_EQ(winplat::LiveBstrCount(), live);  // the old string was released
    EXPECT_EQ(CallsOf("Rs232Read").at(0).args[2], c.told);
    EXPECT_EQ(debug.entries(), std::vector<std::string>{"CBrellixCtrl: XRS232ReadString\n"});
    SysFreeString(text);
  }
  RaveloTest_SetNextResult("Rs232Read", 0);
  BSTR kept = nullptr;
  SHORT rv = kCaller;
  Invoke(brellix_dispid::XRS232ReadString,
         {Host::I4(id), RefBstr(&kept), Host::I2(4), Host::RefI2(&rv)});
  EXPECT_EQ(rv, -1);
  EXPECT_EQ(kept, nullptr);
}

TEST_F(Records, SerialReadStringOutOfMemoryReachesTheCaller) {
  BSTR text = nullptr;
  SHORT rv = kCaller;
  EXCEPINFO excep{};
  ScopedAllocationFault fault(AllocKind::SysString);
  EXPECT_EQ(host.Call(brellix_dispid::XRS232ReadString,
                      {Host::I4(id), RefBstr(&text), Host::I2(4), Host::RefI2(&rv)}, nullptr,
                      nullptr, &excep),
            DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  EXPECT_EQ(text, nullptr);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
}

TEST_F(Records, DeviceFeaturesAreTextOrNumber) {
  const std::string serial = std::to_string(DeviceRecord().SerialNumber);
  const struct {
    LONG feature;
    VARTYPE vt;
    std::u16string text;
    ULONG number;
    LONG rv;
  } cases[] = {{1, VT_BSTR, u"RV-3000", 0, 0},   {2, VT_BSTR, u"3.2", 0, 0},
               {4, VT_BSTR, Wide(serial), 0, 0}, {3, VT_UI4, u"", RAVELO_POCKETS, 0},
               {8, VT_UI4, u"", 600, 0},         {99, VT_EMPTY, u"", 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feature);
    Forget();
    LONG rv = 0x5A5A;
    VARIANT v = Invoke(brellix_dispid::XGetDeviceFeature,
                       {Host::I4(id), Host::I4(c.feature), Host::RefI4(&rv)});
    EXPECT_EQ(rv, c.rv);
    ASSERT_EQ(v.vt, c.vt);
    if (c.vt == VT_BSTR) {
      EXPECT_EQ(Text(v.bstrVal), c.text);
    }
    if (c.vt == VT_UI4) {
      EXPECT_EQ(v.ulVal, c.number);
    }
    VariantClear(&v);
    EXPECT_EQ(debug.entries(), std::vector<std::string>{"BrellixCtrl: XGetDeviceFeature\n"});
    auto calls = CallsOf("GetDeviceFeature");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[3], 64u);
  }
  // Only exactly 1 is success.
  RaveloTest_SetNextResult("GetDeviceFeature", 2);
  LONG rv = 0;
  VARIANT v =
      Invoke(brellix_dispid::XGetDeviceFeature, {Host::I4(id), Host::I4(3), Host::RefI4(&rv)});
  EXPECT_EQ(rv, -1);
  EXPECT_EQ(v.vt, VT_EMPTY);
  RaveloTest_SetNextResult("GetDeviceFeature", 0x101);
  v = Invoke(brellix_dispid::XGetDeviceFeature, {Host::I4(id), Host::I4(3), Host::RefI4(&rv)});
  EXPECT_EQ(rv, -1);
  EXPECT_EQ(v.vt, VT_EMPTY);
}

TEST_F(Records, MagCardResultCarriesTheBufferWhateverTheDeviceReturned) {
  LONG rv = 0x5A5A;
  VARIANT v = Invoke(brellix_dispid::XGetMagCardResult, {Host::I4(id), Host::RefI4(&rv)});
  EXPECT_EQ(rv, -1);  // no card read yet
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Text(v.bstrVal), u"");
  VariantClear(&v);
  ASSERT_TRUE(RaveloTest_SwipeMagCard(id, "%B4111111111111111^SIMULATED/CARD?", TRUE));
  host.Pump();
  Forget();
  v = Invoke(brellix_dispid::XGetMagCardResult, {Host::I4(id), Host::RefI4(&rv)});
  EXPECT_EQ(rv, 0);
  ASSERT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Text(v.bstrVal), u"%B4111111111111111^SIMULATED/CARD?");
  VariantClear(&v);
  EXPECT_EQ(debug.entries(), std::vector<std::string>{"BrellixCtrl: XGetMagCardResult\n"});
  EXPECT_EQ(CallsOf("GetMagCardResult").at(0).args[2], 768u);
  // Out of memory for the result reaches the caller.
  EXCEPINFO excep{};
  VARIANT result;
  result.vt = VT_EMPTY;
  {
    ScopedAllocationFault fault(AllocKind::SysString);
    EXPECT_EQ(host.Call(brellix_dispid::XGetMagCardResult, {Host::I4(id), Host::RefI4(&rv)},
                        &result, nullptr, &excep),
              DISP_E_EXCEPTION);
  }
  EXPECT_EQ(excep.scode, E_OUTOFMEMORY);
  EXPECT_EQ(result.vt, VT_EMPTY);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrSource);
}

}  // namespace
}  // namespace brellix_test
