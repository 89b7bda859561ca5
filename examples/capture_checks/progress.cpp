#include "progress.h"

#include <algorithm>

namespace capture {
namespace {

constexpr int kBarWidth = 30;

bool Succeeded(const CheckRecord& c) {
  return c.outcome == Outcome::Sent || c.outcome == Outcome::Captured;
}

std::string Reason(const CheckRecord& c) {
  return c.problem.empty() ? c.last_result : c.problem;
}

}  // namespace

Progress::Progress(std::FILE* out, int expected, bool tty)
    : out_(out), expected_(expected), tty_(tty) {}

void Progress::Check(const CheckRecord& c) {
  ++done_;
  if (c.outcome != Outcome::NotCaptured) ++captured_;
  if (c.outcome == Outcome::Sent) ++sent_;
  if (!Succeeded(c)) ++failed_;
  const std::string number = c.check_number.empty() ? "-" : c.check_number;
  if (!tty_) {
    std::fprintf(out_, "check %d (number %s): %s", c.doc, number.c_str(), OutcomeName(c.outcome));
    if (!Succeeded(c)) std::fprintf(out_, ": %s", Reason(c).c_str());
    if (c.check_number.empty() && !c.code_line.empty())
      std::fprintf(out_, " [%s]", c.code_line.c_str());
    std::fputc('\n', out_);
    std::fflush(out_);
    return;
  }
  // A failure stays on the screen: its own line above the status line.
  if (!Succeeded(c)) {
    Message("check " + std::to_string(c.doc) + " (number " + number +
            "): " + OutcomeName(c.outcome) + ": " + Reason(c));
  } else {
    Draw();
  }
}

void Progress::Message(const std::string& text, std::FILE* to) {
  if (line_open_) {
    std::fputs("\r\033[K", out_);
    std::fflush(out_);
    line_open_ = false;
  }
  std::FILE* target = to != nullptr ? to : out_;
  std::fprintf(target, "%s\n", text.c_str());
  std::fflush(target);
  if (tty_ && done_ > 0) Draw();
}

void Progress::Draw() {
  std::fputs("\r\033[K", out_);
  // The bar only when the deck's size is known.
  if (expected_ > 0) {
    const int filled = done_ >= expected_ ? kBarWidth : done_ * kBarWidth / expected_;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(out_, "[%s] %3d%%  ", bar.c_str(), std::min(done_, expected_) * 100 / expected_);
  }
  std::fprintf(out_, "captured %d", captured_);
  if (expected_ > 0) std::fprintf(out_, "/%d", expected_);
  std::fprintf(out_, "  sent %d", sent_);
  if (failed_ > 0) std::fprintf(out_, "  failed %d", failed_);
  line_open_ = true;
  std::fflush(out_);
}

void Progress::Finish() {
  if (line_open_) {
    std::fputc('\n', out_);
    line_open_ = false;
  }
  std::fflush(out_);
}

Summary Summarize(const std::vector<CheckRecord>& checks, double seconds) {
  Summary s;
  s.checks = static_cast<int>(checks.size());
  s.seconds = seconds;
  for (const CheckRecord& c : checks) {
    s.bytes += c.front_bytes + c.rear_bytes;
    if (c.outcome == Outcome::Sent) ++s.sent;
    if (c.outcome == Outcome::NotSent) ++s.not_sent;
    if (c.outcome == Outcome::NotCaptured) ++s.not_captured;
    if (c.outcome == Outcome::Captured) ++s.kept;
  }
  return s;
}

void PrintSummary(std::FILE* out, const Summary& s, const std::string& out_dir) {
  const double rate = s.seconds > 0 ? s.checks / s.seconds : 0;
  std::fprintf(out, "checks: %d  sent: %d  not sent: %d  not captured: %d", s.checks, s.sent,
               s.not_sent, s.not_captured);
  if (s.kept > 0) std::fprintf(out, "  kept without upload: %d", s.kept);
  std::fprintf(out, "\nimages: %.1f KiB  time: %.2f s  %.1f checks/s\n",
               static_cast<double>(s.bytes) / 1024.0, s.seconds, rate);
  std::fprintf(out, "images and manifest: %s (manifest.tsv)\n", out_dir.c_str());
  std::fflush(out);
}

}  // namespace capture
