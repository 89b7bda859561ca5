// Modeless dialogs: creation from a template, WM_INITDIALOG, the dialog procedure's result
// rules, and a device notification posted from another thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"

namespace {

constexpr UINT kDeviceNotify = WM_APP + 10;  // 0x800A

// The scanner control's hidden message window.
const winplat::DialogTemplate kHidden = {
    WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 186, 94, nullptr, 8, u"MS Sans Serif"};
const winplat::DialogTemplate kVisible = {
    WS_POPUP | WS_VISIBLE, 0, 10, 10, 50, 20, u"Shown", 0, nullptr};

struct Call {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};
std::vector<Call> g_calls;
INT_PTR g_answer = FALSE;
LONG_PTR g_msgresult = 0;

INT_PTR CALLBACK RecordingDlgProc(HWND hdlg, UINT msg, WPARAM wparam, LPARAM lparam) {
  g_calls.push_back({msg, wparam, lparam});
  if (msg == WM_INITDIALOG || msg == WM_CTLCOLORDLG) return g_answer;
  if (msg >= WM_APP) {
    SetWindowLongPtrW(hdlg, DWLP_MSGRESULT, g_msgresult);
    return g_answer;
  }
  return FALSE;
}

INT_PTR CALLBACK SelfDestroyingDlgProc(HWND hdlg, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) DestroyWindow(hdlg);
  return FALSE;
}

bool Called(UINT msg) {
  for (const Call& c : g_calls)
    if (c.msg == msg) return true;
  return false;
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    g_calls.clear();
    g_answer = FALSE;
    g_msgresult = 0;
  }
};

TEST_F(Dialogs, HiddenDialogFromATemplateGetsInitDialogWithItsParameter) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kHidden, nullptr, RecordingDlgProc, 0x5150);
  ASSERT_NE(dlg, nullptr);
  EXPECT_FALSE(IsWindowVisible(dlg));
  ASSERT_FALSE(g_calls.empty());
  EXPECT_EQ(g_calls.back().msg, static_cast<UINT>(WM_INITDIALOG));
  EXPECT_EQ(g_calls.back().lparam, 0x5150);
  EXPECT_TRUE(Called(WM_NCCREATE));  // the dialog procedure sees every message
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(RecordingDlgProc));
  EXPECT_EQ(GetParent(dlg), nullptr);
  SetWindowLongPtrW(dlg, DWLP_USER, 99);
  EXPECT_EQ(GetWindowLongPtrW(dlg, DWLP_USER), 99);
  EXPECT_TRUE(DestroyWindow(dlg));
  EXPECT_TRUE(Called(WM_NCDESTROY));
}

TEST_F(Dialogs, VisibleTemplateIsShownAfterInitDialog) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kVisible, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  EXPECT_TRUE(IsWindowVisible(dlg));
  size_t init = 0, show = 0;
  for (size_t i = 0; i < g_calls.size(); ++i) {
    if (g_calls[i].msg == WM_INITDIALOG) init = i;
    if (g_calls[i].msg == WM_SHOWWINDOW) show = i;
  }
  EXPECT_LT(init, show);
  DestroyWindow(dlg);
}

TEST_F(Dialogs, ResultRulesOfTheDialogProcedure) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kHidden, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  struct Case {
    UINT msg;
    INT_PTR answer;
    LONG_PTR msgresult;
    LRESULT expected;
  } cases[] = {
      {WM_APP, TRUE, 42, 42},     // handled: DWLP_MSGRESULT
      {WM_APP, FALSE, 42, 0},     // not handled: default processing
      {WM_INITDIALOG, 7, 42, 7},  // the return value itself
      {WM_CTLCOLORDLG, 0x1234, 42, 0x1234},
  };
  for (const Case& c : cases) {
    g_answer = c.answer;
    g_msgresult = c.msgresult;
    EXPECT_EQ(SendMessageW(dlg, c.msg, 0, 0), c.expected) << c.msg << " " << c.answer;
  }
  DestroyWindow(dlg);
}

TEST_F(Dialogs, CloseBecomesTheCancelCommand) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kHidden, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  g_calls.clear();
  SendMessageW(dlg, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(dlg));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  ASSERT_TRUE(Called(WM_COMMAND));
  EXPECT_EQ(g_calls.back().wparam, static_cast<WPARAM>(IDCANCEL));
  DestroyWindow(dlg);
}

TEST_F(Dialogs, DeviceNotificationPostedFromAnotherThreadReachesTheDialog) {
  HWND dlg = CreateDialogIndirectParamW(nullptr, &kHidden, nullptr, RecordingDlgProc, 0);
  ASSERT_NE(dlg, nullptr);
  g_calls.clear();
  std::thread device([dlg] {
    for (WPARAM kind = 0; kind <= 12; ++kind)
      PostMessageW(dlg, kDeviceNotify, kind, 0x10000 + kind);
    PostMessageW(dlg, WM_APP + 11, 0, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    DispatchMessageW(&msg);
    if (msg.message == WM_APP + 11) break;
  }
  device.join();
  std::vector<WPARAM> kinds;
  for (const Call& c : g_calls)
    if (c.msg == kDeviceNotify) {
      kinds.push_back(c.wparam);
      EXPECT_EQ(c.lparam, static_cast<LPARAM>(0x10000 + c.wparam));
    }
  EXPECT_EQ(kinds, (std::vector<WPARAM>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  DestroyWindow(dlg);
}

TEST_F(Dialogs, FailedCreations) {
  SetLastError(0);
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, nullptr, nullptr, RecordingDlgProc, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CreateDialogIndirectParamW(nullptr, &kHidden, nullptr, SelfDestroyingDlgProc, 0),
            nullptr);
}

TEST_F(Dialogs, DialogFromTheModulesResourceTable) {
  // Win32UiTestModule.dll holds template 202 and a truncated 203.
  const char* bin = std::getenv("CC_BIN_DIR");
  ASSERT_NE(bin, nullptr);
  std::string path = std::string(bin) + "/Win32UiTestModule.dll";
  HMODULE self = LoadLibraryA(path.c_str());
  ASSERT_NE(self, nullptr) << path;
  HWND dlg = CreateDialogParamW(self, MAKEINTRESOURCEW(202), nullptr, RecordingDlgProc, 3);
  ASSERT_NE(dlg, nullptr) << GetLastError();
  EXPECT_FALSE(IsWindowVisible(dlg));
  EXPECT_EQ(g_calls.back().lparam, 3);
  DestroyWindow(dlg);
  struct Case {
    WORD id;
    DWORD error;
  } cases[] = {{204, ERROR_RESOURCE_NAME_NOT_FOUND}, {203, ERROR_RESOURCE_DATA_NOT_FOUND}};
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(CreateDialogParamW(self, MAKEINTRESOURCEW(c.id), nullptr, RecordingDlgProc, 0),
              nullptr);
    EXPECT_EQ(GetLastError(), c.error) << c.id;
  }
  FreeLibrary(self);
}

}  // namespace
