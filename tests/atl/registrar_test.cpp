// The registrar: the script language, replacements, registration and unregistration, scripts
// from a module's resources, per-user registration, and bad scripts failing cleanly.
#include <gtest/gtest.h>
#include <statreg.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

HKEY Open(const std::u16string& path) {
  HKEY h = nullptr;
  return RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &h) == ERROR_SUCCESS ? h
                                                                                          : nullptr;
}

bool Exists(const std::u16string& path) {
  HKEY h = Open(path);
  if (h != nullptr) RegCloseKey(h);
  return h != nullptr;
}

// The value's type and bytes; type REG_NONE with no bytes when missing.
struct Value {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
};
Value Read(const std::u16string& path, const char16_t* name = nullptr) {
  Value v;
  HKEY h = Open(path);
  if (h == nullptr) return v;
  BYTE data[1024];
  DWORD size = sizeof(data);
  if (RegQueryValueExW(h, name, nullptr, &v.type, data, &size) == ERROR_SUCCESS) {
    v.bytes.assign(data, data + size);
  } else {
    v.type = REG_NONE;
  }
  RegCloseKey(h);
  return v;
}
std::u16string Text(const std::u16string& path, const char16_t* name = nullptr) {
  const Value v = Read(path, name);
  if (v.type != REG_SZ || v.bytes.size() < 2) return u"<none>";
  return std::u16string(reinterpret_cast<const char16_t*>(v.bytes.data()), v.bytes.size() / 2 - 1);
}
DWORD Number(const std::u16string& path, const char16_t* name) {
  const Value v = Read(path, name);
  EXPECT_EQ(v.type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(v.bytes.size(), 4u);
  return v.bytes.size() == 4 ? static_cast<DWORD>(v.bytes[0] | v.bytes[1] << 8 | v.bytes[2] << 16 |
                                                  v.bytes[3] << 24)
                             : 0;
}

DWORD SubkeyCount(HKEY root, const std::u16string& path) {
  HKEY h = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return 0;
  DWORD n = 0;
  RegQueryInfoKeyW(h, nullptr, nullptr, nullptr, &n, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr);
  RegCloseKey(h);
  return n;
}

void Write(const std::u16string& path, const char16_t* text) {
  HKEY h = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &h, nullptr),
            ERROR_SUCCESS);
  const std::u16string t = text;
  ASSERT_EQ(RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(t.c_str()),
                           static_cast<DWORD>((t.size() + 1) * 2)),
            ERROR_SUCCESS);
  RegCloseKey(h);
}

TEST(RegistrarTest, WritesKeysDefaultValuesAndNamedValues) {
  ATL::CRegObject ro;
  ASSERT_EQ(ro.StringRegister(u"HKCU\n{\n\tNoRemove Software\n\t{\n"
                              u"\t\tApp = s 'Main text'\n\t\t{\n"
                              u"\t\t\tval Count = d 42\n\t\t\tval Mask = d 0xFFFFFFFF\n"
                              u"\t\t\tval 'It''s named' = s 'it''s text'\n"
                              u"\t\t\t'Sub key' = d '7'\n\t\t\tEmpty\n\t\t}\n\t}\n}\n"),
            S_OK);
  EXPECT_EQ(Text(u"Software\\App"), u"Main text");
  EXPECT_EQ(Number(u"Software\\App", u"Count"), 42u);
  EXPECT_EQ(Number(u"Software\\App", u"Mask"), 0xFFFFFFFFu);
  EXPECT_EQ(Text(u"Software\\App", u"It's named"), u"it's text");
  EXPECT_EQ(Number(u"Software\\App\\Sub key", nullptr), 7u);
  EXPECT_TRUE(Exists(u"Software\\App\\Empty"));
  EXPECT_EQ(Read(u"Software\\App\\Empty").type, static_cast<DWORD>(REG_NONE));
}

TEST(RegistrarTest, ReplacementsAreTakenLiterally) {
  ATL::CRegObject ro;
  ASSERT_EQ(ro.AddReplacement(u"PATH", u"/opt/it's {here} = s %x%"), S_OK);
  ASSERT_EQ(ro.AddReplacement(u"Name", u"first"), S_OK);
  ASSERT_EQ(ro.AddReplacement(u"NAME", u"App"), S_OK);  // replaces, whatever the case
  ASSERT_EQ(ro.StringRegister(u"HKCU { %name% = s '%Path%, 106' { val Pct = s '100%%' } }"), S_OK);
  EXPECT_EQ(Text(u"App"), u"/opt/it's {here} = s %x%, 106");
  EXPECT_EQ(Text(u"App", u"Pct"), u"100%");
  EXPECT_FALSE(Exists(u"first"));
  EXPECT_EQ(ro.AddReplacement(nullptr, u"x"), E_INVALIDARG);
  EXPECT_EQ(ro.AddReplacement(u"x", nullptr), E_INVALIDARG);
  ASSERT_EQ(ro.ClearReplacements(), S_OK);
  EXPECT_EQ(ro.StringRegister(u"HKCU { %name% }"), DISP_E_EXCEPTION);
}

// A replacement never makes a keyword: a key named by one is a key of that name.
TEST(RegistrarTest, KeywordsComeOnlyFromTheScriptItself) {
  ATL::CRegObject ro;
  ASSERT_EQ(ro.AddReplacement(u"WORD", u"ForceRemove"), S_OK);
  ASSERT_EQ(ro.StringRegister(u"HKCU { %WORD% 'NoRemove' forceremove Lower }"), S_OK);
  EXPECT_TRUE(Exists(u"ForceRemove"));
  EXPECT_TRUE(Exists(u"NoRemove"));
  EXPECT_TRUE(Exists(u"Lower"));
}

TEST(RegistrarTest, ForceRemoveAndDeleteClearWhatWasThere) {
  Write(u"Box\\Old\\Deep", u"old");
  Write(u"Box\\Gone\\Deep", u"old");
  Write(u"Kept\\Other", u"other");
  ATL::CRegObject ro;
  ASSERT_EQ(ro.StringRegister(u"HKCU { ForceRemove Box { New = s 'new' Delete Gone } Kept }"),
            S_OK);
  EXPECT_FALSE(Exists(u"Box\\Old"));
  EXPECT_FALSE(Exists(u"Box\\Gone"));
  EXPECT_EQ(Text(u"Box\\New"), u"new");
  EXPECT_EQ(Text(u"Kept\\Other"), u"other");  // a plain key is only opened
}

TEST(RegistrarTest, UnregisterRemovesWhatTheScriptOwns) {
  const char16_t* script =
      u"HKCU { NoRemove Root { ForceRemove Whole { A { B } } Plain = s 'p' { val V = s 'v' "
      u"Leaf } Shared { Mine } Delete Never } }";
  ATL::CRegObject ro;
  ASSERT_EQ(ro.StringRegister(script), S_OK);
  Write(u"Root\\Whole\\Foreign", u"f");
  Write(u"Root\\Shared\\Foreign", u"f");
  Write(u"Root\\Never", u"n");
  ASSERT_EQ(ro.StringUnregister(script), S_OK);
  EXPECT_TRUE(Exists(u"Root"));                   // NoRemove, though it holds little now
  EXPECT_FALSE(Exists(u"Root\\Whole"));           // ForceRemove: with everything below it
  EXPECT_FALSE(Exists(u"Root\\Plain"));           // its own entries gone, nothing else left
  EXPECT_TRUE(Exists(u"Root\\Shared\\Foreign"));  // a plain key with another's subkey stays
  EXPECT_FALSE(Exists(u"Root\\Shared\\Mine"));
  EXPECT_EQ(Text(u"Root\\Never"), u"n");  // Delete acts at registration only
  // Unregistering what is not there is no failure.
  EXPECT_EQ(ro.StringUnregister(script), S_OK);
  EXPECT_EQ(ro.StringUnregister(u"HKCU { Missing { val X = s 'x' } val Y = s 'y' }"), S_OK);
}

TEST(RegistrarTest, UnregisterRemovesNamedValues) {
  Write(u"Holder", u"default");
  ATL::CRegObject ro;
  ASSERT_EQ(ro.StringRegister(u"HKCU { NoRemove Holder { val Named = s 'x' } }"), S_OK);
  EXPECT_EQ(Text(u"Holder", u"Named"), u"x");
  ASSERT_EQ(ro.StringUnregister(u"HKCU { NoRemove Holder { val Named = s 'x' } }"), S_OK);
  EXPECT_EQ(Read(u"Holder", u"Named").type, static_cast<DWORD>(REG_NONE));
  EXPECT_EQ(Text(u"Holder"), u"default");
}

// Every one of these is refused before the registry is touched: the valid first block of
// each writes nothing either.
TEST(RegistrarTest, BadScriptsFailAndWriteNothing) {
  const std::u16string kDeep = [] {
    std::u16string s = u"HKCU { Valid } HKCU {";
    for (int i = 0; i < 100; ++i) s += u" K {";
    for (int i = 0; i < 100; ++i) s += u" }";
    return s + u" }";
  }();
  const std::u16string kNul = std::u16string(u"HKCU { Valid } HKCU { A\0B }", 27);
  const std::u16string cases[] = {
      u"HKCU { Valid } HKCU { 'unterminated }",
      u"HKCU { Valid } HKCU { A",
      u"HKCU { Valid } HKCU { A } }",
      u"HKCU { Valid } HKPD { A }",
      u"HKCU { Valid } { A }",
      u"HKCU { Valid } HKCU { %UNKNOWN% }",
      u"HKCU { Valid } HKCU { 100% }",
      u"HKCU { Valid } HKCU { A = m 'x' }",
      u"HKCU { Valid } HKCU { A = b 00 }",
      u"HKCU { Valid } HKCU { A = s }",
      u"HKCU { Valid } HKCU { A = }",
      u"HKCU { Valid } HKCU { A = d 12x }",
      u"HKCU { Valid } HKCU { A = d 4294967296 }",
      u"HKCU { Valid } HKCU { A = d 0x }",
      u"HKCU { Valid } HKCU { A = d -1 }",
      u"HKCU { Valid } HKCU { val V }",
      u"HKCU { Valid } HKCU { val V = s 'x' { } }",
      u"HKCU { Valid } HKCU { Delete }",
      u"HKCU { Valid } HKCU { 'a\\b' }",
      u"HKCU { Valid } HKCU { '' }",
      u"HKCU { Valid } HKCU { ForceRemove }",
      u"HKCU { Valid } HKCU { " + std::u16string(256, u'k') + u" }",
      u"HKCU { Valid } HKCU",
      u"HKCU { Valid } HKCU { = }",
      kDeep,
      kNul,
  };
  for (const std::u16string& script : cases) {
    ATL::CRegObject ro;
    EXPECT_EQ(ro.StringRegister(script.c_str()), DISP_E_EXCEPTION)
        << std::string(script.begin(), script.end());
    EXPECT_EQ(ro.StringUnregister(script.c_str()), DISP_E_EXCEPTION);
    EXPECT_FALSE(Exists(u"Valid"));
  }
  ATL::CRegObject ro;
  EXPECT_EQ(ro.StringRegister(nullptr), E_INVALIDARG);
  EXPECT_EQ(ro.StringRegister(u""), S_OK);  // no root key: nothing to do
  EXPECT_EQ(ro.StringRegister(u"\xFEFF HKEY_CURRENT_USER { Valid }"), S_OK);
  EXPECT_TRUE(Exists(u"Valid"));
}

TEST(RegistrarTest, PerUserRegistrationSendsClassesToTheUser) {
  const char16_t* script = u"HKCR { NoRemove CLSID { ForceRemove Cls = s 'c' } } HKLM { Mach }";
  ATL::AtlSetPerUserRegistration(true);
  bool on = false;
  EXPECT_EQ(ATL::AtlGetPerUserRegistration(&on), S_OK);
  EXPECT_TRUE(on);
  ATL::CRegObject ro;
  ASSERT_EQ(ro.StringRegister(script), S_OK);
  EXPECT_EQ(Text(u"Software\\Classes\\CLSID\\Cls"), u"c");
  EXPECT_EQ(SubkeyCount(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID"), 0u);
  HKEY mach = nullptr;  // other roots are not redirected
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Mach", 0, KEY_READ, &mach), ERROR_SUCCESS);
  RegCloseKey(mach);
  ASSERT_EQ(ro.StringUnregister(script), S_OK);
  EXPECT_FALSE(Exists(u"Software\\Classes\\CLSID\\Cls"));
  EXPECT_TRUE(Exists(u"Software\\Classes\\CLSID"));
  ATL::AtlSetPerUserRegistration(false);
  EXPECT_EQ(ATL::AtlGetPerUserRegistration(nullptr), E_POINTER);
}

std::u16string RemitraPath() {
  const char* dir = std::getenv("CC_BIN_DIR");
  const std::string p =
      (std::filesystem::path(dir != nullptr ? dir : ".") / "Remitra.dll").string();
  return std::u16string(p.begin(), p.end());
}

TEST(RegistrarTest, RunsScriptsFromAModulesResources) {
  const std::u16string module = RemitraPath();
  ATL::CRegObject ro;
  ASSERT_EQ(ro.AddReplacement(u"MODULE", u"/where/Remitra.dll"), S_OK);
  ASSERT_EQ(ro.AddReplacement(u"OLEMISC", u"5"), S_OK);
  ATL::AtlSetPerUserRegistration(true);  // keeps the test to the user's classes
  ASSERT_EQ(ro.ResourceRegister(module.c_str(), 107, u"REGISTRY"), S_OK);
  const std::u16string cls = u"Software\\Classes\\CLSID\\{0E5EBC54-A48A-4701-ABB2-FB46311A4D29}";
  EXPECT_EQ(Text(cls + u"\\InprocServer32"), u"/where/Remitra.dll");
  EXPECT_EQ(Text(cls + u"\\MiscStatus\\1"), u"5");
  ASSERT_EQ(ro.ResourceUnregisterSz(module.c_str(), u"#107", u"REGISTRY"), S_OK);
  EXPECT_FALSE(Exists(cls));

  EXPECT_EQ(ro.ResourceRegister(module.c_str(), 999, u"REGISTRY"),
            HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(ro.ResourceRegister(module.c_str(), 107, u"NOSUCHTYPE"),
            HRESULT_FROM_WIN32(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_TRUE(FAILED(ro.ResourceRegister(u"/no/such/module.dll", 107, u"REGISTRY")));
  ATL::CRegObject bare;  // the script names replacements that this registrar lacks
  EXPECT_EQ(bare.ResourceRegister(module.c_str(), 107, u"REGISTRY"), DISP_E_EXCEPTION);
  EXPECT_FALSE(Exists(cls));
}

}  // namespace
