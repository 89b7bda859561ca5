// regsvr: loads an in-process server by path and calls its self-registration exports.
// Exit codes: 0 done, 1 bad command line, 2 COM could not start, 3 the module could not be
// loaded, 4 an export it needs is missing, 5 an export reported failure.
#include <cstdio>
#include <filesystem>
#include <string>

#include "objbase.h"
#include "olectl.h"
#include "options.h"
#include "windows.h"

namespace {

enum ExitCode { kDone = 0, kBadArgs = 1, kNoCom = 2, kNoModule = 3, kNoEntry = 4, kFailed = 5 };

using RegisterFn = HRESULT (*)();
using InstallFn = HRESULT (*)(BOOL bInstall, LPCWSTR pszCmdLine);

const char* ResultName(HRESULT hr) {
  switch (hr) {
    case SELFREG_E_TYPELIB:
      return " (SELFREG_E_TYPELIB: type library registration failed)";
    case SELFREG_E_CLASS:
      return " (SELFREG_E_CLASS: class registration failed)";
    case E_ACCESSDENIED:
      return " (E_ACCESSDENIED: the registry may not be written)";
    case E_OUTOFMEMORY:
      return " (E_OUTOFMEMORY)";
    case E_FAIL:
      return " (E_FAIL)";
    case E_INVALIDARG:
      return " (E_INVALIDARG)";
    default:
      return "";
  }
}

// The module's path as given, made absolute when it names an existing file, so that what
// the module registers as its own path stays valid from any folder.
std::string ModulePath(const std::string& given) {
  std::error_code ec;
  if (!std::filesystem::exists(given, ec)) return given;
  std::filesystem::path abs = std::filesystem::absolute(given, ec);
  return ec ? given : abs.lexically_normal().string();
}

std::u16string Utf16(const std::string& text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (n <= 0) return std::u16string();
  std::u16string wide(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

class Session {
 public:
  Session(const regsvr::Options& options, HMODULE module) : options_(options), module_(module) {}

  // Resolves every export the command needs before calling any of them.
  bool Resolve() {
    if (!options_.no_register) {
      const char* name = options_.unregister ? "DllUnregisterServer" : "DllRegisterServer";
      register_ = reinterpret_cast<RegisterFn>(Export(name));
      if (!register_) return false;
    }
    if (options_.install) {
      install_ = reinterpret_cast<InstallFn>(Export("DllInstall"));
      if (!install_) return false;
    }
    return true;
  }

  // Installing registers first and then installs; uninstalling undoes in reverse order.
  int Run() {
    const char* reg_name = options_.unregister ? "DllUnregisterServer" : "DllRegisterServer";
    if (!options_.unregister && register_ && !Report(reg_name, register_())) return kFailed;
    if (install_) {
      std::u16string cmdline = Utf16(options_.install_cmdline);
      if (!Report(options_.unregister ? "DllInstall (uninstall)" : "DllInstall (install)",
                  install_(options_.unregister ? FALSE : TRUE, cmdline.c_str())))
        return kFailed;
    }
    if (options_.unregister && register_ && !Report(reg_name, register_())) return kFailed;
    return kDone;
  }

 private:
  void* Export(const char* name) {
    void* fn = reinterpret_cast<void*>(GetProcAddress(module_, name));
    if (!fn)
      std::fprintf(stderr, "regsvr: %s was loaded, but the %s entry point was not found.\n",
                   options_.module.c_str(), name);
    return fn;
  }

  bool Report(const char* call, HRESULT hr) {
    if (SUCCEEDED(hr)) {
      std::printf("%s in %s succeeded.\n", call, options_.module.c_str());
      return true;
    }
    std::fprintf(stderr, "regsvr: %s in %s failed with 0x%08X%s.\n", call, options_.module.c_str(),
                 static_cast<unsigned>(hr), ResultName(hr));
    return false;
  }

  const regsvr::Options& options_;
  HMODULE module_;
  RegisterFn register_ = nullptr;
  InstallFn install_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<regsvr::Options> options = regsvr::ParseOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "regsvr: %s\n%s", error.c_str(), regsvr::kUsage);
    return kBadArgs;
  }
  if (options->help) {
    std::fputs(regsvr::kUsage, stdout);
    return kDone;
  }
  HRESULT hr = CoInitialize(nullptr);
  if (FAILED(hr)) {
    std::fprintf(stderr, "regsvr: CoInitialize failed with 0x%08X.\n", static_cast<unsigned>(hr));
    return kNoCom;
  }
  int rc = kDone;
  const std::string path = ModulePath(options->module);
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    std::fprintf(stderr, "regsvr: LoadLibrary(\"%s\") failed: %s (error %u).\n",
                 options->module.c_str(),
                 exists ? "not a loadable module" : "the file does not exist",
                 static_cast<unsigned>(GetLastError()));
    rc = kNoModule;
  } else {
    Session session(*options, module);
    rc = session.Resolve() ? session.Run() : kNoEntry;
    FreeLibrary(module);
  }
  CoUninitialize();
  return rc;
}
