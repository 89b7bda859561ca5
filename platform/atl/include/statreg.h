// The registrar: runs registry scripts (the .rgs language) for registration and
// unregistration, with %NAME% replacements.
//
//   script  := { root '{' body '}' }
//   root    := HKCR | HKCU | HKLM | HKU (or their HKEY_... spellings)
//   body    := { entry }
//   entry   := [ForceRemove | NoRemove] name ['=' value] ['{' body '}']
//            | val name '=' value
//            | Delete name
//   value   := s text | d number          (REG_SZ, or REG_DWORD in decimal or 0x hex)
//
// Tokens are separated by white space; a token in single quotes may hold any character, a
// doubled quote standing for one. %NAME% inside a token is replaced by the text added under
// NAME (names compare case-insensitively; %% is a percent sign); the replaced text is taken
// literally, never read as script. Keywords are recognised only unquoted and without
// replacements, case-insensitively.
//
// Registering: ForceRemove removes the key with everything below it before writing it again;
// Delete removes the key. Unregistering: ForceRemove keys go whole; other keys after their
// own entries, when no subkey is left; NoRemove keys stay; val entries are removed.
// The whole script is read before the registry is touched, so a script with an error
// changes nothing and fails with DISP_E_EXCEPTION.
//
// Per-user registration (AtlSetPerUserRegistration) sends what a script aims at
// HKEY_CLASSES_ROOT to HKEY_CURRENT_USER\Software\Classes.
#pragma once
#include <objbase.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ATL {

// ---- Per-user registration -------------------------------------------------------------

inline std::atomic<bool> _AtlRegisterPerUser{false};

inline HRESULT AtlSetPerUserRegistration(bool bEnable) {
  _AtlRegisterPerUser.store(bEnable);
  return S_OK;
}
inline HRESULT AtlGetPerUserRegistration(bool* pbEnabled) {
  if (pbEnabled == nullptr) return E_POINTER;
  *pbEnabled = _AtlRegisterPerUser.load();
  return S_OK;
}

// One replacement handed to a registration: a name and its text; a map ends with nulls.
struct _ATL_REGMAP_ENTRY {
  LPCOLESTR szKey;
  LPCOLESTR szData;
};

// What the module's common replacements are added through.
struct IRegistrarBase {
  STDMETHOD(AddReplacement)(LPCOLESTR key, LPCOLESTR item) = 0;
  STDMETHOD(ClearReplacements)() = 0;

 protected:
  ~IRegistrarBase() = default;
};

namespace _statreg {
using Replacements = std::vector<std::pair<std::u16string, std::u16string>>;
}  // namespace _statreg

// The registrar object: collects replacements and runs scripts given as text or as a
// module's resource (UTF-8 text).
class CRegObject final : public IRegistrarBase {
 public:
  CRegObject() = default;
  CRegObject(const CRegObject&) = delete;
  CRegObject& operator=(const CRegObject&) = delete;
  ~CRegObject() = default;

  // A replacement of the same name (any case) is replaced.
  STDMETHOD(AddReplacement)(LPCOLESTR key, LPCOLESTR item) override;
  STDMETHOD(ClearReplacements)() override {
    m_map.clear();
    return S_OK;
  }

  HRESULT StringRegister(LPCOLESTR data) { return RunText(data, TRUE); }
  HRESULT StringUnregister(LPCOLESTR data) { return RunText(data, FALSE); }

  // The script stored as resource nID (or szID) of type szType in the module file.
  HRESULT ResourceRegister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) {
    return RunResource(resFileName, MAKEINTRESOURCEW(nID), szType, TRUE);
  }
  HRESULT ResourceUnregister(LPCOLESTR resFileName, UINT nID, LPCOLESTR szType) {
    return RunResource(resFileName, MAKEINTRESOURCEW(nID), szType, FALSE);
  }
  HRESULT ResourceRegisterSz(LPCOLESTR resFileName, LPCOLESTR szID, LPCOLESTR szType) {
    return RunResource(resFileName, szID, szType, TRUE);
  }
  HRESULT ResourceUnregisterSz(LPCOLESTR resFileName, LPCOLESTR szID, LPCOLESTR szType) {
    return RunResource(resFileName, szID, szType, FALSE);
  }

 private:
  HRESULT RunText(LPCOLESTR data, BOOL bRegister);
  HRESULT RunResource(LPCOLESTR file, LPCOLESTR id, LPCOLESTR type, BOOL bRegister);
  HRESULT RunUtf8(const char* bytes, DWORD size, BOOL bRegister);
  HRESULT Run(std::u16string_view script, BOOL bRegister);

  _statreg::Replacements m_map;
};

}  // namespace ATL
