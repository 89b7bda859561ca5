// RegisterTypeLib(ForUser) and UnRegisterTypeLib(ForUser): the TypeLib\{LIBID}\<version> keys
// and the Interface\{IID} keys of the library's dispatch and dual interfaces, per machine
// (through HKEY_CLASSES_ROOT) or per user (HKEY_CURRENT_USER\Software\Classes).
#include <new>

#include "type_library_impl.h"
#include "type_library_registry.h"
#include "winplat/decimal_text.h"

namespace winplat::typelib {
namespace {

// Proxy-stub classes of automation interfaces: dispinterfaces, and dual / oleautomation ones.
DEFINE_GUID(kPSDispatch, 0x00020420, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x46);
DEFINE_GUID(kPSOAInterface, 0x00020424, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
            0x46);

// The root that registration writes under: HKEY_CLASSES_ROOT, or the user's classes key
// (opened here, closed with this object).
class Root {
 public:
  Root() = default;
  Root(const Root&) = delete;
  Root& operator=(const Root&) = delete;
  ~Root() {
    if (owned_) RegCloseKey(key_);
  }
  HRESULT Open(bool per_user) {
    if (!per_user) {
      key_ = HKEY_CLASSES_ROOT;
      return S_OK;
    }
    if (RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS)
      return TYPE_E_REGISTRYACCESS;
    owned_ = true;
    return S_OK;
  }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
  bool owned_ = false;
};

// Writes root\subkey's value (default when name is null), creating the key.
HRESULT WriteString(HKEY root, const std::u16string& subkey, const char16_t* name,
                    const std::u16string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(root, subkey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return TYPE_E_REGISTRYACCESS;
  const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(char16_t));
  const LSTATUS s =
      RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes);
  RegCloseKey(key);
  return s == ERROR_SUCCESS ? S_OK : TYPE_E_REGISTRYACCESS;
}

// The library's registered title: its help string, else its name.
HRESULT LibraryTitle(ITypeLib* lib, std::u16string* title) {
  BSTR name = nullptr, doc = nullptr;
  const HRESULT hr = lib->GetDocumentation(-1, &name, &doc, nullptr, nullptr);
  if (FAILED(hr)) return hr;
  if (doc && *doc) {
    title->assign(doc, SysStringLen(doc));
  } else if (name) {
    title->assign(name, SysStringLen(name));
  }
  SysFreeString(name);
  SysFreeString(doc);
  return S_OK;
}

// Registers the interface at index when it is a dispatch, dual or oleautomation interface.
HRESULT RegisterInterface(HKEY root, ITypeLib* lib, UINT index, const std::u16string& libid,
                          const std::u16string& version) {
  ITypeInfo* info = nullptr;
  HRESULT hr = lib->GetTypeInfo(index, &info);
  if (FAILED(hr)) return hr;
  TYPEATTR* attr = nullptr;
  hr = info->GetTypeAttr(&attr);
  if (FAILED(hr)) {
    info->Release();
    return hr;
  }
  const bool dispatch = attr->typekind == TKIND_DISPATCH;
  const bool automation = (attr->wTypeFlags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION)) != 0;
  const bool vtable = attr->typekind == TKIND_INTERFACE;
  const GUID iid = attr->guid;
  info->ReleaseTypeAttr(attr);
  BSTR name = nullptr;
  if (dispatch || (vtable && automation)) {
    hr = info->GetDocumentation(MEMBERID_NIL, &name, nullptr, nullptr, nullptr);
    const std::u16string key = u"Interface\\" + GuidText(iid);
    if (SUCCEEDED(hr)) hr = WriteString(root, key, nullptr, name ? name : u"");
    if (SUCCEEDED(hr))
      hr = WriteString(root, key + u"\\ProxyStubClsid32", nullptr,
                       GuidText(dispatch && !automation ? kPSDispatch : kPSOAInterface));
    if (SUCCEEDED(hr)) hr = WriteString(root, key + u"\\TypeLib", nullptr, libid);
    if (SUCCEEDED(hr)) hr = WriteString(root, key + u"\\TypeLib", u"Version", version);
  }
  SysFreeString(name);
  info->Release();
  return hr;
}

HRESULT Register(bool per_user, ITypeLib* lib, LPCOLESTR path, LPCOLESTR help_dir) {
  if (!lib || !path) return E_INVALIDARG;
  Root root;
  HRESULT hr = root.Open(per_user);
  if (FAILED(hr)) return hr;
  TLIBATTR* attr = nullptr;
  hr = lib->GetLibAttr(&attr);
  if (FAILED(hr)) return hr;
  const TLIBATTR a = *attr;
  lib->ReleaseTLibAttr(attr);
  std::u16string title;
  hr = LibraryTitle(lib, &title);
  if (FAILED(hr)) return hr;

  const std::u16string libid = GuidText(a.guid);
  const std::u16string version = VersionText(a.wMajorVerNum, a.wMinorVerNum);
  const std::u16string key = u"TypeLib\\" + libid + u"\\" + version;
  hr = WriteString(root.get(), key, nullptr, title);
  if (SUCCEEDED(hr))
    hr = WriteString(root.get(), key + u"\\" + HexText(a.lcid) + u"\\" + PlatformName(SYS_WIN64),
                     nullptr, path);
  if (SUCCEEDED(hr))
    hr = WriteString(root.get(), key + u"\\FLAGS", nullptr, DecimalText(a.wLibFlags));
  if (SUCCEEDED(hr))
    hr = WriteString(root.get(), key + u"\\HELPDIR", nullptr, help_dir ? help_dir : u"");
  const UINT count = lib->GetTypeInfoCount();
  for (UINT i = 0; SUCCEEDED(hr) && i < count; ++i)
    hr = RegisterInterface(root.get(), lib, i, libid, version);
  return hr;
}

// True when key has no subkeys (or does not exist).
bool HasNoSubkeys(HKEY root, const std::u16string& key) {
  return SubkeyNames(root, key).empty();
}

HRESULT Unregister(bool per_user, REFGUID libid_guid, WORD major, WORD minor, LCID lcid,
                   SYSKIND syskind) {
  Root root;
  HRESULT hr = root.Open(per_user);
  if (FAILED(hr)) return hr;
  const std::u16string libid = GuidText(libid_guid);
  const std::u16string version = VersionText(major, minor);
  const std::u16string lib_key = u"TypeLib\\" + libid;
  const std::u16string version_key = lib_key + u"\\" + version;

  std::u16string locale;
  if (!FindLocaleKey(root.get(), version_key, lcid, &locale)) return TYPE_E_REGISTRYACCESS;
  const std::u16string locale_key = version_key + u"\\" + locale;
  const std::u16string platform_key = locale_key + u"\\" + PlatformName(syskind);
  std::u16string path;
  if (!ReadString(root.get(), platform_key, nullptr, &path)) return TYPE_E_REGISTRYACCESS;

  // Interface keys whose TypeLib names this library and version.
  for (const std::u16string& iid : SubkeyNames(root.get(), u"Interface")) {
    const std::u16string typelib_key = u"Interface\\" + iid + u"\\TypeLib";
    std::u16string owner, owner_version;
    if (!ReadString(root.get(), typelib_key, nullptr, &owner) || owner != libid) continue;
    if (ReadString(root.get(), typelib_key, u"Version", &owner_version) && owner_version != version)
      continue;
    if (RegDeleteTreeW(root.get(), (u"Interface\\" + iid).c_str()) != ERROR_SUCCESS)
      return TYPE_E_REGISTRYACCESS;
  }

  if (RegDeleteTreeW(root.get(), platform_key.c_str()) != ERROR_SUCCESS)
    return TYPE_E_REGISTRYACCESS;
  if (HasNoSubkeys(root.get(), locale_key)) RegDeleteTreeW(root.get(), locale_key.c_str());
  // The version key goes with its last locale (FLAGS and HELPDIR with it).
  bool other_locale = false;
  for (const std::u16string& name : SubkeyNames(root.get(), version_key)) {
    DWORD value;
    if (ParseHex(name, &value)) other_locale = true;
  }
  if (!other_locale && RegDeleteTreeW(root.get(), version_key.c_str()) != ERROR_SUCCESS)
    return TYPE_E_REGISTRYACCESS;
  if (HasNoSubkeys(root.get(), lib_key)) RegDeleteTreeW(root.get(), lib_key.c_str());
  return S_OK;
}

template <class F>
HRESULT Guarded(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace
}  // namespace winplat::typelib

using namespace winplat::typelib;

STDAPI RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir) {
  return Guarded([&] { return Register(false, ptlib, szFullPath, szHelpDir); });
}

STDAPI RegisterTypeLibForUser(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir) {
  return Guarded([&] { return Register(true, ptlib, szFullPath, szHelpDir); });
}

STDAPI UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid,
                         SYSKIND syskind) {
  return Guarded([&] { return Unregister(false, libID, wVerMajor, wVerMinor, lcid, syskind); });
}

STDAPI UnRegisterTypeLibForUser(REFGUID libID, WORD wMajorVerNum, WORD wMinorVerNum, LCID lcid,
                                SYSKIND syskind) {
  return Guarded(
      [&] { return Unregister(true, libID, wMajorVerNum, wMinorVerNum, lcid, syskind); });
}
