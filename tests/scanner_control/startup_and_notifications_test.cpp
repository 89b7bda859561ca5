// Start-up and the device notifications as events, through IDispatch and connection points,
// with the simulator posting from its own thread and the test's message loop delivering.
#include <cstdio>
#include "brellix_dispids.h"
#include "brellix_host.h"

using brellix_test::Calls;
using brellix_test::Event;
using brellix_test::Host;

namespace {

class Notifications : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.Create(), S_OK);
    host.Connect();
    SHORT rv = 77;
    id = host.StartUp(&rv);
    ASSERT_EQ(rv, 0);
    debug.clear();
  }

  Host host;
  LONG id = 0;
  winplat::DebugCapture debug;
};

TEST(StartUp, WritesTwoLinesAndHandsTheDeviceTheWindowAndMessage) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  winplat::DebugCapture debug;
  SHORT rv = 77;
  LONG id = host.StartUp(&rv);
  EXPECT_GT(id, 0);
  EXPECT_EQ(rv, 0);
  HWND window = RaveloTest_NotifyWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(RaveloTest_NotifyMessage(), 0x800Au);
  char start[128];
  std::snprintf(start, sizeof(start),
                "CBrellixCtrl: Starting the device using hWnd: 0x%x for messages.\n",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)));
  std::vector<std::string> expected = {
      "CBrellixCtrl: Initializing device parameters and print font.\n", start};
  EXPECT_EQ(debug.entries(), expected);
  auto calls = Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_STREQ(calls[0].function, "StartUp");
  EXPECT_EQ(calls[0].args[0], reinterpret_cast<uintptr_t>(window));
  EXPECT_EQ(calls[0].args[1], 0x800Au);
}

TEST(StartUp, AFailedStartUpStillLeavesZeroInResultVal) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  RaveloTest_SetResult("StartUp", -5);
  SHORT rv = 77;
  EXPECT_EQ(host.StartUp(&rv), -5);
  EXPECT_EQ(rv, 0);
}

struct KindCase {
  UINT kind;
  DWORD value;
  const char* line;
  DISPID event;
  VARTYPE type;
  uint32_t delivered;
};

TEST_F(Notifications, EveryKindLogsItsLineAndFiresItsEventWithItsArgumentType) {
  const KindCase cases[] = {
      {RAVELO_NOTIFY_SORTER_CONNECTED, 0, "CBrellixCtrl: Firing XEventSorterConnected event.\n",
       brellix_dispid::XEventSorterConnected, VT_EMPTY, 0},
      {RAVELO_NOTIFY_SORTER_DISCONNECTED, 0,
       "CBrellixCtrl: Firing XEventSorterDisconnected event.\n",
       brellix_dispid::XEventSorterDisconnected, VT_EMPTY, 0},
      {RAVELO_NOTIFY_NEW_DOCUMENT, 21, "CBrellixCtrl: Firing XEventSorterNewDocument event.\n",
       brellix_dispid::XEventSorterNewDocument, VT_UI4 | VT_BYREF, 21},
      {RAVELO_NOTIFY_MICR_AVAILABLE, 22, "CBrellixCtrl: Firing XEventMicrAvailable event.\n",
       brellix_dispid::XEventMicrAvailable, VT_UI4 | VT_BYREF, 22},
      {RAVELO_NOTIFY_SET_ITEM_OUTPUT, 23, "CBrellixCtrl: Firing XEventSorterSetItemOutput event.\n",
       brellix_dispid::XEventSorterSetItemOutput, VT_UI4 | VT_BYREF, 23},
      {RAVELO_NOTIFY_DOC_INSIDE_POCKET, 24,
       "CBrellixCtrl: Firing XEventSorterDocInsidePocket event.\n",
       brellix_dispid::XEventSorterDocInsidePocket, VT_UI4 | VT_BYREF, 24},
      {RAVELO_NOTIFY_EXCEPTION, 25, "CBrellixCtrl: Firing XEventSorterException event.\n",
       brellix_dispid::XEventSorterException, VT_UI4 | VT_BYREF, 25},
      {RAVELO_NOTIFY_DOC_COMPLETED, 26, "CBrellixCtrl: Firing XEventDocCompleted event.\n",
       brellix_dispid::XEventDocCompleted, VT_UI4 | VT_BYREF, 26},
      {RAVELO_NOTIFY_STAND_BY, 0x10001, "CBrellixCtrl: Firing XEventStandBy event.\n",
       brellix_dispid::XEventStandBy, VT_BOOL | VT_BYREF, 1},
      {RAVELO_NOTIFY_MAG_CARD, 42, "CBrellixCtrl: Firing XEventMagCard event.\n",
       brellix_dispid::XEventMagCard, VT_UI4, 42},
      {RAVELO_NOTIFY_DOWNSTREAM_OPTIONS, 42,
       "CBrellixCtrl: Firing XEventSetDownStreamOptions event.\n",
       brellix_dispid::XEventSetDownStreamOptions, VT_I4, 42},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    host.sink.events.clear();
    debug.clear();
    ASSERT_TRUE(RaveloTest_PostNotification(c.kind, c.value));
    host.Pump();
    EXPECT_EQ(debug.entries(), std::vector<std::string>{c.line});
    ASSERT_EQ(host.sink.events.size(), 1u);
    const Event& e = host.sink.events[0];
    EXPECT_EQ(e.dispid, c.event);
    if (c.type == VT_EMPTY) {
      EXPECT_TRUE(e.types.empty());
    } else {
      ASSERT_EQ(e.types.size(), 1u);
      EXPECT_EQ(e.types[0], c.type);
      EXPECT_EQ(e.values[0], c.delivered);
    }
  }
}

TEST_F(Notifications, ImageRecordIsListedThenTwoEventsFire) {
  const char bytes[] = "front";
  RaveloImageData image{bytes, sizeof(bytes)};
  DWORD record = RaveloTest_MakeRecord(FALSE, 5, 0, &image, 1);
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record));
  host.Pump();
  std::vector<std::string> lines = {"CBrellixCtrl: Firing XEventDocImageReady.\n",
                                    "CBrellixCtrl: Firing XEventImageReady.\n"};
  EXPECT_EQ(debug.entries(), lines);
  ASSERT_EQ(host.sink.events.size(), 2u);
  EXPECT_EQ(host.sink.events[0].dispid, brellix_dispid::XEventDocImageReady);
  EXPECT_EQ(host.sink.events[0].types, std::vector<VARTYPE>{VT_UI4 | VT_BYREF});
  EXPECT_EQ(host.sink.events[0].values[0], 5u);
  EXPECT_EQ(host.sink.events[1].dispid, brellix_dispid::XEventImageReady);
  EXPECT_EQ(host.sink.events[1].values[0], record);
}

TEST_F(Notifications, SnippetRecordFiresDocSnippetReadyWithIsFront) {
  for (SHORT front : {1, 0, 7}) {
    host.sink.events.clear();
    debug.clear();
    DWORD record = RaveloTest_MakeRecord(TRUE, 9, front, nullptr, 0);
    ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_SNIPPETS, record));
    host.Pump();
    std::vector<std::string> lines = {"CBrellixCtrl: Firing XEventDocSnippetReady event.\n",
                                      "CBrellixCtrl: Firing XEventSnippetReady event.\n"};
    EXPECT_EQ(debug.entries(), lines);
    ASSERT_EQ(host.sink.events.size(), 2u);
    const Event& doc = host.sink.events[0];
    EXPECT_EQ(doc.dispid, brellix_dispid::XEventDocSnippetReady);
    EXPECT_EQ(doc.types, (std::vector<VARTYPE>{VT_UI4 | VT_BYREF, VT_BOOL}));
    EXPECT_EQ(doc.values[0], 9u);
    EXPECT_EQ(doc.values[1], front ? 0xFFFFu : 0u);
    EXPECT_EQ(host.sink.events[1].dispid, brellix_dispid::XEventSnippetReady);
    EXPECT_EQ(host.sink.events[1].values[0], record);
  }
}

TEST_F(Notifications, SinkWritingThroughTheReferenceChangesNothing) {
  DWORD record = RaveloTest_MakeRecord(FALSE, 5, 0, nullptr, 0);
  host.sink.on_event = [](const Event& e, DISPPARAMS* dp) {
    if (e.dispid == brellix_dispid::XEventDocImageReady) *dp->rgvarg[0].pulVal = 999;
  };
  // A second sink sees the original value too.
  brellix_test::EventSink second;
  IConnectionPointContainer* cpc = nullptr;
  ASSERT_EQ(host.control->QueryInterface(__uuidof(IConnectionPointContainer),
                                         reinterpret_cast<void**>(&cpc)),
            S_OK);
  IConnectionPoint* cp = nullptr;
  ASSERT_EQ(cpc->FindConnectionPoint(brellix_test::DIID__DBrellixEvents, &cp), S_OK);
  DWORD cookie = 0;
  ASSERT_EQ(cp->Advise(&second, &cookie), S_OK);
  DWORD record2 = RaveloTest_MakeRecord(FALSE, 5, 0, nullptr, 0);
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record));
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record2));
  host.Pump();
  ASSERT_EQ(second.events.size(), 4u);
  EXPECT_EQ(second.events[0].values[0], 5u);
  EXPECT_EQ(second.events[2].values[0], 5u);
  EXPECT_EQ(reinterpret_cast<_ImagesStruct*>(static_cast<uintptr_t>(record))->DocNumber, 5);
  EXPECT_EQ(cp->Unadvise(cookie), S_OK);
  cp->Release();
  cpc->Release();
}

TEST_F(Notifications, KindsAboveTwelveDoNothing) {
  for (UINT kind : {RAVELO_NOTIFY_LAST + 1u, 14u, 1000u, 0xFFFFFFFFu})
    ASSERT_TRUE(RaveloTest_PostNotification(kind, 1));
  host.Pump();
  EXPECT_TRUE(debug.entries().empty());
  EXPECT_TRUE(host.sink.events.empty());
  EXPECT_EQ(SendMessageW(RaveloTest_NotifyWindow(), 0x800A, RAVELO_NOTIFY_LAST + 1, 0), 0);
  EXPECT_TRUE(debug.entries().empty());
}

TEST_F(Notifications, ArriveOnTheControlsThreadInPostingOrder) {
  std::vector<UINT> kinds(200, RAVELO_NOTIFY_NEW_DOCUMENT);
  std::vector<DWORD> values(200);
  for (DWORD i = 0; i < 200; ++i) values[i] = i;
  ASSERT_TRUE(RaveloTest_PostNotifications(kinds.data(), values.data(), 200));
  host.Pump();
  EXPECT_NE(RaveloTest_NotifyThreadId(), GetCurrentThreadId());
  ASSERT_EQ(host.sink.events.size(), 200u);
  for (DWORD i = 0; i < 200; ++i) {
    EXPECT_EQ(host.sink.events[i].values[0], i);
    EXPECT_EQ(host.sink.events[i].thread, GetCurrentThreadId());
  }
}

TEST_F(Notifications, SinkReleasingTheControlInsideAnEventIsSafe) {
  host.sink.on_event = [this](const Event&, DISPPARAMS*) {
    if (host.control) host.Destroy();
  };
  DWORD record = RaveloTest_MakeRecord(FALSE, 1, 0, nullptr, 0);
  ASSERT_TRUE(RaveloTest_PostNotification(RAVELO_NOTIFY_IMAGES, record));
  host.Pump();
  EXPECT_EQ(host.control, nullptr);
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
}

TEST_F(Notifications, SecondStartUpRegistersTheSameWindowAgain) {
  HWND first = RaveloTest_NotifyWindow();
  host.StartUp();
  EXPECT_EQ(RaveloTest_NotifyWindow(), first);
}

}  // namespace
