// The standard component-categories manager: created without a registry entry; the category
// keys and a class's Implemented/Required Categories keys are written and removed.
#include <gtest/gtest.h>

#include "com_registry_helpers.h"
#include "comcat.h"
#include "objbase.h"
#include "objsafe.h"

namespace {

using comtest::GuidString;
using comtest::KeyExists;

constexpr CLSID kClass = {
    0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}};

CATEGORYINFO Info(REFCATID catid, LCID lcid, const std::u16string& text) {
  CATEGORYINFO info{};
  info.catid = catid;
  info.lcid = lcid;
  std::copy(text.begin(), text.begin() + std::min<size_t>(text.size(), 128), info.szDescription);
  return info;
}

class CategoryManager : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                               IID_ICatRegister, reinterpret_cast<void**>(&reg_)),
              S_OK);
    ASSERT_NE(reg_, nullptr);
  }
  void TearDown() override {
    if (reg_ != nullptr) reg_->Release();
    CoUninitialize();
  }
  ICatRegister* reg_ = nullptr;
};

TEST_F(CategoryManager, CreatedWithoutRegistryEntry) {
  EXPECT_FALSE(KeyExists(u"CLSID\\" + GuidString(CLSID_StdComponentCategoriesMgr)));
  IUnknown* unknown = nullptr;
  EXPECT_EQ(reg_->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
  unknown->Release();
  IDispatch* dispatch = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(reg_->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)),
            E_NOINTERFACE);
  EXPECT_EQ(dispatch, nullptr);

  IUnknown* outer = reg_;
  void* aggregated = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, outer, CLSCTX_INPROC_SERVER,
                             IID_IUnknown, &aggregated),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(aggregated, nullptr);
}

TEST_F(CategoryManager, RegistersDescriptionsByLocale) {
  std::u16string full(128, u'x');  // fills the array with no terminator
  CATEGORYINFO infos[] = {
      Info(CATID_SafeForScripting, 0x409, u"Controls safely scriptable"),
      Info(CATID_SafeForScripting, 0x40c, u"Contrôles sûrs pour l'écriture de scripts"),
      Info(CATID_SafeForInitializing, 0x409, full),
  };
  ASSERT_EQ(reg_->RegisterCategories(3, infos), S_OK);
  std::u16string scripting = u"Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}";
  std::u16string initializing = u"Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}";
  EXPECT_EQ(comtest::GetString(scripting, u"409"), u"Controls safely scriptable");
  EXPECT_EQ(comtest::GetString(scripting, u"40c"), u"Contrôles sûrs pour l'écriture de scripts");
  EXPECT_EQ(comtest::GetString(initializing, u"409"), full);

  CATID gone[] = {CATID_SafeForScripting};
  ASSERT_EQ(reg_->UnRegisterCategories(1, gone), S_OK);
  EXPECT_FALSE(KeyExists(scripting));
  EXPECT_TRUE(KeyExists(initializing));
  EXPECT_EQ(reg_->UnRegisterCategories(1, gone), S_OK) << "already gone";
}

struct ClassCategoryKind {
  const char16_t* key;
  HRESULT (STDMETHODCALLTYPE ICatRegister::*add)(REFCLSID, ULONG, CATID[]);
  HRESULT (STDMETHODCALLTYPE ICatRegister::*remove)(REFCLSID, ULONG, CATID[]);
};

const ClassCategoryKind kKinds[] = {
    {u"Implemented Categories", &ICatRegister::RegisterClassImplCategories,
     &ICatRegister::UnRegisterClassImplCategories},
    {u"Required Categories", &ICatRegister::RegisterClassReqCategories,
     &ICatRegister::UnRegisterClassReqCategories},
};

TEST_F(CategoryManager, ClassCategoriesWrittenAndRemoved) {
  std::u16string clsid_key = u"CLSID\\" + GuidString(kClass);
  ASSERT_EQ(comtest::SetString(clsid_key, nullptr, u"Test class"), 0);
  for (const ClassCategoryKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.key, kind.key + std::char_traits<char16_t>::length(kind.key)));
    std::u16string list = clsid_key + u"\\" + kind.key;
    CATID both[] = {CATID_SafeForScripting, CATID_SafeForInitializing};
    ASSERT_EQ((reg_->*kind.add)(kClass, 2, both), S_OK);
    EXPECT_TRUE(KeyExists(list + u"\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"));
    EXPECT_TRUE(KeyExists(list + u"\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}"));

    CATID first[] = {CATID_SafeForScripting};
    ASSERT_EQ((reg_->*kind.remove)(kClass, 1, first), S_OK);
    EXPECT_FALSE(KeyExists(list + u"\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}"));
    EXPECT_TRUE(KeyExists(list)) << "one category is left";

    CATID second[] = {CATID_SafeForInitializing};
    ASSERT_EQ((reg_->*kind.remove)(kClass, 1, second), S_OK);
    EXPECT_FALSE(KeyExists(list)) << "the empty list key goes";
    EXPECT_EQ(comtest::GetString(clsid_key, nullptr), u"Test class") << "the class key stays";

    EXPECT_EQ((reg_->*kind.remove)(kClass, 1, second), S_OK) << "already gone";
    EXPECT_EQ((reg_->*kind.add)(kClass, 1, nullptr), E_INVALIDARG);
  }
}

TEST_F(CategoryManager, TheTwoListsAreIndependent) {
  CATID one[] = {CATID_Control};
  ASSERT_EQ(reg_->RegisterClassImplCategories(kClass, 1, one), S_OK);
  ASSERT_EQ(reg_->RegisterClassReqCategories(kClass, 1, one), S_OK);
  ASSERT_EQ(reg_->UnRegisterClassImplCategories(kClass, 1, one), S_OK);
  std::u16string clsid_key = u"CLSID\\" + GuidString(kClass);
  EXPECT_FALSE(KeyExists(clsid_key + u"\\Implemented Categories"));
  EXPECT_TRUE(KeyExists(clsid_key + u"\\Required Categories\\" + GuidString(CATID_Control)));
}

TEST(CategoryManagerUninitialized, NeedsAnApartment) {
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                             IID_ICatRegister, &p),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(p, nullptr);
}

}  // namespace
