// Message queues: posting across threads, sending, the quit message, peeking and filters.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "windows.h"

namespace {

constexpr UINT kSeq = WM_APP + 1;
constexpr UINT kStop = WM_APP + 2;
constexpr UINT kAsk = WM_APP + 3;

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
  DWORD thread;
};

std::vector<Seen> g_seen;
std::atomic<bool> g_destroyed_called_late{false};

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case kSeq:
    case kAsk:
      g_seen.push_back({hwnd, msg, wparam, lparam, GetCurrentThreadId()});
      return static_cast<LRESULT>(wparam * 2 + 1);
    case kStop:
      PostQuitMessage(static_cast<int>(wparam));
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wparam, lparam);
  }
}

// Registers a window class of this name whose windows run `proc`.
ATOM RegisterProcClass(const char16_t* name, WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = name;
  return RegisterClassW(&wc);
}

const char16_t* RecordingClass() {
  static bool registered = RegisterProcClass(u"MessagesTestWindow", RecordingProc) != 0;
  EXPECT_TRUE(registered);
  return u"MessagesTestWindow";
}

HWND MakeWindow() {
  HWND h = CreateWindowExW(0, RecordingClass(), u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr,
                           nullptr);
  EXPECT_NE(h, nullptr);
  return h;
}

// Runs the message loop until WM_QUIT; returns its exit code.
int Pump() {
  MSG msg;
  BOOL r;
  while ((r = GetMessageW(&msg, nullptr, 0, 0)) != 0) {
    EXPECT_NE(r, -1);
    if (r == -1) return -1;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

class Messages : public ::testing::Test {
 protected:
  void SetUp() override { g_seen.clear(); }
};

TEST_F(Messages, PostedFromOtherThreadsArriveInOrderOnTheOwnerThread) {
  HWND hwnd = MakeWindow();
  constexpr int kThreads = 3;
  constexpr int kEach = 5000;
  std::atomic<int> done{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) ASSERT_TRUE(PostMessageW(hwnd, kSeq, i, t));
      if (++done == kThreads) PostMessageW(hwnd, kStop, 9, 0);
    });
  }
  EXPECT_EQ(Pump(), 9);
  for (auto& p : posters) p.join();
  ASSERT_EQ(g_seen.size(), static_cast<size_t>(kThreads * kEach));
  std::vector<WPARAM> next(kThreads, 0);
  for (const Seen& s : g_seen) {
    EXPECT_EQ(s.hwnd, hwnd);
    EXPECT_EQ(s.thread, GetCurrentThreadId());
    ASSERT_EQ(s.wparam, next[s.lparam]) << "poster " << s.lparam;
    ++next[s.lparam];
  }
  DestroyWindow(hwnd);
}

TEST_F(Messages, MessagesOfADestroyedWindowAreDropped) {
  HWND keep = MakeWindow();
  HWND doomed = MakeWindow();
  ASSERT_TRUE(PostMessageW(doomed, kSeq, 1, 0));
  ASSERT_TRUE(PostMessageW(keep, kSeq, 2, 0));
  ASSERT_TRUE(PostMessageW(doomed, kSeq, 3, 0));
  ASSERT_TRUE(DestroyWindow(doomed));
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(doomed, kSeq, 4, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  PostMessageW(keep, kStop, 0, 0);
  Pump();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].hwnd, keep);
  EXPECT_EQ(g_seen[0].wparam, 2u);
  DestroyWindow(keep);
}

// A window whose procedure fails the test if it runs after WM_NCDESTROY.
std::atomic<bool> g_gone{false};
LRESULT CALLBACK GuardedProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (g_gone) g_destroyed_called_late = true;
  if (msg == WM_NCDESTROY) g_gone = true;
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

TEST_F(Messages, PostingRacingWithDestructionNeverReachesTheDestroyedWindow) {
  ASSERT_NE(RegisterProcClass(u"GuardedWindow", GuardedProc), 0);
  HWND hwnd = CreateWindowExW(0, u"GuardedWindow", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  std::atomic<bool> stop{false};
  std::atomic<int> accepted{0};
  std::thread poster([&] {
    while (!stop)
      if (PostMessageW(hwnd, kSeq, 0, 0)) ++accepted;
  });
  MSG msg;
  while (accepted < 1000)
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  ASSERT_TRUE(DestroyWindow(hwnd));
  for (int i = 0; i < 20000; ++i)
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  stop = true;
  poster.join();
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_TRUE(g_gone);
  EXPECT_FALSE(g_destroyed_called_late);
}

TEST_F(Messages, AHandleIsNotReusedAfterItsWindowIsDestroyed) {
  HWND first = MakeWindow();
  ASSERT_TRUE(DestroyWindow(first));
  for (int i = 0; i < 5000; ++i) {
    HWND h = MakeWindow();
    ASSERT_NE(h, first);
    ASSERT_FALSE(IsWindow(first));
    DestroyWindow(h);
  }
}

TEST_F(Messages, SendMessageOnTheSameThreadCallsTheProcedureAtOnce) {
  HWND hwnd = MakeWindow();
  EXPECT_EQ(SendMessageW(hwnd, kAsk, 20, 0), 41);
  ASSERT_EQ(g_seen.size(), 1u);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  DestroyWindow(hwnd);
  SetLastError(0);
  EXPECT_EQ(SendMessageW(hwnd, kAsk, 20, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Messages, SendMessageFromAnotherThreadRunsOnTheOwnerWhileItPumps) {
  HWND hwnd = MakeWindow();
  LRESULT results[3] = {};
  DWORD sender = 0;
  std::thread t([&] {
    sender = GetCurrentThreadId();
    for (int i = 0; i < 3; ++i) results[i] = SendMessageW(hwnd, kAsk, i + 1, 0);
    PostMessageW(hwnd, kStop, 0, 0);
  });
  Pump();
  t.join();
  EXPECT_EQ(results[0], 3);
  EXPECT_EQ(results[1], 5);
  EXPECT_EQ(results[2], 7);
  ASSERT_EQ(g_seen.size(), 3u);
  for (const Seen& s : g_seen) {
    EXPECT_EQ(s.thread, GetCurrentThreadId());
    EXPECT_NE(s.thread, sender);
  }
  DestroyWindow(hwnd);
}

// Two threads sending to each other: each sender runs the other's message while it waits.
HWND g_peer = nullptr;
LRESULT CALLBACK AskBackProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kAsk) return SendMessageW(g_peer, kAsk, wparam + 100, 0) + 1;
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

TEST_F(Messages, ThreadsSendingToEachOtherDoNotDeadlock) {
  ASSERT_NE(RegisterProcClass(u"AskBack", AskBackProc), 0);
  HWND main_window = CreateWindowExW(0, u"AskBack", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr);
  DWORD main_thread = GetCurrentThreadId();
  LRESULT result = 0;
  std::thread t([&] {
    HWND worker_window = MakeWindow();  // answers kAsk with wparam * 2 + 1
    g_peer = worker_window;
    // The main thread's window sends back to this thread's window while this one waits.
    result = SendMessageW(main_window, kAsk, 1, 0);
    DestroyWindow(worker_window);
    PostThreadMessageW(main_thread, kStop, 0, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0 && !(msg.hwnd == nullptr && msg.message == kStop))
    DispatchMessageW(&msg);
  t.join();
  // 1 -> main (sends 101 to worker: 203) -> 204.
  EXPECT_EQ(result, 204);
  DestroyWindow(main_window);
}

struct QuitCase {
  int code;
  int posted_before;
  int posted_after;
};

class QuitMessage : public ::testing::TestWithParam<QuitCase> {};

TEST_P(QuitMessage, EndsGetMessageWithTheExitCodeAfterThePostedMessages) {
  const QuitCase& c = GetParam();
  g_seen.clear();
  HWND hwnd = MakeWindow();
  for (int i = 0; i < c.posted_before; ++i) PostMessageW(hwnd, kSeq, i, 0);
  PostQuitMessage(c.code);
  for (int i = 0; i < c.posted_after; ++i) PostMessageW(hwnd, kSeq, 100 + i, 0);
  MSG msg;
  int dispatched = 0;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    DispatchMessageW(&msg);
    ++dispatched;
  }
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(static_cast<int>(msg.wParam), c.code);
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(dispatched, c.posted_before + c.posted_after);
  // The quit flag is consumed: the queue is empty afterwards.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(hwnd);
}

INSTANTIATE_TEST_SUITE_P(Codes, QuitMessage,
                         ::testing::Values(QuitCase{0, 0, 0}, QuitCase{3, 2, 0}, QuitCase{-1, 0, 2},
                                           QuitCase{0x7fffffff, 1, 1}));

TEST_F(Messages, PeekMessageRemovesOnlyWithPmRemove) {
  HWND hwnd = MakeWindow();
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  PostMessageW(hwnd, kSeq, 1, 11);
  PostMessageW(hwnd, kSeq, 2, 22);
  struct Step {
    UINT flags;
    WPARAM expect;
  } steps[] = {{PM_NOREMOVE, 1},
               {PM_NOREMOVE, 1},
               {PM_REMOVE, 1},
               {PM_NOREMOVE, 2},
               {PM_REMOVE | PM_NOYIELD, 2}};
  for (const Step& s : steps) {
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, s.flags));
    EXPECT_EQ(msg.hwnd, hwnd);
    EXPECT_EQ(msg.message, kSeq);
    EXPECT_EQ(msg.wParam, s.expect);
    EXPECT_EQ(msg.lParam, static_cast<LPARAM>(s.expect * 11));
  }
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(hwnd);
}

TEST_F(Messages, FiltersSelectByWindowAndMessageRange) {
  HWND a = MakeWindow();
  HWND b = MakeWindow();
  PostMessageW(a, kSeq, 1, 0);
  PostMessageW(b, kAsk, 2, 0);
  PostThreadMessageW(GetCurrentThreadId(), kSeq, 3, 0);
  PostMessageW(b, kSeq, 4, 0);
  struct Case {
    HWND hwnd;
    UINT min, max;
    WPARAM expect;  // 0: nothing matches
  } cases[] = {
      {b, kSeq, kSeq, 4},       {reinterpret_cast<HWND>(static_cast<intptr_t>(-1)), 0, 0, 3},
      {nullptr, kAsk, kAsk, 2}, {a, kAsk, kAsk, 0},
      {nullptr, 0, 0, 1},
  };
  for (const Case& c : cases) {
    MSG msg{};
    BOOL got = PeekMessageW(&msg, c.hwnd, c.min, c.max, PM_REMOVE);
    EXPECT_EQ(got != 0, c.expect != 0) << c.expect;
    if (got) {
      EXPECT_EQ(msg.wParam, c.expect);
    }
  }
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(Messages, GetMessageForAnInvalidWindowFails) {
  HWND hwnd = MakeWindow();
  DestroyWindow(hwnd);
  MSG msg;
  EXPECT_EQ(GetMessageW(&msg, hwnd, 0, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Messages, PostThreadMessageReachesThatThreadWithoutWindow) {
  std::atomic<DWORD> tid{0};
  MSG got{};
  std::thread t([&] {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // makes the queue
    tid = GetCurrentThreadId();
    GetMessageW(&got, nullptr, 0, 0);
  });
  while (tid == 0) std::this_thread::yield();
  ASSERT_TRUE(PostThreadMessageW(tid, kSeq, 5, 6));
  t.join();
  EXPECT_EQ(got.hwnd, nullptr);
  EXPECT_EQ(got.message, kSeq);
  EXPECT_EQ(got.wParam, 5u);
  EXPECT_EQ(got.lParam, 6);
  // That thread has ended: its queue is gone.
  SetLastError(0);
  EXPECT_FALSE(PostThreadMessageW(tid, kSeq, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
}

TEST_F(Messages, WaitMessageReturnsWhenAMessageArrives) {
  HWND hwnd = MakeWindow();
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessageW(hwnd, kSeq, 8, 0);
  });
  EXPECT_TRUE(WaitMessage());
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 8u);
  t.join();
  DestroyWindow(hwnd);
}

TEST_F(Messages, AWindowBelongsToItsThreadAndEndsWithIt) {
  HWND hwnd = nullptr;
  DWORD owner = 0;
  std::atomic<int> step{0};
  std::thread t([&] {
    hwnd = MakeWindow();
    owner = GetCurrentThreadId();
    step = 1;
    while (step != 2) std::this_thread::yield();
  });
  while (step != 1) std::this_thread::yield();
  EXPECT_EQ(GetWindowThreadProcessId(hwnd, nullptr), owner);
  // Other threads neither dispatch to it nor destroy it.
  MSG msg{hwnd, kSeq, 1, 0, 0, {0, 0}, 0};
  EXPECT_EQ(DispatchMessageW(&msg), 0);
  EXPECT_TRUE(g_seen.empty());
  EXPECT_FALSE(DestroyWindow(hwnd));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(PostMessageW(hwnd, kSeq, 2, 0));
  step = 2;
  t.join();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_FALSE(PostMessageW(hwnd, kSeq, 3, 0));
}

TEST_F(Messages, MessageCarriesTimeAndThe64BitParameters) {
  HWND hwnd = MakeWindow();
  DWORD before = GetTickCount();
  const WPARAM w = 0xFEDCBA9876543210ull;
  const LPARAM l = static_cast<LPARAM>(0x8000000000000001ull);
  PostMessageW(hwnd, kSeq, w, l);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, w);
  EXPECT_EQ(msg.lParam, l);
  EXPECT_GE(msg.time, before);
  EXPECT_LE(msg.time, GetTickCount());
  EXPECT_EQ(DispatchMessageW(&msg), static_cast<LRESULT>(w * 2 + 1));
  DestroyWindow(hwnd);
}

}  // namespace
