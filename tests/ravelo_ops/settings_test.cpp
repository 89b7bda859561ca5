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

TEST_F(Settings, TheSettingsFileNamedByTheEnvironmentIsReadByEveryStartUp) {
  struct Case {
    const char* file;     // written to a file that RAVELO_SETTINGS names; null: no file
    LONG documents_left;  // 0: StartUp fails
  };
  const std::string deck = Write("env.deck", "021000021 123456789 1001 125.50\n");
  const std::string bad_deck = Write("env-bad.deck", "021000021 1 2 3\n");
  const std::string with_deck = "deck_file = " + deck + "\n";
  const std::string with_bad_deck = "deck_file = " + bad_deck + "\n";
  const Case cases[] = {
      {"deck_size = 3\njam_at = 2\n", 3},
      {with_deck.c_str(), 1},
      {"deck_size = 3\ndeck_size = 4\n", 0},  // a repeated key
      {"deck_size = lots\n", 0},
      {with_bad_deck.c_str(), 0},
      {nullptr, 0},  // the file named does not exist
  };
  struct Unset {
    ~Unset() { unsetenv(RAVELO_SETTINGS_VARIABLE); }
  } unset;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    const std::string path = c.file ? Write("env.cfg", c.file) : "/nonexistent/ravelo.cfg";
    setenv(RAVELO_SETTINGS_VARIABLE, path.c_str(), 1);
    const LONG id = StartUp(window_, kMessage);
    if (c.documents_left == 0) {
      EXPECT_EQ(id, 0);
      LONG error = 0;
      ASSERT_TRUE(GetApiError(&error));
      EXPECT_EQ(error, RAVELO_API_INVALID_PARAMETER);
      continue;
    }
    ASSERT_GT(id, 0);
    RaveloDeviceReport r;
    ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &r));
    EXPECT_EQ(r.documents_left, c.documents_left);
    ShutDown(id);
  }
  // Without the variable a device gets the defaults again only after a reset of the start
  // settings; the variable set to an empty text is not used.
  setenv(RAVELO_SETTINGS_VARIABLE, "", 1);
  RaveloDeviceSettings defaults;
  RaveloTest_DefaultSettings(&defaults);
  RaveloTest_SetStartSettings(&defaults, nullptr, 0);
  const LONG id = StartUp(window_, kMessage);
  ASSERT_GT(id, 0);
  RaveloDeviceReport r;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id, &r));
  EXPECT_EQ(r.documents_left, defaults.deck_size);
  ShutDown(id);
}

}  // namespace
