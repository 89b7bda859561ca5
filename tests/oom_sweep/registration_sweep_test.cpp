// The registration of each control module (its DllRegisterServer, as the registration tool
// calls it) with each fallible allocation failing in turn. A registration that reports
// success has written the class; whatever a failed one left, registering again succeeds and
// unregistering removes the class.
#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "com_registry_helpers.h"
#include "sweep.h"

namespace {

using oom_sweep::Mode;

struct Module {
  const char* file;
  const char16_t* class_key;  // under HKEY_CLASSES_ROOT
};

constexpr Module kModules[] = {
    {"Brellix.OCX", u"CLSID\\{5B1E7C43-3A2D-4E8F-9C61-0A4D2B7E1F01}\\InprocServer32"},
    {"Remitra.dll", u"CLSID\\{0E5EBC54-A48A-4701-ABB2-FB46311A4D29}\\InprocServer32"},
};

class RegistrationSweep : public ::testing::TestWithParam<std::tuple<int, Mode>> {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    const char* dir = std::getenv("CC_BIN_DIR");
    const std::string path = std::string(dir ? dir : ".") + "/" + module().file;
    library_ = LoadLibraryA(path.c_str());
    ASSERT_NE(library_, nullptr) << path;
    register_ = reinterpret_cast<HRESULT (*)()>(
        reinterpret_cast<void*>(GetProcAddress(library_, "DllRegisterServer")));
    unregister_ = reinterpret_cast<HRESULT (*)()>(
        reinterpret_cast<void*>(GetProcAddress(library_, "DllUnregisterServer")));
    ASSERT_NE(register_, nullptr);
    ASSERT_NE(unregister_, nullptr);
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
    CoUninitialize();
  }

  const Module& module() const { return kModules[std::get<0>(GetParam())]; }

  HMODULE library_ = nullptr;
  HRESULT (*register_)() = nullptr;
  HRESULT (*unregister_)() = nullptr;
};

TEST_P(RegistrationSweep, EveryAllocationFailureEndsInADefinedResult) {
  const Module& m = module();
  oom_sweep::Sweep(
      m.file, std::get<1>(GetParam()),
      [&] {
        const HRESULT hr = register_();
        if (hr == S_OK) {
          EXPECT_TRUE(comtest::KeyExists(m.class_key)) << "success without the class";
        } else {
          EXPECT_TRUE(FAILED(hr)) << std::hex << hr;
        }
      },
      [&] {
        EXPECT_EQ(register_(), S_OK);
        EXPECT_TRUE(comtest::KeyExists(m.class_key));
        EXPECT_EQ(unregister_(), S_OK);
        EXPECT_FALSE(comtest::KeyExists(m.class_key));
      });
}

INSTANTIATE_TEST_SUITE_P(ModulesAndModes, RegistrationSweep,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Mode::Once, Mode::Sticky)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == 0 ? "Brellix"
                                                                           : "Remitra") +
                                  "_" + oom_sweep::NameOf(std::get<1>(info.param));
                         });

}  // namespace
