// Modules over dlopen: an HMODULE is the load address of the shared object (dladdr's base).
// LoadLibrary counts references and runs DllMain for the modules whose load it performed;
// modules already in the process (linked with the executable, or opened otherwise) are
// pinned: counted, never unloaded and never attached by LoadLibrary.
//
// This library stands in for the Windows system modules: their names (OLEAUT32.DLL,
// KERNEL32 and the like, in any case, with or without ".dll") give its own handle, so that
// code finding a system function by name with GetProcAddress finds the platform's. That
// handle is pinned for the life of the process, and FreeLibrary of it changes nothing.
//
// Two locks: the loader lock (recursive, held across dlopen, DllMain and dlclose, so that
// static constructors and DllMain may load other modules) and the table lock (held only
// for lookups, so that ModuleFromAddress works from inside a module's constructors).
#include <dlfcn.h>
#include <link.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "errhandlingapi.h"
#include "libloaderapi.h"
#include "module_table.h"
#include "utf16_text.h"
#include "winerror.h"
#include "winplat/testing/hidden_exports.h"
#include "winplat/modules.h"

namespace winplat::modules {
namespace {

using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);
using ResourcesFn = const ResourceTable* (*)();

struct Module {
  std::string path;
  void* dl = nullptr;  // one dlopen reference owned by the entry, or null
  int loads = 0;       // LoadLibrary references
  bool pinned = true;
  bool attached = false;
  bool unloading = false;
  bool resources_known = false;
  const ResourceTable* resources = nullptr;
};

struct Table {
  std::recursive_mutex loader;
  std::mutex mutex;
  std::map<uintptr_t, Module> modules;
};

Table& table() {
  static Table* t = new Table();  // lives until exit: modules unload during static teardown
  return *t;
}

std::string ExecutablePath() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

uintptr_t ExecutableBase() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(getauxval(AT_ENTRY)), &info)) return 0;
  return reinterpret_cast<uintptr_t>(info.dli_fbase);
}

// The base and path of the loaded object holding address; false when none holds it.
bool ObjectAt(const void* address, uintptr_t* base, std::string* path) {
  Dl_info info;
  if (!address || !dladdr(address, &info) || !info.dli_fbase) return false;
  *base = reinterpret_cast<uintptr_t>(info.dli_fbase);
  if (*base == ExecutableBase()) {
    *path = ExecutablePath();
  } else {
    std::error_code ec;
    auto abs = std::filesystem::absolute(info.dli_fname ? info.dli_fname : "", ec);
    *path = ec ? std::string(info.dli_fname ? info.dli_fname : "") : abs.string();
  }
  return true;
}

uintptr_t BaseOfHandle(void* dl, std::string* path) {
  link_map* lm = nullptr;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &lm) != 0 || !lm) return 0;
  uintptr_t base = 0;
  return ObjectAt(lm->l_ld, &base, path) ? base : 0;
}

// Finds or registers (pinned) the module at base; the table lock must be held.
Module* FindLocked(Table& t, HMODULE module) {
  uintptr_t base = module ? reinterpret_cast<uintptr_t>(module) : ExecutableBase();
  auto it = t.modules.find(base);
  if (it != t.modules.end()) return &it->second;
  uintptr_t found = 0;
  std::string path;
  if (!ObjectAt(reinterpret_cast<const void*>(base), &found, &path) || found != base)
    return nullptr;
  Module m;
  m.path = std::move(path);
  return &t.modules.emplace(base, std::move(m)).first->second;
}

// A dlopen handle for the module, for dlsym; taken on first need for pinned modules.
void* HandleOf(Module& m, uintptr_t base) {
  if (!m.dl) {
    m.dl = base == ExecutableBase() ? dlopen(nullptr, RTLD_LAZY)
                                    : dlopen(m.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  }
  return m.dl;
}

// dlsym limited to the module itself: a symbol found in a dependency does not count.
void* SymbolIn(void* dl, uintptr_t base, const char* name) {
  if (!dl) return nullptr;
  void* sym = dlsym(dl, name);
  Dl_info info;
  if (!sym || !dladdr(sym, &info) || reinterpret_cast<uintptr_t>(info.dli_fbase) != base)
    return nullptr;
  return sym;
}

void* Symbol(HMODULE module, const char* name, uintptr_t* base_out) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Module* m = FindLocked(t, module);
  if (!m) return nullptr;
  uintptr_t base = module ? reinterpret_cast<uintptr_t>(module) : ExecutableBase();
  if (base_out) *base_out = base;
  return SymbolIn(HandleOf(*m, base), base, name);
}

bool PathMatches(const std::string& path, const std::u16string& wanted) {
  std::u16string full = text::Utf8ToUtf16(path);
  if (text::EqualsNoCase(full, wanted)) return true;
  size_t slash = full.rfind(u'/');
  return slash != std::u16string::npos &&
         text::EqualsNoCase(std::u16string_view(full).substr(slash + 1), wanted);
}

struct SearchByName {
  const std::u16string* wanted;
  uintptr_t base = 0;
};

int SearchCallback(dl_phdr_info* info, size_t, void* data) {
  auto* search = static_cast<SearchByName*>(data);
  if (!info->dlpi_name || !*info->dlpi_name) return 0;
  if (!PathMatches(info->dlpi_name, *search->wanted)) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    if (info->dlpi_phdr[i].p_type != PT_LOAD) continue;
    Dl_info dl;
    void* at = reinterpret_cast<void*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
    if (dladdr(at, &dl) && dl.dli_fbase) search->base = reinterpret_cast<uintptr_t>(dl.dli_fbase);
    return 1;
  }
  return 0;
}

// The modules this library stands in for, by file name without ".dll".
constexpr std::u16string_view kSystemModules[] = {u"oleaut32", u"ole32",    u"kernel32",
                                                  u"user32",   u"advapi32", u"gdi32"};

bool IsSystemModuleName(std::u16string_view name) {
  constexpr std::u16string_view kDll = u".dll";
  if (name.size() > kDll.size() && text::EqualsNoCase(name.substr(name.size() - kDll.size()), kDll))
    name.remove_suffix(kDll.size());
  for (std::u16string_view system : kSystemModules)
    if (text::EqualsNoCase(name, system)) return true;
  return false;
}

const int kPlatformAnchor = 0;  // an object of this library, to find its base by

// This library's own handle; registered (pinned) on first use. The table lock must not be
// held.
HMODULE PlatformModule() {
  static const HMODULE module = winplat::ModuleFromAddress(&kPlatformAnchor);
  return module;
}

// LoadLibrary of a system module name: the platform's handle, with one more reference.
HMODULE LoadSystemModule() {
  HMODULE module = PlatformModule();
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (Module* m = FindLocked(t, module)) ++m->loads;
  return module;
}

HMODULE Load(const std::string& name, DWORD flags) {
  if (IsSystemModuleName(text::Utf8ToUtf16(name))) return LoadSystemModule();
  Table& t = table();
  std::lock_guard<std::recursive_mutex> loader(t.loader);
  void* probe = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  bool was_loaded = probe != nullptr;
  if (probe) dlclose(probe);
  void* dl = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::string path;
  uintptr_t base = BaseOfHandle(dl, &path);
  if (!base) {
    dlclose(dl);
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  bool attach = false;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.modules.find(base);
    if (it == t.modules.end()) {
      Module m;
      m.path = path;
      it = t.modules.emplace(base, std::move(m)).first;
    }
    Module& m = it->second;
    if (m.dl) {
      dlclose(dl);  // the entry already holds a reference
    } else {
      m.dl = dl;
    }
    ++m.loads;
    if (!was_loaded && m.loads == 1) {
      m.pinned = false;
      attach = !(flags & (LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE |
                          LOAD_LIBRARY_AS_IMAGE_RESOURCE | DONT_RESOLVE_DLL_REFERENCES));
    }
  }
  HMODULE module = reinterpret_cast<HMODULE>(base);
  if (!attach) return module;
  auto entry = reinterpret_cast<DllMainFn>(Symbol(module, "DllMain", nullptr));
  if (entry && !entry(module, DLL_PROCESS_ATTACH, nullptr)) {
    // A refused attach gets its detach at once, then the module unloads.
    entry(module, DLL_PROCESS_DETACH, nullptr);
    void* handle = nullptr;
    {
      std::lock_guard<std::mutex> lock(t.mutex);
      Module& m = t.modules.at(base);
      m.unloading = true;
      handle = m.dl;
    }
    dlclose(handle);
    {
      std::lock_guard<std::mutex> lock(t.mutex);
      t.modules.erase(base);
    }
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(t.mutex);
  t.modules.at(base).attached = entry != nullptr;
  return module;
}

}  // namespace

const ResourceTable* Resources(HMODULE module, DWORD* error) {
  Table& t = table();
  uintptr_t base = 0;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    Module* m = FindLocked(t, module);
    if (!m) {
      *error = ERROR_MOD_NOT_FOUND;
      return nullptr;
    }
    if (m->resources_known) {
      if (!m->resources) *error = ERROR_RESOURCE_DATA_NOT_FOUND;
      return m->resources;
    }
  }
  // Called without the table lock: the table's accessor may run the module's own code.
  auto fn = reinterpret_cast<ResourcesFn>(Symbol(module, WINPLAT_RESOURCE_SYMBOL, &base));
  const ResourceTable* resources = fn ? fn() : nullptr;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    if (auto it = t.modules.find(base); it != t.modules.end()) {
      it->second.resources = resources;
      it->second.resources_known = true;
    }
  }
  if (!resources) *error = ERROR_RESOURCE_DATA_NOT_FOUND;
  return resources;
}

}  // namespace winplat::modules

using namespace winplat::modules;

namespace winplat {

HMODULE ModuleFromAddress(const void* address) {
  uintptr_t base = 0;
  std::string path;
  if (!ObjectAt(address, &base, &path)) return nullptr;
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (!t.modules.count(base)) {
    Module m;
    m.path = std::move(path);
    t.modules.emplace(base, std::move(m));
  }
  return reinterpret_cast<HMODULE>(base);
}

}  // namespace winplat

WINBASEAPI HMODULE WINAPI LoadLibraryExW(LPCWSTR lpLibFileName, HANDLE, DWORD dwFlags) {
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Load(winplat::text::Utf16ToUtf8(lpLibFileName), dwFlags);
}

WINBASEAPI HMODULE WINAPI LoadLibraryExA(LPCSTR lpLibFileName, HANDLE, DWORD dwFlags) {
  if (!lpLibFileName || !*lpLibFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Load(lpLibFileName, dwFlags);
}

WINBASEAPI HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName) {
  return LoadLibraryExW(lpLibFileName, nullptr, 0);
}

WINBASEAPI HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
  return LoadLibraryExA(lpLibFileName, nullptr, 0);
}

WINBASEAPI BOOL WINAPI FreeLibrary(HMODULE hLibModule) {
  if (hLibModule && hLibModule == PlatformModule()) {
    // Never unloaded: a reference is dropped when there is one, and the call succeeds.
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (Module* m = FindLocked(t, hLibModule); m && m->loads > 0) --m->loads;
    return TRUE;
  }
  Table& t = table();
  std::lock_guard<std::recursive_mutex> loader(t.loader);
  uintptr_t base = reinterpret_cast<uintptr_t>(hLibModule);
  void* dl = nullptr;
  bool attached = false;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.modules.find(base);
    if (!hLibModule || it == t.modules.end() || it->second.loads == 0 || it->second.unloading) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    Module& m = it->second;
    if (--m.loads > 0 || m.pinned) return TRUE;
    m.unloading = true;
    dl = m.dl;
    attached = m.attached;
  }
  if (attached) {
    auto entry = reinterpret_cast<DllMainFn>(Symbol(hLibModule, "DllMain", nullptr));
    if (entry) entry(hLibModule, DLL_PROCESS_DETACH, nullptr);
  }
  dlclose(dl);
  std::lock_guard<std::mutex> lock(t.mutex);
  t.modules.erase(base);
  return TRUE;
}

WINBASEAPI FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (!lpProcName || IS_INTRESOURCE(lpProcName)) {
    SetLastError(ERROR_PROC_NOT_FOUND);  // no ordinals on this platform
    return nullptr;
  }
  {
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!FindLocked(t, hModule)) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return nullptr;
    }
  }
  void* sym = nullptr;
  if (!(hModule == PlatformModule() && winplat::IsSystemExportHidden(lpProcName)))
    sym = Symbol(hModule, lpProcName, nullptr);
  if (!sym) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(sym);
}

WINBASEAPI HMODULE WINAPI GetModuleHandleW(LPCWSTR lpModuleName) {
  Table& t = table();
  if (!lpModuleName) {
    std::lock_guard<std::mutex> lock(t.mutex);
    if (!FindLocked(t, nullptr)) return nullptr;
    return reinterpret_cast<HMODULE>(ExecutableBase());
  }
  std::u16string wanted(lpModuleName);
  if (IsSystemModuleName(wanted)) return PlatformModule();
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    for (auto& [base, m] : t.modules)
      if (!m.unloading && PathMatches(m.path, wanted)) return reinterpret_cast<HMODULE>(base);
  }
  SearchByName search{&wanted};
  dl_iterate_phdr(SearchCallback, &search);
  if (search.base) return winplat::ModuleFromAddress(reinterpret_cast<void*>(search.base));
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

WINBASEAPI HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
  if (!lpModuleName) return GetModuleHandleW(nullptr);
  std::u16string wide = winplat::text::Utf8ToUtf16(lpModuleName);
  return GetModuleHandleW(wide.c_str());
}

namespace {

bool ModulePath(HMODULE module, std::string* path) {
  Table& t = table();
  std::lock_guard<std::mutex> lock(t.mutex);
  Module* m = FindLocked(t, module);
  if (!m) return false;
  *path = m->path;
  return true;
}

// The truncation rule of GetModuleFileName, for either character width.
template <class Char>
DWORD CopyPath(const std::basic_string<Char>& path, Char* out, DWORD size) {
  if (size == 0 || !out) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() < size) {
    std::copy(path.begin(), path.end(), out);
    out[path.size()] = 0;
    return static_cast<DWORD>(path.size());
  }
  std::copy(path.begin(), path.begin() + (size - 1), out);
  out[size - 1] = 0;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

}  // namespace

WINBASEAPI DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  std::string path;
  if (!ModulePath(hModule, &path)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return CopyPath(winplat::text::Utf8ToUtf16(path), lpFilename, nSize);
}

WINBASEAPI DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  std::string path;
  if (!ModulePath(hModule, &path)) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  return CopyPath(path, lpFilename, nSize);
}
