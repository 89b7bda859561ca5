// Loading a device's deck and faults from settings, settings files and deck files.
#include <filesystem>
#include <fstream>

#include "device_fixture.h"

namespace {

class Settings : public DeviceFixture {
 protected:
  static std::string Write(const char* name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << text;
    return path.string();
  }
};

TEST_F(Settings, SettingsFileLoadsFaultsAndBadLinesAreReportedWithTheirNumber) {
  char error[128] = "";
  const std::string bad = Write("bad.cfg", "deck_size = 3\n\njam_at = x\n");
  EXPECT_FALSE(RaveloTest_ApplySettingsFile(id_, bad.c_str(), error, sizeof(error)));
  EXPECT_EQ(std::string(error).rfind("line 3: ", 0), 0u) << error;

  const std::string good =
      Write("good.cfg", "# two documents, the second jams\ndeck_size = 2\njam_at = 2\n");
  ASSERT_TRUE(RaveloTest_ApplySettingsFile(id_, good.c_str(), error, sizeof(error))) << error;
  ASSERT_TRUE(SetDeviceParameters(id_, Params()));
  ASSERT_TRUE(OnLine(id_));
  FeedRun();
  EXPECT_EQ(notes_.back(), (Note{RAVELO_NOTIFY_EXCEPTION, RAVELO_EXCP_JAM}));
}

TEST_F(Settings, DeckFileGivesTheCodeLinesOfItsChecks) {
  char error[128] = "";
  const std::string bad =
      Write("bad.deck", "021000021 123456789 1001 125.50 Jane Roe\n021000022 1 2 3\n");
  EXPECT_FALSE(RaveloTest_LoadDeckFile(id_, bad.c_str(), error, sizeof(error)));
  EXPECT_EQ(std::string(error).rfind("line 2: ", 0), 0u) << error;
  const std::string deck = Write("good.deck", "021000021 123456789 1001 125.50 Jane Roe\n");
  ASSERT_TRUE(RaveloTest_LoadDeckFile(id_, deck.c_str(), error, sizeof(error))) << error;
  ASSERT_TRUE(SetDeviceParameters(id_, Params()));
  ASSERT_TRUE(OnLine(id_));
  FeedRun();
  char line[128] = {};
  ASSERT_TRUE(GetMicrCodeline(id_, line, sizeof(line)));
  EXPECT_NE(std::string(line).find("T021000021T"), std::string::npos) << line;
  EXPECT_NE(std::string(line).find("$0000012550$"), std::string::npos) << line;
}

TEST_F(Settings, StartSettingsApplyToDevicesStartedLater) {
  EXPECT_EQ(State(), RAVELO_STATE_IDLE);  // the fixture's device has loaded its feeder
  RaveloDeviceSettings s = DeviceFixture::Settings(4);
  s.deck_file = "/nonexistent/deck.txt";
  char error[128] = "";
  EXPECT_FALSE(RaveloTest_SetStartSettings(&s, error, sizeof(error)));
  EXPECT_EQ(std::string(error).rfind("line 0: ", 0), 0u) << error;
  s.deck_file = nullptr;
  ASSERT_TRUE(RaveloTest_SetStartSettings(&s, nullptr, 0));
  const LONG later = StartUp(window_, kMessage);
  RaveloDeviceReport r;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(later, &r));
  EXPECT_EQ(r.documents_left, 4);
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id_, &r));
  EXPECT_EQ(r.documents_left, 10);  // started before: the defaults
  ASSERT_TRUE(RaveloTest_LoadDeck(later, 9, 7));
  ASSERT_TRUE(RaveloTest_GetDeviceReport(later, &r));
  EXPECT_EQ(r.documents_left, 7);
  RaveloDeviceSettings defaults;
  RaveloTest_DefaultSettings(&defaults);
  RaveloTest_SetStartSettings(&defaults, nullptr, 0);
  ShutDown(later);
}

}  // namespace
