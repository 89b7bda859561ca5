// The scanner side of the host: starts the simulated scanner through the scanner control,
// sets code-line reading and the image properties, feeds, and answers each document's events
// (code line, image files, freeing the buffers). Completed checks wait in a queue for the
// upload side.
#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "automation.h"
#include "check_record.h"
#include "ocidl.h"
#include "options.h"

namespace capture {

class ScannerSide {
 public:
  ScannerSide() = default;
  ScannerSide(const ScannerSide&) = delete;
  ScannerSide& operator=(const ScannerSide&) = delete;
  ~ScannerSide();

  // Binds the control's members and events, connects the event sink, starts the scanner
  // and sends the parameters; false with the reason in *error.
  bool Start(IDispatch* control, const Options& options, std::string* error);
  // Goes on line and starts feeding; false with the reason in *error (e.g. the cover is
  // open).
  bool Feed(std::string* error);
  // Stops feeding, shuts the scanner down and disconnects the sink; safe to call twice.
  void Stop();

  // The run ended: the scanner stood by, or stopped on a fault.
  bool finished() const { return finished_; }
  // The fault that stopped the run; empty when none.
  const std::string& fault() const { return fault_; }
  int documents_seen() const { return seen_; }
  // Completed documents, oldest first, for the upload side to take.
  std::deque<CheckRecord>& completed() { return completed_; }

  // The event sink calls this for each event.
  void OnEvent(DISPID dispid, DISPPARAMS* params);

 private:
  class Sink;
  void OnCodeLine(int doc);
  void OnImages(int doc);
  void OnCompleted(int doc);
  void OnException(unsigned long code);
  bool BindEvents(IDispatch* control, std::string* error);
  std::string SorterErrorText();
  std::string ApiErrorText();
  CheckRecord& Current(int doc);

  Automation scanner_;
  Sink* sink_ = nullptr;
  IConnectionPoint* point_ = nullptr;
  DWORD cookie_ = 0;
  LONG id_ = 0;
  bool started_ = false;
  std::map<DISPID, int> events_;  // dispid -> event kind
  std::filesystem::path out_dir_;
  ImageSetting front_, rear_;
  std::map<int, CheckRecord> in_track_;  // documents between new-document and completed
  std::map<int, bool> snippets_;         // documents with buffered snippets
  std::deque<CheckRecord> completed_;
  bool finished_ = false;
  std::string fault_;
  int seen_ = 0;
};

}  // namespace capture
