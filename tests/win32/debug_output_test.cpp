// Debugger output: the exact sequence of entries, captures from several threads, and the
// switch that sends the entries to standard error (checked in a child process, since the
// sink reads the environment once).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "windows.h"
#include "winplat/testing/debug_capture.h"

extern char** environ;

namespace {

using Entries = std::vector<std::string>;

struct Call {
  bool wide;
  const char* narrow;
  const char16_t* wide_text;
};

struct SequenceCase {
  const char* name;
  std::vector<Call> calls;
  Entries expected;
};

class DebugSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(DebugSequence, EachCallIsOneEntryExactlyAsWritten) {
  winplat::DebugCapture capture;
  for (const Call& c : GetParam().calls) {
    if (c.wide)
      OutputDebugStringW(c.wide_text);
    else
      OutputDebugStringA(c.narrow);
  }
  EXPECT_EQ(capture.entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugSequence,
    ::testing::Values(
        SequenceCase{"LineFeedsKept",
                     {{false, "CBrellixCtrl: XStartFeeding\n", nullptr},
                      {false, "CBrellixCtrl: WebXStartFeeding", nullptr},
                      {false, "\n", nullptr}},
                     {"CBrellixCtrl: XStartFeeding\n", "CBrellixCtrl: WebXStartFeeding", "\n"}},
        SequenceCase{"EmptyIsAnEntryNullIsNone",
                     {{false, "", nullptr}, {false, nullptr, nullptr}, {true, nullptr, nullptr}},
                     {""}},
        SequenceCase{"WideBecomesUtf8",
                     {{true, nullptr, u"caf\u00e9 \u20ac\n"},
                      {true, nullptr, u"\U0001F600"},
                      {true, nullptr, u"lone \xD800!"}},
                     {"caf\xC3\xA9 \xE2\x82\xAC\n", "\xF0\x9F\x98\x80", "lone \xEF\xBF\xBD!"}},
        SequenceCase{
            "NarrowBytesPassThrough", {{false, "\xE9\x80\xFF", nullptr}}, {"\xE9\x80\xFF"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugCapture, OnlyWhileAliveAndClearable) {
  OutputDebugStringA("before");
  winplat::DebugCapture outer;
  {
    winplat::DebugCapture inner;
    OutputDebugStringA("both");
    EXPECT_EQ(inner.entries(), Entries{"both"});
  }
  OutputDebugStringA("outer only");
  EXPECT_EQ(outer.entries(), (Entries{"both", "outer only"}));
  outer.clear();
  EXPECT_TRUE(outer.entries().empty());
  OutputDebugStringA("after clear");
  EXPECT_EQ(outer.entries(), Entries{"after clear"});
}

TEST(DebugCapture, EntriesFromManyThreadsAreAllKeptInEachThreadsOrder) {
  winplat::DebugCapture capture;
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        OutputDebugStringA((std::to_string(t) + ":" + std::to_string(i) + "\n").c_str());
    });
  for (auto& t : threads) t.join();
  Entries all = capture.entries();
  ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const std::string& e : all) {
    int t = std::stoi(e);
    int i = std::stoi(e.substr(e.find(':') + 1));
    ASSERT_EQ(i, next[t]++);
  }
}

// Runs this test binary's child case with the given environment and returns its stderr.
std::string ChildStderr(const char* debug_stderr_value) {
  int fds[2];
  EXPECT_EQ(pipe(fds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("WINPLAT_DEBUG_STDERR=", 0) != 0) env_strings.push_back(*e);
  if (debug_stderr_value)
    env_strings.push_back(std::string("WINPLAT_DEBUG_STDERR=") + debug_stderr_value);
  std::vector<char*> env;
  for (auto& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::string self = "/proc/self/exe";
  std::string filter = "--gtest_filter=DebugOutputChild.DISABLED_WritesEntries";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t pid;
  EXPECT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return out;
}

// Run only as the child of the test below.
TEST(DebugOutputChild, DISABLED_WritesEntries) {
  OutputDebugStringA("first\n");
  OutputDebugStringW(u"second \u00e9");
  OutputDebugStringA("third\n");
}

TEST(DebugOutput, EnvironmentSwitchSendsEntriesToStandardError) {
  struct Case {
    const char* value;
    std::string expected;
  } cases[] = {
      {"1", "first\nsecond \xC3\xA9third\n"},
      {nullptr, ""},
      {"0", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChildStderr(c.value), c.expected) << (c.value ? c.value : "(unset)");
}

}  // namespace
