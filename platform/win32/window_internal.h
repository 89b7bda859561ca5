// The per-process window table and window classes, shared by the window, message and dialog
// sources. Lock order: a queue's mutex may be held while looking windows up (lock-free), but
// never while taking TableMutex(), and TableMutex() is never held while taking a queue's.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "winuser.h"

namespace winplat::user {

struct Queue;

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int wnd_extra = 0;
  HINSTANCE instance = nullptr;
  HBRUSH background = nullptr;
  bool unicode = true;  // registered through the W functions
  bool system = false;  // the dialog class; never unregistered
  size_t windows = 0;   // live windows of the class
};

// One entry of the window table. Entries are never freed, only reused, so a stale pointer
// to one is always readable. The atomics are read without the table lock (posting, dispatch,
// IsWindow); everything else is guarded by TableMutex().
struct Window {
  std::atomic<uint32_t> handle{0};  // the live window's handle value, 0 when free
  std::atomic<Queue*> queue{nullptr};
  std::atomic<WNDPROC> proc{nullptr};
  std::atomic<DWORD> thread_id{0};
  uint16_t index = 0;
  uint16_t generation = 0;
  WindowClass* cls = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HWND parent = nullptr;  // the parent of a child window, the owner of a pop-up
  bool message_only = false;
  bool destroying = false;
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  LONG_PTR user_data = 0;
  std::vector<unsigned char> extra;
};

inline HWND ToHwnd(uint32_t value) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
}

std::mutex& TableMutex();
// The live window with this handle, or null. Lock-free.
Window* Find(HWND hwnd);
// A free entry with its next handle value (not yet published), or null when the table is
// full. Table lock held.
Window* AllocateLocked();
// Makes a destroyed entry (handle already 0) available again. Table lock held.
void ReleaseLocked(Window* w);
// Calls f(Window&) for every live window. Table lock held.
void ForEachLocked(void (*f)(Window&, void*), void* context);

// The class that CreateWindowEx finds for this name or atom and module. Table lock held.
WindowClass* FindClassLocked(LPCWSTR name_or_atom, HINSTANCE instance);

// Calls the window's procedure on the calling thread; 0 when the window is gone.
LRESULT CallProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

struct CreateArgs {
  DWORD ex_style = 0;
  LPCWSTR class_name = nullptr;  // name or atom
  std::u16string window_name;
  bool has_window_name = false;
  DWORD style = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
  HWND parent = nullptr;
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  LPVOID param = nullptr;
  // The caller's A strings, when it came through CreateWindowExA.
  LPCSTR ansi_class = nullptr;
  LPCSTR ansi_name = nullptr;
  // Stored at DWLP_DLGPROC before the first message.
  DLGPROC dialog_proc = nullptr;
};
HWND CreateWindowInternal(const CreateArgs& args);

// A thread ends: its windows become invalid without any message.
void AbandonThreadWindows(DWORD thread_id);

}  // namespace winplat::user

namespace winplat::user {
// The handle value of the window now in entry w.
inline uint32_t HandleOf(const Window& w) {
  return (static_cast<uint32_t>(w.generation) << 16) | w.index;
}
}  // namespace winplat::user
