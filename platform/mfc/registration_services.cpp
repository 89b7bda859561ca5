// Registration of a control module's type library, control classes and property pages under
// HKEY_CLASSES_ROOT, and the registration of all factories of a module.
#include <new>
#include <string>
#include <vector>

#include "afxctl.h"
#include "winplat/decimal_text.h"
#include "winplat/testing/alloc_faults.h"

namespace {

// A value to write: root-relative key, value name (null: the default value) and text.
struct Entry {
  std::u16string key;
  const char16_t* name;
  std::u16string text;
};

// The list of entries of one registration. Building it is the registration's one allocation
// that the platform's failure injection reaches.
bool StartEntries(std::vector<Entry>* entries) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::Heap)) return false;
  entries->reserve(16);
  return true;
}

std::u16string GuidText(REFGUID guid) {
  OLECHAR text[39];
  StringFromGUID2(guid, text, 39);
  return std::u16string(text);
}

// The text in CP_ACP (ProgIDs, file names given by the caller); empty when it does not
// convert.
std::u16string Widen(LPCSTR text) {
  int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (n <= 1) return std::u16string();
  std::u16string wide(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

bool ModulePath(HINSTANCE instance, std::u16string* path) {
  std::u16string buffer(1024, u'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(instance, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return false;
    if (n < buffer.size()) {
      buffer.resize(n);
      *path = std::move(buffer);
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool TypeName(HINSTANCE instance, UINT id, std::u16string* name) {
  LPWSTR text = nullptr;
  int n = LoadStringW(instance, id, reinterpret_cast<LPWSTR>(&text), 0);
  if (n <= 0 || !text) return false;
  name->assign(text, static_cast<size_t>(n));
  return true;
}

const char16_t* ThreadingModel(int flags) {
  switch (flags & afxRegBothThreading) {
    case afxRegApartmentThreading:
      return u"Apartment";
    case afxRegFreeThreading:
      return u"Free";
    case afxRegBothThreading:
      return u"Both";
    default:
      return nullptr;
  }
}

bool WriteEntries(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, e.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
      return false;
    LSTATUS rc =
        RegSetValueExW(key, e.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(e.text.c_str()),
                       static_cast<DWORD>((e.text.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return false;
  }
  return true;
}

// The entries that the class key and its InprocServer32 key of an in-process class hold.
bool AddServerEntries(HINSTANCE instance, const std::u16string& class_key, UINT idTypeName,
                      int flags, std::vector<Entry>* entries, std::u16string* type_name,
                      std::u16string* path) {
  if (!TypeName(instance, idTypeName, type_name) || !ModulePath(instance, path)) return false;
  entries->push_back({class_key, nullptr, *type_name});
  entries->push_back({class_key + u"\\InprocServer32", nullptr, *path});
  if (const char16_t* model = ThreadingModel(flags))
    entries->push_back({class_key + u"\\InprocServer32", u"ThreadingModel", model});
  return true;
}

template <class F>
BOOL Guarded(F&& f) {
  try {
    return f() ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

// Deletes HKCR\path and everything under it; a key that is already gone counts as deleted.
bool DeleteTree(const std::u16string& path) {
  LSTATUS rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

// Deletes the default value of HKCR\path, then the key itself when nothing else is left in
// it.
bool DeleteDefaultAndEmptyKey(const std::u16string& path) {
  HKEY key = nullptr;
  LSTATUS rc = RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key);
  if (rc == ERROR_FILE_NOT_FOUND) return true;
  if (rc != ERROR_SUCCESS) return false;
  rc = RegDeleteValueW(key, nullptr);
  DWORD subkeys = 0, values = 0;
  LSTATUS info = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                                  &values, nullptr, nullptr, nullptr, nullptr);
  RegCloseKey(key);
  if (rc != ERROR_SUCCESS && rc != ERROR_FILE_NOT_FOUND) return false;
  if (info != ERROR_SUCCESS) return false;
  if (subkeys != 0 || values != 0) return true;
  rc = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
  return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

}  // namespace

BOOL AfxOleRegisterTypeLib(HINSTANCE hInstance, REFGUID tlid, LPCSTR pszFileName,
                           LPCSTR pszHelpDir) {
  return Guarded([&] {
    std::vector<Entry> none;
    if (!StartEntries(&none)) return false;
    std::u16string path;
    if (pszFileName) {
      path = Widen(pszFileName);
      if (path.empty()) return false;
    } else if (!ModulePath(hInstance, &path)) {
      return false;
    }
    std::u16string help_dir;
    if (pszHelpDir) help_dir = Widen(pszHelpDir);
    ITypeLib* lib = nullptr;
    if (FAILED(LoadTypeLib(path.c_str(), &lib)) || !lib) return false;
    TLIBATTR* attr = nullptr;
    bool ok = SUCCEEDED(lib->GetLibAttr(&attr)) && attr;
    if (ok) {
      ok = IsEqualGUID(attr->guid, tlid);
      lib->ReleaseTLibAttr(attr);
    }
    if (ok)
      ok = SUCCEEDED(RegisterTypeLib(lib, path.c_str(), pszHelpDir ? help_dir.c_str() : nullptr));
    lib->Release();
    return ok;
  });
}

BOOL AfxOleUnregisterTypeLib(REFGUID tlid, WORD wVerMajor, WORD wVerMinor, LCID lcid) {
  return SUCCEEDED(UnRegisterTypeLib(tlid, wVerMajor, wVerMinor, lcid, SYS_WIN64)) ? TRUE : FALSE;
}

BOOL AfxOleRegisterControlClass(HINSTANCE hInstance, REFCLSID clsid, LPCSTR pszProgID,
                                UINT idTypeName, UINT idBitmap, int nRegFlags, DWORD dwMiscStatus,
                                REFGUID tlid, WORD wVerMajor, WORD wVerMinor) {
  return Guarded([&] {
    std::vector<Entry> entries;
    if (!StartEntries(&entries)) return false;
    const std::u16string class_key = u"CLSID\\" + GuidText(clsid);
    const std::u16string clsid_text = GuidText(clsid);
    std::u16string type_name, path;
    if (!AddServerEntries(hInstance, class_key, idTypeName, nRegFlags, &entries, &type_name, &path))
      return false;
    const bool insertable = (nRegFlags & afxRegInsertable) != 0;
    std::u16string prog_id;
    if (pszProgID) {
      prog_id = Widen(pszProgID);
      if (prog_id.empty()) return false;
      entries.push_back({class_key + u"\\ProgID", nullptr, prog_id});
      entries.push_back({prog_id, nullptr, type_name});
      entries.push_back({prog_id + u"\\CLSID", nullptr, clsid_text});
      if (insertable) entries.push_back({prog_id + u"\\Insertable", nullptr, u""});
    }
    if (insertable) entries.push_back({class_key + u"\\Insertable", nullptr, u""});
    entries.push_back({class_key + u"\\Control", nullptr, u""});
    entries.push_back(
        {class_key + u"\\ToolboxBitmap32", nullptr, path + u", " + winplat::DecimalText(idBitmap)});
    entries.push_back({class_key + u"\\MiscStatus", nullptr, u"0"});
    entries.push_back(
        {class_key + u"\\MiscStatus\\1", nullptr, winplat::DecimalText(dwMiscStatus)});
    entries.push_back({class_key + u"\\TypeLib", nullptr, GuidText(tlid)});
    entries.push_back({class_key + u"\\Version", nullptr,
                       winplat::DecimalText(wVerMajor) + u"." + winplat::DecimalText(wVerMinor)});
    return WriteEntries(entries);
  });
}

BOOL AfxOleRegisterPropertyPageClass(HINSTANCE hInstance, REFCLSID clsid, UINT idTypeName,
                                     int nRegFlags) {
  return Guarded([&] {
    std::vector<Entry> entries;
    if (!StartEntries(&entries)) return false;
    std::u16string type_name, path;
    if (!AddServerEntries(hInstance, u"CLSID\\" + GuidText(clsid), idTypeName, nRegFlags, &entries,
                          &type_name, &path))
      return false;
    return WriteEntries(entries);
  });
}

BOOL AfxOleUnregisterClass(REFCLSID clsid, LPCSTR pszProgID) {
  return Guarded([&] {
    std::vector<Entry> none;
    if (!StartEntries(&none)) return false;
    const std::u16string class_key = u"CLSID\\" + GuidText(clsid);
    static const char16_t* const kClassSubkeys[] = {u"ProgID",  u"InprocServer32",  u"Insertable",
                                                    u"Control", u"ToolboxBitmap32", u"MiscStatus",
                                                    u"TypeLib", u"Version"};
    for (const char16_t* subkey : kClassSubkeys)
      if (!DeleteTree(class_key + u"\\" + subkey)) return false;
    if (!DeleteDefaultAndEmptyKey(class_key)) return false;
    if (pszProgID) {
      std::u16string prog_id = Widen(pszProgID);
      if (prog_id.empty() || !DeleteTree(prog_id)) return false;
    }
    return true;
  });
}

BOOL COleObjectFactory::UpdateRegistry(BOOL) {
  return FALSE;
}

BOOL COleObjectFactory::UpdateRegistryAll(BOOL bRegister) {
  for (COleObjectFactory* f = AfxGetModuleState()->m_pFactoryList; f; f = f->m_pNextFactory)
    if (!f->UpdateRegistry(bRegister)) return FALSE;
  return TRUE;
}
