// Scanner faults during a run: the run stops cleanly (or goes on past a bad document), what
// was captured is kept and sent, and the exit code says not every check went through.
#include <gtest/gtest.h>

#include "host_run.h"

namespace host_test {
namespace {

struct FaultCase {
  const char* name;
  const char* settings;
  int sent;              // checks sent before (and around) the fault
  int not_captured_doc;  // the document kept as not captured; 0 for none
  const char* message;   // on standard error or output
};

const FaultCase kCases[] = {
    {"JamAtThree", "deck_size = 6\njam_at = 3\n", 2, 3, "document jammed in the track"},
    {"DoubleFeedAtTwo", "deck_size = 6\ndouble_feed_at = 2\n", 1, 2, "double feed"},
    {"UnreadableCodeLine", "deck_size = 4\nunreadable_codeline_at = 2\n", 3, 2, "unreadable"},
    {"CoverOpen", "deck_size = 4\ncover_open = true\n", 0, 0, "XStartFeeding failed"},
};

class HostFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(HostFaults, StopsCleanlyAndKeepsWhatWasCaptured) {
  const FaultCase& c = GetParam();
  upload_test::HttpsService service(fs::temp_directory_path() / "acceptor", true);
  setenv("REMITRA_CA_BUNDLE", service.ca_bundle().c_str(), 1);
  const fs::path dir = TestFolder();
  const fs::path out = dir / "out";
  const HostResult r =
      RunHost({"--host", "localhost:" + std::to_string(service.port(upload_test::Listener::Good)),
               "--settings", WriteSettings(dir, c.settings).string(), "--out", out.string()},
              dir);
  EXPECT_EQ(r.exit_code, kNotAllSent) << r.out << r.err;
  EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;

  const std::vector<ManifestLine> lines = ReadManifest(out);
  int sent = 0;
  for (const ManifestLine& m : lines) {
    if (m.at("outcome") == "sent") {
      ++sent;
      EXPECT_TRUE(fs::exists(out / m.at("front"))) << m.at("front");
    } else {
      EXPECT_EQ(m.at("outcome"), "not-captured");
      EXPECT_EQ(m.at("doc"), std::to_string(c.not_captured_doc));
    }
  }
  EXPECT_EQ(sent, c.sent);
  EXPECT_EQ(service.RequestCount(), c.sent);
  EXPECT_EQ(lines.size(), static_cast<size_t>(c.sent + (c.not_captured_doc ? 1 : 0)));
}

INSTANTIATE_TEST_SUITE_P(Faults, HostFaults, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostSetUp, WhatCannotBeSetUpIsReportedWithExitCodeThree) {
  const fs::path dir = TestFolder();
  const fs::path file = dir / "plain-file";
  std::ofstream(file) << "not a folder";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--settings", WriteSettings(dir, "deck_size = many\n").string()},
       "the scanner did not start"},
      {{"--register", "--brellix", (dir / "missing" / "Brellix.OCX").string()}, "cannot load"},
      {{"--out", (file / "out").string()}, "cannot make the output folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> args = {"--no-upload", "--out", (dir / "out").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const HostResult r = RunHost(args, dir);
    EXPECT_EQ(r.exit_code, kSetupFailed) << r.out << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace host_test
