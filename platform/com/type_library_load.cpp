// LoadTypeLib, LoadTypeLibEx, QueryPathOfRegTypeLib and LoadRegTypeLib: a library is the
// TYPELIB resource of a module, found by the module's path (and resource number).
#include <algorithm>
#include <new>

#include "libloaderapi.h"
#include "type_library_impl.h"
#include "type_library_registry.h"
#include "winplat/decimal_text.h"

namespace winplat::typelib {
namespace {

constexpr DWORD kPathChars = 4096;

// Splits "module\N" into the module's path and N; false when there is no such suffix.
bool SplitResourceSuffix(const std::u16string& path, std::u16string* module, WORD* id) {
  const size_t slash = path.rfind(u'\\');
  if (slash == std::u16string::npos || slash == 0 || slash + 1 == path.size() ||
      path.size() - slash > 6)
    return false;
  DWORD n = 0;
  for (size_t i = slash + 1; i < path.size(); ++i) {
    if (path[i] < u'0' || path[i] > u'9') return false;
    n = n * 10 + static_cast<DWORD>(path[i] - u'0');
  }
  if (n == 0 || n > 0xFFFF) return false;
  *module = path.substr(0, slash);
  *id = static_cast<WORD>(n);
  return true;
}

// Loads the library of szFile; *registered_path (when given) becomes the module's full path,
// with the resource suffix when it is not resource 1.
HRESULT LoadFromFile(LPCOLESTR szFile, ITypeLib** out, std::u16string* registered_path) {
  const std::u16string path(szFile);
  WORD id = 1;
  std::u16string module_path = path;
  HMODULE module = path.empty() ? nullptr : LoadLibraryW(szFile);
  if (!module) {
    if (!SplitResourceSuffix(path, &module_path, &id)) return TYPE_E_CANTLOADLIBRARY;
    module = LoadLibraryW(module_path.c_str());
    if (!module) return TYPE_E_CANTLOADLIBRARY;
  }
  HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id), u"TYPELIB");
  HGLOBAL loaded = res ? LoadResource(module, res) : nullptr;
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  if (!bytes) {
    FreeLibrary(module);
    return TYPE_E_CANTLOADLIBRARY;
  }
  if (SizeofResource(module, res) != sizeof(TypeLibData) ||
      reinterpret_cast<uintptr_t>(bytes) % alignof(TypeLibData) != 0) {
    FreeLibrary(module);
    return TYPE_E_INVDATAREAD;
  }
  if (registered_path) {
    OLECHAR full[kPathChars];
    const DWORD n = GetModuleFileNameW(module, full, kPathChars);
    *registered_path = (n > 0 && n < kPathChars) ? std::u16string(full, n) : module_path;
    if (id != 1) registered_path->append(u"\\").append(winplat::DecimalText(id));
  }
  return OpenTypeLib(static_cast<const TypeLibData*>(bytes), module, out);
}

}  // namespace
}  // namespace winplat::typelib

using namespace winplat::typelib;

STDAPI LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib) {
  return LoadTypeLibEx(szFile, REGKIND_NONE, pptlib);
}

STDAPI LoadTypeLibEx(LPCOLESTR szFile, REGKIND regkind, ITypeLib** pptlib) {
  if (!pptlib) return E_INVALIDARG;
  *pptlib = nullptr;
  if (!szFile) return E_INVALIDARG;
  try {
    std::u16string full_path;
    HRESULT hr = LoadFromFile(szFile, pptlib, regkind == REGKIND_REGISTER ? &full_path : nullptr);
    if (FAILED(hr) || regkind != REGKIND_REGISTER) return hr;
    hr = RegisterTypeLib(*pptlib, full_path.c_str(), nullptr);
    if (FAILED(hr)) {
      (*pptlib)->Release();
      *pptlib = nullptr;
    }
    return hr;
  } catch (const std::bad_alloc&) {
    if (*pptlib) (*pptlib)->Release();
    *pptlib = nullptr;
    return E_OUTOFMEMORY;
  }
}

namespace {

// The version key of libid that serves major.minor: that one, else the highest minor version
// above it with the same major version.
bool FindVersionKey(const std::u16string& lib_key, WORD major, WORD minor,
                    std::u16string* version_key) {
  const std::u16string exact = VersionText(major, minor);
  std::u16string best;
  DWORD best_minor = 0;
  for (const std::u16string& name : SubkeyNames(HKEY_CLASSES_ROOT, lib_key)) {
    const size_t dot = name.find(u'.');
    DWORD maj = 0, min = 0;
    if (dot == std::u16string::npos || !ParseHex(name.substr(0, dot), &maj) ||
        !ParseHex(name.substr(dot + 1), &min))
      continue;
    if (maj != major || min < minor) continue;
    if (min == minor) {
      *version_key = lib_key + u"\\" + name;
      return true;
    }
    if (best.empty() || min > best_minor) {
      best = name;
      best_minor = min;
    }
  }
  if (best.empty()) return false;
  *version_key = lib_key + u"\\" + best;
  return true;
}

}  // namespace

STDAPI QueryPathOfRegTypeLib(REFGUID guid, USHORT wMaj, USHORT wMin, LCID lcid,
                             LPBSTR lpbstrPathName) {
  if (!lpbstrPathName) return E_INVALIDARG;
  *lpbstrPathName = nullptr;
  try {
    std::u16string version_key;
    if (!FindVersionKey(u"TypeLib\\" + GuidText(guid), wMaj, wMin, &version_key))
      return TYPE_E_LIBNOTREGISTERED;
    std::u16string locale;
    if (!FindLocaleKey(HKEY_CLASSES_ROOT, version_key, lcid, &locale))
      return TYPE_E_LIBNOTREGISTERED;
    for (const char16_t* platform : {u"win64", u"win32"}) {
      std::u16string path;
      if (ReadString(HKEY_CLASSES_ROOT, version_key + u"\\" + locale + u"\\" + platform, nullptr,
                     &path)) {
        *lpbstrPathName = SysAllocStringLen(path.data(), static_cast<UINT>(path.size()));
        return *lpbstrPathName ? S_OK : E_OUTOFMEMORY;
      }
    }
    return TYPE_E_LIBNOTREGISTERED;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

STDAPI LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib) {
  if (!pptlib) return E_INVALIDARG;
  *pptlib = nullptr;
  BSTR path = nullptr;
  HRESULT hr = QueryPathOfRegTypeLib(rguid, wVerMajor, wVerMinor, lcid, &path);
  if (FAILED(hr)) return hr;
  hr = LoadTypeLib(path, pptlib);
  SysFreeString(path);
  return hr;
}
