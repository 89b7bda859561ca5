// Windows: creation and destruction, their fields, visibility, and the default procedure.
#include <cstring>

#include "ansi_strings.h"
#include "errhandlingapi.h"
#include "message_queue.h"
#include "processthreadsapi.h"
#include "window_internal.h"

namespace winplat::user {
namespace {

DWORD CurrentThread() {
  return GetCurrentThreadId();
}

// The window's extra bytes [offset, offset + size), or null with ERROR_INVALID_INDEX.
unsigned char* ExtraBytes(Window* w, int offset, size_t size) {
  if (offset < 0 || static_cast<size_t>(offset) + size > w->extra.size()) {
    SetLastError(ERROR_INVALID_INDEX);
    return nullptr;
  }
  return w->extra.data() + offset;
}

Window* FindOrFail(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Reads (set == false) or replaces a window field; returns the value before.
LONG_PTR Field(HWND hwnd, int index, bool set, LONG_PTR value) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Window* w = FindOrFail(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWLP_WNDPROC:
      old = reinterpret_cast<LONG_PTR>(w->proc.load(std::memory_order_relaxed));
      if (set && !value) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      if (set) w->proc.store(reinterpret_cast<WNDPROC>(value), std::memory_order_relaxed);
      return old;
    case GWLP_HINSTANCE:
      old = reinterpret_cast<LONG_PTR>(w->instance);
      if (set) w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      old = reinterpret_cast<LONG_PTR>(w->parent);
      if (set) w->parent = reinterpret_cast<HWND>(value);
      return old;
    case GWLP_ID:
      old = w->id;
      if (set) w->id = value;
      return old;
    case GWL_STYLE:
      old = static_cast<LONG_PTR>(static_cast<LONG>(w->style));
      if (set) w->style = static_cast<DWORD>(value);
      return old;
    case GWL_EXSTYLE:
      old = static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
      if (set) w->ex_style = static_cast<DWORD>(value);
      return old;
    case GWLP_USERDATA:
      old = w->user_data;
      if (set) w->user_data = value;
      return old;
    default: {
      unsigned char* p = ExtraBytes(w, index, sizeof(LONG_PTR));
      if (!p) return 0;
      std::memcpy(&old, p, sizeof old);
      if (set) std::memcpy(p, &value, sizeof value);
      return old;
    }
  }
}

LONG Field32(HWND hwnd, int index, bool set, LONG value) {
  if (index < 0) return static_cast<LONG>(Field(hwnd, index, set, value));
  std::lock_guard<std::mutex> lock(TableMutex());
  Window* w = FindOrFail(hwnd);
  if (!w) return 0;
  unsigned char* p = ExtraBytes(w, index, sizeof(LONG));
  if (!p) return 0;
  LONG old;
  std::memcpy(&old, p, sizeof old);
  if (set) std::memcpy(p, &value, sizeof value);
  return old;
}

struct Related {
  HWND of;
  bool children;  // else owned pop-ups
  DWORD thread_id;
  std::vector<HWND> found;
};

void CollectRelated(Window& w, void* context) {
  auto* r = static_cast<Related*>(context);
  if (w.parent != r->of || w.destroying) return;
  if (((w.style & WS_CHILD) != 0) != r->children) return;
  if (w.thread_id.load(std::memory_order_relaxed) != r->thread_id) {
    w.parent = nullptr;  // a window of another thread is left alone, without its parent
    return;
  }
  r->found.push_back(ToHwnd(w.handle.load(std::memory_order_relaxed)));
}

std::vector<HWND> RelatedWindows(HWND hwnd, bool children) {
  Related r{hwnd, children, CurrentThread(), {}};
  std::lock_guard<std::mutex> lock(TableMutex());
  ForEachLocked(CollectRelated, &r);
  return r.found;
}

void OrphanChildren(Window& w, void* context) {
  if (w.parent == *static_cast<HWND*>(context)) w.parent = nullptr;
}

void Remove(HWND hwnd);

void DestroyTree(HWND hwnd) {
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    Window* w = Find(hwnd);
    if (!w || w->destroying) return;
    w->destroying = true;
    w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
  for (HWND owned : RelatedWindows(hwnd, false)) DestroyTree(owned);
  CallProc(hwnd, WM_DESTROY, 0, 0);
  for (HWND child : RelatedWindows(hwnd, true)) DestroyTree(child);
  CallProc(hwnd, WM_NCDESTROY, 0, 0);
  Remove(hwnd);
}

void Remove(HWND hwnd) {
  Queue* q;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    Window* w = Find(hwnd);
    if (!w) return;
    q = w->queue.load(std::memory_order_relaxed);
    w->handle.store(0, std::memory_order_release);
    if (w->cls) --w->cls->windows;
    ForEachLocked(OrphanChildren, &hwnd);
    ReleaseLocked(w);
  }
  DropWindowMessages(q, hwnd);
}

void AbandonIfOwned(Window& w, void* context) {
  if (w.thread_id.load(std::memory_order_relaxed) != *static_cast<DWORD*>(context)) return;
  w.handle.store(0, std::memory_order_release);
  if (w.cls) --w.cls->windows;
  ReleaseLocked(&w);
}

void ClearStaleParent(Window& w, void*) {
  if (w.parent && !Find(w.parent)) w.parent = nullptr;
}

// Fills a CREATESTRUCT of the form the class expects and sends the two creation messages.
bool SendCreationMessages(HWND hwnd, const CreateArgs& a, bool unicode_class, DWORD style) {
  CREATESTRUCTW cs{};
  cs.lpCreateParams = a.param;
  cs.hInstance = a.instance;
  cs.hMenu = a.menu;
  cs.hwndParent = a.parent;
  cs.cy = a.cy;
  cs.cx = a.cx;
  cs.y = a.y;
  cs.x = a.x;
  cs.style = static_cast<LONG>(style);
  cs.dwExStyle = a.ex_style;
  cs.lpszName = a.has_window_name ? a.window_name.c_str() : nullptr;
  cs.lpszClass = a.class_name;
  CREATESTRUCTA csa;
  std::string ansi_name, ansi_class;
  LPARAM lparam = reinterpret_cast<LPARAM>(&cs);
  if (!unicode_class) {
    static_assert(sizeof csa == sizeof cs, "CREATESTRUCT forms");
    std::memcpy(&csa, &cs, sizeof cs);
    if (a.has_window_name) {
      ansi_name = a.ansi_name ? std::string(a.ansi_name) : Utf16ToAnsi(a.window_name);
      csa.lpszName = ansi_name.c_str();
    }
    if (a.ansi_class) {
      csa.lpszClass = a.ansi_class;
    } else if (!IS_INTRESOURCE(a.class_name)) {
      ansi_class = Utf16ToAnsi(a.class_name);
      csa.lpszClass = ansi_class.c_str();
    } else {
      csa.lpszClass = reinterpret_cast<LPCSTR>(a.class_name);
    }
    lparam = reinterpret_cast<LPARAM>(&csa);
  }
  if (!CallProc(hwnd, WM_NCCREATE, 0, lparam)) {
    if (Find(hwnd)) {
      CallProc(hwnd, WM_NCDESTROY, 0, 0);
      Remove(hwnd);
    }
    return false;
  }
  if (!Find(hwnd)) return false;
  if (CallProc(hwnd, WM_CREATE, 0, lparam) == -1) {
    if (Find(hwnd)) DestroyTree(hwnd);
    return false;
  }
  return Find(hwnd) != nullptr;
}

}  // namespace

LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  return w->proc.load(std::memory_order_relaxed)(hwnd, msg, wparam, lparam);
}

HWND CreateWindowInternal(const CreateArgs& a) {
  HWND parent = a.parent;
  bool message_only = parent == HWND_MESSAGE;
  if (message_only) parent = nullptr;
  if (parent && !Find(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if ((a.style & WS_CHILD) && !parent && !message_only) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }
  Queue* queue = CurrentQueue();
  DWORD style = a.style & ~static_cast<DWORD>(WS_VISIBLE);
  HWND hwnd;
  bool unicode_class;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    WindowClass* cls = FindClassLocked(a.class_name, a.instance);
    if (!cls) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* w = AllocateLocked();
    if (!w) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    w->cls = cls;
    ++cls->windows;
    unicode_class = cls->unicode;
    w->style = style;
    w->ex_style = a.ex_style;
    w->parent = parent;
    w->message_only = message_only;
    w->destroying = false;
    w->instance = a.instance;
    w->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(a.menu) : 0;
    w->user_data = 0;
    w->extra.assign(static_cast<size_t>(cls->wnd_extra), 0);
    if (a.dialog_proc && w->extra.size() >= DWLP_DLGPROC + sizeof(DLGPROC))
      std::memcpy(w->extra.data() + DWLP_DLGPROC, &a.dialog_proc, sizeof(DLGPROC));
    w->queue.store(queue, std::memory_order_relaxed);
    w->proc.store(cls->proc, std::memory_order_relaxed);
    w->thread_id.store(CurrentThread(), std::memory_order_relaxed);
    uint32_t value = HandleOf(*w);
    w->handle.store(value, std::memory_order_release);
    hwnd = ToHwnd(value);
  }
  if (!SendCreationMessages(hwnd, a, unicode_class, style)) return nullptr;
  if (a.style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

void AbandonThreadWindows(DWORD thread_id) {
  std::lock_guard<std::mutex> lock(TableMutex());
  ForEachLocked(AbandonIfOwned, &thread_id);
  ForEachLocked(ClearStaleParent, nullptr);
}

}  // namespace winplat::user

using namespace winplat::user;

HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName,
                            DWORD dwStyle, int X, int Y, int nWidth, int nHeight, HWND hWndParent,
                            HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam) {
  CreateArgs a;
  a.ex_style = dwExStyle;
  a.class_name = lpClassName;
  a.has_window_name = lpWindowName != nullptr;
  if (lpWindowName) a.window_name = lpWindowName;
  a.style = dwStyle;
  a.x = X;
  a.y = Y;
  a.cx = nWidth;
  a.cy = nHeight;
  a.parent = hWndParent;
  a.menu = hMenu;
  a.instance = hInstance;
  a.param = lpParam;
  return CreateWindowInternal(a);
}

HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                            int X, int Y, int nWidth, int nHeight, HWND hWndParent, HMENU hMenu,
                            HINSTANCE hInstance, LPVOID lpParam) {
  std::u16string class_name;
  CreateArgs a;
  if (lpClassName && !IS_INTRESOURCE(lpClassName)) {
    class_name = AnsiToUtf16(lpClassName);
    a.class_name = class_name.c_str();
    a.ansi_class = lpClassName;
  } else {
    a.class_name = reinterpret_cast<LPCWSTR>(lpClassName);
  }
  a.ex_style = dwExStyle;
  a.has_window_name = lpWindowName != nullptr;
  if (lpWindowName) a.window_name = AnsiToUtf16(lpWindowName);
  a.ansi_name = lpWindowName;
  a.style = dwStyle;
  a.x = X;
  a.y = Y;
  a.cx = nWidth;
  a.cy = nHeight;
  a.parent = hWndParent;
  a.menu = hMenu;
  a.instance = hInstance;
  a.param = lpParam;
  return CreateWindowInternal(a);
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
  Window* w = Find(hWnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (w->thread_id.load(std::memory_order_relaxed) != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  DestroyTree(hWnd);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) {
  return Find(hWnd) != nullptr;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  for (Window* w = Find(hWnd); w; w = Find(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (!(w->style & WS_CHILD)) return TRUE;
  }
  return FALSE;
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  bool show = nCmdShow != SW_HIDE;
  bool was;
  {
    std::lock_guard<std::mutex> lock(TableMutex());
    Window* w = FindOrFail(hWnd);
    if (!w) return FALSE;
    was = (w->style & WS_VISIBLE) != 0;
    if (show)
      w->style |= WS_VISIBLE;
    else
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  }
  if (was != show) SendMessageW(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  return was ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND hWnd) {
  std::lock_guard<std::mutex> lock(TableMutex());
  Window* w = FindOrFail(hWnd);
  if (!w) return nullptr;
  return (w->style & (WS_CHILD | WS_POPUP)) ? w->parent : nullptr;
}

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId) {
  Window* w = FindOrFail(hWnd);
  if (!w) return 0;
  if (lpdwProcessId) *lpdwProcessId = GetCurrentProcessId();
  return w->thread_id.load(std::memory_order_relaxed);
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND hWnd, int nIndex) {
  return Field(hWnd, nIndex, false, 0);
}
LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex) {
  return Field(hWnd, nIndex, false, 0);
}
LONG_PTR WINAPI SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return Field(hWnd, nIndex, true, dwNewLong);
}
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  return Field(hWnd, nIndex, true, dwNewLong);
}
LONG WINAPI GetWindowLongW(HWND hWnd, int nIndex) {
  return Field32(hWnd, nIndex, false, 0);
}
LONG WINAPI SetWindowLongW(HWND hWnd, int nIndex, LONG dwNewLong) {
  return Field32(hWnd, nIndex, true, dwNewLong);
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM) {
  switch (Msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) SendMessageW(hWnd, WM_CLOSE, 0, 0);
      return 0;
    default:
      return 0;
  }
}

LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam) {
  return lpPrevWndFunc ? lpPrevWndFunc(hWnd, Msg, wParam, lParam) : 0;
}

LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam,
                               LPARAM lParam) {
  return CallWindowProcW(lpPrevWndFunc, hWnd, Msg, wParam, lParam);
}
