// Per-user installation of Remitra.dll registers its type library with the system's
// RegisterTypeLibForUser, which the framework looks up by name in OLEAUT32.DLL; on a system
// without it (the export hidden here) the type library goes through RegisterTypeLib, which
// writes through HKEY_CLASSES_ROOT: a new key there lands in the machine's classes.
// Unregistration likewise uses UnRegisterTypeLibForUser when it is there, else
// UnRegisterTypeLib.
#include <gtest/gtest.h>
#include <winplat/testing/hidden_exports.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "registry_view.h"
#include "remitra_host.h"

namespace upload_test {
namespace {

const std::u16string kClasses = u"Software\\Classes\\";

std::u16string LibVersionPath() {
  return kClasses + u"TypeLib\\" + GuidText(LIBID_RemitraLib) + u"\\1.0";
}
std::u16string InterfacePath() {
  return kClasses + u"Interface\\" + GuidText(IID_IRemitraCtl);
}
std::u16string ClassPath() {
  return kClasses + u"CLSID\\" + GuidText(CLSID_RemitraCtl);
}

// Where the type library's keys are: the user's classes, the machine's, both or neither.
enum class Where { kNowhere, kUser, kMachine };

Where LibraryKeys() {
  const bool user = KeyExists(HKEY_CURRENT_USER, LibVersionPath());
  const bool machine = KeyExists(HKEY_LOCAL_MACHINE, LibVersionPath());
  EXPECT_EQ(KeyExists(HKEY_CURRENT_USER, InterfacePath()), user);
  EXPECT_EQ(KeyExists(HKEY_LOCAL_MACHINE, InterfacePath()), machine);
  EXPECT_FALSE(user && machine) << "registered in both hives";
  return user ? Where::kUser : machine ? Where::kMachine : Where::kNowhere;
}

struct Case {
  const char* label;
  bool register_for_user_missing;
  bool unregister_for_user_missing;
  Where registered;   // after DllInstall(TRUE, "user")
  HRESULT uninstall;  // DllInstall(FALSE, "user")
  Where after_uninstall;
  friend void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }
};

class PerUserTypeLibrary : public LoadedRemitraTest<::testing::TestWithParam<Case>> {
 protected:
  void SetUp() override {
    LoadedRemitraTest::SetUp();
    if (HasFatalFailure()) return;
    install_ = reinterpret_cast<InstallFn>(Export("DllInstall"));
    ASSERT_NE(install_, nullptr);
  }
  // Hides the export while the returned object lives, when `missing`.
  static std::unique_ptr<winplat::ScopedHiddenExport> Missing(bool missing, const char* name) {
    return missing ? std::make_unique<winplat::ScopedHiddenExport>(name) : nullptr;
  }

  InstallFn install_ = nullptr;
};

// Each case runs in a process of its own: the per-user switch lasts as long as the library.
TEST_P(PerUserTypeLibrary, RegistersAndUnregistersThroughTheFunctionsTheSystemHas) {
  const Case& c = GetParam();
  {
    auto hidden = Missing(c.register_for_user_missing, "RegisterTypeLibForUser");
    ASSERT_EQ(install_(TRUE, u"user"), S_OK);
  }
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, ClassPath()));  // the class script, per user
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, ClassPath()));
  EXPECT_EQ(LibraryKeys(), c.registered);
  const HKEY hive = c.registered == Where::kUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  EXPECT_EQ(StringValue(hive, LibVersionPath() + u"\\409\\win64"), path_);
  CComPtr<ITypeLib> lib;
  EXPECT_EQ(LoadRegTypeLib(LIBID_RemitraLib, 1, 0, 0, &lib), S_OK);
  lib.Release();

  {
    auto hidden = Missing(c.unregister_for_user_missing, "UnRegisterTypeLibForUser");
    EXPECT_EQ(install_(FALSE, u"user"), c.uninstall);
  }
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, ClassPath()));
  EXPECT_EQ(LibraryKeys(), c.after_uninstall);
}

INSTANTIATE_TEST_SUITE_P(
    Systems, PerUserTypeLibrary,
    ::testing::Values(
        Case{"BothPerUserFunctions", false, false, Where::kUser, S_OK, Where::kNowhere},
        Case{"NeitherPerUserFunction", true, true, Where::kMachine, S_OK, Where::kNowhere},
        // UnRegisterTypeLib removes through HKEY_CLASSES_ROOT, which finds the user's keys.
        Case{"OnlyRegisterForUser", false, true, Where::kUser, S_OK, Where::kNowhere},
        // UnRegisterTypeLibForUser finds nothing in the user's classes: the machine's stay.
        Case{"OnlyUnregisterForUser", true, false, Where::kMachine, TYPE_E_REGISTRYACCESS,
             Where::kMachine}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.label; });

}  // namespace
}  // namespace upload_test
