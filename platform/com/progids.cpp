// ProgIDs: HKEY_CLASSES_ROOT\<ProgID>\CLSID and HKEY_CLASSES_ROOT\CLSID\{clsid}\ProgID.
#include "com_runtime.h"

namespace {

// A ProgID names one key directly under HKEY_CLASSES_ROOT: at most 39 characters and no
// path separator, so that it can never reach another key.
constexpr size_t kMaxProgIdChars = 39;

bool ValidProgId(LPCOLESTR text, std::u16string* out) {
  std::u16string id;
  for (size_t i = 0; text[i] != 0; ++i) {
    if (i >= kMaxProgIdChars || text[i] == u'\\') return false;
    id.push_back(text[i]);
  }
  if (id.empty()) return false;
  *out = std::move(id);
  return true;
}

}  // namespace

using namespace winplat::com;

STDAPI CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid) {
  if (lpszProgID == nullptr || lpclsid == nullptr) return E_INVALIDARG;
  std::u16string id;
  if (!ValidProgId(lpszProgID, &id)) return CO_E_CLASSSTRING;
  std::u16string text;
  if (ReadRegistryString(HKEY_CLASSES_ROOT, id + u"\\CLSID", nullptr, &text) != ERROR_SUCCESS) {
    return CO_E_CLASSSTRING;
  }
  GUID guid;
  if (!ParseBracedGuid(text.c_str(), &guid)) return CO_E_CLASSSTRING;
  *lpclsid = guid;
  return S_OK;
}

STDAPI ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID) {
  if (lplpszProgID == nullptr) return E_INVALIDARG;
  *lplpszProgID = nullptr;
  std::u16string text;
  if (ReadRegistryString(HKEY_CLASSES_ROOT, u"CLSID\\" + GuidText(clsid) + u"\\ProgID", nullptr,
                         &text) != ERROR_SUCCESS ||
      text.empty()) {
    return REGDB_E_CLASSNOTREG;
  }
  return TaskMemString(text, lplpszProgID);
}
