// Window classes and windows: registration, creation and destruction messages, fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "windows.h"

namespace {

struct Event {
  HWND hwnd;
  UINT msg;
};
std::vector<Event> g_events;
LRESULT g_nccreate_result = TRUE;
LRESULT g_create_result = 0;
CREATESTRUCTW g_create_w;
std::string g_create_a_name, g_create_a_class;
std::u16string g_create_w_name;

bool Tracked(UINT msg) {
  return msg == WM_NCCREATE || msg == WM_CREATE || msg == WM_DESTROY || msg == WM_NCDESTROY ||
         msg == WM_SHOWWINDOW || msg == WM_CLOSE;
}

LRESULT CALLBACK TrackingProcW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (Tracked(msg)) g_events.push_back({hwnd, msg});
  if (msg == WM_NCCREATE || msg == WM_CREATE) {
    g_create_w = *reinterpret_cast<CREATESTRUCTW*>(lparam);
    g_create_w_name = g_create_w.lpszName ? g_create_w.lpszName : u"(null)";
    if (msg == WM_NCCREATE) return g_nccreate_result;
    return g_create_result;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK TrackingProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (Tracked(msg)) g_events.push_back({hwnd, msg});
  if (msg == WM_CREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
    g_create_a_name = cs->lpszName;
    g_create_a_class = cs->lpszClass;
  }
  return DefWindowProcA(hwnd, msg, wparam, lparam);
}

HINSTANCE Module(int n) {
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x1000 * n));
}

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    g_nccreate_result = TRUE;
    g_create_result = 0;
    WNDCLASSW wc{};
    wc.lpfnWndProc = TrackingProcW;
    wc.cbWndExtra = 2 * sizeof(LONG_PTR);
    wc.hInstance = Module(1);
    wc.lpszClassName = u"Tracking";
    atom_ = RegisterClassW(&wc);
    ASSERT_NE(atom_, 0);
  }
  void TearDown() override { UnregisterClassW(u"Tracking", Module(1)); }

  HWND Make(DWORD style = 0, HWND parent = HWND_MESSAGE, LPVOID param = nullptr) {
    return CreateWindowExW(0, u"tracking", u"title", style, 1, 2, 3, 4, parent, nullptr, Module(1),
                           param);
  }
  std::vector<UINT> Messages(HWND hwnd) {
    std::vector<UINT> out;
    for (const Event& e : g_events)
      if (e.hwnd == hwnd) out.push_back(e.msg);
    return out;
  }
  ATOM atom_ = 0;
};

TEST_F(Windows, ClassRegistrationRules) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = TrackingProcW;
  wc.lpszClassName = u"TRACKING";
  wc.hInstance = Module(1);
  struct Case {
    HINSTANCE instance;
    UINT style;
    DWORD error;  // 0: registers
  } cases[] = {
      {Module(1), 0, ERROR_CLASS_ALREADY_EXISTS},  // same name, other case, same module
      {Module(2), CS_GLOBALCLASS, 0},              // another module's class
      {Module(3), 0, 0},                           // a module's own class shadows it
      {Module(4), CS_GLOBALCLASS, ERROR_CLASS_ALREADY_EXISTS},  // one global class a name
  };
  for (const Case& c : cases) {
    wc.hInstance = c.instance;
    wc.style = c.style;
    SetLastError(0);
    ATOM a = RegisterClassW(&wc);
    EXPECT_EQ(a != 0, c.error == 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
  // Module 3 finds its own class, module 5 the global one, module 1 its own.
  struct Lookup {
    HINSTANCE instance;
    WNDPROC proc;
  };
  WNDCLASSW own{};
  own.lpfnWndProc = DefWindowProcW;
  own.lpszClassName = u"Shadowed";
  own.hInstance = Module(3);
  ASSERT_NE(RegisterClassW(&own), 0);
  own.hInstance = Module(2);
  own.style = CS_GLOBALCLASS;
  own.lpfnWndProc = TrackingProcW;
  ASSERT_NE(RegisterClassW(&own), 0);
  for (const Lookup& l : {Lookup{Module(3), DefWindowProcW}, Lookup{Module(5), TrackingProcW}}) {
    HWND h = CreateWindowExW(0, u"Shadowed", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             l.instance, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(l.proc));
    DestroyWindow(h);
  }
  EXPECT_FALSE(UnregisterClassW(u"Shadowed", Module(4)));
  EXPECT_TRUE(UnregisterClassW(u"Shadowed", Module(3)));
  EXPECT_TRUE(UnregisterClassW(u"Shadowed", Module(2)));
  EXPECT_TRUE(UnregisterClassW(u"Tracking", Module(2)));
  EXPECT_TRUE(UnregisterClassW(u"Tracking", Module(3)));
  wc.lpfnWndProc = nullptr;
  wc.hInstance = Module(4);
  EXPECT_EQ(RegisterClassW(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  WNDCLASSEXW ex{};
  ex.cbSize = sizeof ex - 1;
  ex.lpfnWndProc = TrackingProcW;
  ex.lpszClassName = u"Other";
  EXPECT_EQ(RegisterClassExW(&ex), 0);
  ex.cbSize = sizeof ex;
  EXPECT_NE(RegisterClassExW(&ex), 0);
  EXPECT_TRUE(UnregisterClassW(u"Other", nullptr));
  EXPECT_FALSE(UnregisterClassW(u"Other", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

TEST_F(Windows, CreationSendsNcCreateThenCreateWithTheCreateStruct) {
  int param = 0;
  HWND hwnd = Make(0, HWND_MESSAGE, &param);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
  EXPECT_EQ(g_create_w.lpCreateParams, &param);
  EXPECT_EQ(g_create_w.hInstance, Module(1));
  EXPECT_EQ(g_create_w.x, 1);
  EXPECT_EQ(g_create_w.cy, 4);
  EXPECT_EQ(g_create_w_name, u"title");
  EXPECT_EQ(GetParent(hwnd), nullptr);  // message-only
  EXPECT_FALSE(IsWindowVisible(hwnd));
  // The class is found by its atom too.
  HWND by_atom = CreateWindowExW(0, MAKEINTATOM(atom_), nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE,
                                 nullptr, Module(1), nullptr);
  EXPECT_NE(by_atom, nullptr);
  EXPECT_EQ(g_create_w_name, u"(null)");
  EXPECT_FALSE(UnregisterClassW(u"Tracking", Module(1)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(hwnd);
  DestroyWindow(by_atom);
}

TEST_F(Windows, CreationFailures) {
  struct Case {
    LRESULT nccreate, create;
    std::vector<UINT> messages;
  } cases[] = {
      {FALSE, 0, {WM_NCCREATE, WM_NCDESTROY}},
      {TRUE, -1, {WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
  };
  for (const Case& c : cases) {
    g_events.clear();
    g_nccreate_result = c.nccreate;
    g_create_result = c.create;
    EXPECT_EQ(Make(), nullptr);
    ASSERT_FALSE(g_events.empty());
    HWND h = g_events[0].hwnd;
    EXPECT_EQ(Messages(h), c.messages);
    EXPECT_FALSE(IsWindow(h));
  }
  g_nccreate_result = TRUE;
  g_create_result = 0;
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_EQ(Make(WS_CHILD, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  EXPECT_EQ(Make(0, reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7777))), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Windows, DestroyWindowDestroysOwnedAndChildWindowsInOrder) {
  HWND parent = Make(WS_POPUP, nullptr);
  HWND child = Make(WS_CHILD, parent);
  HWND grandchild = Make(WS_CHILD, child);
  HWND owned = Make(WS_POPUP, parent);
  ASSERT_TRUE(parent && child && grandchild && owned);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_EQ(GetParent(owned), parent);
  g_events.clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> order;
  for (const Event& e : g_events) order.push_back({e.hwnd, e.msg});
  std::vector<std::pair<HWND, UINT>> expected = {
      {owned, WM_DESTROY},   {owned, WM_NCDESTROY},    {parent, WM_DESTROY},
      {child, WM_DESTROY},   {grandchild, WM_DESTROY}, {grandchild, WM_NCDESTROY},
      {child, WM_NCDESTROY}, {parent, WM_NCDESTROY},
  };
  EXPECT_EQ(order, expected);
  for (HWND h : {parent, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_FALSE(DestroyWindow(parent));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Windows, CloseAndSystemCloseDestroyByDefault) {
  HWND a = Make();
  SendMessageW(a, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(a));
  HWND b = Make();
  SendMessageW(b, WM_SYSCOMMAND, SC_CLOSE | 0x2, 0);
  EXPECT_EQ(Messages(b).back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_FALSE(IsWindow(b));
}

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  auto prev = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_APP) return 1000 + CallWindowProcW(prev, hwnd, msg, wparam, lparam);
  return CallWindowProcW(prev, hwnd, msg, wparam, lparam);
}

TEST_F(Windows, WindowFields) {
  HWND hwnd = Make(WS_POPUP);
  struct Case {
    int index;
    LONG_PTR value;
    bool valid;
  } cases[] = {
      {GWLP_USERDATA, 0x123456789ABLL, true},
      {GWLP_ID, 77, true},
      {0, -5, true},
      {static_cast<int>(sizeof(LONG_PTR)), 0x7FFFFFFFFFFFFFFFLL, true},
      {static_cast<int>(sizeof(LONG_PTR)) + 1, 1, false},  // past the extra bytes
      {-1, 1, false},
      {-100, 1, false},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(SetWindowLongPtrW(hwnd, c.index, c.value), 0) << c.index;
    EXPECT_EQ(GetWindowLongPtrW(hwnd, c.index), c.valid ? c.value : 0) << c.index;
    EXPECT_EQ(GetLastError(), c.valid ? 0u : static_cast<DWORD>(ERROR_INVALID_INDEX)) << c.index;
  }
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), static_cast<DWORD>(WS_POPUP));
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(Module(1)));
  // Subclassing through GWLP_WNDPROC.
  LONG_PTR old = SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
  EXPECT_EQ(old, reinterpret_cast<LONG_PTR>(TrackingProcW));
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, old);
  EXPECT_EQ(SendMessageW(hwnd, WM_APP, 0, 0), 1000);
  EXPECT_EQ(SetWindowLongPtrW(hwnd, GWLP_WNDPROC, 0), 0);  // refused
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(SubclassProc));
  DestroyWindow(hwnd);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Windows, ShowWindowReportsThePreviousStateAndSendsWmShowWindow) {
  HWND hwnd = Make(WS_POPUP | WS_VISIBLE, nullptr);
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW}));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  HWND child = Make(WS_CHILD | WS_VISIBLE, hwnd);
  EXPECT_TRUE(IsWindowVisible(child));
  g_events.clear();
  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(Messages(hwnd), (std::vector<UINT>{WM_SHOWWINDOW, WM_SHOWWINDOW}));
  DestroyWindow(hwnd);
}

TEST_F(Windows, HandlesAreSmallNumbers) {
  std::vector<HWND> all;
  for (int i = 0; i < 50; ++i) all.push_back(Make());
  for (HWND h : all) {
    auto v = reinterpret_cast<uintptr_t>(h);
    EXPECT_GT(v, 0u);
    EXPECT_LT(v, 0x80000000u);
    char text[32];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(v));
    EXPECT_EQ(std::strtoull(text, nullptr, 16), v);
    DestroyWindow(h);
  }
  DWORD pid = 0;
  HWND h = Make();
  EXPECT_EQ(GetWindowThreadProcessId(h, &pid), GetCurrentThreadId());
  EXPECT_EQ(pid, GetCurrentProcessId());
  DestroyWindow(h);
}

TEST_F(Windows, AnsiClassesGetAnsiCreateStructs) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = TrackingProcA;
  wc.lpszClassName = "AnsiTracking";
  ASSERT_NE(RegisterClassA(&wc), 0);
  struct Case {
    bool wide_caller;
  } cases[] = {{false}, {true}};
  for (const Case& c : cases) {
    g_create_a_name.clear();
    HWND h = c.wide_caller ? CreateWindowExW(0, u"AnsiTracking", u"caf\u00e9", 0, 0, 0, 0, 0,
                                             HWND_MESSAGE, nullptr, nullptr, nullptr)
                           : CreateWindowExA(0, "ansitracking", "caf\xe9", 0, 0, 0, 0, 0,
                                             HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(g_create_a_name, "caf\xe9");  // code page 1252
    EXPECT_EQ(std::string(g_create_a_class).size(), 12u);
    DestroyWindow(h);
  }
  EXPECT_TRUE(UnregisterClassA("AnsiTracking", nullptr));
}

}  // namespace
