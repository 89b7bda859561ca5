// The module's category helpers and the framework's class registration, built into the test
// program, which serves the control's resources as its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "afxctl.h"
#include "brellix_ids.h"
#include "registration.h"
#include "registry_reader.h"

namespace {

using registry_test::GuidText;
using registry_test::KeyExists;
using registry_test::ReadValue;

DEFINE_GUID(kSomeClass, 0x1c2d3e4f, 0x1111, 0x2222, 0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66);

class RegistrationServices : public ::testing::Test {
 protected:
  void SetUp() override {
    char path[4096];
    DWORD n = GetModuleFileNameA(AfxGetInstanceHandle(), path, sizeof(path));
    ASSERT_GT(n, 0u);
    path_.assign(path, n);
  }
  void TearDown() override {
    if (com_) CoUninitialize();
  }
  void StartCom() {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    com_ = true;
  }
  std::string path_;
  bool com_ = false;
};

TEST_F(RegistrationServices, CategoryDescriptionIsCutTo127Characters) {
  StartCom();
  struct Case {
    size_t given;
    size_t registered;
  };
  const Case cases[] = {{200, 127}, {128, 127}, {127, 127}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    std::u16string text;
    for (size_t i = 0; i < c.given; ++i) text.push_back(static_cast<char16_t>(u'a' + i % 26));
    ASSERT_EQ(CreateCategory(CATID_SafeForScripting, text.c_str()), S_OK);
    EXPECT_EQ(ReadValue("Component Categories\\" + GuidText(CATID_SafeForScripting), "409"),
              registry_test::Utf8(text.substr(0, c.registered)))
        << c.given;
  }
}

TEST_F(RegistrationServices, ClassIsRecordedAsImplementingTheCategory) {
  StartCom();
  ASSERT_EQ(AddClassToCategory(kSomeClass, CATID_SafeForInitializing), S_OK);
  EXPECT_TRUE(KeyExists("CLSID\\" + GuidText(kSomeClass) + "\\Implemented Categories\\" +
                        GuidText(CATID_SafeForInitializing)));
}

TEST_F(RegistrationServices, CategoryHelpersWithoutComReportTheManagersFailure) {
  EXPECT_EQ(CreateCategory(CATID_SafeForScripting, u"Controls safely scriptable"),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(AddClassToCategory(kSomeClass, CATID_SafeForScripting), CO_E_NOTINITIALIZED);
  EXPECT_FALSE(KeyExists("Component Categories"));
  EXPECT_FALSE(KeyExists("CLSID\\" + GuidText(kSomeClass)));
}

TEST_F(RegistrationServices, PropertyPageClassHasTypeNameAndServerButNoProgId) {
  const std::string key = "CLSID\\" + GuidText(CLSID_BrellixPropPage);
  ASSERT_TRUE(AfxOleRegisterPropertyPageClass(AfxGetInstanceHandle(), CLSID_BrellixPropPage,
                                              IDS_BRELLIX_PPG, afxRegDefault));
  EXPECT_EQ(ReadValue(key), "Brellix Property Page");
  EXPECT_EQ(ReadValue(key + "\\InprocServer32"), path_);
  EXPECT_EQ(ReadValue(key + "\\InprocServer32", "ThreadingModel"), std::nullopt);
  EXPECT_FALSE(KeyExists(key + "\\ProgID"));
  EXPECT_FALSE(KeyExists(key + "\\Control"));

  ASSERT_TRUE(AfxOleUnregisterClass(CLSID_BrellixPropPage, nullptr));
  EXPECT_FALSE(KeyExists(key));
}

TEST_F(RegistrationServices, ThreadingModelFollowsTheRegistrationFlags) {
  struct Case {
    int flags;
    std::optional<std::string> model;
  };
  const Case cases[] = {{afxRegDefault, std::nullopt},
                        {afxRegInsertable, std::nullopt},
                        {afxRegApartmentThreading, "Apartment"},
                        {afxRegFreeThreading, "Free"},
                        {afxRegBothThreading, "Both"}};
  const std::string key = "CLSID\\" + GuidText(kSomeClass) + "\\InprocServer32";
  for (const Case& c : cases) {
    ASSERT_TRUE(AfxOleUnregisterClass(kSomeClass, nullptr));
    ASSERT_TRUE(AfxOleRegisterPropertyPageClass(AfxGetInstanceHandle(), kSomeClass, IDS_BRELLIX_PPG,
                                                c.flags));
    EXPECT_EQ(ReadValue(key, "ThreadingModel"), c.model) << c.flags;
  }
}

TEST_F(RegistrationServices, MissingTypeNameRegistersNothing) {
  EXPECT_FALSE(AfxOleRegisterPropertyPageClass(AfxGetInstanceHandle(), kSomeClass, 999, 0));
  EXPECT_FALSE(AfxOleRegisterControlClass(AfxGetInstanceHandle(), kSomeClass, "Some.Class.1", 999,
                                          1, afxRegInsertable, 0, LIBID_BRELLIXLib, 1, 0));
  EXPECT_FALSE(KeyExists("CLSID\\" + GuidText(kSomeClass)));
  EXPECT_FALSE(KeyExists("Some.Class.1"));
}

TEST_F(RegistrationServices, UnregisteringAControlKeepsEntriesOthersWrote) {
  const std::string key = "CLSID\\" + GuidText(kSomeClass);
  ASSERT_TRUE(AfxOleRegisterControlClass(AfxGetInstanceHandle(), kSomeClass, "Some.Class.1",
                                         IDS_BRELLIX, IDB_BRELLIX, afxRegApartmentThreading, 1,
                                         LIBID_BRELLIXLib, 2, 5));
  EXPECT_EQ(ReadValue(key + "\\Version"), "2.5");
  EXPECT_FALSE(KeyExists(key + "\\Insertable"));
  EXPECT_FALSE(KeyExists("Some.Class.1\\Insertable"));
  HKEY extra = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_CLASSES_ROOT, registry_test::Utf16(key + "\\Extra").c_str(), &extra),
            ERROR_SUCCESS);
  RegCloseKey(extra);

  ASSERT_TRUE(AfxOleUnregisterClass(kSomeClass, "Some.Class.1"));
  EXPECT_TRUE(KeyExists(key + "\\Extra"));
  EXPECT_EQ(ReadValue(key), std::nullopt);
  EXPECT_FALSE(KeyExists(key + "\\InprocServer32"));
  EXPECT_FALSE(KeyExists("Some.Class.1"));
  // Removing what is already gone succeeds.
  EXPECT_TRUE(AfxOleUnregisterClass(kSomeClass, "Some.Class.1"));
}

TEST_F(RegistrationServices, TypeLibraryOfAnotherIdentifierIsNotRegistered) {
  // The library of the control module, named by file.
  const char* dir = std::getenv("CC_BIN_DIR");
  const std::string ocx = std::string(dir ? dir : ".") + "/Brellix.OCX";
  EXPECT_FALSE(AfxOleRegisterTypeLib(AfxGetInstanceHandle(), kSomeClass, ocx.c_str()));
  EXPECT_FALSE(KeyExists("TypeLib"));
  EXPECT_FALSE(
      AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_BRELLIXLib, (ocx + ".missing").c_str()));
  EXPECT_FALSE(KeyExists("TypeLib"));
  ASSERT_TRUE(AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_BRELLIXLib, ocx.c_str()));
  EXPECT_EQ(ReadValue("TypeLib\\" + GuidText(LIBID_BRELLIXLib) + "\\1.0\\409\\win64"), ocx);
  EXPECT_TRUE(AfxOleUnregisterTypeLib(LIBID_BRELLIXLib, 1, 0));
  EXPECT_FALSE(KeyExists("TypeLib\\" + GuidText(LIBID_BRELLIXLib)));
  EXPECT_FALSE(AfxOleUnregisterTypeLib(LIBID_BRELLIXLib, 1, 0));
}

}  // namespace
