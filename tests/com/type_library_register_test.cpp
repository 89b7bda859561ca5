// Type-library registration: the TypeLib and Interface keys written per machine and per user,
// their removal, and LoadRegTypeLib / QueryPathOfRegTypeLib reading them back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../fixtures/calc_type_library/calc_module_path.h"
#include "../fixtures/calc_type_library/calc_type_library.h"
#include "combaseapi.h"
#include "winplat/testing/live_objects.h"
#include "winreg.h"

namespace {

using calc::ModulePath;

std::u16string Guid(REFGUID g) {
  OLECHAR buf[40];
  StringFromGUID2(g, buf, 40);
  return buf;
}

const std::u16string kLib = u"TypeLib\\" + Guid(LIBID_CalcLib);

std::optional<std::u16string> Value(HKEY root, const std::u16string& key,
                                    const char16_t* name = nullptr) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
  char16_t buf[1024] = {};
  DWORD size = sizeof buf - sizeof(char16_t);
  DWORD type = 0;
  const LSTATUS s = RegQueryValueExW(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(k);
  if (s != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::u16string(buf);
}

bool Exists(HKEY root, const std::u16string& key) {
  HKEY k = nullptr;
  if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

void Write(HKEY root, const std::u16string& key, const std::u16string& value,
           const char16_t* name = nullptr) {
  HKEY k = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                           nullptr, &k, nullptr));
  ASSERT_EQ(ERROR_SUCCESS,
            RegSetValueExW(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))));
  RegCloseKey(k);
}

HKEY MachineClasses() {
  static HKEY key = [] {
    HKEY k = nullptr;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS,
                    nullptr, &k, nullptr);
    return k;
  }();
  return key;
}

HKEY UserClasses() {
  static HKEY key = [] {
    HKEY k = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                    &k, nullptr);
    return k;
  }();
  return key;
}

class RegisterTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(S_OK, LoadTypeLib(ModulePath().c_str(), &lib_)); }
  void TearDown() override { lib_->Release(); }

  // The keys of a registration of CalcLib under root, as RegisterTypeLib writes them.
  void ExpectRegistered(HKEY root, const std::u16string& path, const std::u16string& help_dir) {
    EXPECT_EQ(u"Calc 1.0 Type Library", Value(root, kLib + u"\\1.0"));
    EXPECT_EQ(path, Value(root, kLib + u"\\1.0\\409\\win64"));
    EXPECT_EQ(u"0", Value(root, kLib + u"\\1.0\\FLAGS"));
    EXPECT_EQ(help_dir, Value(root, kLib + u"\\1.0\\HELPDIR"));
    struct Iface {
      const GUID* iid;
      const char16_t* name;
      const char16_t* proxy;
    };
    const Iface ifaces[] = {
        {&IID_ICalc, u"ICalc", u"{00020424-0000-0000-C000-000000000046}"},
        {&DIID__ICalcEvents, u"_ICalcEvents", u"{00020420-0000-0000-C000-000000000046}"},
        {&DIID__DCalcScript, u"_DCalcScript", u"{00020420-0000-0000-C000-000000000046}"},
    };
    for (const Iface& i : ifaces) {
      const std::u16string key = u"Interface\\" + Guid(*i.iid);
      EXPECT_EQ(i.name, Value(root, key));
      EXPECT_EQ(i.proxy, Value(root, key + u"\\ProxyStubClsid32"));
      EXPECT_EQ(Guid(LIBID_CalcLib), Value(root, key + u"\\TypeLib"));
      EXPECT_EQ(u"1.0", Value(root, key + u"\\TypeLib", u"Version"));
    }
    EXPECT_FALSE(Exists(root, u"Interface\\" + Guid(CLSID_Calc)));  // coclasses are not
  }

  void ExpectUnregistered(HKEY root) {
    EXPECT_FALSE(Exists(root, kLib));
    for (const GUID* iid : {&IID_ICalc, &DIID__ICalcEvents, &DIID__DCalcScript})
      EXPECT_FALSE(Exists(root, u"Interface\\" + Guid(*iid)));
  }

  ITypeLib* lib_ = nullptr;
};

TEST_F(RegisterTest, PerMachineRegistrationWritesAndRemovesTheKeys) {
  ASSERT_EQ(S_OK, RegisterTypeLib(lib_, ModulePath().c_str(), u"/opt/help"));
  ExpectRegistered(MachineClasses(), ModulePath(), u"/opt/help");
  ExpectRegistered(HKEY_CLASSES_ROOT, ModulePath(), u"/opt/help");
  EXPECT_FALSE(Exists(UserClasses(), kLib));

  // An interface of another library stays.
  const std::u16string other = u"Interface\\{11111111-2222-3333-4444-555555555555}";
  Write(HKEY_CLASSES_ROOT, other, u"IOther");
  Write(HKEY_CLASSES_ROOT, other + u"\\TypeLib", u"{99999999-2222-3333-4444-555555555555}");

  ASSERT_EQ(S_OK, UnRegisterTypeLib(LIBID_CalcLib, 1, 0, 0x409, SYS_WIN64));
  ExpectUnregistered(MachineClasses());
  EXPECT_EQ(u"IOther", Value(HKEY_CLASSES_ROOT, other));
  EXPECT_EQ(TYPE_E_REGISTRYACCESS, UnRegisterTypeLib(LIBID_CalcLib, 1, 0, 0x409, SYS_WIN64));
}

TEST_F(RegisterTest, PerUserRegistrationStaysWithTheUser) {
  ASSERT_EQ(S_OK, RegisterTypeLibForUser(lib_, ModulePath().c_str(), nullptr));
  ExpectRegistered(UserClasses(), ModulePath(), u"");
  EXPECT_FALSE(Exists(MachineClasses(), kLib));
  EXPECT_FALSE(Exists(MachineClasses(), u"Interface\\" + Guid(IID_ICalc)));

  ASSERT_EQ(S_OK, UnRegisterTypeLibForUser(LIBID_CalcLib, 1, 0, 0x409, SYS_WIN64));
  ExpectUnregistered(UserClasses());
}

TEST_F(RegisterTest, RemovingTheUserRegistrationLeavesTheMachines) {
  ASSERT_EQ(S_OK, RegisterTypeLib(lib_, u"/machine/CalcTypeLib.dll", nullptr));
  ASSERT_EQ(S_OK, RegisterTypeLibForUser(lib_, ModulePath().c_str(), nullptr));
  EXPECT_EQ(ModulePath(), Value(HKEY_CLASSES_ROOT, kLib + u"\\1.0\\409\\win64"));  // user's wins
  ASSERT_EQ(S_OK, UnRegisterTypeLibForUser(LIBID_CalcLib, 1, 0, 0x409, SYS_WIN64));
  ExpectUnregistered(UserClasses());
  ExpectRegistered(MachineClasses(), u"/machine/CalcTypeLib.dll", u"");
}

TEST_F(RegisterTest, UnregisteringOneVersionKeepsTheOthers) {
  ASSERT_EQ(S_OK, RegisterTypeLib(lib_, ModulePath().c_str(), nullptr));
  Write(HKEY_CLASSES_ROOT, kLib + u"\\2.0\\0\\win64", u"/elsewhere/Calc2.dll");
  // A neutral locale names the only one registered.
  ASSERT_EQ(S_OK, UnRegisterTypeLib(LIBID_CalcLib, 1, 0, 0, SYS_WIN64));
  EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, kLib + u"\\1.0"));
  EXPECT_EQ(u"/elsewhere/Calc2.dll", Value(HKEY_CLASSES_ROOT, kLib + u"\\2.0\\0\\win64"));
  EXPECT_FALSE(Exists(HKEY_CLASSES_ROOT, u"Interface\\" + Guid(IID_ICalc)));
}

TEST_F(RegisterTest, LoadRegTypeLibRoundTrip) {
  ITypeLib* loaded = nullptr;
  EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(LIBID_CalcLib, 1, 0, 0x409, &loaded));
  ASSERT_EQ(S_OK, RegisterTypeLib(lib_, ModulePath().c_str(), nullptr));
  for (LCID lcid : {0x409u, 0u, 0x407u}) {
    ASSERT_EQ(S_OK, LoadRegTypeLib(LIBID_CalcLib, 1, 0, lcid, &loaded));
    EXPECT_EQ(lib_, loaded);  // the same module's library, shared
    loaded->Release();
  }
  EXPECT_EQ(TYPE_E_LIBNOTREGISTERED, LoadRegTypeLib(LIBID_CalcLib, 2, 0, 0x409, &loaded));
  EXPECT_EQ(nullptr, loaded);
}

TEST_F(RegisterTest, LoadTypeLibExRegistersTheModulePath) {
  ITypeLib* loaded = nullptr;
  ASSERT_EQ(S_OK, LoadTypeLibEx(ModulePath().c_str(), REGKIND_REGISTER, &loaded));
  EXPECT_EQ(lib_, loaded);
  loaded->Release();
  const auto path = Value(HKEY_CLASSES_ROOT, kLib + u"\\1.0\\409\\win64");
  ASSERT_TRUE(path.has_value());
  EXPECT_NE(std::u16string::npos, path->find(u"/CalcTypeLib.dll"));
  EXPECT_EQ(u'/', (*path)[0]);
}

TEST_F(RegisterTest, RegisteredPathThatCannotLoad) {
  Write(HKEY_CLASSES_ROOT, kLib + u"\\1.0\\0\\win64", u"/gone/Calc.dll");
  ITypeLib* loaded = nullptr;
  EXPECT_EQ(TYPE_E_CANTLOADLIBRARY, LoadRegTypeLib(LIBID_CalcLib, 1, 0, 0, &loaded));
}

TEST(QueryPathOfRegTypeLib, VersionAndLocaleLookup) {
  struct Key {
    const char16_t* subkey;  // below TypeLib\{LIBID}
    const char16_t* path;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    WORD major, minor;
    LCID lcid;
    HRESULT hr;
    const char16_t* path;
  };
  const Case cases[] = {
      {"exact", {{u"1.0\\0\\win64", u"A"}}, 1, 0, 0, S_OK, u"A"},
      {"locale falls back to neutral", {{u"1.0\\0\\win64", u"A"}}, 1, 0, 0x409, S_OK, u"A"},
      {"other major", {{u"1.0\\0\\win64", u"A"}}, 2, 0, 0, TYPE_E_LIBNOTREGISTERED, nullptr},
      {"higher minor asked", {{u"1.0\\0\\win64", u"A"}}, 1, 1, 0, TYPE_E_LIBNOTREGISTERED, nullptr},
      {"exact locale first",
       {{u"1.0\\409\\win64", u"A"}, {u"1.0\\0\\win64", u"B"}},
       1,
       0,
       0x409,
       S_OK,
       u"A"},
      {"other sublanguage to neutral",
       {{u"1.0\\409\\win64", u"A"}, {u"1.0\\0\\win64", u"B"}},
       1,
       0,
       0x809,
       S_OK,
       u"B"},
      {"primary language",
       {{u"1.0\\9\\win64", u"A"}, {u"1.0\\0\\win64", u"B"}},
       1,
       0,
       0x809,
       S_OK,
       u"A"},
      {"the only locale", {{u"1.0\\409\\win64", u"A"}}, 1, 0, 0, S_OK, u"A"},
      {"no locale of several",
       {{u"1.0\\409\\win64", u"A"}, {u"1.0\\407\\win64", u"B"}},
       1,
       0,
       0x40C,
       TYPE_E_LIBNOTREGISTERED,
       nullptr},
      {"highest later minor",
       {{u"1.3\\0\\win64", u"A"}, {u"1.1\\0\\win64", u"B"}},
       1,
       0,
       0,
       S_OK,
       u"A"},
      {"later minor", {{u"1.3\\0\\win64", u"A"}}, 1, 2, 0, S_OK, u"A"},
      {"minors are hexadecimal", {{u"1.a\\0\\win64", u"A"}}, 1, 10, 0, S_OK, u"A"},
      {"32-bit path", {{u"1.0\\0\\win32", u"A"}}, 1, 0, 0, S_OK, u"A"},
      {"nothing", {}, 1, 0, 0, TYPE_E_LIBNOTREGISTERED, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegDeleteTreeW(HKEY_CLASSES_ROOT, kLib.c_str());
    for (const Key& k : c.keys) Write(HKEY_CLASSES_ROOT, kLib + u"\\" + k.subkey, k.path);
    BSTR path = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(c.hr, QueryPathOfRegTypeLib(LIBID_CalcLib, c.major, c.minor, c.lcid, &path));
    if (c.path) {
      EXPECT_EQ(std::u16string(c.path), std::u16string(path ? path : u""));
    } else {
      EXPECT_EQ(nullptr, path);
    }
    SysFreeString(path);
  }
}

TEST_F(RegisterTest, BadArguments) {
  EXPECT_EQ(E_INVALIDARG, RegisterTypeLib(nullptr, ModulePath().c_str(), nullptr));
  EXPECT_EQ(E_INVALIDARG, RegisterTypeLib(lib_, nullptr, nullptr));
  EXPECT_EQ(E_INVALIDARG, RegisterTypeLibForUser(lib_, nullptr, nullptr));
  EXPECT_EQ(E_INVALIDARG, QueryPathOfRegTypeLib(LIBID_CalcLib, 1, 0, 0, nullptr));
  EXPECT_EQ(E_INVALIDARG, LoadRegTypeLib(LIBID_CalcLib, 1, 0, 0, nullptr));
}

}  // namespace
