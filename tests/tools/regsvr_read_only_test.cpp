// regsvr against a registry database the user may only read: registration fails with
// exit code 5 and a message naming the failure, and nothing is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "read_only_registry.h"
#include "user_key_fixture.h"
#include "windows.h"

namespace {

using cc_test::ReadOnlyBy;
using cc_test::ReadOnlyRegistry;
using registry_test::KeyExists;

constexpr int kCannotReach = 253;

std::string BinDir() {
  const char* dir = std::getenv("CC_BIN_DIR");
  return dir ? dir : ".";
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Case {
  const char* module;
  const char* message;  // what regsvr's failure line must name
  const char16_t* key;  // a key that registration would write
};

class RegsvrReadOnly : public testing::TestWithParam<Case> {};

TEST_P(RegsvrReadOnly, RegistrationFailsWithExitCodeFiveAndWritesNothing) {
  ReadOnlyRegistry registry;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  registry.Seal(ReadOnlyBy::File);

  const std::string tool = BinDir() + "/regsvr";
  const std::string module = BinDir() + "/" + GetParam().module;
  const std::string out = std::string(std::getenv("TMPDIR")) + "/regsvr.out";
  const std::string err = std::string(std::getenv("TMPDIR")) + "/regsvr.err";
  int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out_fd, 0);
  ASSERT_GE(err_fd, 0);
  const int rc = ReadOnlyRegistry::RunAsReader([&] {
    if (faccessat(AT_FDCWD, tool.c_str(), X_OK, AT_EACCESS) != 0 ||
        faccessat(AT_FDCWD, module.c_str(), R_OK, AT_EACCESS) != 0)
      return kCannotReach;
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    execl(tool.c_str(), tool.c_str(), module.c_str(), static_cast<char*>(nullptr));
    return 127;
  });
  ::close(out_fd);
  ::close(err_fd);
  registry.Unseal();
  if (rc == kCannotReach) GTEST_SKIP() << "the unprivileged user cannot reach " << BinDir();

  EXPECT_EQ(rc, 5);
  const std::string message = ReadFile(err);
  EXPECT_NE(message.find("DllRegisterServer in " + module + " failed"), std::string::npos)
      << message;
  EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\CLSID"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, GetParam().key));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, u"Software\\Classes\\TypeLib"));
}

INSTANTIATE_TEST_SUITE_P(
    Modules, RegsvrReadOnly,
    testing::Values(Case{"Brellix.OCX", "SELFREG_E_TYPELIB",
                         u"Software\\Classes\\BRELLIX.BrellixCtrl.1"},
                    Case{"Remitra.dll", "E_ACCESSDENIED",
                         u"Software\\Classes\\CLSID\\{0E5EBC54-A48A-4701-ABB2-FB46311A4D29}"}),
    [](const testing::TestParamInfo<Case>& info) {
      return std::string(info.param.module).substr(0, 7);
    });

}  // namespace
