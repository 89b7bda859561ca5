// The control's registry script with its misc-status replacement, and DllInstall, whose
// command line "user" switches the library to per-user registration.
#include <iterator>

#include "remitra_ctl.h"
#include "resource_ids.h"

namespace {

// "user" in any case, compared up to and including the terminator.
bool IsUserSwitch(LPCWSTR cmdline) {
  static constexpr char16_t kUser[] = u"user";
  for (size_t i = 0; i < std::size(kUser); ++i) {
    char16_t c = cmdline[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kUser[i]) return false;
  }
  return true;
}

}  // namespace

HRESULT WINAPI CRemitraCtl::UpdateRegistry(BOOL bRegister) {
  OLECHAR misc[11];  // the decimal text of a DWORD
  OLECHAR* p = std::end(misc);
  *--p = u'\0';
  DWORD bits = _GetMiscStatus();
  do {
    *--p = static_cast<OLECHAR>(u'0' + bits % 10);
    bits /= 10;
  } while (bits != 0);
  ATL::_ATL_REGMAP_ENTRY map[] = {{u"OLEMISC", p}, {nullptr, nullptr}};
  return ATL::_pAtlModule->UpdateRegistryFromResource(IDR_REMITRACTL, bRegister, map);
}

// A failed installation is undone; the undo's own result is dropped.
STDAPI DllInstall(BOOL bInstall, LPCWSTR pszCmdLine) {
  if (pszCmdLine != nullptr && IsUserSwitch(pszCmdLine)) ATL::AtlSetPerUserRegistration(true);
  if (!bInstall) return DllUnregisterServer();
  const HRESULT hr = DllRegisterServer();
  if (FAILED(hr)) DllUnregisterServer();
  return hr;
}
