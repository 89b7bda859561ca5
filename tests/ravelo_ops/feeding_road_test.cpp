// The feeding road: per document notifications in a real sorter's order, records holding
// image files in the requested formats, code lines, jams, double feeds, stop and shut-down.
#include <chrono>
#include <limits>
#include <thread>

#include "device_fixture.h"
#include "image_decode.h"
#include "ravelo_device/check.h"
#include "ravelo_device/check_render.h"
#include "ravelo_device/deck.h"
#include "winplat/testing/alloc_faults.h"

using ravelo::device::CheckHeightPixels;
using ravelo::device::CheckWidthPixels;

namespace {

class FeedingRoad : public DeviceFixture {
 protected:
  void OnLineWith(const _DeviceParameters& p, const RaveloDeviceSettings& s) {
    Apply(s);
    ASSERT_TRUE(SetDeviceParameters(id_, p));
    ASSERT_TRUE(OnLine(id_));
  }
};

std::vector<Note> DocumentNotes(DWORD doc, DWORD images, DWORD front_snips, DWORD rear_snips) {
  std::vector<Note> v = {
      {RAVELO_NOTIFY_NEW_DOCUMENT, doc},      {RAVELO_NOTIFY_MICR_AVAILABLE, doc},
      {RAVELO_NOTIFY_SET_ITEM_OUTPUT, doc},   {RAVELO_NOTIFY_IMAGES, images},
      {RAVELO_NOTIFY_SNIPPETS, front_snips},  {RAVELO_NOTIFY_SNIPPETS, rear_snips},
      {RAVELO_NOTIFY_DOC_INSIDE_POCKET, doc}, {RAVELO_NOTIFY_DOC_COMPLETED, doc}};
  return v;
}

}  // namespace

TEST_F(FeedingRoad, EachDocumentPostsInSorterOrderThenStandBy) {
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  p.RearImage1 = {RAVELO_FORMAT_TIFF_G4, 0, 100, 1, 0};
  p.Snippets[0] = {1, 1, 10, 50, 60, 15, 0, 8, RAVELO_FORMAT_BMP, 1};
  p.Snippets[3] = {1, 0, 0, 0, 100, 50, 0, 8, RAVELO_FORMAT_JPEG, 0};
  p.Snippets[4] = {1, 1, 0, 0, 20, 10, 0, 1, RAVELO_FORMAT_BMP, 1};
  OnLineWith(p, Settings(3));
  FeedRun();

  ASSERT_EQ(notes_.size(), 3 * 8 + 1u);
  for (DWORD doc = 1; doc <= 3; ++doc) {
    const size_t at = (doc - 1) * 8;
    std::vector<Note> got(notes_.begin() + at, notes_.begin() + at + 8);
    EXPECT_EQ(got, DocumentNotes(doc, got[3].value, got[4].value, got[5].value)) << doc;
    const _ImagesStruct* images = Record(got[3].value);
    EXPECT_EQ(images->DocNumber, static_cast<LONG>(doc));
    EXPECT_EQ(images->ImageCount, 2u);  // front image 1, rear image 1
    const _ImagesStruct* front = Record(got[4].value);
    const _ImagesStruct* rear = Record(got[5].value);
    EXPECT_EQ(front->DocNumber, static_cast<LONG>(doc));
    EXPECT_NE(front->isFront, 0);
    EXPECT_EQ(front->ImageCount, 2u);  // slots 0 and 4
    EXPECT_EQ(rear->isFront, 0);
    EXPECT_EQ(rear->ImageCount, 1u);
  }
  EXPECT_EQ(notes_.back(), (Note{RAVELO_NOTIFY_STAND_BY, 1}));
  EXPECT_EQ(State(), RAVELO_STATE_ONLINE);
  LONG empty = 0;
  ASSERT_TRUE(IsFeederEmpty(id_, &empty));
  EXPECT_EQ(empty, 1);
  EXPECT_FALSE(StartFeeding(id_));
  EXPECT_EQ(SorterError(), RAVELO_SORTER_FEEDER_EMPTY);
}

TEST_F(FeedingRoad, WithoutCodeLineReadingOrImagesOnlyTheirNotificationsAreLeftOut) {
  _DeviceParameters p = Params();
  p.MICREnabl = 0;
  OnLineWith(p, Settings(2));
  FeedRun();
  const std::vector<Note> expected = {
      {2, 1}, {4, 1}, {5, 1}, {9, 1}, {2, 2}, {4, 2}, {5, 2}, {9, 2}, {RAVELO_NOTIFY_STAND_BY, 1}};
  EXPECT_EQ(notes_, expected);
  LONG type = -1;
  ASSERT_TRUE(GetDocumentType(id_, 1, &type));
  EXPECT_EQ(type, RAVELO_DOC_UNKNOWN);
  EXPECT_FALSE(GetMicrCodeline(id_, std::string(64, '\0').data(), 64));
  EXPECT_EQ(ApiError(), RAVELO_API_NOT_AVAILABLE);
}

TEST_F(FeedingRoad, ImagesAreWholeFilesInTheRequestedFormatsAndSizes) {
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 200, 8, 0};
  p.FrontImage2 = {RAVELO_FORMAT_BMP, 0, 100, 1, 140};
  p.RearImage1 = {RAVELO_FORMAT_TIFF_G4, 0, 240, 0, 0};
  p.RearImage2 = {RAVELO_FORMAT_JPEG, 0, 150, 24, 0};
  p.ExtraParam1 = 90;
  OnLineWith(p, Settings(1));
  FeedRun();
  auto images = NotesOfKind(RAVELO_NOTIFY_IMAGES);
  ASSERT_EQ(images.size(), 1u);
  auto entries = Entries(Record(images[0].value));
  ASSERT_EQ(entries.size(), 4u);

  DecodedSize f1 = DecodeBmp(entries[0].first, entries[0].second);
  EXPECT_TRUE(f1.ok);
  EXPECT_EQ(f1.bits, 8);
  EXPECT_EQ(f1.width, CheckWidthPixels(200));
  EXPECT_EQ(f1.height, CheckHeightPixels(200));
  DecodedSize f2 = DecodeBmp(entries[1].first, entries[1].second);
  EXPECT_TRUE(f2.ok);
  EXPECT_EQ(f2.bits, 1);
  EXPECT_EQ(f2.width, CheckWidthPixels(100));
  DecodedSize r1 = DecodeTiff(entries[2].first, entries[2].second, "rear1.tif");
  EXPECT_TRUE(r1.ok);
  EXPECT_EQ(r1.bits, 1);
  EXPECT_EQ(r1.width, CheckWidthPixels(240));
  EXPECT_EQ(r1.height, CheckHeightPixels(240));
  DecodedSize r2 = DecodeJpeg(entries[3].first, entries[3].second);
  EXPECT_TRUE(r2.ok);
  EXPECT_EQ(r2.bits, 8);
  EXPECT_EQ(r2.width, CheckWidthPixels(150));
  EXPECT_EQ(r2.height, CheckHeightPixels(150));
}

TEST_F(FeedingRoad, SnippetsAreCutAtTheResolutionOfTheirSide) {
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_NONE, 0, 200, 8, 0};
  p.RearImage1 = {RAVELO_FORMAT_NONE, 0, 100, 8, 0};
  p.Snippets[2] = {1, 1, 10, 20, 50, 25, 0, 8, RAVELO_FORMAT_BMP, 1};     // mm at 200 dpi
  p.Snippets[7] = {1, 0, 100, 50, 200, 100, 0, 1, RAVELO_FORMAT_BMP, 0};  // 1/100 in, 100 dpi
  OnLineWith(p, Settings(1));
  FeedRun();
  EXPECT_TRUE(NotesOfKind(RAVELO_NOTIFY_IMAGES).empty());
  auto snippets = NotesOfKind(RAVELO_NOTIFY_SNIPPETS);
  ASSERT_EQ(snippets.size(), 2u);
  auto front = Entries(Record(snippets[0].value));
  auto rear = Entries(Record(snippets[1].value));
  ASSERT_EQ(front.size(), 1u);
  ASSERT_EQ(rear.size(), 1u);
  DecodedSize f = DecodeBmp(front[0].first, front[0].second);
  EXPECT_TRUE(f.ok);
  EXPECT_EQ(f.width, 394);  // 50 mm at 200 dpi
  EXPECT_EQ(f.height, 197);
  DecodedSize r = DecodeBmp(rear[0].first, rear[0].second);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.bits, 1);
  EXPECT_EQ(r.width, 200);  // 2 inches at 100 dpi
  EXPECT_EQ(r.height, 100);
}

TEST_F(FeedingRoad, EachMicrNotificationIsAnsweredWithItsDocumentsCodeLine) {
  _DeviceParameters p = Params();
  p.RejectSymbol = '*';
  RaveloDeviceSettings s = Settings(5);
  s.deck_seed = 77;
  s.unreadable_codeline_at = 4;
  OnLineWith(p, s);
  FeedRun();
  auto deck = ravelo::device::GenerateDeck(77, 5);
  auto micr = NotesOfKind(RAVELO_NOTIFY_MICR_AVAILABLE);
  ASSERT_EQ(micr.size(), 5u);
  for (const Note& n : micr) {
    char line[256] = {};
    ASSERT_TRUE(GetMicrCodeline(id_, line, 255));
    const auto& check = deck[n.value - 1];
    EXPECT_EQ(std::string(line), ravelo::device::MicrCodeLine(check, n.value == 4 ? 1 : -1, '*'))
        << n.value;
    LONG type = -1;
    ASSERT_TRUE(GetDocumentType(id_, static_cast<LONG>(n.value), &type));
    EXPECT_EQ(type, n.value == 4 ? RAVELO_DOC_CHECK_REJECTS : RAVELO_DOC_CHECK);
    LONG length = 0;
    ASSERT_TRUE(GetDocumentLength(id_, static_cast<LONG>(n.value), &length));
    EXPECT_EQ(length, 152);
  }
  // Every line handed out: the last one again.
  char again[256] = {};
  ASSERT_TRUE(GetMicrCodeline(id_, again, 255));
  EXPECT_EQ(std::string(again), ravelo::device::MicrCodeLine(deck[4]));
  // Never more than the length told; a short buffer gets nothing.
  char small[8];
  std::memset(small, 'x', sizeof(small));
  EXPECT_FALSE(GetMicrCodeline(id_, small, 4));
  EXPECT_EQ(ApiError(), RAVELO_API_BUFFER_TOO_SMALL);
  EXPECT_EQ(std::string(small, 8), std::string(8, 'x'));
}

// A host that answers each notification as it arrives, while the device feeds at once and
// runs ahead of the message loop.
TEST_F(FeedingRoad, AHostAnswersEachDocumentFromItsEventsWhileTheDeviceRunsAhead) {
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_JPEG, 0, 100, 8, 0};
  const int count = 40;
  OnLineWith(p, Settings(count));
  auto deck = ravelo::device::GenerateDeck(1, count);
  std::vector<std::string> lines;
  int images_freed = 0;
  bool stand_by = false;
  on_note_ = [&](const Note& n) {
    if (n.kind == RAVELO_NOTIFY_MICR_AVAILABLE) {
      char line[256] = {};
      EXPECT_TRUE(GetMicrCodeline(id_, line, 255));
      lines.push_back(line);
      EXPECT_EQ(lines.back(), ravelo::device::MicrCodeLine(deck[n.value - 1])) << n.value;
    }
    if (n.kind == RAVELO_NOTIFY_IMAGES) {
      auto* r = const_cast<_ImagesStruct*>(Record(n.value));
      EXPECT_EQ(r->DocNumber, static_cast<LONG>(lines.size()));
      EXPECT_TRUE(DecodeJpeg(Entries(r)[0].first, Entries(r)[0].second).ok);
      EXPECT_TRUE(FreeImagesBuffer(r));
      ++images_freed;
    }
    if (n.kind == RAVELO_NOTIFY_STAND_BY) stand_by = true;
  };
  ASSERT_TRUE(StartFeeding(id_));
  MSG m;
  while (!stand_by && GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  on_note_ = nullptr;
  notes_.clear();  // every record was released in its event
  EXPECT_EQ(lines.size(), static_cast<size_t>(count));
  EXPECT_EQ(images_freed, count);
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
}

TEST_F(FeedingRoad, CodeLinesReadWithTheWrongFontAreRejected) {
  _DeviceParameters p = Params();
  p.MICRFont = RAVELO_MICR_FONT_CMC7;
  OnLineWith(p, Settings(1));
  FeedRun();
  char line[256] = {};
  ASSERT_TRUE(GetMicrCodeline(id_, line, 255));
  EXPECT_EQ(std::string(line).find_first_of("0123456789"), std::string::npos) << line;
  EXPECT_NE(std::string(line).find('?'), std::string::npos);
}

TEST_F(FeedingRoad, JamPostsExceptionAndRefusesFeedingUntilFreeTrack) {
  RaveloDeviceSettings s = Settings(4);
  s.jam_at = 2;
  OnLineWith(Params(), s);
  FeedRun();
  const std::vector<Note> expected = {
      {2, 1}, {3, 1}, {4, 1}, {5, 1}, {9, 1}, {2, 2}, {RAVELO_NOTIFY_EXCEPTION, RAVELO_EXCP_JAM}};
  EXPECT_EQ(notes_, expected);
  EXPECT_EQ(State(), RAVELO_STATE_JAMMED);
  EXPECT_EQ(SorterError(), RAVELO_SORTER_JAM);
  LONG flag = -1, device_error = -1, type = -1;
  ASSERT_TRUE(IsTrackFree(id_, &flag));
  EXPECT_EQ(flag, 0);
  ASSERT_TRUE(GetDeviceError(id_, &device_error));
  EXPECT_EQ(device_error, RAVELO_DEVICE_JAM);
  ASSERT_TRUE(GetDocumentType(id_, 2, &type));
  EXPECT_EQ(type, RAVELO_DOC_NOT_PROCESSED);
  EXPECT_FALSE(StartFeeding(id_));
  EXPECT_EQ(ApiError(), RAVELO_API_REFUSED);
  EXPECT_FALSE(OnLine(id_));
  EXPECT_FALSE(FreeTrack(id_, 3));  // no such pocket
  EXPECT_EQ(ApiError(), RAVELO_API_INVALID_PARAMETER);

  EXPECT_EQ(RaveloTest_DocumentPocket(id_, 2), 0);
  EXPECT_FALSE(SetPocket(id_, 2, 1));
  ASSERT_TRUE(FreeTrack(id_, 0));
  EXPECT_EQ(RaveloTest_DocumentPocket(id_, 2), 1);
  ASSERT_TRUE(IsTrackFree(id_, &flag));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(State(), RAVELO_STATE_ONLINE);
  notes_.clear();
  FeedRun();
  ASSERT_EQ(notes_.size(), 2 * 5 + 1u);
  EXPECT_EQ(notes_.front(), (Note{RAVELO_NOTIFY_NEW_DOCUMENT, 3}));
  EXPECT_EQ(notes_.back(), (Note{RAVELO_NOTIFY_STAND_BY, 1}));
}

TEST_F(FeedingRoad, DoubleFeedTakesTheNextDocumentAlong) {
  RaveloDeviceSettings s = Settings(4);
  s.double_feed_at = 1;
  OnLineWith(Params(), s);
  FeedRun();
  const std::vector<Note> expected = {{2, 1}, {RAVELO_NOTIFY_EXCEPTION, RAVELO_EXCP_DOUBLE_FEED}};
  EXPECT_EQ(notes_, expected);
  LONG device_error = -1;
  ASSERT_TRUE(GetDeviceError(id_, &device_error));
  EXPECT_EQ(device_error, RAVELO_DEVICE_DOUBLE_FEED);
  ASSERT_TRUE(FreeTrack(id_, 2));
  EXPECT_EQ(RaveloTest_DocumentPocket(id_, 1), 2);
  notes_.clear();
  FeedRun();
  EXPECT_EQ(notes_.front(), (Note{RAVELO_NOTIFY_NEW_DOCUMENT, 3}));
}

TEST_F(FeedingRoad, StopFeedingEndsTheRunAfterTheCurrentDocument) {
  RaveloDeviceSettings s = Settings(200);
  s.delay_ms = 5;
  OnLineWith(Params(), s);
  ASSERT_TRUE(StartFeeding(id_));
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  ASSERT_TRUE(StopFeeding(id_));
  RaveloTest_WaitPosted();
  Pump();
  ASSERT_FALSE(notes_.empty());
  EXPECT_EQ(notes_.back().kind, static_cast<UINT>(RAVELO_NOTIFY_DOC_COMPLETED));
  EXPECT_EQ(notes_.size() % 5, 0u);  // whole documents only
  EXPECT_EQ(State(), RAVELO_STATE_ONLINE);
  EXPECT_FALSE(StopFeeding(id_));
  EXPECT_EQ(SorterError(), RAVELO_SORTER_WRONG_STATE);
  // Feeding again goes on with the next document.
  const DWORD last = notes_.back().value;
  notes_.clear();
  ASSERT_TRUE(StartFeeding(id_));
  ASSERT_TRUE(StopFeeding(id_));
  RaveloTest_WaitPosted();
  Pump();
  if (!notes_.empty()) {
    EXPECT_EQ(notes_.front(), (Note{RAVELO_NOTIFY_NEW_DOCUMENT, last + 1}));
  }
}

TEST_F(FeedingRoad, ShutDownWhileFeedingStopsTheThreadAndRefusesEverything) {
  RaveloDeviceSettings s = Settings(500);
  s.delay_ms = 2;
  OnLineWith(Params(), s);
  ASSERT_TRUE(StartFeeding(id_));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(ShutDown(id_));
  RaveloTest_WaitPosted();
  Pump();
  const size_t seen = notes_.size();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  RaveloTest_WaitPosted();
  Pump();
  EXPECT_EQ(notes_.size(), seen);
  EXPECT_EQ(State(), RAVELO_STATE_SHUT_DOWN);
  LONG usb = -1;
  ASSERT_TRUE(GetUsbError(id_, &usb));
  EXPECT_EQ(usb, RAVELO_USB_DISCONNECTED);
  EXPECT_FALSE(OnLine(id_));
  EXPECT_FALSE(ChangeParameters(id_));
  EXPECT_FALSE(StartFeeding(id_));
  EXPECT_FALSE(FreeTrack(id_, 0));
}

TEST_F(FeedingRoad, OneDocumentModeFeedsOneDocumentPerStart) {
  _DeviceParameters p = Params();
  p.OneDocMode = 1;
  OnLineWith(p, Settings(3));
  FeedRun();
  const std::vector<Note> first = {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {9, 1}, {10, 1}};
  EXPECT_EQ(notes_, first);
  EXPECT_EQ(State(), RAVELO_STATE_ONLINE);
  notes_.clear();
  FeedRun();
  EXPECT_EQ(notes_.front(), (Note{2, 2}));
  EXPECT_EQ(notes_.back(), (Note{10, 1}));
}

TEST_F(FeedingRoad, DpmLimitPacesTheDocuments) {
  OnLineWith(Params(), Settings(3));
  ASSERT_TRUE(SetMaxDPM(id_, 300));  // one document every 200 ms
  LONG dpm = 0;
  ASSERT_TRUE(GetMaxDPM(id_, &dpm));
  EXPECT_EQ(dpm, 300);
  const auto start = std::chrono::steady_clock::now();
  FeedRun();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
  EXPECT_EQ(NotesOfKind(RAVELO_NOTIFY_DOC_COMPLETED).size(), 3u);
  EXPECT_FALSE(SetMaxDPM(id_, RAVELO_MAX_DPM + 1));
  EXPECT_FALSE(SetMaxDPM(id_, -1));
  EXPECT_EQ(ApiError(), RAVELO_API_INVALID_PARAMETER);
}

TEST_F(FeedingRoad, FeedDelayParameterAndSettingsDelayAddToEachDocumentsWait) {
  RaveloDeviceSettings s = Settings(2);
  s.delay_ms = 50;
  OnLineWith(Params(), s);
  ASSERT_TRUE(SetSorterParameter(id_, RAVELO_PARAM_FEED_DELAY, 100));
  const auto start = std::chrono::steady_clock::now();
  FeedRun();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(NotesOfKind(RAVELO_NOTIFY_DOC_COMPLETED).size(), 2u);
}

// The largest settings delay plus the feed delay is a very long wait, not a wrapped-round
// negative one; StopFeeding still ends it at once.
TEST_F(FeedingRoad, LargestDelaysWaitUntilStopFeeding) {
  RaveloDeviceSettings s = Settings(2);
  s.delay_ms = std::numeric_limits<int32_t>::max();
  OnLineWith(Params(), s);
  ASSERT_TRUE(SetSorterParameter(id_, RAVELO_PARAM_FEED_DELAY, 100));
  ASSERT_TRUE(StartFeeding(id_));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  const auto stop = std::chrono::steady_clock::now();
  ASSERT_TRUE(StopFeeding(id_));
  EXPECT_LT(std::chrono::steady_clock::now() - stop, std::chrono::seconds(2));
  RaveloTest_WaitPosted();
  Pump();
  EXPECT_TRUE(NotesOfKind(RAVELO_NOTIFY_NEW_DOCUMENT).empty());
}

TEST_F(FeedingRoad, RecordsThatCannotBeAllocatedAreLeftOutAndReported) {
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  OnLineWith(p, Settings(2));
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::VirtualAlloc);
    ASSERT_TRUE(StartFeeding(id_));
    ASSERT_TRUE(RaveloTest_WaitFeedingDone(id_, 20000));
  }
  Pump();
  // The first document's record failed; the second one has its record.
  ASSERT_EQ(NotesOfKind(RAVELO_NOTIFY_IMAGES).size(), 1u);
  EXPECT_EQ(Record(NotesOfKind(RAVELO_NOTIFY_IMAGES)[0].value)->DocNumber, 2);
  EXPECT_EQ(NotesOfKind(RAVELO_NOTIFY_DOC_COMPLETED).size(), 2u);
}

TEST_F(FeedingRoad, WithoutAWindowRecordsAreNotKept) {
  LONG quiet = StartUp(nullptr, kMessage);
  ASSERT_GT(quiet, 0);
  RaveloDeviceSettings s = Settings(3);
  ASSERT_TRUE(RaveloTest_ApplySettings(quiet, &s, nullptr, 0));
  _DeviceParameters p = Params();
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  ASSERT_TRUE(SetDeviceParameters(quiet, p));
  ASSERT_TRUE(OnLine(quiet));
  ASSERT_TRUE(StartFeeding(quiet));
  ASSERT_TRUE(RaveloTest_WaitFeedingDone(quiet, 20000));
  EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
  RaveloDeviceReport r;
  ASSERT_TRUE(RaveloTest_GetDeviceReport(quiet, &r));
  EXPECT_EQ(r.documents_fed, 3);
  ShutDown(quiet);
}
