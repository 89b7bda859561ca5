// The command line: --help lists the options; a bad command line gets the usage text and
// exit code 2, and nothing is started.
#include <gtest/gtest.h>

#include "host_run.h"

namespace host_test {
namespace {

TEST(HostOptions, HelpListsTheOptions) {
  const HostResult r = RunHost({"--help"}, TestFolder());
  EXPECT_EQ(r.exit_code, kAllSent);
  for (const char* option : {"--host", "--no-upload", "--out", "--count", "--seed", "--deck",
                             "--settings", "--front", "--rear", "--brellix", "--remitra"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  EXPECT_NE(r.out.find("Exit codes"), std::string::npos);
}

struct BadCase {
  std::vector<std::string> args;
  const char* reason;
};

TEST(HostOptions, BadCommandLinesGetTheUsageAndExitCodeTwo) {
  const BadCase cases[] = {
      {{}, "give the service host"},
      {{"--frobnicate"}, "unknown option: --frobnicate"},
      {{"--host"}, "missing value for --host"},
      {{"--host", "https://x/y"}, "bad value for --host"},
      {{"--no-upload", "--count", "0"}, "bad value for --count"},
      {{"--no-upload", "--count", "12x"}, "bad value for --count"},
      {{"--no-upload", "--front", "png"}, "bad value for --front"},
      {{"--no-upload", "--rear-dpi", "20"}, "bad value for --rear-dpi"},
      {{"--no-upload", "--cookie", "a\nb"}, "bad value for --cookie"},
      {{"--host", "localhost", "--no-upload"}, "exclude each other"},
      {{"--no-upload", "--settings", "s.conf", "--count", "3"}, "cannot be combined"},
  };
  const fs::path dir = TestFolder();
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> args = {"--out", (dir / "out").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostResult r = RunHost(args, dir);
    EXPECT_EQ(r.exit_code, kBadUsage);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("usage: capture-checks"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
}

}  // namespace
}  // namespace host_test
