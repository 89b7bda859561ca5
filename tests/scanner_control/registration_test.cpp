// Self-registration of Brellix.OCX as a registration tool and a container meet it: the
// module is loaded by path, DllRegisterServer / DllUnregisterServer are called, and the
// registry is read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brellix_host.h"
#include "ole2.h"
#include "registry_reader.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/debug_capture.h"
#include "winplat/registry.h"

namespace {

using registry_test::GuidText;
using registry_test::KeyExists;
using registry_test::ReadValue;

using brellix_test::DIID__DBrellix;
using brellix_test::LIBID_BRELLIXLib;

const std::string kSafeForScripting = "{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
const std::string kSafeForInitializing = "{7DD95802-9882-11CF-9FA9-00AA006C42C4}";
const std::string kProgId = "BRELLIX.BrellixCtrl.1";

std::string ClassKey() {
  return "CLSID\\" + GuidText(brellix_test::CLSID_Brellix);
}
std::string PageKey() {
  return "CLSID\\" + GuidText(brellix_test::CLSID_BrellixPropPage);
}
std::string LibKey() {
  return "TypeLib\\" + GuidText(LIBID_BRELLIXLib);
}

using RegisterFn = HRESULT (*)();

class Registration : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryA(brellix_test::OcxPath().c_str());
    ASSERT_NE(module_, nullptr);
    register_ = reinterpret_cast<RegisterFn>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllRegisterServer")));
    unregister_ = reinterpret_cast<RegisterFn>(
        reinterpret_cast<void*>(GetProcAddress(module_, "DllUnregisterServer")));
    ASSERT_NE(register_, nullptr);
    ASSERT_NE(unregister_, nullptr);
    char path[4096];
    DWORD n = GetModuleFileNameA(module_, path, sizeof(path));
    ASSERT_GT(n, 0u);
    path_.assign(path, n);
  }
  void TearDown() override {
    winplat::ClearAllocationFaults();
    if (com_) CoUninitialize();
    if (module_) FreeLibrary(module_);
  }
  void StartCom() {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    com_ = true;
  }

  HMODULE module_ = nullptr;
  RegisterFn register_ = nullptr;
  RegisterFn unregister_ = nullptr;
  std::string path_;
  bool com_ = false;
};

struct ExpectedValue {
  std::string key;
  std::string name;  // empty: the default value
  std::string text;
};

TEST_F(Registration, WritesEveryEntryOfTheControlItsCategoriesAndItsTypeLibrary) {
  StartCom();
  winplat::MessageBoxCapture boxes;
  ASSERT_EQ(register_(), S_OK);
  EXPECT_TRUE(boxes.entries().empty());

  const std::string c = ClassKey();
  const std::string clsid = GuidText(brellix_test::CLSID_Brellix);
  const std::string lib = LibKey() + "\\1.0";
  const ExpectedValue values[] = {
      {c, "", "Brellix Control"},
      {c + "\\ProgID", "", kProgId},
      {c + "\\InprocServer32", "", path_},
      {c + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {c + "\\Control", "", ""},
      {c + "\\Insertable", "", ""},
      {c + "\\ToolboxBitmap32", "", path_ + ", 1"},
      {c + "\\MiscStatus", "", "0"},
      {c + "\\MiscStatus\\1", "", "132241"},  // 0x20491
      {c + "\\TypeLib", "", GuidText(LIBID_BRELLIXLib)},
      {c + "\\Version", "", "1.0"},
      {kProgId, "", "Brellix Control"},
      {kProgId + "\\CLSID", "", clsid},
      {kProgId + "\\Insertable", "", ""},
      {"Component Categories\\" + kSafeForScripting, "409", "Controls safely scriptable"},
      {"Component Categories\\" + kSafeForInitializing, "409",
       "Controls safely initializable from persistent data"},
      {lib + "\\409\\win64", "", path_},
      {lib + "\\HELPDIR", "", ""},
      {"Interface\\" + GuidText(DIID__DBrellix) + "\\TypeLib", "", GuidText(LIBID_BRELLIXLib)},
      {PageKey(), "", "Brellix Property Page"},
      {PageKey() + "\\InprocServer32", "", path_},
  };
  for (const ExpectedValue& v : values)
    EXPECT_EQ(ReadValue(v.key, v.name), v.text) << v.key << " " << v.name;
  EXPECT_TRUE(KeyExists(c + "\\Implemented Categories\\" + kSafeForScripting));
  EXPECT_TRUE(KeyExists(c + "\\Implemented Categories\\" + kSafeForInitializing));
  EXPECT_TRUE(ReadValue(lib).has_value());
  EXPECT_TRUE(ReadValue(lib + "\\FLAGS").has_value());
  // Registration writes nothing else under the class key.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, registry_test::Utf16(c).c_str(), 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD subkeys = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  EXPECT_EQ(subkeys, 9u);
  // The property page: its type name and server, with no threading model and no ProgID.
  EXPECT_EQ(ReadValue(PageKey() + "\\InprocServer32", "ThreadingModel"), std::nullopt);
  EXPECT_FALSE(KeyExists(PageKey() + "\\ProgID"));
  EXPECT_FALSE(KeyExists("BRELLIX.BrellixPropPage.1"));
  CLSID none{};
  EXPECT_EQ(CLSIDFromProgID(u"BRELLIX.BrellixPropPage.1", &none), CO_E_CLASSSTRING);
  ASSERT_EQ(
      RegOpenKeyExW(HKEY_CLASSES_ROOT, registry_test::Utf16(PageKey()).c_str(), 0, KEY_READ, &key),
      ERROR_SUCCESS);
  subkeys = 0;
  RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  EXPECT_EQ(subkeys, 1u);
}

TEST_F(Registration, ToolboxBitmapIsA16By15SixteenColourPackedDib) {
  HRSRC found = FindResourceA(module_, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(2));
  ASSERT_NE(found, nullptr);
  auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_, found)));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(header->biWidth, 16);
  EXPECT_EQ(header->biHeight, 15);
  EXPECT_EQ(header->biBitCount, 4);
  EXPECT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
  EXPECT_EQ(header->biClrUsed, 16u);
  // Header, 16 colours, 15 rows of 8 bytes.
  EXPECT_EQ(SizeofResource(module_, found), 40u + 64u + 120u);
}

TEST_F(Registration, ContainerCreatesTheControlThroughTheRegistry) {
  StartCom();
  IDispatch* control = nullptr;
  EXPECT_EQ(CoCreateInstance(brellix_test::CLSID_Brellix, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IDispatch, reinterpret_cast<void**>(&control)),
            REGDB_E_CLASSNOTREG);
  ASSERT_EQ(register_(), S_OK);

  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"BRELLIX.BrellixCtrl.1", &clsid), S_OK);
  EXPECT_TRUE(IsEqualCLSID(clsid, brellix_test::CLSID_Brellix));
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                             reinterpret_cast<void**>(&control)),
            S_OK);
  // The misc status registered is the one the object answers.
  IOleObject* ole = nullptr;
  ASSERT_EQ(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)), S_OK);
  DWORD misc = 0;
  EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &misc), S_OK);
  EXPECT_EQ(ReadValue(ClassKey() + "\\MiscStatus\\1"), std::to_string(misc));
  ole->Release();
  // A method reached by name, as a script host calls it.
  LPOLESTR name = const_cast<LPOLESTR>(u"XStartUp");
  DISPID dispid = 0;
  EXPECT_EQ(control->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK);
  control->Release();
  // A property frame creates the page through its registered server.
  IPropertyPage* page = nullptr;
  ASSERT_EQ(CoCreateInstance(brellix_test::CLSID_BrellixPropPage, nullptr, CLSCTX_INPROC_SERVER,
                             __uuidof(IPropertyPage), reinterpret_cast<void**>(&page)),
            S_OK);
  page->Release();

  ITypeLib* lib = nullptr;
  ASSERT_EQ(LoadRegTypeLib(LIBID_BRELLIXLib, 1, 0, 0, &lib), S_OK);
  ITypeInfo* info = nullptr;
  EXPECT_EQ(lib->GetTypeInfoOfGuid(brellix_test::CLSID_Brellix, &info), S_OK);
  if (info) info->Release();
  lib->Release();
}

TEST_F(Registration, UnregisterRemovesClassesAndTypeLibraryAndLeavesTheCategories) {
  StartCom();
  ASSERT_EQ(register_(), S_OK);
  winplat::MessageBoxCapture boxes;
  ASSERT_EQ(unregister_(), S_OK);
  EXPECT_TRUE(boxes.entries().empty());

  const std::string c = ClassKey();
  for (const std::string& gone :
       {c + "\\ProgID", c + "\\InprocServer32", c + "\\Control", c + "\\Insertable",
        c + "\\ToolboxBitmap32", c + "\\MiscStatus", c + "\\TypeLib", c + "\\Version", kProgId,
        LibKey(), "Interface\\" + GuidText(DIID__DBrellix)})
    EXPECT_FALSE(KeyExists(gone)) << gone;
  EXPECT_EQ(ReadValue(c), std::nullopt);
  EXPECT_FALSE(KeyExists(PageKey()));
  for (const std::string& kept : {c + "\\Implemented Categories\\" + kSafeForScripting,
                                  c + "\\Implemented Categories\\" + kSafeForInitializing,
                                  "Component Categories\\" + kSafeForScripting,
                                  "Component Categories\\" + kSafeForInitializing})
    EXPECT_TRUE(KeyExists(kept)) << kept;

  IUnknown* control = nullptr;
  EXPECT_EQ(CoCreateInstance(brellix_test::CLSID_Brellix, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IUnknown, reinterpret_cast<void**>(&control)),
            REGDB_E_CLASSNOTREG);
  // Nothing is left to unregister.
  EXPECT_EQ(unregister_(), SELFREG_E_TYPELIB);
  // Registering again restores everything.
  EXPECT_EQ(register_(), S_OK);
  EXPECT_EQ(ReadValue(c + "\\InprocServer32"), path_);
  EXPECT_EQ(ReadValue(PageKey()), "Brellix Property Page");
}

TEST_F(Registration, TypeLibraryFailureShowsOnlyItsMessageBoxAndRegistersNoClass) {
  StartCom();
  winplat::MessageBoxCapture boxes;
  winplat::DebugCapture debug;
  HRESULT hr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString, 0, true);
    hr = register_();
  }
  EXPECT_EQ(hr, SELFREG_E_TYPELIB);
  ASSERT_EQ(boxes.entries().size(), 1u);
  EXPECT_EQ(boxes.entries()[0].text, "AfxOleRegisterTypeLib failed.");
  EXPECT_EQ(boxes.entries()[0].type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_TRUE(debug.entries().empty());
  EXPECT_FALSE(KeyExists(ClassKey()));
  EXPECT_FALSE(KeyExists(kProgId));
  EXPECT_FALSE(KeyExists(LibKey()));
}

TEST_F(Registration, CategoryFailureReportsClassErrorWithoutMessageBoxAndKeepsWhatWasWritten) {
  // Without COM on the thread the component-categories manager cannot be created.
  winplat::MessageBoxCapture boxes;
  EXPECT_EQ(register_(), SELFREG_E_CLASS);
  EXPECT_TRUE(boxes.entries().empty());
  EXPECT_EQ(ReadValue(ClassKey() + "\\InprocServer32"), path_);
  EXPECT_TRUE(KeyExists(LibKey() + "\\1.0"));
  EXPECT_FALSE(KeyExists("Component Categories\\" + kSafeForScripting));
  EXPECT_FALSE(KeyExists(ClassKey() + "\\Implemented Categories"));
}

// Every allocation of the registration failing in turn, each time in a fresh registry: the
// result names the step that failed, its message box (if any) matches, and what the steps
// before it wrote stays registered.
class RegistrationFaults : public Registration,
                           public ::testing::WithParamInterface<winplat::AllocKind> {};

TEST_P(RegistrationFaults, EachFailedAllocationEndsRegistrationAtItsStep) {
  StartCom();
  const std::filesystem::path dir = std::filesystem::path(std::getenv("TMPDIR"));
  int typelib_failures = 0, class_failures = 0;
  bool done = false;
  for (uint32_t skip = 0; skip < 2000 && !done; ++skip) {
    winplat::CloseRegistryDatabase();
    setenv("WINPLAT_REGISTRY", (dir / ("faults-" + std::to_string(skip) + ".db")).c_str(), 1);
    winplat::MessageBoxCapture boxes;
    HRESULT hr;
    uint32_t injected;
    {
      winplat::ScopedAllocationFault fault(GetParam(), skip);
      hr = register_();
      injected = winplat::InjectedFailures(GetParam());
    }
    std::vector<winplat::MessageBoxEntry> shown = boxes.entries();
    SCOPED_TRACE("skip " + std::to_string(skip));
    if (injected == 0) {
      EXPECT_EQ(hr, S_OK);
      done = true;
    } else if (hr == SELFREG_E_TYPELIB) {
      ++typelib_failures;
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].text, "AfxOleRegisterTypeLib failed.");
      EXPECT_FALSE(KeyExists(ClassKey() + "\\InprocServer32"));
    } else if (hr == SELFREG_E_CLASS) {
      ++class_failures;
      EXPECT_TRUE(KeyExists(LibKey() + "\\1.0\\409\\win64"));
      if (shown.empty()) {
        EXPECT_EQ(ReadValue(ClassKey() + "\\InprocServer32"), path_);
      } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "COleObjectFactoryEx::UpdateRegistryAll failed");
      }
    } else {
      // An allocation whose failure the platform recovers from.
      EXPECT_EQ(hr, S_OK);
    }
  }
  EXPECT_TRUE(done);
  EXPECT_GT(typelib_failures + class_failures, 0);
  if (GetParam() == winplat::AllocKind::Heap) {
    EXPECT_GT(typelib_failures, 0);
    EXPECT_GT(class_failures, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RegistrationFaults,
                         ::testing::Values(winplat::AllocKind::Heap, winplat::AllocKind::SysString),
                         [](const ::testing::TestParamInfo<winplat::AllocKind>& info) {
                           return std::string(info.param == winplat::AllocKind::Heap ? "Heap"
                                                                                     : "SysString");
                         });

}  // namespace
