// LoadLibrary, DllMain, GetProcAddress, GetModuleHandle and GetModuleFileName over the test
// module built next to the tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "windows.h"
#include "winplat/modules.h"

namespace {

std::string ModulePath() {
  const char* bin = getenv("CC_BIN_DIR");
  return std::string(bin ? bin : ".") + "/Win32TestModule.dll";
}

std::u16string Wide(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

class Modules : public testing::Test {
 protected:
  void SetUp() override {
    log_ = std::string(getenv("TMPDIR")) + "/module.log";
    setenv("TEST_MODULE_LOG", log_.c_str(), 1);
    unsetenv("TEST_MODULE_REFUSE");
    path_ = Wide(ModulePath());
  }
  std::string Log() const {
    std::ifstream in(log_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string log_;
  std::u16string path_;
};

TEST_F(Modules, AttachOnFirstLoadDetachOnLastFree) {
  HMODULE a = LoadLibraryW(path_.c_str());
  ASSERT_NE(a, nullptr);
  HMODULE b = LoadLibraryExW(path_.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Log(), "attach own\n");
  EXPECT_TRUE(FreeLibrary(a));
  EXPECT_EQ(Log(), "attach own\n");
  EXPECT_TRUE(FreeLibrary(b));
  EXPECT_EQ(Log(), "attach own\ndetach own\n");
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(b));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Loading again runs DllMain again.
  HMODULE c = LoadLibraryA(ModulePath().c_str());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Log(), "attach own\ndetach own\nattach own\n");
  EXPECT_TRUE(FreeLibrary(c));
}

TEST_F(Modules, RefusedAttachFailsTheLoad) {
  setenv("TEST_MODULE_REFUSE", "1", 1);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(path_.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), 1114u);  // ERROR_DLL_INIT_FAILED
  EXPECT_EQ(Log(), "attach own\ndetach own\n");
  EXPECT_EQ(GetModuleHandleW(u"Win32TestModule.dll"), nullptr);
}

TEST_F(Modules, ProcAddressFindsOnlyTheModulesOwnExports) {
  HMODULE m = LoadLibraryW(path_.c_str());
  ASSERT_NE(m, nullptr);
  auto answer =
      reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(m, "TestModuleAnswer")));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(winplat::ModuleFromAddress(reinterpret_cast<const void*>(answer)), m);
  struct Case {
    const char* name;
    DWORD error;
  } cases[] = {
      {"NoSuchExport", ERROR_PROC_NOT_FOUND},
      {"RegCloseKey", ERROR_PROC_NOT_FOUND},  // exported by a library the module links
      {MAKEINTRESOURCEA(1), ERROR_PROC_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(m, c.name), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_TRUE(FreeLibrary(m));
}

TEST_F(Modules, MissingModuleFails) {
  for (const char16_t* name : {u"/nonexistent/Nothing.dll", u"NoSuchLibrary.so", u""}) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(name), nullptr);
    EXPECT_NE(GetLastError(), 0u);
  }
  SetLastError(0);
  EXPECT_EQ(LoadLibraryW(u"/nonexistent/Nothing.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  SetLastError(0);
  EXPECT_EQ(GetModuleHandleW(u"NotLoaded.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Modules, ModuleHandleByNameAndFileName) {
  HMODULE m = LoadLibraryW(path_.c_str());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(GetModuleHandleW(u"win32testmodule.DLL"), m);
  EXPECT_EQ(GetModuleHandleW(path_.c_str()), m);
  EXPECT_EQ(GetModuleHandleA("Win32TestModule.dll"), m);

  char16_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(m, buf, MAX_PATH);
  EXPECT_EQ(std::u16string(buf, n), path_);
  EXPECT_EQ(buf[n], u'\0');

  // Too small: truncated to nSize characters including the terminator.
  struct Case {
    DWORD size;
    DWORD result;
  } cases[] = {
      {5, 5}, {1, 1}, {static_cast<DWORD>(path_.size()), static_cast<DWORD>(path_.size())}};
  for (const Case& c : cases) {
    char16_t small[MAX_PATH];
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(m, small, c.size), c.result);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(small), path_.substr(0, c.size - 1));
  }
  char narrow[MAX_PATH];
  n = GetModuleFileNameA(m, narrow, MAX_PATH);
  EXPECT_EQ(std::string(narrow, n), ModulePath());
  EXPECT_TRUE(FreeLibrary(m));
  SetLastError(0);
  EXPECT_EQ(GetModuleFileNameW(m, buf, MAX_PATH), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(Modules, ExecutableAndAddressLookups) {
  HMODULE exe = GetModuleHandleW(nullptr);
  ASSERT_NE(exe, nullptr);
  static int in_executable = 0;
  EXPECT_EQ(winplat::ModuleFromAddress(&in_executable), exe);
  char16_t buf[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_NE(std::u16string(buf, n).find(u"win32_modules_modules_test"), std::u16string::npos);
  // A library linked at start: registered on first lookup, and pinned.
  HMODULE platform = winplat::ModuleFromAddress(reinterpret_cast<const void*>(&RegCloseKey));
  ASSERT_NE(platform, nullptr);
  EXPECT_NE(platform, exe);
  EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(platform, "RegCloseKey")),
            reinterpret_cast<void*>(&RegCloseKey));
  EXPECT_EQ(winplat::ModuleFromAddress(nullptr), nullptr);
}

}  // namespace
