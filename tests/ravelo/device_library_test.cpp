// The simulated device library: identifiers, parameters, document records, scripted results,
// the call log and the notification thread.
#include <gtest/gtest.h>
#include <cstring>
#include "ravelo_test.h"
#include "windows.h"

namespace {

class DeviceLibrary : public ::testing::Test {
 protected:
  void SetUp() override { RaveloTest_Reset(); }
  void TearDown() override { RaveloTest_Reset(); }
};

HWND MakeWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"RaveloTestWindow";
  RegisterClassW(&wc);
  return CreateWindowExW(0, u"RaveloTestWindow", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                         nullptr);
}

TEST_F(DeviceLibrary, StartUpReturnsPositiveIdentifiersAndLogsItsArguments) {
  HWND w = MakeWindow();
  LONG a = StartUp(w, 0x800A);
  LONG b = StartUp(w, 0x800A);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(RaveloTest_NotifyWindow(), w);
  EXPECT_EQ(RaveloTest_NotifyMessage(), 0x800Au);
  ASSERT_EQ(RaveloTest_CallCount(), 2u);
  RaveloCall call;
  ASSERT_TRUE(RaveloTest_GetCall(0, &call));
  EXPECT_STREQ(call.function, "StartUp");
  EXPECT_EQ(call.argc, 2u);
  EXPECT_EQ(call.args[0], reinterpret_cast<uintptr_t>(w));
  EXPECT_EQ(call.args[1], 0x800Au);
  EXPECT_FALSE(RaveloTest_GetCall(2, &call));
  DestroyWindow(w);
}

TEST_F(DeviceLibrary, ScriptedStartUpFailureRegistersNothing) {
  RaveloTest_SetResult("StartUp", 0);
  EXPECT_EQ(StartUp(reinterpret_cast<HWND>(5), 0x800A), 0);
  EXPECT_EQ(RaveloTest_NotifyWindow(), nullptr);
  EXPECT_FALSE(RaveloTest_PostNotification(RAVELO_NOTIFY_SORTER_CONNECTED, 0));
  RaveloTest_ClearResults();
  EXPECT_GT(StartUp(nullptr, 1), 0);
}

TEST_F(DeviceLibrary, SetDeviceParametersJudgesTheIdentifierAndLogsTheRecord) {
  LONG id = StartUp(nullptr, 0x800A);
  _DeviceParameters p{};
  p.MICREnabl = 1;
  p.Snippets[9].Millimiters = 1;
  p.FeedingMode = 2;
  EXPECT_TRUE(SetDeviceParameters(id, p));
  EXPECT_FALSE(SetDeviceParameters(id + 100, p));
  RaveloTest_SetResult("SetDeviceParameters", 0);
  EXPECT_FALSE(SetDeviceParameters(id, p));
  RaveloCall call;
  ASSERT_TRUE(RaveloTest_GetCall(1, &call));
  EXPECT_STREQ(call.function, "SetDeviceParameters");
  EXPECT_EQ(call.args[0], static_cast<uint32_t>(id));
  EXPECT_EQ(std::memcmp(&call.params, &p, sizeof(p)), 0);
}

TEST_F(DeviceLibrary, RecordsLiveBelow4GiBWithTheirImageTables) {
  const char front[] = "front image";
  const char rear[] = "rear";
  RaveloImageData images[] = {{front, sizeof(front)}, {rear, sizeof(rear)}};
  DWORD address = RaveloTest_MakeRecord(FALSE, -1, 0, images, 2);
  ASSERT_NE(address, 0u);
  auto* record = reinterpret_cast<_ImagesStruct*>(static_cast<uintptr_t>(address));
  EXPECT_EQ(record->DocNumber, -1);
  EXPECT_EQ(record->ImageCount, 2u);
  auto* table = reinterpret_cast<ImageEntry*>(static_cast<uintptr_t>(record->ImageTable));
  EXPECT_EQ(table[0].Len, sizeof(front));
  EXPECT_EQ(std::memcmp(reinterpret_cast<void*>(static_cast<uintptr_t>(table[0].pImage)), front,
                        sizeof(front)),
            0);
  EXPECT_EQ(table[1].Len, sizeof(rear));
  EXPECT_EQ(RaveloTest_LiveRecords(), 1u);
  EXPECT_FALSE(FreeSnippetBuffer(record));  // not a snippet record
  EXPECT_TRUE(FreeImagesBuffer(record));
  EXPECT_FALSE(FreeImagesBuffer(record));  // released once
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
}

TEST_F(DeviceLibrary, ScriptedReleaseFailureStillReleases) {
  DWORD address = RaveloTest_MakeRecord(TRUE, 3, 1, nullptr, 0);
  RaveloTest_SetResult("FreeSnippetBuffer", 0);
  EXPECT_FALSE(
      FreeSnippetBuffer(reinterpret_cast<_ImagesStruct*>(static_cast<uintptr_t>(address))));
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
}

TEST_F(DeviceLibrary, NotificationThreadPostsInOrderToTheRegisteredWindow) {
  HWND w = MakeWindow();
  ASSERT_GT(StartUp(w, 0x800A), 0);
  UINT kinds[] = {RAVELO_NOTIFY_SORTER_CONNECTED, RAVELO_NOTIFY_NEW_DOCUMENT, RAVELO_NOTIFY_IMAGES,
                  RAVELO_NOTIFY_LAST + 1};
  DWORD values[] = {0, 5, 0x1234, 0xFFFFFFFF};
  ASSERT_TRUE(RaveloTest_PostNotifications(kinds, values, 4));
  RaveloTest_WaitPosted();
  EXPECT_NE(RaveloTest_NotifyThreadId(), GetCurrentThreadId());
  MSG msg;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.message, 0x800Au);
    EXPECT_EQ(msg.wParam, kinds[i]);
    EXPECT_EQ(static_cast<DWORD>(msg.lParam), values[i]);
  }
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(w);
}

}  // namespace
