#include <gtest/gtest.h>

#include "ravelo_device/feeder.h"

using namespace ravelo::device;

namespace {

ScanSetup FrontAndRear() {
  ScanSetup s;
  s.front[0] = {ImageFormat::Bmp, 100, 8, 128, 75};
  s.rear[0] = {ImageFormat::TiffG4, 100, 1, 128, 75};
  return s;
}

Feeder Started(int count, DeviceSettings settings = {}) {
  Feeder f(GenerateDeck(5, count), settings);
  EXPECT_EQ(f.OnLine(), SorterError::None);
  return f;
}

}  // namespace

TEST(Feeder, StateMachineRefusesWhatASorterWould) {
  Feeder f(GenerateDeck(1, 2), {});
  EXPECT_EQ(f.StartFeeding(), SorterError::WrongState);  // not on line
  EXPECT_EQ(f.StopFeeding(), SorterError::WrongState);
  EXPECT_EQ(f.OnLine(), SorterError::None);
  EXPECT_EQ(f.StartFeeding(), SorterError::None);
  EXPECT_EQ(f.OnLine(), SorterError::WrongState);  // feeding
  EXPECT_EQ(f.ChangeParameters(), SorterError::WrongState);
  EXPECT_EQ(f.StopFeeding(), SorterError::None);
  EXPECT_EQ(f.state(), SorterState::OnLine);
  EXPECT_EQ(f.ShutDown(), SorterError::None);
  EXPECT_EQ(f.OnLine(), SorterError::WrongState);
  f.Restart();
  EXPECT_EQ(f.OnLine(), SorterError::None);
}

TEST(Feeder, FeedsTheDeckInOrderThenStops) {
  Feeder f = Started(3);
  ASSERT_EQ(f.StartFeeding(), SorterError::None);
  ScanSetup setup = FrontAndRear();
  std::vector<int32_t> docs;
  while (auto d = f.FeedNext(setup)) {
    docs.push_back(d->check.doc_number);
    EXPECT_EQ(d->code_line, MicrCodeLine(d->check));
    ASSERT_EQ(d->images.size(), 2u);
    EXPECT_TRUE(d->images[0].front);
    EXPECT_FALSE(d->images[1].front);
    EXPECT_EQ(d->images[0].bytes[0], 'B');
    EXPECT_EQ(d->images[1].bytes[0], 'I');  // little-endian TIFF
  }
  EXPECT_EQ(docs, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(f.state(), SorterState::OnLine);
  EXPECT_TRUE(f.FeederEmpty());
  EXPECT_EQ(f.StartFeeding(), SorterError::FeederEmpty);
}

TEST(Feeder, FaultsAtTheirDocuments) {
  DeviceSettings s;
  s.jam_at = 2;
  s.unreadable_codeline_at = 1;
  s.missing_rear_at = 1;
  Feeder f = Started(4, s);
  ASSERT_EQ(f.StartFeeding(), SorterError::None);
  ScanSetup setup = FrontAndRear();
  auto first = f.FeedNext(setup);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->code_line[1], '?');
  EXPECT_EQ(first->images.size(), 1u);  // no rear
  auto second = f.FeedNext(setup);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->exception, SorterError::Jam);
  EXPECT_EQ(f.state(), SorterState::Jammed);
  EXPECT_FALSE(f.TrackFree());
  EXPECT_FALSE(f.FeedNext(setup));
  EXPECT_EQ(f.FreeTrack(), SorterError::None);
  EXPECT_EQ(f.state(), SorterState::OnLine);
  EXPECT_EQ(f.remaining(), 2);

  DeviceSettings cover;
  cover.cover_open = true;
  Feeder g = Started(2, cover);
  EXPECT_EQ(g.StartFeeding(), SorterError::CoverOpen);

  DeviceSettings limited;
  limited.feeder_empty_after = 1;
  Feeder h = Started(5, limited);
  ASSERT_EQ(h.StartFeeding(), SorterError::None);
  EXPECT_TRUE(h.FeedNext(setup));
  EXPECT_FALSE(h.FeedNext(setup));
  EXPECT_TRUE(h.FeederEmpty());
}

TEST(Feeder, SnippetsCutFromTheirSide) {
  Feeder f = Started(1);
  ASSERT_EQ(f.StartFeeding(), SorterError::None);
  ScanSetup setup;
  setup.read_micr = false;
  setup.snippets[3] = {true, true, 10, 10, 50, 20, true, {ImageFormat::Jpeg, 200, 8, 128, 80}};
  setup.snippets[5] = {true, false, 0, 0, 100, 50, false, {ImageFormat::Bmp, 100, 1, 128, 75}};
  setup.snippets[6] = {true, true, 9000, 9000, 10, 10, true, {ImageFormat::Bmp, 100, 8, 128, 75}};
  auto d = f.FeedNext(setup);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->code_line.empty());
  ASSERT_EQ(d->snippets.size(), 2u);  // the region outside the document gives none
  EXPECT_EQ(d->snippets[0].number, 3);
  EXPECT_EQ(d->snippets[1].number, 5);
  EXPECT_FALSE(d->snippets[1].front);
  EXPECT_EQ(f.last_error(), SorterError::EncodeFailed);
}
