#include "ravelo_device/feeder.h"

#include <chrono>
#include <thread>

namespace ravelo::device {

Feeder::Feeder(std::vector<Check> deck, DeviceSettings settings)
    : deck_(std::move(deck)), settings_(std::move(settings)) {}

SorterError Feeder::OnLine() {
  if (state_ == SorterState::Feeding || state_ == SorterState::Jammed ||
      state_ == SorterState::ShutDown)
    return Refuse(SorterError::WrongState);
  state_ = SorterState::OnLine;
  return last_error_ = SorterError::None;
}

SorterError Feeder::ChangeParameters() {
  if (state_ != SorterState::Idle && state_ != SorterState::OnLine &&
      state_ != SorterState::ChangeParameters)
    return Refuse(SorterError::WrongState);
  state_ = SorterState::ChangeParameters;
  return last_error_ = SorterError::None;
}

SorterError Feeder::StartFeeding() {
  if (state_ != SorterState::OnLine) return Refuse(SorterError::WrongState);
  if (settings_.cover_open) return Refuse(SorterError::CoverOpen);
  if (FeederEmpty()) return Refuse(SorterError::FeederEmpty);
  state_ = SorterState::Feeding;
  return last_error_ = SorterError::None;
}

SorterError Feeder::StopFeeding() {
  if (state_ != SorterState::Feeding) return Refuse(SorterError::WrongState);
  state_ = SorterState::OnLine;
  return last_error_ = SorterError::None;
}

SorterError Feeder::FreeTrack() {
  if (state_ == SorterState::Jammed) state_ = SorterState::OnLine;
  return last_error_ = SorterError::None;
}

SorterError Feeder::ShutDown() {
  state_ = SorterState::ShutDown;
  return last_error_ = SorterError::None;
}

void Feeder::Restart() {
  state_ = SorterState::Idle;
  last_error_ = SorterError::None;
}

bool Feeder::FeederEmpty() const {
  return remaining() == 0;
}

int Feeder::remaining() const {
  size_t left = deck_.size() - next_;
  if (settings_.feeder_empty_after >= 0) {
    size_t limit = static_cast<size_t>(settings_.feeder_empty_after);
    left = next_ >= limit ? 0 : std::min(left, limit - next_);
  }
  return static_cast<int>(left);
}

std::optional<FedDocument> Feeder::FeedNext(const ScanSetup& setup) {
  if (state_ != SorterState::Feeding) return std::nullopt;
  if (FeederEmpty()) {
    state_ = SorterState::OnLine;
    last_error_ = SorterError::FeederEmpty;
    return std::nullopt;
  }
  if (settings_.delay_ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(settings_.delay_ms));
  FedDocument doc;
  doc.check = deck_[next_++];
  const int position = ++fed_;  // 1-based position in this run of the deck
  doc.length_mm = 152;          // a personal check is 6 inches long
  if (position == settings_.jam_at || position == settings_.double_feed_at) {
    doc.exception = position == settings_.jam_at ? SorterError::Jam : SorterError::DoubleFeed;
    if (doc.exception == SorterError::DoubleFeed && next_ < deck_.size()) ++next_;
    state_ = SorterState::Jammed;
    last_error_ = doc.exception;
    return doc;
  }
  if (setup.read_micr) {
    int unreadable = position == settings_.unreadable_codeline_at ? 1 : -1;
    doc.code_line = MicrCodeLine(doc.check, unreadable, setup.reject_symbol);
  }
  SorterError e = ProduceImages(doc.check, MicrCodeLine(doc.check), setup,
                                position == settings_.missing_rear_at, doc);
  if (e != SorterError::None) last_error_ = e;
  return doc;
}

}  // namespace ravelo::device
