// regsvr as a user runs it: its exit codes, what it calls in which order, its messages, and
// what registering Brellix.OCX through it leaves in the registry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "control_ids.h"
#include "registry_reader.h"

namespace {

namespace fs = std::filesystem;

std::string BinDir() {
  const char* dir = std::getenv("CC_BIN_DIR");
  return dir ? dir : ".";
}
std::string TestServer() {
  return BinDir() + "/libregsvr_test_server.so";
}
std::string Ocx() {
  return BinDir() + "/Brellix.OCX";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  int rc;
  std::string out;
  std::string err;
};

// Runs regsvr with args in folder cwd, with extra environment variables.
Outcome Regsvr(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env = {},
               const std::string& cwd = "") {
  const fs::path dir = fs::path(std::getenv("TMPDIR"));
  const fs::path out = dir / "regsvr.out", err = dir / "regsvr.err";
  const std::string tool = BinDir() + "/regsvr";
  pid_t pid = fork();
  if (pid == 0) {
    FILE* o = std::freopen(out.c_str(), "w", stdout);
    FILE* e = std::freopen(err.c_str(), "w", stderr);
    if (!o || !e) _exit(100);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(101);
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(tool.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(tool.c_str(), argv.data());
    _exit(102);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

class RegsvrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log_ = fs::path(std::getenv("TMPDIR")) / "calls.log";
    fs::remove(log_);
  }
  // The exports the scripted server saw, in order.
  std::vector<std::string> Calls() {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  Outcome WithServer(std::vector<std::string> args, const std::string& fail = "") {
    std::vector<std::pair<std::string, std::string>> env = {{"REGSVR_TEST_LOG", log_.string()}};
    if (!fail.empty()) env.emplace_back("REGSVR_TEST_FAIL", fail);
    args.push_back(TestServer());
    return Regsvr(args, env);
  }
  fs::path log_;
};

struct CallCase {
  std::vector<std::string> args;
  std::string fail;  // the export that reports failure, if any
  int rc;
  std::vector<std::string> calls;
};

TEST_F(RegsvrTest, CallsTheExportsInOrderAndStopsAtTheFirstFailure) {
  const CallCase cases[] = {
      {{}, "", 0, {"DllRegisterServer"}},
      {{"-u"}, "", 0, {"DllUnregisterServer"}},
      {{"-i:hello world"}, "", 0, {"DllRegisterServer", "DllInstall 1 hello world"}},
      {{"-i"}, "", 0, {"DllRegisterServer", "DllInstall 1 "}},
      {{"-n", "-i:only"}, "", 0, {"DllInstall 1 only"}},
      {{"-u", "-i:bye"}, "", 0, {"DllInstall 0 bye", "DllUnregisterServer"}},
      {{"-u", "-n", "-i"}, "", 0, {"DllInstall 0 "}},
      {{}, "DllRegisterServer", 5, {"DllRegisterServer"}},
      {{"-i"}, "DllRegisterServer", 5, {"DllRegisterServer"}},
      {{"-i"}, "DllInstall", 5, {"DllRegisterServer", "DllInstall 1 "}},
      {{"-u", "-i"}, "DllInstall", 5, {"DllInstall 0 "}},
      {{"-u"}, "DllUnregisterServer", 5, {"DllUnregisterServer"}},
  };
  for (const CallCase& c : cases) {
    std::string name;
    for (const std::string& a : c.args) name += a + " ";
    SCOPED_TRACE(name + "fail=" + c.fail);
    fs::remove(log_);
    Outcome r = WithServer(c.args, c.fail);
    EXPECT_EQ(r.rc, c.rc) << r.err;
    EXPECT_EQ(Calls(), c.calls);
    if (c.rc == 0) {
      EXPECT_NE(r.out.find("succeeded."), std::string::npos) << r.out;
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find("failed with 0x80040201 (SELFREG_E_CLASS"), std::string::npos) << r.err;
    }
  }
}

TEST_F(RegsvrTest, BadCommandLinesCallNothing) {
  const std::vector<std::string> cases[] = {
      {}, {"-n", TestServer()}, {"-x", TestServer()}, {TestServer(), TestServer()}, {"-u"}};
  for (const std::vector<std::string>& args : cases) {
    Outcome r = Regsvr(args, {{"REGSVR_TEST_LOG", log_.string()}});
    EXPECT_EQ(r.rc, 1);
    EXPECT_NE(r.err.find("usage: regsvr"), std::string::npos) << r.err;
    EXPECT_TRUE(Calls().empty());
  }
  Outcome help = Regsvr({"-h"});
  EXPECT_EQ(help.rc, 0);
  EXPECT_NE(help.out.find("usage: regsvr"), std::string::npos);
}

TEST_F(RegsvrTest, ModuleThatCannotBeLoadedOrLacksAnExport) {
  const fs::path text = fs::path(std::getenv("TMPDIR")) / "not-a-module.dll";
  std::ofstream(text) << "text\n";
  Outcome missing = Regsvr({(fs::path(std::getenv("TMPDIR")) / "missing.dll").string()});
  EXPECT_EQ(missing.rc, 3);
  EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
  Outcome bad = Regsvr({text.string()});
  EXPECT_EQ(bad.rc, 3);
  EXPECT_NE(bad.err.find("LoadLibrary"), std::string::npos) << bad.err;
  // Brellix.OCX has no DllInstall: nothing is called, nothing is registered.
  Outcome no_install = Regsvr({"-i", Ocx()});
  EXPECT_EQ(no_install.rc, 4);
  EXPECT_NE(no_install.err.find("the DllInstall entry point was not found"), std::string::npos)
      << no_install.err;
  EXPECT_FALSE(registry_test::KeyExists("TypeLib"));
  EXPECT_FALSE(registry_test::KeyExists("CLSID"));
}

constexpr const GUID& kBrellix = brellix_test::CLSID_Brellix;

TEST_F(RegsvrTest, RegistersBrellixWithItsAbsolutePathFromARelativeName) {
  const std::string server = "CLSID\\" + registry_test::GuidText(kBrellix) + "\\InprocServer32";
  Outcome r = Regsvr({"Brellix.OCX"}, {}, BinDir());
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "DllRegisterServer in Brellix.OCX succeeded.\n");
  EXPECT_EQ(registry_test::ReadValue(server), fs::absolute(Ocx()).lexically_normal().string());
  EXPECT_EQ(registry_test::ReadValue("BRELLIX.BrellixCtrl.1\\CLSID"),
            registry_test::GuidText(kBrellix));

  Outcome u = Regsvr({"-u", Ocx()});
  EXPECT_EQ(u.rc, 0) << u.err;
  EXPECT_FALSE(registry_test::KeyExists(server));
  // A second unregistration finds no type library to remove.
  Outcome again = Regsvr({"-u", Ocx()});
  EXPECT_EQ(again.rc, 5);
  EXPECT_NE(again.err.find("0x80040200 (SELFREG_E_TYPELIB"), std::string::npos) << again.err;
}

TEST_F(RegsvrTest, UnavailableRegistryFailsBrellixAtItsTypeLibrary) {
  // A registry path below a regular file cannot be opened.
  const fs::path blocker = fs::path(std::getenv("TMPDIR")) / "blocker";
  std::ofstream(blocker) << "x";
  Outcome r = Regsvr({Ocx()}, {{"WINPLAT_REGISTRY", (blocker / "registry.db").string()}});
  EXPECT_EQ(r.rc, 5);
  EXPECT_NE(r.err.find("AfxOleRegisterTypeLib failed."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("0x80040200"), std::string::npos) << r.err;
}

}  // namespace
