// Sorter parameters, the identification record, features, the magnetic card reader,
// pockets, the printer, optical code-line reading and franking.
#include "device_fixture.h"
#include "ravelo_device/check.h"
#include "ravelo_device/deck.h"
#include "winplat/testing/alloc_faults.h"

namespace {

class DeviceRecords : public DeviceFixture {};

struct ParameterRow {
  USHORT id;
  const char* description;
  const char* units;
  USHORT min, max, def;
};

TEST_F(DeviceRecords, SorterParametersReportRangesUnitsAndValues) {
  const ParameterRow rows[] = {
      {RAVELO_PARAM_DOUBLE_FEED_DETECT, "Double feed detection", "", 0, 1, 1},
      {RAVELO_PARAM_DOUBLE_FEED_SENS, "Double feed sensitivity", "%", 0, 100, 50},
      {RAVELO_PARAM_MIN_DOC_LENGTH, "Minimum document length", "mm", 90, 250, 110},
      {RAVELO_PARAM_MAX_DOC_LENGTH, "Maximum document length", "mm", 90, 250, 235},
      {RAVELO_PARAM_FEED_DELAY, "Feed delay", "ms", 0, 5000, 0},
      {RAVELO_PARAM_POCKET_CAPACITY, "Pocket capacity", "docs", 1, 500, 250},
      {RAVELO_PARAM_INK_DENSITY, "Ink density", "%", 10, 100, 60},
      {RAVELO_PARAM_MICR_GAIN, "MICR reader gain", "%", 50, 150, 100},
  };
  for (const ParameterRow& r : rows) {
    _AParameter p;
    std::memset(&p, 0xAB, sizeof(p));
    ASSERT_TRUE(GetSorterParameter(id_, r.id, &p)) << r.id;
    EXPECT_STREQ(p.Description, r.description);
    EXPECT_STREQ(p.Units, r.units);
    EXPECT_EQ(p.Min, r.min);
    EXPECT_EQ(p.Max, r.max);
    EXPECT_EQ(p.DefaultVal, r.def);
    EXPECT_EQ(p.CurrentVal, r.def);
    // The record's bytes at their offsets.
    const BYTE* b = reinterpret_cast<const BYTE*>(&p);
    EXPECT_EQ(b[40] | b[41] << 8, r.def);
    EXPECT_EQ(b[44] | b[45] << 8, r.min);
    EXPECT_EQ(b[46] | b[47] << 8, r.max);
    EXPECT_FALSE(SetSorterParameter(id_, r.id, static_cast<USHORT>(r.max + 1)));
    EXPECT_EQ(ApiError(), RAVELO_API_INVALID_PARAMETER);
    if (r.min > 0) {
      EXPECT_FALSE(SetSorterParameter(id_, r.id, static_cast<USHORT>(r.min - 1)));
    }
  }
  ASSERT_TRUE(SetSorterParameter(id_, RAVELO_PARAM_INK_DENSITY, 85));
  _AParameter p;
  ASSERT_TRUE(GetSorterParameter(id_, RAVELO_PARAM_INK_DENSITY, &p));
  EXPECT_EQ(p.CurrentVal, 85);
  for (USHORT unknown : {USHORT{0}, USHORT{RAVELO_PARAM_LAST + 1}, USHORT{0xFFFF}}) {
    EXPECT_FALSE(GetSorterParameter(id_, unknown, &p));
    EXPECT_FALSE(SetSorterParameter(id_, unknown, 1));
  }
  // The minimum document length may not pass the maximum.
  ASSERT_TRUE(SetSorterParameter(id_, RAVELO_PARAM_MAX_DOC_LENGTH, 150));
  EXPECT_FALSE(SetSorterParameter(id_, RAVELO_PARAM_MIN_DOC_LENGTH, 151));
  EXPECT_TRUE(SetSorterParameter(id_, RAVELO_PARAM_MIN_DOC_LENGTH, 150));
  EXPECT_FALSE(SetSorterParameter(id_, RAVELO_PARAM_MAX_DOC_LENGTH, 149));
}

TEST_F(DeviceRecords, IdentificationRecordAndDescriptionTheCallerReleases) {
  _tagDevices r;
  std::memset(&r, 0xAB, sizeof(r));
  CHAR* text = nullptr;
  LONG len = 999;
  ASSERT_TRUE(GetIDCardDescription(id_, &text, &len, &r));
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(winplat::IsAddress32(text));
  EXPECT_EQ(len, static_cast<LONG>(std::strlen(text)));
  EXPECT_NE(std::string(text).find("RV-3000"), std::string::npos);
  EXPECT_TRUE(VirtualFree(text, 0, MEM_RELEASE));
  const BYTE* b = reinterpret_cast<const BYTE*>(&r);
  EXPECT_STREQ(reinterpret_cast<const char*>(b), "RV-3000");
  EXPECT_EQ(b[11], 3);
  EXPECT_EQ(b[12], 2);
  auto word = [&](size_t at) { return static_cast<LONG>(Le32(b + at)); };
  EXPECT_EQ(word(16), 30000000 + id_);
  EXPECT_EQ(word(20), RAVELO_MAX_DPM);
  EXPECT_EQ(word(24), RAVELO_POCKETS);
  EXPECT_EQ(b[40], 1);
  EXPECT_EQ(word(80), 0);  // nothing fed yet

  // Nothing is handed out when the text cannot be allocated.
  CHAR* none = nullptr;
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::VirtualAlloc);
    EXPECT_FALSE(GetIDCardDescription(id_, &none, &len, &r));
  }
  EXPECT_EQ(ApiError(), RAVELO_API_OUT_OF_MEMORY);
  EXPECT_EQ(none, nullptr);
  EXPECT_FALSE(GetIDCardDescription(id_, nullptr, &len, &r));
}

TEST_F(DeviceRecords, FeaturesSucceedOnlyWithOne) {
  struct Row {
    LONG feature;
    const char* text;  // null: a number
    uint32_t number;
  };
  const std::string serial = std::to_string(30000000 + id_);
  const Row rows[] = {{RAVELO_FEATURE_MODEL, "RV-3000", 0},
                      {RAVELO_FEATURE_FIRMWARE, "3.2", 0},
                      {RAVELO_FEATURE_POCKETS, nullptr, RAVELO_POCKETS},
                      {RAVELO_FEATURE_SERIAL_NUMBER, serial.c_str(), 0},
                      {RAVELO_FEATURE_MAX_DPM, nullptr, RAVELO_MAX_DPM},
                      {RAVELO_FEATURE_PRINTER, nullptr, 1},
                      {RAVELO_FEATURE_MAG_CARD, nullptr, 1},
                      {RAVELO_FEATURE_MAX_RESOLUTION, nullptr, 600}};
  for (const Row& r : rows) {
    BYTE buffer[64] = {};
    ASSERT_EQ(GetDeviceFeature(id_, r.feature, buffer, 64), RAVELO_FEATURE_OK) << r.feature;
    if (r.text) {
      EXPECT_STREQ(reinterpret_cast<char*>(buffer), r.text);
    } else {
      EXPECT_EQ(Le32(buffer), r.number);
    }
  }
  BYTE buffer[64];
  std::memset(buffer, 0xEE, sizeof(buffer));
  EXPECT_EQ(GetDeviceFeature(id_, 0, buffer, 64), RAVELO_FEATURE_UNKNOWN);
  EXPECT_EQ(GetDeviceFeature(id_, RAVELO_FEATURE_LAST + 1, buffer, 64), RAVELO_FEATURE_UNKNOWN);
  EXPECT_EQ(GetDeviceFeature(id_, RAVELO_FEATURE_POCKETS, buffer, 3), 0);
  EXPECT_EQ(GetDeviceFeature(id_, RAVELO_FEATURE_MODEL, buffer, 7), 0);  // no room for the 0
  EXPECT_EQ(GetDeviceFeature(id_, RAVELO_FEATURE_MODEL, nullptr, 64), 0);
  EXPECT_EQ(buffer[0], 0xEE);
}

TEST_F(DeviceRecords, MagneticCardReadsPostAndKeepTheTrackText) {
  char text[64];
  std::memset(text, 'x', sizeof(text));
  EXPECT_FALSE(GetMagCardResult(id_, text, sizeof(text)));
  EXPECT_EQ(text[0], 0);  // an empty text is left

  const char track[] = "%B4111111111111111^ROE/JANE^2812101?";
  ASSERT_TRUE(RaveloTest_SwipeMagCard(id_, track, TRUE));
  ASSERT_TRUE(RaveloTest_SwipeMagCard(id_, "", FALSE));
  ASSERT_TRUE(RaveloTest_SwipeMagCard(id_, track, TRUE));
  RaveloTest_WaitPosted();
  Pump();
  const std::vector<Note> expected = {{RAVELO_NOTIFY_MAG_CARD, RAVELO_MAGCARD_READ},
                                      {RAVELO_NOTIFY_MAG_CARD, RAVELO_MAGCARD_ERROR},
                                      {RAVELO_NOTIFY_MAG_CARD, RAVELO_MAGCARD_READ}};
  EXPECT_EQ(notes_, expected);
  ASSERT_TRUE(GetMagCardResult(id_, text, 768 > sizeof(text) ? sizeof(text) : 768));
  EXPECT_STREQ(text, track);
  std::memset(text, 'x', sizeof(text));
  EXPECT_FALSE(GetMagCardResult(id_, text, 10));
  EXPECT_EQ(ApiError(), RAVELO_API_BUFFER_TOO_SMALL);
  EXPECT_EQ(text[0], 'x');
}

TEST_F(DeviceRecords, PocketsRoutingAndThePrinter) {
  Apply(Settings(2));
  _DeviceParameters p = Params();
  p.PrintEnable = RAVELO_PRINT_ON | RAVELO_PRINT_HIGH_QUALITY;
  ASSERT_TRUE(SetDeviceParameters(id_, p));
  ASSERT_TRUE(OnLine(id_));
  BYTE pockets = 0;
  ASSERT_TRUE(GetAvailablePockets(id_, &pockets));
  EXPECT_EQ(pockets, RAVELO_POCKETS);
  EXPECT_FALSE(SetMaxPocket(id_, 0));
  EXPECT_FALSE(SetMaxPocket(id_, RAVELO_POCKETS + 1));
  ASSERT_TRUE(SetMaxPocket(id_, 1));
  FeedRun();
  EXPECT_EQ(RaveloTest_DocumentPocket(id_, 1), 1);
  EXPECT_FALSE(SetPocket(id_, 1, 2));   // above the maximum pocket
  EXPECT_FALSE(SetPocket(id_, 99, 1));  // never fed
  ASSERT_TRUE(SetMaxPocket(id_, 2));
  ASSERT_TRUE(SetPocket(id_, 2, 2));
  EXPECT_EQ(RaveloTest_DocumentPocket(id_, 2), 2);

  DWORD drops = 0;
  ASSERT_TRUE(ReadPrinterDropsCounter(id_, &drops));
  EXPECT_EQ(drops, 2u * RAVELO_DROPS_PER_DOCUMENT_HIGH_QUALITY);
  ASSERT_TRUE(ResetPrinterDropsCounter(id_));
  ASSERT_TRUE(ReadPrinterDropsCounter(id_, &drops));
  EXPECT_EQ(drops, 0u);
  INT inserted = 0;
  LONG cartridge = -1;
  ASSERT_TRUE(GetPrinterCartridgeInfo(id_, &inserted, &cartridge));
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(cartridge, RAVELO_CARTRIDGE_ID);
  LONG length = 0;
  EXPECT_FALSE(GetDocumentLength(id_, 3, &length));
  EXPECT_EQ(length, 0);
}

TEST_F(DeviceRecords, OpticalReadingNeedsALiveFrontImageOfTheDevice) {
  RaveloDeviceSettings s = Settings(1);
  s.unreadable_codeline_at = 1;
  Apply(s);
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  p.RearImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  ASSERT_TRUE(SetDeviceParameters(id_, p));
  ASSERT_TRUE(OnLine(id_));
  FeedRun();
  auto records = NotesOfKind(RAVELO_NOTIFY_IMAGES);
  ASSERT_EQ(records.size(), 1u);
  auto entries = Entries(Record(records[0].value));
  ASSERT_EQ(entries.size(), 2u);
  char line[256] = {};
  ASSERT_TRUE(GetOCRCodeline(id_, entries[0].first, line, 255, RAVELO_OCR_FONT_E13B, 0));
  // The printed line, without the magnetic reject.
  EXPECT_EQ(std::string(line), ravelo::device::MicrCodeLine(ravelo::device::GenerateDeck(1, 1)[0]));
  EXPECT_FALSE(GetOCRCodeline(id_, entries[0].first, line, 255, 2, 0));
  EXPECT_EQ(ApiError(), RAVELO_API_INVALID_PARAMETER);
  EXPECT_FALSE(GetOCRCodeline(id_, entries[1].first, line, 255, 1, 0));  // the rear
  EXPECT_EQ(ApiError(), RAVELO_API_NOT_AVAILABLE);
  EXPECT_FALSE(GetOCRCodeline(id_, entries[0].first + 1, line, 255, 1, 0));
  EXPECT_FALSE(GetOCRCodeline(id_, line, line, 255, 1, 0));
  const BYTE* front = entries[0].first;
  FreeReceivedRecords();
  EXPECT_FALSE(GetOCRCodeline(id_, front, line, 255, 1, 0));  // released
  EXPECT_EQ(ApiError(), RAVELO_API_NOT_AVAILABLE);
}

TEST_F(DeviceRecords, FrankingStampsTheRearAndAdjustmentsAreKept) {
  Apply(Settings(2));
  _DeviceParameters p = Params();
  p.OneDocMode = 1;
  p.RearImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  ASSERT_TRUE(SetDeviceParameters(id_, p));
  ASSERT_TRUE(OnLine(id_));
  FeedRun();
  EXPECT_FALSE(EnableFranking(id_, 2, 10));
  EXPECT_FALSE(EnableFranking(id_, 0, 151));
  ASSERT_TRUE(EnableFranking(id_, 1, 25));
  FeedRun();
  auto records = NotesOfKind(RAVELO_NOTIFY_IMAGES);
  ASSERT_EQ(records.size(), 2u);
  auto plain = Entries(Record(records[0].value));
  auto franked = Entries(Record(records[1].value));
  ASSERT_EQ(plain[0].second, franked[0].second);
  // The two rears differ where the stamp is printed.
  EXPECT_NE(std::memcmp(plain[0].first, franked[0].first, plain[0].second), 0);

  EXPECT_FALSE(SetImageAdjustment(id_, 101, 0, TRUE));
  EXPECT_FALSE(SetImageAdjustment(id_, 0, -101, FALSE));
  ASSERT_TRUE(SetImageAdjustment(id_, 30, -20, TRUE));
  ASSERT_TRUE(SetImageAdjustment(id_, -5, 5, FALSE));
  RaveloDeviceReport r;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(id_, &r));
  EXPECT_EQ(r.contrast[1], 30);
  EXPECT_EQ(r.brightness[1], -20);
  EXPECT_EQ(r.contrast[0], -5);
  EXPECT_EQ(r.brightness[0], 5);
  EXPECT_EQ(r.franking, 1);
  EXPECT_EQ(r.franking_trailing, 1);
  EXPECT_EQ(r.franking_start, 25);
  EXPECT_EQ(r.params.OneDocMode, 1);
  EXPECT_EQ(r.documents_fed, 2);
}

}  // namespace
