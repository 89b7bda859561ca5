#include "control_module.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "winplat/testing/live_objects.h"

namespace fuzz {

std::string MakeRunFolder(const char* prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + prefix + "-XXXXXX";
  if (mkdtemp(dir.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return dir;
}

std::string ProgramDir() {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string exe(path, n > 0 ? static_cast<size_t>(n) : 0);
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

ControlModule::ControlModule(const char* file, REFCLSID clsid) {
  const std::string path = ProgramDir() + "/" + file;
  module_ = LoadLibraryA(path.c_str());
  auto get_class_object =
      module_ == nullptr
          ? nullptr
          : reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(
                reinterpret_cast<void*>(GetProcAddress(module_, "DllGetClassObject")));
  if (get_class_object == nullptr ||
      FAILED(get_class_object(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory_)))) {
    std::fprintf(stderr, "cannot load the control from %s\n", path.c_str());
    std::abort();
  }
}

ControlModule::~ControlModule() {
  if (factory_ != nullptr) factory_->Release();
  if (module_ != nullptr) FreeLibrary(module_);
}

IDispatch* ControlModule::Create() const {
  IDispatch* control = nullptr;
  if (FAILED(
          factory_->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&control)))) {
    std::fprintf(stderr, "the class factory made no control\n");
    std::abort();
  }
  return control;
}

void PumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

LiveObjectCheck::LiveObjectCheck()
    : bstrs_(winplat::LiveBstrCount()), arrays_(winplat::LiveSafeArrayCount()) {}

LiveObjectCheck::~LiveObjectCheck() {
  const int64_t bstrs = winplat::LiveBstrCount() - bstrs_;
  const int64_t arrays = winplat::LiveSafeArrayCount() - arrays_;
  if (bstrs != 0 || arrays != 0) {
    std::fprintf(stderr, "leak: %lld BSTR and %lld SAFEARRAY left alive by this input\n",
                 static_cast<long long>(bstrs), static_cast<long long>(arrays));
    std::abort();
  }
}

}  // namespace fuzz
