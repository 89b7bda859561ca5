// Internal helpers shared by the COM runtime files: apartment state, GUID text, registry
// reads and the built-in class objects.
#pragma once
#include <string>

#include "objbase.h"
#include "winreg.h"

namespace winplat::com {

// True when the calling thread may use COM: it initialized an apartment, or some thread of
// the process holds the multithreaded apartment (which uninitialized threads join implicitly).
bool ThreadCanUseCom();

// Characters of a braced GUID, without the terminator.
inline constexpr int kGuidChars = 38;

// Writes "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" and a terminator into out[0..38].
void FormatGuid(REFGUID guid, OLECHAR* out);
std::u16string GuidText(REFGUID guid);
// Parses exactly the braced form (hex digits of either case); nothing may follow.
bool ParseBracedGuid(LPCOLESTR text, GUID* guid);

// Copies text into a new task-memory string; E_OUTOFMEMORY when the allocation fails.
HRESULT TaskMemString(const std::u16string& text, LPOLESTR* result);

// An open registry key, closed when the holder goes.
class RegKey {
 public:
  RegKey() = default;
  ~RegKey() { Close(); }
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  HKEY* Receive() {
    Close();
    return &key_;
  }
  HKEY get() const { return key_; }
  void Close() {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

// Reads the string value `name` (nullptr: the default value) of root\path. Returns
// ERROR_SUCCESS, the registry's error, or kErrorNotString when the value is not a string.
inline constexpr LONG kErrorNotString = 13;  // ERROR_INVALID_DATA
LONG ReadRegistryString(HKEY root, const std::u16string& path, LPCWSTR name, std::u16string* value);

// The class objects that need no registry entry (the component-categories manager).
// CLASS_E_CLASSNOTAVAILABLE when rclsid is not one of them.
HRESULT GetBuiltinClassObject(REFCLSID rclsid, REFIID riid, void** ppv);

}  // namespace winplat::com
