// Runs capture-checks as a subprocess and reads what it left: exit code, standard output
// and error, and the manifest of its output folder.
#pragma once
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "https_service.h"

extern "C" char** environ;

namespace host_test {

namespace fs = std::filesystem;

// The program's exit codes (see its --help).
constexpr int kAllSent = 0;
constexpr int kNotAllSent = 1;
constexpr int kBadUsage = 2;
constexpr int kSetupFailed = 3;

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct HostResult {
  int exit_code = -1;
  std::string out, err;
};

// A folder of its own for each test, under the test process's temporary folder.
inline fs::path TestFolder() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir =
      fs::temp_directory_path() / (std::string(info->name()) + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline HostResult RunHost(const std::vector<std::string>& args, const fs::path& dir) {
  std::vector<std::string> all = {(upload_test::BinDir() / "capture-checks").string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  HostResult r;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  r.out = ReadText(out);
  r.err = ReadText(err);
  return r;
}

// One manifest line by column name.
using ManifestLine = std::map<std::string, std::string>;

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream s(line);
  std::string f;
  while (std::getline(s, f, '\t')) fields.push_back(f);
  return fields;
}

// The manifest's lines; the header must name the documented columns.
inline std::vector<ManifestLine> ReadManifest(const fs::path& out_dir) {
  std::istringstream in(ReadText(out_dir / "manifest.tsv"));
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header,
            "doc\trouting\taccount\tcheck\tamount\tcodeline\tfront\tfront_bytes\trear\trear_bytes"
            "\toutcome\tlast_result");
  const std::vector<std::string> names = SplitTabs(header);
  std::vector<ManifestLine> lines;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = SplitTabs(line);
    EXPECT_EQ(fields.size(), names.size()) << line;
    ManifestLine m;
    for (size_t i = 0; i < names.size() && i < fields.size(); ++i) m[names[i]] = fields[i];
    lines.push_back(m);
  }
  return lines;
}

// A scanner settings file for --settings.
inline fs::path WriteSettings(const fs::path& dir, const std::string& text) {
  const fs::path file = dir / "scanner.conf";
  std::ofstream(file) << text;
  return file;
}

}  // namespace host_test
