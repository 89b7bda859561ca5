// The Windows system module names (OLEAUT32.DLL, KERNEL32 and the like) stand for the
// platform library itself: the loader functions give its handle, GetProcAddress finds its
// exports by name, and FreeLibrary never unloads it.
#include <gtest/gtest.h>

#include <string>

#include "objbase.h"
#include "oleauto.h"
#include "windows.h"
#include "winplat/testing/hidden_exports.h"
#include "winplat/modules.h"

namespace {

HMODULE Platform() {
  return winplat::ModuleFromAddress(reinterpret_cast<const void*>(&SysAllocString));
}

std::string Narrow(const std::u16string& s) {
  return std::string(s.begin(), s.end());
}

// Every way of asking for a module by name; each must give the same answer.
struct Lookup {
  const char* label;
  HMODULE (*find)(const std::u16string& name);
  bool counted;  // takes a reference, to be dropped with FreeLibrary
};

const Lookup kLookups[] = {
    {"LoadLibraryW", [](const std::u16string& n) { return LoadLibraryW(n.c_str()); }, true},
    {"LoadLibraryA", [](const std::u16string& n) { return LoadLibraryA(Narrow(n).c_str()); }, true},
    {"LoadLibraryExW",
     [](const std::u16string& n) { return LoadLibraryExW(n.c_str(), nullptr, 0); }, true},
    {"LoadLibraryExA",
     [](const std::u16string& n) { return LoadLibraryExA(Narrow(n).c_str(), nullptr, 0); }, true},
    {"GetModuleHandleW", [](const std::u16string& n) { return GetModuleHandleW(n.c_str()); },
     false},
    {"GetModuleHandleA",
     [](const std::u16string& n) { return GetModuleHandleA(Narrow(n).c_str()); }, false},
};

TEST(SystemModules, EveryFormOfASystemNameGivesThePlatformHandle) {
  const HMODULE platform = Platform();
  ASSERT_NE(platform, nullptr);
  const char16_t* const names[] = {
      u"OLEAUT32.DLL", u"oleaut32.dll", u"OleAut32.Dll", u"oleaut32", u"OLEAUT32",
      u"OLE32.DLL",    u"ole32",        u"KERNEL32.DLL", u"kernel32", u"Kernel32.dll",
      u"USER32.DLL",   u"user32",       u"ADVAPI32.DLL", u"advapi32", u"AdvApi32.DLL",
      u"GDI32.DLL",    u"gdi32",        u"Gdi32.dll",
  };
  for (const char16_t* name : names) {
    for (const Lookup& lookup : kLookups) {
      SCOPED_TRACE(Narrow(name) + " by " + lookup.label);
      const HMODULE m = lookup.find(name);
      EXPECT_EQ(m, platform);
      if (lookup.counted && m) {
        EXPECT_TRUE(FreeLibrary(m));
      }
    }
  }
}

TEST(SystemModules, OtherNamesAreNotThePlatform) {
  const HMODULE platform = Platform();
  const char16_t* const names[] = {
      u"oleaut",   u"oleaut32.dl", u"oleaut32.dll.dll", u"oleaut32.exe", u"xoleaut32.dll",
      u"ole32x",   u".dll",        u"shell32.dll",      u"ntdll",        u"oleaut32 ",
      u"comctl32", u"kernel",
  };
  for (const char16_t* name : names) {
    for (const Lookup& lookup : kLookups) {
      SCOPED_TRACE(Narrow(name) + " by " + lookup.label);
      SetLastError(0);
      const HMODULE m = lookup.find(name);
      EXPECT_EQ(m, nullptr);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
      if (m && m != platform) FreeLibrary(m);
    }
  }
}

TEST(SystemModules, ProcAddressFindsThePlatformsExportsByName) {
  struct Case {
    const char16_t* module;
    const char* name;
    const void* expected;
  } cases[] = {
      {u"oleaut32", "RegisterTypeLibForUser",
       reinterpret_cast<const void*>(&RegisterTypeLibForUser)},
      {u"OLEAUT32.DLL", "UnRegisterTypeLibForUser",
       reinterpret_cast<const void*>(&UnRegisterTypeLibForUser)},
      {u"OLEAUT32.DLL", "SysAllocString", reinterpret_cast<const void*>(&SysAllocString)},
      {u"kernel32.dll", "GetLastError", reinterpret_cast<const void*>(&GetLastError)},
      {u"USER32", "LoadStringW", reinterpret_cast<const void*>(&LoadStringW)},
      {u"advapi32", "RegCloseKey", reinterpret_cast<const void*>(&RegCloseKey)},
      {u"ole32.dll", "CoTaskMemAlloc", reinterpret_cast<const void*>(&CoTaskMemAlloc)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HMODULE m = LoadLibraryW(c.module);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(reinterpret_cast<const void*>(GetProcAddress(m, c.name)), c.expected);
    EXPECT_EQ(reinterpret_cast<const void*>(GetProcAddress(GetModuleHandleW(c.module), c.name)),
              c.expected);
    EXPECT_TRUE(FreeLibrary(m));
  }
  SetLastError(0);
  EXPECT_EQ(GetProcAddress(GetModuleHandleW(u"oleaut32.dll"), "NoSuchFunction"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

// More FreeLibrary calls than loads: every one succeeds and the platform stays usable.
TEST(SystemModules, FreeLibraryNeverUnloadsThePlatform) {
  HMODULE a = LoadLibraryW(u"OLEAUT32.DLL");
  HMODULE b = LoadLibraryA("kernel32");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a, b);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(FreeLibrary(a)) << i;
  EXPECT_EQ(GetModuleHandleW(u"oleaut32"), Platform());
  auto alloc = reinterpret_cast<decltype(&SysAllocString)>(
      reinterpret_cast<void*>(GetProcAddress(a, "SysAllocString")));
  ASSERT_NE(alloc, nullptr);
  BSTR s = alloc(u"still here");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), u"still here");
  SysFreeString(s);
}

// The test seam: a hidden export is missing for its scope; other exports are not.
TEST(SystemModules, HiddenExportIsMissingForItsScope) {
  HMODULE oleaut = GetModuleHandleW(u"OLEAUT32.DLL");
  ASSERT_NE(oleaut, nullptr);
  {
    winplat::ScopedHiddenExport outer("RegisterTypeLibForUser");
    {
      winplat::ScopedHiddenExport inner("RegisterTypeLibForUser");
      SetLastError(0);
      EXPECT_EQ(GetProcAddress(oleaut, "RegisterTypeLibForUser"), nullptr);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
    }
    EXPECT_EQ(GetProcAddress(oleaut, "RegisterTypeLibForUser"), nullptr);  // outer still holds
    EXPECT_NE(GetProcAddress(oleaut, "RegisterTypeLib"), nullptr);
  }
  EXPECT_EQ(reinterpret_cast<const void*>(GetProcAddress(oleaut, "RegisterTypeLibForUser")),
            reinterpret_cast<const void*>(&RegisterTypeLibForUser));
}

}  // namespace
