// Remitra.dll registers itself: DllRegisterServer, DllUnregisterServer and DllInstall, per
// machine and per user, read back from the test's own registry.
#include <gtest/gtest.h>
#include <winplat/testing/alloc_faults.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "registry_view.h"
#include "remitra_host.h"

namespace upload_test {
namespace {

const HKEY kMachineClasses = HKEY_LOCAL_MACHINE;
const std::u16string kClassesPath = u"Software\\Classes";
constexpr char16_t kSafeForInit[] = u"{7DD95802-9882-11CF-9FA9-00AA006C42C4}";
constexpr char16_t kSafeForScripting[] = u"{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
constexpr char16_t kAppId[] = u"{8088330C-60EE-4349-83B5-1826FE4FF67E}";

std::u16string ClassPath() {
  return u"CLSID\\" + GuidText(CLSID_RemitraCtl);
}
std::u16string LibPath() {
  return u"TypeLib\\" + GuidText(LIBID_RemitraLib);
}
std::u16string InterfacePath() {
  return u"Interface\\" + GuidText(IID_IRemitraCtl);
}
std::u16string Machine(const std::u16string& path) {
  return kClassesPath + u"\\" + path;
}

// Remitra.dll loaded by path, with its registration exports.
class RegistrationTest : public LoadedRemitraTest<> {
 protected:
  void SetUp() override {
    LoadedRemitraTest::SetUp();
    if (HasFatalFailure()) return;
    register_ = reinterpret_cast<RegisterFn>(Export("DllRegisterServer"));
    unregister_ = reinterpret_cast<RegisterFn>(Export("DllUnregisterServer"));
    install_ = reinterpret_cast<InstallFn>(Export("DllInstall"));
    ASSERT_TRUE(register_ != nullptr && unregister_ != nullptr && install_ != nullptr);
  }
  void TearDown() override {
    winplat::ClearAllocationFaults();
    LoadedRemitraTest::TearDown();
  }

  // The keys of the control class below root\CLSID, as the script writes them.
  void ExpectClassKeys(HKEY root, const std::u16string& classes) {
    const std::u16string cls = classes + ClassPath();
    const auto sz = [](const char16_t* name, const std::u16string& text) {
      return RegValue{name, REG_SZ, text};
    };
    EXPECT_EQ(Values(root, cls), std::vector<RegValue>{sz(u"", u"RemitraCtl Class")});
    EXPECT_EQ(Subkeys(root, cls),
              (std::vector<std::u16string>{u"Control", u"Implemented Categories", u"InprocServer32",
                                           u"MiscStatus", u"Programmable", u"ToolboxBitmap32",
                                           u"TypeLib", u"Version"}));
    EXPECT_TRUE(Values(root, cls + u"\\Programmable").empty());
    EXPECT_TRUE(Values(root, cls + u"\\Control").empty());
    EXPECT_EQ(Values(root, cls + u"\\InprocServer32"),
              (std::vector<RegValue>{sz(u"", path_), sz(u"ThreadingModel", u"Apartment")}));
    EXPECT_EQ(Values(root, cls + u"\\ToolboxBitmap32"),
              std::vector<RegValue>{sz(u"", path_ + u", 106")});
    EXPECT_EQ(Values(root, cls + u"\\MiscStatus"), std::vector<RegValue>{sz(u"", u"0")});
    EXPECT_EQ(Subkeys(root, cls + u"\\MiscStatus"), std::vector<std::u16string>{u"1"});
    EXPECT_EQ(Values(root, cls + u"\\MiscStatus\\1"), std::vector<RegValue>{sz(u"", u"132497")});
    EXPECT_EQ(Values(root, cls + u"\\TypeLib"),
              std::vector<RegValue>{sz(u"", GuidText(LIBID_RemitraLib))});
    EXPECT_EQ(Values(root, cls + u"\\Version"), std::vector<RegValue>{sz(u"", u"1.0")});
    const std::u16string cats = cls + u"\\Implemented Categories";
    EXPECT_EQ(Subkeys(root, cats),
              (std::vector<std::u16string>{kSafeForScripting, kSafeForInit}));  // name order
    for (const char16_t* cat : {kSafeForInit, kSafeForScripting}) {
      EXPECT_TRUE(Values(root, cats + u"\\" + cat).empty());
      EXPECT_TRUE(Subkeys(root, cats + u"\\" + cat).empty());
    }
    for (const char16_t* none : {u"ProgID", u"VersionIndependentProgID", u"AppID"})
      EXPECT_FALSE(KeyExists(root, cls + u"\\" + none)) << "unexpected key";
  }

  // The type library's registration below root (classes path prefix included).
  void ExpectTypeLibrary(HKEY root, const std::u16string& classes) {
    EXPECT_EQ(StringValue(root, classes + LibPath() + u"\\1.0\\409\\win64"), path_);
    EXPECT_EQ(StringValue(root, classes + InterfacePath() + u"\\TypeLib"),
              GuidText(LIBID_RemitraLib));
  }

  // Registered somewhere in the merged view: an object made by class id answers by name.
  void ExpectCreatableWithTypeInfo() {
    CComPtr<IRemitraCtl> ctl;
    ASSERT_EQ(CoCreateInstance(CLSID_RemitraCtl, nullptr, CLSCTX_INPROC_SERVER, IID_IRemitraCtl,
                               reinterpret_cast<void**>(&ctl)),
              S_OK);
    Dispatch disp(ctl);
    EXPECT_EQ(disp.Id(u"Host"), DISPID_REMITRA_HOST);
    EXPECT_EQ(disp.Get(u"Host"), u"" REMITRA_DEFAULT_HOST);
  }

  // The failure of CoCreateInstance for the control (S_OK when it is made).
  static HRESULT NotCreatable() {
    CComPtr<IUnknown> unk;
    return CoCreateInstance(CLSID_RemitraCtl, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                            reinterpret_cast<void**>(&unk));
  }

  RegisterFn register_ = nullptr;
  RegisterFn unregister_ = nullptr;
  InstallFn install_ = nullptr;
};

TEST_F(RegistrationTest, RegisterWritesTheClassScriptForTheMachine) {
  ASSERT_EQ(register_(), S_OK);
  ExpectClassKeys(kMachineClasses, kClassesPath + u"\\");
  ExpectClassKeys(HKEY_CLASSES_ROOT, u"");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Machine(u"CLSID")));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, std::u16string(u"AppID\\") + kAppId));
}

TEST_F(RegistrationTest, RegisterRegistersTheTypeLibrary) {
  ASSERT_EQ(register_(), S_OK);
  ExpectTypeLibrary(kMachineClasses, kClassesPath + u"\\");
  CComPtr<ITypeLib> lib;
  ASSERT_EQ(LoadRegTypeLib(LIBID_RemitraLib, 1, 0, 0, &lib), S_OK);
  CComPtr<ITypeInfo> info;
  EXPECT_EQ(lib->GetTypeInfoOfGuid(CLSID_RemitraCtl, &info), S_OK);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Machine(u"TypeLib")));
}

TEST_F(RegistrationTest, RegisteredControlIsMadeByClassIdAndDispatchesByName) {
  EXPECT_EQ(NotCreatable(), REGDB_E_CLASSNOTREG);
  ASSERT_EQ(register_(), S_OK);
  ExpectCreatableWithTypeInfo();
}

TEST_F(RegistrationTest, RegisteringAgainWritesTheClassKeyWholeAgain) {
  ASSERT_EQ(register_(), S_OK);
  const std::u16string cls = Machine(ClassPath());
  HKEY stray = nullptr;
  ASSERT_EQ(RegCreateKeyExW(kMachineClasses, (cls + u"\\Stray\\Below").c_str(), 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &stray, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(stray);
  ASSERT_EQ(RegSetValueW(kMachineClasses, (cls + u"\\InprocServer32").c_str(), REG_SZ, u"old", 8),
            ERROR_SUCCESS);
  ASSERT_EQ(register_(), S_OK);
  ExpectClassKeys(kMachineClasses, kClassesPath + u"\\");
}

TEST_F(RegistrationTest, UnregisterRemovesTheClassAndTheTypeLibraryButKeepsClsid) {
  ASSERT_EQ(register_(), S_OK);
  ASSERT_EQ(unregister_(), S_OK);
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, u"CLSID"));  // NoRemove, though empty now
  EXPECT_TRUE(Subkeys(HKEY_CLASSES_ROOT, u"CLSID").empty());
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassPath()));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, LibPath()));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, InterfacePath()));
  CComPtr<ITypeLib> lib;
  EXPECT_TRUE(FAILED(LoadRegTypeLib(LIBID_RemitraLib, 1, 0, 0, &lib)));
  EXPECT_EQ(NotCreatable(), REGDB_E_CLASSNOTREG);
}

TEST_F(RegistrationTest, UnregisterLeavesOtherClassesAlone) {
  const std::u16string other = u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32";
  ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, other.c_str(), REG_SZ, u"x", 4), ERROR_SUCCESS);
  ASSERT_EQ(register_(), S_OK);
  ASSERT_EQ(unregister_(), S_OK);
  EXPECT_EQ(StringValue(HKEY_CLASSES_ROOT, other), u"x");
}

// Nothing registered: the class script has nothing to remove, and the type library's removal
// reports that it is not registered.
TEST_F(RegistrationTest, UnregisterWithoutRegistrationReportsTheTypeLibrary) {
  EXPECT_EQ(unregister_(), TYPE_E_REGISTRYACCESS);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassPath()));
}

TEST_F(RegistrationTest, RegistrationPutsTheThreadLocaleBack) {
  ASSERT_TRUE(SetThreadLocale(0x0419));
  ASSERT_EQ(register_(), S_OK);
  EXPECT_EQ(GetThreadLocale(), 0x0419u);
  ASSERT_EQ(unregister_(), S_OK);
  EXPECT_EQ(GetThreadLocale(), 0x0419u);
}

// Registration that fails at the type library keeps what it wrote before; an installation
// that fails undoes it and returns the registration's failure.
TEST_F(RegistrationTest, FailedRegistrationKeepsTheClassAndFailedInstallationUndoesIt) {
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, true);
    EXPECT_EQ(register_(), E_OUTOFMEMORY);
  }
  EXPECT_TRUE(KeyExists(HKEY_CLASSES_ROOT, ClassPath()));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, LibPath()));
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, true);
    EXPECT_EQ(install_(TRUE, nullptr), E_OUTOFMEMORY);
  }
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassPath()));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, LibPath()));
}

TEST_F(RegistrationTest, EntryPointAcceptsEveryReason) {
  using DllMainFn = BOOL (*)(HINSTANCE, DWORD, LPVOID);
  auto entry = reinterpret_cast<DllMainFn>(Export("DllMain"));
  ASSERT_NE(entry, nullptr);
  for (DWORD reason : {DLL_PROCESS_ATTACH, DLL_THREAD_ATTACH, DLL_THREAD_DETACH})
    EXPECT_EQ(entry(module_, reason, nullptr), TRUE) << reason;
}

// ---- DllInstall and its command line -----------------------------------------------------

struct InstallCase {
  const char* label;
  const char16_t* cmdline;
  bool per_user;
  friend void PrintTo(const InstallCase& c, std::ostream* os) { *os << c.label; }
};

class InstallTest : public RegistrationTest, public ::testing::WithParamInterface<InstallCase> {};

// Each case runs in a process of its own: the per-user switch lasts as long as the library.
TEST_P(InstallTest, CommandLineChoosesWhereTheRegistrationGoes) {
  const InstallCase& c = GetParam();
  ASSERT_EQ(install_(TRUE, c.cmdline), S_OK);
  const HKEY written = c.per_user ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
  const HKEY untouched = c.per_user ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  ExpectClassKeys(written, kClassesPath + u"\\");
  ExpectTypeLibrary(written, kClassesPath + u"\\");
  for (const std::u16string& key : {ClassPath(), LibPath(), InterfacePath()})
    EXPECT_FALSE(KeyExists(untouched, Machine(key)));
  ExpectCreatableWithTypeInfo();

  ASSERT_EQ(install_(FALSE, c.cmdline), S_OK);
  for (const std::u16string& key : {ClassPath(), LibPath(), InterfacePath()})
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key));
  EXPECT_TRUE(KeyExists(written, Machine(u"CLSID")));
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, InstallTest,
    ::testing::Values(InstallCase{"User", u"user", true}, InstallCase{"Capitals", u"USER", true},
                      InstallCase{"MixedCase", u"uSeR", true},
                      InstallCase{"TrailingSpace", u"user ", false},
                      InstallCase{"ExtraLetter", u"users", false},
                      InstallCase{"Prefix", u"use", false}, InstallCase{"Empty", u"", false},
                      InstallCase{"Null", nullptr, false}),
    [](const ::testing::TestParamInfo<InstallCase>& info) { return info.param.label; });

TEST_F(RegistrationTest, PerUserUninstallLeavesTheMachineRegistration) {
  ASSERT_EQ(register_(), S_OK);
  ASSERT_EQ(install_(TRUE, u"user"), S_OK);
  ExpectClassKeys(HKEY_CURRENT_USER, kClassesPath + u"\\");
  ASSERT_EQ(install_(FALSE, u"user"), S_OK);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Machine(ClassPath())));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Machine(LibPath())));
  ExpectClassKeys(HKEY_LOCAL_MACHINE, kClassesPath + u"\\");
  ExpectTypeLibrary(HKEY_LOCAL_MACHINE, kClassesPath + u"\\");
  ExpectCreatableWithTypeInfo();
}

TEST_F(RegistrationTest, AfterPerUserInstallRegisterServerWritesForTheUser) {
  ASSERT_EQ(install_(FALSE, u"User"), TYPE_E_REGISTRYACCESS);  // nothing was registered
  ASSERT_EQ(register_(), S_OK);
  ExpectClassKeys(HKEY_CURRENT_USER, kClassesPath + u"\\");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Machine(ClassPath())));
}

// ---- The registration tool ----------------------------------------------------------------

// regsvr runs in a process of its own against this test's registry database.
TEST_F(RegistrationTest, RegistrationToolRegistersAndUnregistersTheControl) {
  const std::string tool = "'" + (BinDir() / "regsvr").string() + "' ";
  const std::string dll = " '" + RemitraPath().string() + "' > /dev/null";
  ASSERT_EQ(std::system((tool + dll).c_str()), 0);
  ExpectClassKeys(HKEY_LOCAL_MACHINE, kClassesPath + u"\\");
  ExpectTypeLibrary(HKEY_LOCAL_MACHINE, kClassesPath + u"\\");
  ExpectCreatableWithTypeInfo();
  ASSERT_EQ(std::system((tool + "-u" + dll).c_str()), 0);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassPath()));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, LibPath()));

  ASSERT_EQ(std::system((tool + "-i:user -n" + dll).c_str()), 0);
  ExpectClassKeys(HKEY_CURRENT_USER, kClassesPath + u"\\");
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Machine(ClassPath())));
  ASSERT_EQ(std::system((tool + "-u -i:user -n" + dll).c_str()), 0);
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ClassPath()));
  EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, LibPath()));
}

}  // namespace
}  // namespace upload_test
