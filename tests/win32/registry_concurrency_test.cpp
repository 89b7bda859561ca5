// Concurrent writers: two processes registering at once, and threads of one process,
// leave every key and value in place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "windows.h"
#include "winplat/registry.h"

namespace {

constexpr int kKeys = 150;

std::u16string Path(int writer, int i) {
  std::string s = "Software\\Classes\\CLSID\\{writer" + std::to_string(writer) + "-" +
                  std::to_string(i) + "}\\InprocServer32";
  return std::u16string(s.begin(), s.end());
}

// Registers kKeys classes the way a registration tool does; true when every call succeeded.
bool Register(int writer) {
  for (int i = 0; i < kKeys; ++i) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, Path(writer, i).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
      return false;
    DWORD value = static_cast<DWORD>(writer * 100000 + i);
    bool ok = RegSetValueExW(key, u"ThreadingModel", 0, REG_SZ,
                             reinterpret_cast<const BYTE*>(u"Apartment"), 20) == ERROR_SUCCESS &&
              RegSetValueExW(key, u"Id", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) ==
                  ERROR_SUCCESS;
    RegCloseKey(key);
    if (!ok) return false;
  }
  return true;
}

void ExpectRegistered(int writer) {
  for (int i = 0; i < kKeys; ++i) {
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, Path(writer, i).c_str() + 17, 0, KEY_READ, &key),
              ERROR_SUCCESS)
        << writer << " " << i;
    DWORD value = 0, size = 4;
    EXPECT_EQ(
        RegQueryValueExW(key, u"Id", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(value, static_cast<DWORD>(writer * 100000 + i));
    RegCloseKey(key);
  }
}

TEST(RegistryConcurrency, TwoProcessesRegisteringAtOnce) {
  // The parent's connection is opened first, so that the children inherit one.
  HKEY probe = nullptr;
  ASSERT_EQ(RegCreateKeyW(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID", &probe), ERROR_SUCCESS);
  RegCloseKey(probe);
  std::vector<pid_t> children;
  for (int writer = 1; writer <= 2; ++writer) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(Register(writer) ? 0 : 1);
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  winplat::CloseRegistryDatabase();
  ExpectRegistered(1);
  ExpectRegistered(2);
  HKEY clsid = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"CLSID", 0, KEY_READ, &clsid), ERROR_SUCCESS);
  DWORD subkeys = 0;
  ASSERT_EQ(RegQueryInfoKeyW(clsid, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 2u * kKeys);
  RegCloseKey(clsid);
}

TEST(RegistryConcurrency, ThreadsOfOneProcess) {
  std::vector<std::thread> threads;
  bool ok[4] = {};
  for (int t = 0; t < 4; ++t) threads.emplace_back([t, &ok] { ok[t] = Register(10 + t); });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) {
    EXPECT_TRUE(ok[t]);
    ExpectRegistered(10 + t);
  }
}

}  // namespace
