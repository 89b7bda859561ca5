// Window classes: RegisterClass*, UnregisterClass*, and the lookup CreateWindowEx uses: the
// caller's module's class, then a CS_GLOBALCLASS class, then the system dialog class.
#include <memory>
#include <vector>

#include "ansi_strings.h"
#include "errhandlingapi.h"
#include "utf16_text.h"
#include "window_internal.h"

namespace winplat::user {
namespace {

constexpr ATOM kFirstAtom = 0xC000;
constexpr ATOM kDialogAtom = 0x8002;

struct Classes {
  std::vector<std::unique_ptr<WindowClass>> list;
  ATOM next_atom = kFirstAtom;
};

Classes& TheClasses() {
  static Classes* c = [] {
    auto* classes = new Classes;  // never destroyed: windows outlive static objects
    auto dialog = std::make_unique<WindowClass>();
    dialog->name = u"#32770";
    dialog->atom = kDialogAtom;
    dialog->proc = DefDlgProcW;
    dialog->wnd_extra = DLGWINDOWEXTRA;
    dialog->style = CS_GLOBALCLASS;
    dialog->system = true;
    classes->list.push_back(std::move(dialog));
    return classes;
  }();
  return *c;
}

bool Names(const WindowClass& c, LPCWSTR name_or_atom) {
  if (IS_INTRESOURCE(name_or_atom))
    return c.atom == static_cast<ATOM>(reinterpret_cast<uintptr_t>(name_or_atom));
  return winplat::text::EqualsNoCase(c.name, name_or_atom);
}

struct Registration {
  UINT style;
  WNDPROC proc;
  int cls_extra;
  int wnd_extra;
  HINSTANCE instance;
  HBRUSH background;
  std::u16string name;
  bool unicode;
};

ATOM Register(const Registration& r) {
  if (!r.proc || r.name.empty() || r.cls_extra < 0 || r.wnd_extra < 0 || r.wnd_extra > 40000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::lock_guard<std::mutex> lock(TableMutex());
  Classes& cs = TheClasses();
  for (auto& c : cs.list) {
    if (c->system || !winplat::text::EqualsNoCase(c->name, r.name)) continue;
    // A module has one class of a name; the process has one global class of a name.
    if (c->instance == r.instance || ((c->style & r.style) & CS_GLOBALCLASS)) {
      SetLastError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }
  if (cs.next_atom == 0) {  // every atom handed out
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  auto c = std::make_unique<WindowClass>();
  c->name = r.name;
  c->atom = cs.next_atom++;
  c->style = r.style;
  c->proc = r.proc;
  c->wnd_extra = r.wnd_extra;
  c->instance = r.instance;
  c->background = r.background;
  c->unicode = r.unicode;
  ATOM atom = c->atom;
  cs.list.push_back(std::move(c));
  return atom;
}

std::u16string WideName(LPCWSTR name) {
  return (name && !IS_INTRESOURCE(name)) ? std::u16string(name) : std::u16string();
}

std::u16string AnsiName(LPCSTR name) {
  return (name && !IS_INTRESOURCE(name)) ? AnsiToUtf16(name) : std::u16string();
}

BOOL Unregister(LPCWSTR name_or_atom, HINSTANCE instance) {
  if (!name_or_atom) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(TableMutex());
  auto& list = TheClasses().list;
  for (auto it = list.begin(); it != list.end(); ++it) {
    WindowClass& c = **it;
    if (c.system || c.instance != instance || !Names(c, name_or_atom)) continue;
    if (c.windows > 0) {
      SetLastError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
    list.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
  return FALSE;
}

}  // namespace

WindowClass* FindClassLocked(LPCWSTR name_or_atom, HINSTANCE instance) {
  if (!name_or_atom) return nullptr;
  auto& list = TheClasses().list;
  for (auto& c : list)
    if (!c->system && c->instance == instance && Names(*c, name_or_atom)) return c.get();
  for (auto& c : list)
    if ((c->style & CS_GLOBALCLASS) && Names(*c, name_or_atom)) return c.get();
  // No module given: any module's class of that name.
  if (!instance)
    for (auto& c : list)
      if (Names(*c, name_or_atom)) return c.get();
  return nullptr;
}

}  // namespace winplat::user

using winplat::user::AnsiName;
using winplat::user::Register;
using winplat::user::WideName;

ATOM WINAPI RegisterClassW(const WNDCLASSW* c) {
  if (!c) return SetLastError(ERROR_INVALID_PARAMETER), 0;
  return Register({c->style, c->lpfnWndProc, c->cbClsExtra, c->cbWndExtra, c->hInstance,
                   c->hbrBackground, WideName(c->lpszClassName), true});
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* c) {
  if (!c) return SetLastError(ERROR_INVALID_PARAMETER), 0;
  return Register({c->style, c->lpfnWndProc, c->cbClsExtra, c->cbWndExtra, c->hInstance,
                   c->hbrBackground, AnsiName(c->lpszClassName), false});
}

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* c) {
  if (!c || c->cbSize != sizeof(WNDCLASSEXW)) return SetLastError(ERROR_INVALID_PARAMETER), 0;
  return Register({c->style, c->lpfnWndProc, c->cbClsExtra, c->cbWndExtra, c->hInstance,
                   c->hbrBackground, WideName(c->lpszClassName), true});
}

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* c) {
  if (!c || c->cbSize != sizeof(WNDCLASSEXA)) return SetLastError(ERROR_INVALID_PARAMETER), 0;
  return Register({c->style, c->lpfnWndProc, c->cbClsExtra, c->cbWndExtra, c->hInstance,
                   c->hbrBackground, AnsiName(c->lpszClassName), false});
}

BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance) {
  return winplat::user::Unregister(lpClassName, hInstance);
}

BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance) {
  if (lpClassName && !IS_INTRESOURCE(lpClassName)) {
    std::u16string name = AnsiName(lpClassName);
    return winplat::user::Unregister(name.c_str(), hInstance);
  }
  return winplat::user::Unregister(reinterpret_cast<LPCWSTR>(lpClassName), hInstance);
}
