// The progress display: on a terminal one status line with a bar, redrawn in place; on
// anything else plain lines, one per check.
#pragma once
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "check_record.h"

namespace capture {

class Progress {
 public:
  // `expected`: the checks the deck holds (0 when unknown); `tty`: draw in place.
  Progress(std::FILE* out, int expected, bool tty);
  // A check reached its outcome.
  void Check(const CheckRecord& c);
  // A message of its own (a fault) on `to`: ends the status line first, then redraws it.
  void Message(const std::string& text, std::FILE* to = nullptr);
  // Ends the status line.
  void Finish();

  int captured() const { return captured_; }
  int sent() const { return sent_; }

 private:
  void Draw();

  std::FILE* out_;
  int expected_;
  bool tty_;
  bool line_open_ = false;
  int done_ = 0, captured_ = 0, sent_ = 0, failed_ = 0;
};

// The summary at the end of a run.
struct Summary {
  int checks = 0, sent = 0, not_sent = 0, not_captured = 0, kept = 0;
  uintmax_t bytes = 0;
  double seconds = 0;
};
Summary Summarize(const std::vector<CheckRecord>& checks, double seconds);
void PrintSummary(std::FILE* out, const Summary& s, const std::string& out_dir);

}  // namespace capture
