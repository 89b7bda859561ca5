#include "controls.h"

#include <unistd.h>

#include <filesystem>

#include "automation.h"
#include "remitra_interfaces.h"
#include "windows.h"

namespace capture {
namespace {

constexpr char16_t kBrellixProgId[] = u"BRELLIX.BrellixCtrl.1";

using RegisterFn = HRESULT (*)();
using InstallFn = HRESULT (*)(BOOL, LPCWSTR);

// Loads the module by path and runs `call` with it; the module is unloaded afterwards.
template <class F>
bool WithModule(const std::string& path, std::string* error, F&& call) {
  std::error_code ec;
  const std::filesystem::path abs = std::filesystem::absolute(path, ec);
  const std::string full = ec ? path : abs.lexically_normal().string();
  HMODULE module = LoadLibraryA(full.c_str());
  if (module == nullptr) {
    *error = "cannot load " + full;
    return false;
  }
  const bool ok = call(module);
  FreeLibrary(module);
  return ok;
}

template <class Fn>
Fn Export(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool RegisterScannerControl(const std::string& path, std::string* error) {
  return WithModule(path, error, [&](HMODULE module) {
    auto reg = Export<RegisterFn>(module, "DllRegisterServer");
    if (reg == nullptr) {
      *error = path + " has no DllRegisterServer";
      return false;
    }
    HKEY classes = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &classes, nullptr) != ERROR_SUCCESS) {
      *error = "cannot open HKEY_CURRENT_USER\\Software\\Classes";
      return false;
    }
    HRESULT hr = E_FAIL;
    if (RegOverridePredefKey(HKEY_CLASSES_ROOT, classes) == ERROR_SUCCESS) {
      hr = reg();
      RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
    }
    RegCloseKey(classes);
    if (FAILED(hr)) *error = "registering " + path + " failed (" + HresultText(hr) + ")";
    return SUCCEEDED(hr);
  });
}

bool RegisterUploadControl(const std::string& path, std::string* error) {
  return WithModule(path, error, [&](HMODULE module) {
    auto install = Export<InstallFn>(module, "DllInstall");
    if (install == nullptr) {
      *error = path + " has no DllInstall";
      return false;
    }
    const HRESULT hr = install(TRUE, u"user");
    if (FAILED(hr)) *error = "registering " + path + " failed (" + HresultText(hr) + ")";
    return SUCCEEDED(hr);
  });
}

IDispatch* Create(REFCLSID clsid, std::string* error) {
  IDispatch* control = nullptr;
  const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                      reinterpret_cast<void**>(&control));
  if (FAILED(hr)) {
    *error = "CoCreateInstance failed (" + HresultText(hr) + ")";
    return nullptr;
  }
  return control;
}

}  // namespace

IDispatch* CreateScannerControl(const std::string& module_path, bool force_register,
                                std::string* error) {
  CLSID clsid;
  if (force_register || FAILED(CLSIDFromProgID(kBrellixProgId, &clsid))) {
    if (!RegisterScannerControl(module_path, error)) return nullptr;
    if (FAILED(CLSIDFromProgID(kBrellixProgId, &clsid))) {
      *error = "BRELLIX.BrellixCtrl.1 is not registered after registering " + module_path;
      return nullptr;
    }
  }
  IDispatch* control = Create(clsid, error);
  if (control == nullptr) *error = "cannot create the scanner control: " + *error;
  return control;
}

IDispatch* CreateUploadControl(const std::string& module_path, bool force_register,
                               std::string* error) {
  IDispatch* control = force_register ? nullptr : Create(CLSID_RemitraCtl, error);
  if (control != nullptr) return control;
  if (!RegisterUploadControl(module_path, error)) return nullptr;
  control = Create(CLSID_RemitraCtl, error);
  if (control == nullptr) *error = "cannot create the upload control: " + *error;
  return control;
}

std::string ProgramFolder() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : self.parent_path().string();
}

}  // namespace capture
