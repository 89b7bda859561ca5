// The simulated printer and virtual endorsement: what a print job and an endorsement area
// keep, the bitmaps they take or refuse, the area properties' results, and the printed lines
// on the rear image of the documents fed.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device_fixture.h"
#include "ravelo_device/check_render.h"
#include "ravelo_device/deck.h"
#include "ravelo_device/image_codecs.h"
#include "ravelo_test_printing.h"

namespace {

using Bytes = std::vector<BYTE>;

void PutLe32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

// A packed 1-bit bitmap 16 pixels wide: header, two colours, `rows` rows of 4 bytes.
Bytes Dib(int32_t rows) {
  Bytes b(48 + 4 * static_cast<size_t>(rows), 0x55);
  std::memset(b.data(), 0, 48);
  PutLe32(b, 0, 40);
  PutLe32(b, 4, 16);
  PutLe32(b, 8, static_cast<uint32_t>(rows));
  b[12] = 1;
  b[14] = 1;
  return b;
}

std::string WriteBmp(const std::string& name, const Bytes& dib, size_t cut = 0) {
  Bytes file(14, 0);
  file[0] = 'B';
  file[1] = 'M';
  PutLe32(file, 2, static_cast<uint32_t>(14 + dib.size()));
  file.insert(file.end(), dib.begin(), dib.end() - static_cast<std::ptrdiff_t>(cut));
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  return path;
}

LOGFONTA Font() {
  LOGFONTA f{};
  f.lfHeight = -12;
  std::strcpy(f.lfFaceName, "Arial");
  return f;
}

class PrintingJobs : public DeviceFixture {
 protected:
  // One document at a time, printing on, a BMP rear image at 100 dpi; the device on line.
  void PutOnLineToPrint() {
    _DeviceParameters p = Params();
    p.OneDocMode = 1;
    p.PrintEnable = RAVELO_PRINT_ON;
    p.RearImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
    ASSERT_TRUE(SetDeviceParameters(id_, p));
    ASSERT_TRUE(OnLine(id_));
  }

  // The print job "PAID 05/01" and the text "FOR DEPOSIT ONLY" of endorsement area 2, enabled.
  void SendJobAndEnabledEndorsement() {
    ASSERT_TRUE(SendPrinterData(id_, 0, Font(), "PAID 05/01", 0, nullptr, 0, 0));
    ASSERT_TRUE(SetVirtualEndorsement(id_, 2, "FOR DEPOSIT ONLY", nullptr, 0));
    const LONG on[4] = {1, 0, 0, 0};
    ASSERT_EQ(SetVirtualEndorsementAreaProperty(id_, 2, RAVELO_VE_PROP_ENABLE, on), RAVELO_VE_OK);
  }

  // One document's image record arrived, whose rear image is the deck's first check with the
  // job's and the endorsement's lines.
  void ExpectOneRearPrinted(const RaveloDeviceSettings& s) {
    auto records = NotesOfKind(RAVELO_NOTIFY_IMAGES);
    ASSERT_EQ(records.size(), 1u);
    auto entries = Entries(Record(records[0].value));
    ASSERT_EQ(entries.size(), 1u);
    const std::vector<ravelo::device::Check> deck = ravelo::device::GenerateDeck(s.deck_seed, 1);
    const auto expected = ravelo::device::EncodeBmp(
        ravelo::device::RenderRear(deck[0], {"PAID 05/01", "FOR DEPOSIT ONLY"}, 100), 8);
    ASSERT_EQ(entries[0].second, expected.size());
    EXPECT_EQ(std::memcmp(entries[0].first, expected.data(), expected.size()), 0);
  }
};

TEST_F(PrintingJobs, AJobKeepsTextFontOffsetsAndTheBitmap) {
  const Bytes dib = Dib(3);
  ASSERT_TRUE(
      SendPrinterData(id_, 2, Font(), "PAID", 15, dib.data(), 30, RAVELO_IMAGE_SOURCE_MEMORY));
  RaveloPrintJob job{};
  ASSERT_TRUE(RaveloTest_GetPrintJob(id_, &job));
  EXPECT_EQ(job.jobs, 1);
  EXPECT_EQ(job.head, 2);
  EXPECT_EQ(job.text_offset, 15);
  EXPECT_EQ(job.image_offset, 30);
  EXPECT_EQ(job.image_source, RAVELO_IMAGE_SOURCE_MEMORY);
  EXPECT_STREQ(job.text, "PAID");
  EXPECT_STREQ(job.image_path, "");
  EXPECT_EQ(job.font.lfHeight, -12);
  Bytes kept(RaveloTest_GetPrintedImage(id_, 0, nullptr, 0));
  RaveloTest_GetPrintedImage(id_, 0, kept.data(), static_cast<uint32_t>(kept.size()));
  EXPECT_EQ(kept, dib);

  const std::string path = WriteBmp("job.bmp", Dib(5));
  ASSERT_TRUE(SendPrinterData(id_, 0, Font(), nullptr, 0, path.c_str(), 0, 0));
  ASSERT_TRUE(RaveloTest_GetPrintJob(id_, &job));
  EXPECT_EQ(job.jobs, 2);
  EXPECT_STREQ(job.text, "");
  EXPECT_STREQ(job.image_path, path.c_str());
  EXPECT_EQ(job.image_length, Dib(5).size());
}

TEST_F(PrintingJobs, RefusedJobsLeaveThePreviousOne) {
  ASSERT_TRUE(SendPrinterData(id_, 0, Font(), "FIRST", 0, nullptr, 0, 0));
  Bytes three_bits = Dib(2);
  three_bits[14] = 3;
  Bytes wide = Dib(2);
  PutLe32(wide, 4, RAVELO_PRINT_IMAGE_MAX_SIDE + 1);
  Bytes rle = Dib(2);
  PutLe32(rle, 16, 1);
  Bytes small_header = Dib(2);
  PutLe32(small_header, 0, 12);
  const Bytes plain = Dib(1);
  const std::string cut = WriteBmp("cut.bmp", Dib(4), 3);
  const std::string long_text(RAVELO_PRINT_TEXT_MAX + 1, 'x');
  const struct {
    const char* name;
    const char* text;
    const void* image;
    LONG source;
    LONG error;
  } cases[] = {
      {"text too long", long_text.c_str(), nullptr, 0, RAVELO_API_INVALID_PARAMETER},
      {"3 bits", "T", three_bits.data(), 1, RAVELO_API_INVALID_PARAMETER},
      {"too wide", "T", wide.data(), 1, RAVELO_API_INVALID_PARAMETER},
      {"compressed", "T", rle.data(), 1, RAVELO_API_INVALID_PARAMETER},
      {"small header", "T", small_header.data(), 1, RAVELO_API_INVALID_PARAMETER},
      {"unknown source", "T", plain.data(), 5, RAVELO_API_INVALID_PARAMETER},
      {"missing file", "T", "/nonexistent/x.bmp", 0, RAVELO_API_NOT_AVAILABLE},
      {"truncated file", "T", cut.c_str(), 0, RAVELO_API_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(SendPrinterData(id_, 0, Font(), c.text, 0, c.image, 0, c.source));
    EXPECT_EQ(ApiError(), c.error);
    RaveloPrintJob job{};
    ASSERT_TRUE(RaveloTest_GetPrintJob(id_, &job));
    EXPECT_STREQ(job.text, "FIRST");
    EXPECT_EQ(job.jobs, 1);
  }
  // Without an image the source is only kept.
  EXPECT_TRUE(SendPrinterData(id_, 0, Font(), "T", 0, nullptr, 0, 5));
  EXPECT_FALSE(SendPrinterData(id_ + 100, 0, Font(), "T", 0, nullptr, 0, 0));
  EXPECT_EQ(ApiError(), RAVELO_API_UNKNOWN_DEVICE);
}

TEST_F(PrintingJobs, AreaPropertiesAnswerOneTwoOrZero) {
  const RECT rect = {1, 2, 30, 12};
  EXPECT_EQ(SetVirtualEndorsementAreaProperty(id_, 1, RAVELO_VE_PROP_RECT, &rect), RAVELO_VE_OK);
  LONG value[4] = {1, 0, 0, 0};
  EXPECT_EQ(SetVirtualEndorsementAreaProperty(id_, 1, RAVELO_VE_PROP_ENABLE, value), RAVELO_VE_OK);
  RECT back{};
  EXPECT_EQ(GetVirtualEndorsementAreaProperty(id_, 1, RAVELO_VE_PROP_RECT, &back), RAVELO_VE_OK);
  EXPECT_EQ(std::memcmp(&back, &rect, sizeof(rect)), 0);
  LONG read[4] = {9, 9, 9, 9};
  EXPECT_EQ(GetVirtualEndorsementAreaProperty(id_, 1, RAVELO_VE_PROP_ENABLE, read), RAVELO_VE_OK);
  EXPECT_EQ(std::vector<LONG>(read, read + 4), (std::vector<LONG>{1, 9, 9, 9}));

  const RECT inverted = {10, 0, 5, 4};
  const struct {
    const char* name;
    LONG device, area, prop;
    const void* data;
    LONG result;
  } cases[] = {
      {"area 0", id_, 0, RAVELO_VE_PROP_RECT, &rect, RAVELO_VE_UNKNOWN},
      {"area past the last", id_, RAVELO_VE_AREAS + 1, RAVELO_VE_PROP_RECT, &rect,
       RAVELO_VE_UNKNOWN},
      {"unknown property", id_, 1, RAVELO_VE_PROP_LAST + 1, &rect, RAVELO_VE_UNKNOWN},
      {"null data", id_, 1, RAVELO_VE_PROP_RECT, nullptr, 0},
      {"inverted rectangle", id_, 1, RAVELO_VE_PROP_RECT, &inverted, 0},
      {"unknown device", id_ + 100, 1, RAVELO_VE_PROP_RECT, &rect, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SetVirtualEndorsementAreaProperty(c.device, c.area, c.prop, c.data), c.result);
  }
  RaveloEndorsementArea area{};
  ASSERT_TRUE(RaveloTest_GetEndorsementArea(id_, 1, &area));
  EXPECT_EQ(std::vector<LONG>(area.rect, area.rect + 4), (std::vector<LONG>{1, 2, 30, 12}));
  EXPECT_EQ(area.enabled, 1);
  RaveloTest_SetNextResult("GetVirtualEndorsementAreaProperty", 2);
  EXPECT_EQ(GetVirtualEndorsementAreaProperty(id_, 1, RAVELO_VE_PROP_ENABLE, read), 2);
}

// A job sent while the device feeds prints on the documents still to come: the rear image
// shows the printed text and the enabled areas' texts as lines.
TEST_F(PrintingJobs, PrintedLinesShowOnTheRearOfDocumentsFedAfterTheJob) {
  RaveloDeviceSettings s = Settings(1);
  s.delay_ms = 500;  // the first document waits, so that the jobs below come before it
  Apply(s);
  ASSERT_NO_FATAL_FAILURE(PutOnLineToPrint());
  ASSERT_TRUE(StartFeeding(id_));
  ASSERT_NO_FATAL_FAILURE(SendJobAndEnabledEndorsement());
  ASSERT_TRUE(SetVirtualEndorsement(id_, 3, "NOT ENABLED", nullptr, 0));
  ASSERT_TRUE(RaveloTest_WaitFeedingDone(id_, 20000));
  Pump();

  ExpectOneRearPrinted(s);
}

// A job and an enabled endorsement text sent before feeding print on the documents of the
// run, once each.
TEST_F(PrintingJobs, JobsSentBeforeFeedingPrintOnTheRun) {
  RaveloDeviceSettings s = Settings(1);
  Apply(s);
  ASSERT_NO_FATAL_FAILURE(PutOnLineToPrint());
  ASSERT_NO_FATAL_FAILURE(SendJobAndEnabledEndorsement());
  ASSERT_TRUE(StartFeeding(id_));
  ASSERT_TRUE(RaveloTest_WaitFeedingDone(id_, 20000));
  Pump();

  ExpectOneRearPrinted(s);
}

}  // namespace
