// The standard component-categories manager (CLSID_StdComponentCategoriesMgr), built into the
// runtime: ICatRegister writes and removes
//   HKCR\Component Categories\{catid}          value "<locale in hex>" = description
//   HKCR\CLSID\{clsid}\Implemented Categories\{catid}
//   HKCR\CLSID\{clsid}\Required Categories\{catid}
#include <new>

#include "comcat.h"
#include "com_runtime.h"
#include "winplat/com_object.h"

namespace {

using winplat::com::ComObject;
using winplat::com::GuidText;
using winplat::com::HeapLifetime;
using winplat::com::RegKey;
using winplat::com::StaticLifetime;

constexpr size_t kDescriptionChars = sizeof(CATEGORYINFO::szDescription) / sizeof(OLECHAR);

HRESULT FromRegistry(LONG rc) {
  return rc == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(rc);
}

LONG CreateKey(const std::u16string& path, RegKey* key) {
  return RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                         KEY_WRITE, nullptr, key->Receive(), nullptr);
}

// Deletes root\path; a key that is already gone counts as deleted.
LONG DeleteKey(const std::u16string& path) {
  LONG rc = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
  return rc == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : rc;
}

// Deletes path when it holds neither subkeys nor values.
LONG DeleteKeyIfEmpty(const std::u16string& path) {
  RegKey key;
  LONG rc = RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Receive());
  if (rc == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  DWORD subkeys = 0;
  DWORD values = 0;
  rc = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values,
                        nullptr, nullptr, nullptr, nullptr);
  key.Close();
  if (rc != ERROR_SUCCESS) return rc;
  if (subkeys != 0 || values != 0) return ERROR_SUCCESS;
  return DeleteKey(path);
}

std::u16string LocaleValueName(LCID lcid) {
  constexpr char16_t kHex[] = u"0123456789abcdef";
  std::u16string name;
  do {
    name.insert(name.begin(), kHex[lcid & 0xF]);
    lcid >>= 4;
  } while (lcid != 0);
  return name;
}

HRESULT RegisterClassCategories(REFCLSID rclsid, const char16_t* kind, ULONG count,
                                const CATID* catids) {
  if (count != 0 && catids == nullptr) return E_INVALIDARG;
  std::u16string base = u"CLSID\\" + GuidText(rclsid) + u"\\" + kind + u"\\";
  for (ULONG i = 0; i < count; ++i) {
    RegKey key;
    LONG rc = CreateKey(base + GuidText(catids[i]), &key);
    if (rc != ERROR_SUCCESS) return FromRegistry(rc);
  }
  return S_OK;
}

HRESULT UnRegisterClassCategories(REFCLSID rclsid, const char16_t* kind, ULONG count,
                                  const CATID* catids) {
  if (count != 0 && catids == nullptr) return E_INVALIDARG;
  std::u16string list = u"CLSID\\" + GuidText(rclsid) + u"\\" + kind;
  for (ULONG i = 0; i < count; ++i) {
    LONG rc = DeleteKey(list + u"\\" + GuidText(catids[i]));
    if (rc != ERROR_SUCCESS) return FromRegistry(rc);
  }
  return FromRegistry(DeleteKeyIfEmpty(list));
}

class CategoryManager final : public ComObject<CategoryManager, HeapLifetime, ICatRegister> {
 public:
  STDMETHODIMP RegisterCategories(ULONG cCategories, CATEGORYINFO rgCategoryInfo[]) override {
    if (cCategories != 0 && rgCategoryInfo == nullptr) return E_INVALIDARG;
    for (ULONG i = 0; i < cCategories; ++i) {
      const CATEGORYINFO& info = rgCategoryInfo[i];
      RegKey key;
      LONG rc = CreateKey(u"Component Categories\\" + GuidText(info.catid), &key);
      if (rc != ERROR_SUCCESS) return FromRegistry(rc);
      // The description may fill its whole array without a terminator.
      size_t chars = 0;
      while (chars < kDescriptionChars && info.szDescription[chars] != 0) ++chars;
      std::u16string text(info.szDescription, chars);
      rc = RegSetValueExW(key.get(), LocaleValueName(info.lcid).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(OLECHAR)));
      if (rc != ERROR_SUCCESS) return FromRegistry(rc);
    }
    return S_OK;
  }

  STDMETHODIMP UnRegisterCategories(ULONG cCategories, CATID rgcatid[]) override {
    if (cCategories != 0 && rgcatid == nullptr) return E_INVALIDARG;
    for (ULONG i = 0; i < cCategories; ++i) {
      LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT,
                               (u"Component Categories\\" + GuidText(rgcatid[i])).c_str());
      if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return FromRegistry(rc);
    }
    return S_OK;
  }

  STDMETHODIMP RegisterClassImplCategories(REFCLSID rclsid, ULONG cCategories,
                                           CATID rgcatid[]) override {
    return RegisterClassCategories(rclsid, u"Implemented Categories", cCategories, rgcatid);
  }
  STDMETHODIMP UnRegisterClassImplCategories(REFCLSID rclsid, ULONG cCategories,
                                             CATID rgcatid[]) override {
    return UnRegisterClassCategories(rclsid, u"Implemented Categories", cCategories, rgcatid);
  }
  STDMETHODIMP RegisterClassReqCategories(REFCLSID rclsid, ULONG cCategories,
                                          CATID rgcatid[]) override {
    return RegisterClassCategories(rclsid, u"Required Categories", cCategories, rgcatid);
  }
  STDMETHODIMP UnRegisterClassReqCategories(REFCLSID rclsid, ULONG cCategories,
                                            CATID rgcatid[]) override {
    return UnRegisterClassCategories(rclsid, u"Required Categories", cCategories, rgcatid);
  }
};

// The manager's class object: one static instance, not reference counted.
class CategoryManagerFactory final
    : public ComObject<CategoryManagerFactory, StaticLifetime<2, 1>, IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter != nullptr) return CLASS_E_NOAGGREGATION;
    auto* manager = new (std::nothrow) CategoryManager;
    if (manager == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = manager->QueryInterface(riid, ppv);
    manager->Release();
    return hr;
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

CategoryManagerFactory g_category_manager_factory;

}  // namespace

namespace winplat::com {

HRESULT GetBuiltinClassObject(REFCLSID rclsid, REFIID riid, void** ppv) {
  if (IsEqualCLSID(rclsid, CLSID_StdComponentCategoriesMgr)) {
    return g_category_manager_factory.QueryInterface(riid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace winplat::com
