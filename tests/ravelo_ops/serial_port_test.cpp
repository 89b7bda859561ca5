// The loop-back serial port: what is written is read back, never beyond the lengths told.
#include "device_fixture.h"

namespace {

class SerialPort : public DeviceFixture {
 protected:
  BYTE Waiting() {
    BYTE n = 0xEE;
    EXPECT_TRUE(Rs232GetLen(id_, &n));
    return n;
  }
};

TEST_F(SerialPort, WrittenBytesAreReadBackInOrderWithinTheLengthsTold) {
  const BYTE data[] = {'H', 'e', 'l', 'l', 'o'};
  ASSERT_TRUE(Rs232Write(id_, data, 5));
  EXPECT_EQ(Waiting(), 5);
  // A caller's lone 32-bit variable with guard bytes after it: three bytes asked, three
  // written.
  BYTE var[8];
  std::memset(var, 0xCC, sizeof(var));
  ASSERT_TRUE(Rs232Read(id_, var, 3));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(var), 3), "Hel");
  EXPECT_EQ(var[3], 0xCC);
  EXPECT_EQ(Waiting(), 2);
  std::memset(var, 0xCC, sizeof(var));
  ASSERT_TRUE(Rs232Read(id_, var, 4));  // more asked than waits
  EXPECT_EQ(var[0], 'l');
  EXPECT_EQ(var[1], 'o');
  EXPECT_EQ(var[2], 0xCC);
  EXPECT_EQ(Waiting(), 0);
  ASSERT_TRUE(Rs232Read(id_, var, 4));  // nothing waits: nothing written
  EXPECT_EQ(var[0], 'l');
}

TEST_F(SerialPort, WritesBeyondTheCapacityAreRefusedWhole) {
  BYTE block[255];
  for (int i = 0; i < 255; ++i) block[i] = static_cast<BYTE>(i);
  ASSERT_TRUE(Rs232Write(id_, block, 200));
  EXPECT_FALSE(Rs232Write(id_, block, 56));
  EXPECT_EQ(ApiError(), RAVELO_API_BUFFER_TOO_SMALL);
  EXPECT_EQ(Waiting(), 200);
  ASSERT_TRUE(Rs232Write(id_, block, 55));
  EXPECT_EQ(Waiting(), 255);
  BYTE back[255];
  ASSERT_TRUE(Rs232Read(id_, back, 255));
  EXPECT_EQ(std::memcmp(back, block, 200), 0);
  EXPECT_EQ(std::memcmp(back + 200, block, 55), 0);
}

TEST_F(SerialPort, BaudRatesAndMissingBuffers) {
  for (LONG rate : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
    EXPECT_TRUE(Rs232SetBaud(id_, rate)) << rate;
  for (LONG rate : {0, -1, 300, 9601, 230400}) {
    EXPECT_FALSE(Rs232SetBaud(id_, rate)) << rate;
    EXPECT_EQ(ApiError(), RAVELO_API_INVALID_PARAMETER);
  }
  RaveloDeviceReport r;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id_, &r));
  EXPECT_EQ(r.baud_rate, 115200);
  const BYTE one = 'x';
  ASSERT_TRUE(Rs232Write(id_, &one, 1));
  ASSERT_TRUE(Rs232SetBaud(id_, 9600));  // a new rate discards what waits
  EXPECT_EQ(Waiting(), 0);
  EXPECT_TRUE(Rs232Write(id_, nullptr, 0));
  EXPECT_TRUE(Rs232Read(id_, nullptr, 0));
  EXPECT_FALSE(Rs232Write(id_, nullptr, 1));
  EXPECT_FALSE(Rs232Read(id_, nullptr, 1));
  EXPECT_FALSE(Rs232GetLen(id_, nullptr));
}

}  // namespace
