#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ravelo_device/deck.h"
#include "ravelo_device/faults.h"

using namespace ravelo::device;

TEST(Deck, SeededDeckIsDeterministicAndValid) {
  auto a = GenerateDeck(42, 50, 7);
  auto b = GenerateDeck(42, 50, 7);
  auto c = GenerateDeck(43, 50, 7);
  ASSERT_EQ(a.size(), 50u);
  bool differs = false;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].routing, b[i].routing);
    EXPECT_EQ(a[i].account, b[i].account);
    EXPECT_EQ(a[i].doc_number, static_cast<int32_t>(7 + i));
    EXPECT_TRUE(RoutingNumberValid(a[i].routing)) << a[i].routing;
    EXPECT_GT(a[i].amount_cents, 0);
    differs |= a[i].routing != c[i].routing;
  }
  EXPECT_TRUE(differs);
}

TEST(Deck, ParsesFileTextWithCommentsAndPayee) {
  auto r = ParseDeck(
      "# test deck\n"
      "021000021 123456789 1001 125.50 Jane Roe\n"
      "\n"
      "  011000015 5555 42 0\n");
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.checks.size(), 2u);
  EXPECT_EQ(r.checks[0].payee, "Jane Roe");
  EXPECT_EQ(r.checks[0].amount_cents, 12550);
  EXPECT_EQ(r.checks[1].doc_number, 2);
  EXPECT_EQ(r.checks[1].amount_cents, 0);
}

TEST(Deck, BadLinesReportedWithLineNumbers) {
  auto r = ParseDeck(
      "021000021 123456789 1001 1.00\n"
      "021000022 123456789 1001 1.00\n"      // check digit wrong
      "021000021 12 1001 1.00\n"             // account too short
      "021000021 123456789 1001 1.5\n"       // one cents digit
      "021000021 123456789\n"                // missing fields
      "021000021 123456789 123456789 1\n");  // check number too long
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.checks.empty());
  std::vector<int> lines;
  for (auto& e : r.errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6}));
  EXPECT_NE(r.errors[0].message.find("check digit"), std::string::npos);
}

TEST(Deck, MissingFileIsReported) {
  auto r = LoadDeckFile("/nonexistent/deck.txt");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].line, 0);
}

// A path that names no regular file is the unreadable-file error of line 0 for both
// files, never an empty deck or default settings reported as success.
TEST(Deck, PathsThatAreNoTextFileAreUnreadable) {
  const std::string dir = std::filesystem::temp_directory_path().string();
  for (const std::string& path : {dir, std::string("/dev/zero"), std::string("/nonexistent")}) {
    DeckResult deck = LoadDeckFile(path);
    ASSERT_EQ(deck.errors.size(), 1u) << path;
    EXPECT_EQ(deck.errors[0].line, 0) << path;
    EXPECT_EQ(deck.errors[0].message, "cannot read deck file " + path);
    EXPECT_TRUE(deck.checks.empty()) << path;
    SettingsResult settings = LoadSettingsFile(path);
    ASSERT_EQ(settings.errors.size(), 1u) << path;
    EXPECT_EQ(settings.errors[0].line, 0) << path;
    EXPECT_EQ(settings.errors[0].message, "cannot read settings file " + path);
  }
}

TEST(Settings, ParsesEveryKey) {
  auto r = ParseSettings(
      "deck_seed = 9\n deck_size=3\njam_at = 2\ndouble_feed_at = 3\nfeeder_empty_after = 1\n"
      "unreadable_codeline_at = 1\nmissing_rear_at = 2\ncover_open = true\ndelay_ms = 5\n"
      "deck_file = /tmp/d.txt\n");
  ASSERT_TRUE(r.ok()) << r.errors[0].message;
  EXPECT_EQ(r.settings.deck_seed, 9u);
  EXPECT_EQ(r.settings.deck_size, 3);
  EXPECT_EQ(r.settings.jam_at, 2);
  EXPECT_EQ(r.settings.double_feed_at, 3);
  EXPECT_EQ(r.settings.feeder_empty_after, 1);
  EXPECT_EQ(r.settings.unreadable_codeline_at, 1);
  EXPECT_EQ(r.settings.missing_rear_at, 2);
  EXPECT_TRUE(r.settings.cover_open);
  EXPECT_EQ(r.settings.delay_ms, 5);
  EXPECT_EQ(r.settings.deck_file, "/tmp/d.txt");
}

TEST(Settings, BadLinesReportedAndDefaultsKept) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"jam_at = -1\n", 1},      {"# c\nnoequals\n", 2},    {"colour = red\n", 1},
      {"delay_ms = 70000\n", 1}, {"cover_open = yes\n", 1}, {"jam_at=1\njam_at=2\n", 2},
      {"deck_size = 12x\n", 1},
  };
  for (const Case& c : cases) {
    auto r = ParseSettings(c.text);
    ASSERT_EQ(r.errors.size(), 1u) << c.text;
    EXPECT_EQ(r.errors[0].line, c.line) << c.text;
    EXPECT_EQ(r.settings.jam_at, 0);
  }
}

// Values beyond a setting's bounds are refused with a message naming the real bounds; the
// bounds themselves are accepted.
TEST(Settings, OutOfBoundsValuesNameTheBounds) {
  struct Case {
    const char* text;
    const char* message;  // empty: accepted
  } cases[] = {
      {"feeder_empty_after = 2147483647", "feeder_empty_after must be a count -1..1000000"},
      {"feeder_empty_after = -2", "feeder_empty_after must be a count -1..1000000"},
      {"feeder_empty_after = 1000000", ""},
      {"feeder_empty_after = -1", ""},
      {"jam_at = 1000001", "jam_at must be a document number 0..1000000"},
      {"double_feed_at = 99999999999", "double_feed_at must be a document number 0..1000000"},
      {"unreadable_codeline_at = 1000001",
       "unreadable_codeline_at must be a document number 0..1000000"},
      {"missing_rear_at = 1000001", "missing_rear_at must be a document number 0..1000000"},
      {"deck_size = 100001", "deck_size must be a whole number 0..100000"},
      {"deck_size = 100000", ""},
      {"delay_ms = 60001", "delay_ms must be milliseconds 0..60000"},
      {"deck_seed = 9223372036854775808",
       "deck_seed must be a whole number 0..9223372036854775807"},
      {"deck_seed = 9223372036854775807", ""},
  };
  for (const Case& c : cases) {
    SettingsResult r = ParseSettings(c.text);
    if (*c.message == 0) {
      EXPECT_TRUE(r.ok()) << c.text;
      continue;
    }
    ASSERT_EQ(r.errors.size(), 1u) << c.text;
    EXPECT_EQ(r.errors[0].line, 1) << c.text;
    EXPECT_EQ(r.errors[0].message, c.message) << c.text;
  }
}
