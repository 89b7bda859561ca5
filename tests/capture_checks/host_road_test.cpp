// The whole road: capture-checks captures a small deck and sends every check to the check
// acceptor; what arrived is what the manifest and the image files say was sent.
#include <gtest/gtest.h>

#include "host_run.h"

namespace host_test {
namespace {

constexpr int kDeck = 4;

class HostRoad : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = TestFolder();
    setenv("REMITRA_CA_BUNDLE", service_.ca_bundle().c_str(), 1);
  }
  std::string Host() const {
    return "localhost:" + std::to_string(service_.port(upload_test::Listener::Good));
  }

  fs::path dir_;
  upload_test::HttpsService service_{fs::temp_directory_path() / "acceptor", true};
};

TEST_F(HostRoad, EveryCheckArrivesWholeAndTheManifestSaysSo) {
  const fs::path out = dir_ / "out";
  const HostResult r = RunHost(
      {"--host", Host(), "--count", std::to_string(kDeck), "--seed", "7", "--out", out.string()},
      dir_);
  ASSERT_EQ(r.exit_code, kAllSent) << r.out << r.err;
  EXPECT_NE(r.out.find("checks: 4  sent: 4  not sent: 0  not captured: 0"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("checks/s"), std::string::npos) << r.out;

  const std::vector<ManifestLine> lines = ReadManifest(out);
  ASSERT_EQ(lines.size(), static_cast<size_t>(kDeck));
  ASSERT_EQ(service_.RequestCount(), kDeck);
  for (int i = 0; i < kDeck; ++i) {
    const ManifestLine& m = lines[static_cast<size_t>(i)];
    SCOPED_TRACE("document " + m.at("doc"));
    EXPECT_EQ(m.at("doc"), std::to_string(i + 1));
    EXPECT_EQ(m.at("outcome"), "sent");
    EXPECT_EQ(m.at("last_result"), "ACCEPTED " + m.at("check"));
    // The numbers are the fields of the code line.
    EXPECT_EQ(m.at("codeline").substr(0, 11), "T" + m.at("routing") + "T");
    EXPECT_NE(m.at("codeline").find(" " + m.at("account") + "U " + m.at("check")),
              std::string::npos);

    const std::string front = ReadText(out / m.at("front"));
    const std::string rear = ReadText(out / m.at("rear"));
    EXPECT_EQ(std::to_string(front.size()), m.at("front_bytes"));
    EXPECT_EQ(std::to_string(rear.size()), m.at("rear_bytes"));
    EXPECT_EQ(front.substr(0, 2), "II");       // TIFF, little-endian
    EXPECT_EQ(rear.substr(0, 2), "\xFF\xD8");  // JPEG

    const upload_test::RecordedRequest req = service_.Request(i + 1);
    EXPECT_EQ(req.path, "/admin/transaction/batchcheckacceptor.taf");
    ASSERT_NE(req.Part("check_front_file"), nullptr);
    ASSERT_NE(req.Part("check_back_file"), nullptr);
    EXPECT_TRUE(req.Part("check_front_file")->data == front);
    EXPECT_TRUE(req.Part("check_back_file")->data == rear);
    EXPECT_EQ(req.Part("micr")->data, m.at("codeline"));
    EXPECT_EQ(req.Part("routnum")->data, m.at("routing"));
    EXPECT_EQ(req.Part("acctnum")->data, m.at("account"));
    EXPECT_EQ(req.Part("checknum")->data, m.at("check"));
    EXPECT_EQ(req.Part("check_front_filename")->data, m.at("front"));
    EXPECT_EQ(req.Header("Cookie").value_or(""), "capture-checks");

    // The acceptor kept the check's files as they arrived.
    char folder[32];
    std::snprintf(folder, sizeof folder, "check-%05d", i + 1);
    const fs::path kept = service_.received_dir() / folder;
    EXPECT_TRUE(ReadText(kept / "front.tif") == front);
    EXPECT_TRUE(ReadText(kept / "rear.jpg") == rear);
  }
}

TEST_F(HostRoad, ImageFormatsAndDeckFileFromTheOptions) {
  const fs::path deck = dir_ / "deck.txt";
  std::ofstream(deck) << "# two checks\n021000021 123456789 1001 125.50 A. Payee\n"
                         "011000015 445566 77 0\n";
  const fs::path out = dir_ / "out";
  const HostResult r = RunHost({"--host", Host(), "--deck", deck.string(), "--front", "bmp",
                                "--rear", "tiff", "--rear-dpi", "200", "--out", out.string()},
                               dir_);
  ASSERT_EQ(r.exit_code, kAllSent) << r.out << r.err;
  const std::vector<ManifestLine> lines = ReadManifest(out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("routing"), "021000021");
  EXPECT_EQ(lines[0].at("account"), "123456789");
  EXPECT_EQ(lines[0].at("check"), "1001");
  EXPECT_EQ(lines[0].at("amount"), "0000012550");
  EXPECT_EQ(lines[1].at("account"), "445566");
  EXPECT_EQ(lines[1].at("amount"), "-");
  EXPECT_EQ(lines[0].at("front"), "doc00001_front.bmp");
  EXPECT_EQ(ReadText(out / lines[0].at("front")).substr(0, 2), "BM");
  EXPECT_EQ(ReadText(out / lines[0].at("rear")).substr(0, 2), "II");
}

TEST(HostWithoutAcceptor, EveryCheckIsReportedNotSentAndItsImagesStay) {
  const fs::path dir = TestFolder();
  const fs::path out = dir / "out";
  const std::string host = "127.0.0.1:" + std::to_string(upload_test::UnusedPort());
  const HostResult r = RunHost({"--host", host, "--count", "3", "--out", out.string()}, dir);
  EXPECT_EQ(r.exit_code, kNotAllSent) << r.out << r.err;
  EXPECT_NE(r.out.find("checks: 3  sent: 0  not sent: 3"), std::string::npos) << r.out;
  const std::vector<ManifestLine> lines = ReadManifest(out);
  ASSERT_EQ(lines.size(), 3u);
  for (const ManifestLine& m : lines) {
    EXPECT_EQ(m.at("outcome"), "not-sent");
    EXPECT_NE(m.at("last_result"), "-");  // the transfer's failure text
    EXPECT_NE(r.out.find("check " + m.at("doc") + " (number " + m.at("check") + "): not-sent"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(std::to_string(fs::file_size(out / m.at("front"))), m.at("front_bytes"));
    EXPECT_EQ(std::to_string(fs::file_size(out / m.at("rear"))), m.at("rear_bytes"));
  }
}

}  // namespace
}  // namespace host_test
