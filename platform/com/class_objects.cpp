// Class objects and instance creation: CoGetClassObject finds an in-process server through
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32, loads the module once and asks its
// DllGetClassObject; CoFreeUnusedLibraries unloads modules whose DllCanUnloadNow says S_OK.
#include <mutex>
#include <vector>

#include "com_runtime.h"
#include "libloaderapi.h"

namespace {

struct LoadedServer {
  HMODULE module;
  LPFNGETCLASSOBJECT get_class_object;
  LPFNCANUNLOADNOW can_unload_now;  // null: the module stays loaded
};

// Loaded server modules. The lock is recursive because a module's DllGetClassObject may
// itself create objects through COM. Never destroyed: objects of the modules may outlive
// static destruction.
struct ServerTable {
  std::recursive_mutex lock;
  std::vector<LoadedServer> servers;
};

ServerTable& Servers() {
  static ServerTable* table = new ServerTable;
  return *table;
}

template <class Fn>
Fn ExportOf(HMODULE module, const char* name) {
  FARPROC proc = GetProcAddress(module, name);
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(proc));
}

// Finds the server module of rclsid, loading it on first use. Called under the table lock.
HRESULT FindServer(REFCLSID rclsid, LoadedServer* found) {
  std::u16string path;
  LONG rc = winplat::com::ReadRegistryString(
      HKEY_CLASSES_ROOT, u"CLSID\\" + winplat::com::GuidText(rclsid) + u"\\InprocServer32", nullptr,
      &path);
  if (rc != ERROR_SUCCESS || path.empty()) return REGDB_E_CLASSNOTREG;
  HMODULE module = LoadLibraryW(path.c_str());
  if (module == nullptr) return CO_E_DLLNOTFOUND;
  ServerTable& table = Servers();
  for (const LoadedServer& s : table.servers) {
    if (s.module == module) {
      FreeLibrary(module);  // the table holds one reference per module
      *found = s;
      return S_OK;
    }
  }
  auto get = ExportOf<LPFNGETCLASSOBJECT>(module, "DllGetClassObject");
  if (get == nullptr) {
    FreeLibrary(module);
    return CO_E_ERRORINDLL;
  }
  LoadedServer server{module, get, ExportOf<LPFNCANUNLOADNOW>(module, "DllCanUnloadNow")};
  table.servers.push_back(server);
  *found = server;
  return S_OK;
}

}  // namespace

STDAPI CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO* pServerInfo, REFIID riid,
                        LPVOID* ppv) {
  if (ppv == nullptr) return E_INVALIDARG;
  *ppv = nullptr;
  (void)pServerInfo;  // names a remote machine; in-process servers ignore it
  if (!winplat::com::ThreadCanUseCom()) return CO_E_NOTINITIALIZED;
  if ((dwClsContext & CLSCTX_INPROC_SERVER) == 0) return REGDB_E_CLASSNOTREG;
  HRESULT hr = winplat::com::GetBuiltinClassObject(rclsid, riid, ppv);
  if (hr != CLASS_E_CLASSNOTAVAILABLE) return hr;
  ServerTable& table = Servers();
  std::lock_guard<std::recursive_mutex> hold(table.lock);
  LoadedServer server;
  hr = FindServer(rclsid, &server);
  if (FAILED(hr)) return hr;
  hr = server.get_class_object(rclsid, riid, ppv);
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}

STDAPI CoCreateInstance(REFCLSID rclsid, LPUNKNOWN pUnkOuter, DWORD dwClsContext, REFIID riid,
                        LPVOID* ppv) {
  if (ppv == nullptr) return E_POINTER;
  *ppv = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(rclsid, dwClsContext, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(pUnkOuter, riid, ppv);
  factory->Release();
  if (FAILED(hr)) *ppv = nullptr;
  return hr;
}

STDAPI_(void) CoFreeUnusedLibrariesEx(DWORD /*dwUnloadDelay*/, DWORD /*dwReserved*/) {
  ServerTable& table = Servers();
  std::lock_guard<std::recursive_mutex> hold(table.lock);
  std::vector<LoadedServer>& servers = table.servers;
  for (size_t i = 0; i < servers.size();) {
    LoadedServer s = servers[i];
    if (s.can_unload_now != nullptr && s.can_unload_now() == S_OK) {
      servers.erase(servers.begin() + static_cast<std::ptrdiff_t>(i));
      FreeLibrary(s.module);
    } else {
      ++i;
    }
  }
}

STDAPI_(void) CoFreeUnusedLibraries(void) {
  CoFreeUnusedLibrariesEx(0, 0);
}
