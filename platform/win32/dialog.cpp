// Modeless dialogs from a template, and the dialog class's window procedure.
#include "ansi_strings.h"
#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "window_internal.h"

namespace winplat::user {
namespace {

// Dialog base units of the 8-point dialog font: a dialog unit is a quarter of the average
// character width horizontally and an eighth of the character height vertically.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;

HWND CreateDialogFrom(HINSTANCE instance, const DLGTEMPLATE* t, HWND parent, DLGPROC proc,
                      LPARAM init) {
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  CreateArgs a;
  a.ex_style = t->ex_style;
  a.class_name = WC_DIALOG;
  a.has_window_name = true;
  if (t->title) a.window_name = t->title;
  a.style = t->style & ~static_cast<DWORD>(WS_VISIBLE);
  a.x = t->x * kBaseUnitX / 4;
  a.y = t->y * kBaseUnitY / 8;
  a.cx = t->cx * kBaseUnitX / 4;
  a.cy = t->cy * kBaseUnitY / 8;
  a.parent = parent;
  a.instance = instance;
  a.dialog_proc = proc;
  HWND hwnd = CreateWindowInternal(a);
  if (!hwnd) return nullptr;
  // No controls, so no control to give the focus to (wParam).
  CallProc(hwnd, WM_INITDIALOG, 0, init);
  if (!IsWindow(hwnd)) return nullptr;  // the dialog procedure destroyed it
  if (t->style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNORMAL);
  return hwnd;
}

HWND CreateDialogFromResource(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc,
                              LPARAM init) {
  HRSRC info = FindResourceW(instance, name, RT_DIALOG);
  if (!info) return nullptr;  // FindResourceW set the error
  if (SizeofResource(instance, info) < sizeof(DLGTEMPLATE)) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  HGLOBAL data = LoadResource(instance, info);
  auto* t = static_cast<const DLGTEMPLATE*>(data ? LockResource(data) : nullptr);
  if (!t) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  return CreateDialogFrom(instance, t, parent, proc, init);
}

// Messages whose result is the dialog procedure's return value rather than DWLP_MSGRESULT.
bool ResultIsReturnValue(UINT msg) {
  return msg == WM_INITDIALOG || (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC);
}

}  // namespace
}  // namespace winplat::user

using namespace winplat::user;

HWND WINAPI CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return CreateDialogFrom(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogIndirectParamA(HINSTANCE hInstance, LPCDLGTEMPLATEA lpTemplate,
                                       HWND hWndParent, DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return CreateDialogFrom(hInstance, lpTemplate, hWndParent, lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  return CreateDialogFromResource(hInstance, lpTemplateName, hWndParent, lpDialogFunc, dwInitParam);
}

HWND WINAPI CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                               DLGPROC lpDialogFunc, LPARAM dwInitParam) {
  if (IS_INTRESOURCE(lpTemplateName))
    return CreateDialogFromResource(hInstance, reinterpret_cast<LPCWSTR>(lpTemplateName),
                                    hWndParent, lpDialogFunc, dwInitParam);
  std::u16string name = AnsiToUtf16(lpTemplateName);
  return CreateDialogFromResource(hInstance, name.c_str(), hWndParent, lpDialogFunc, dwInitParam);
}

LRESULT WINAPI DefDlgProcW(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hDlg, DWLP_DLGPROC));
  INT_PTR handled = proc ? proc(hDlg, Msg, wParam, lParam) : 0;
  if (handled) {
    if (ResultIsReturnValue(Msg)) return handled;
    return IsWindow(hDlg) ? GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0;
  }
  switch (Msg) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_CLOSE:
      // A dialog is closed through its Cancel command, which its procedure handles.
      PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
      return 0;
    default:
      return IsWindow(hDlg) ? DefWindowProcW(hDlg, Msg, wParam, lParam) : 0;
  }
}
