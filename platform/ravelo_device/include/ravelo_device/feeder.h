// The simulated sorter: its state machine and the processing of one document at a time.
//
// States: Idle (before on line), ChangeParameters, OnLine, Feeding, Jammed, ShutDown.
//   OnLine            Idle, ChangeParameters, OnLine -> OnLine; refused while feeding,
//                     jammed or shut down
//   ChangeParameters  Idle, OnLine -> ChangeParameters; refused while feeding
//   StartFeeding      OnLine -> Feeding; refused in any other state, with the cover open,
//                     or with an empty feeder
//   StopFeeding       Feeding -> OnLine; refused when not feeding
//   FreeTrack         Jammed -> OnLine (the jammed document is removed)
//   ShutDown          any -> ShutDown; nothing is accepted afterwards but OnLine after a
//                     new start-up (Restart)
// While Feeding, FeedNext processes the next document of the deck; a jam or double feed
// leaves the sorter Jammed with the exception code of the document.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ravelo_device/check.h"
#include "ravelo_device/faults.h"
#include "ravelo_device/image_codecs.h"
#include "ravelo_device/scan_setup.h"

namespace ravelo::device {

enum class SorterState { Idle, ChangeParameters, OnLine, Feeding, Jammed, ShutDown };

enum class SorterError : int32_t {
  None = 0,
  WrongState = 1,    // the call is not accepted in the sorter's state
  CoverOpen = 2,     // the cover is open
  FeederEmpty = 3,   // no document in the feeder
  Jam = 4,           // a document jammed in the track
  DoubleFeed = 5,    // two documents were fed at once
  EncodeFailed = 6,  // an image could not be produced
};

struct EncodedImage {
  int number = 0;  // 1 or 2 for images, the slot 0..9 for snippets
  bool front = true;
  Bytes bytes;
};

struct FedDocument {
  Check check;
  std::string code_line;  // empty when code-line reading is off
  SorterError exception = SorterError::None;
  std::vector<EncodedImage> images;    // front images first, then rear
  std::vector<EncodedImage> snippets;  // by slot
  int length_mm = 0;
  int pocket = 1;
};

class Feeder {
 public:
  Feeder(std::vector<Check> deck, DeviceSettings settings);

  SorterError OnLine();
  SorterError ChangeParameters();
  SorterError StartFeeding();
  SorterError StopFeeding();
  SorterError FreeTrack();
  SorterError ShutDown();
  // A new start-up after ShutDown: back to Idle with the rest of the deck.
  void Restart();

  // Processes the next document while feeding; nullopt when not feeding or when the feeder
  // is empty (then the sorter stops and is OnLine again).
  std::optional<FedDocument> FeedNext(const ScanSetup& setup);

  SorterState state() const { return state_; }
  SorterError last_error() const { return last_error_; }
  bool FeederEmpty() const;
  bool TrackFree() const { return state_ != SorterState::Jammed; }
  int fed() const { return fed_; }
  int remaining() const;
  const DeviceSettings& settings() const { return settings_; }

 private:
  SorterError Refuse(SorterError e) { return last_error_ = e; }

  std::vector<Check> deck_;
  DeviceSettings settings_;
  SorterState state_ = SorterState::Idle;
  SorterError last_error_ = SorterError::None;
  size_t next_ = 0;
  int fed_ = 0;
};

// The images and snippets of one document as the setup asks for them.
SorterError ProduceImages(const Check& check, const std::string& code_line, const ScanSetup& setup,
                          bool rear_missing, FedDocument& out);

}  // namespace ravelo::device
