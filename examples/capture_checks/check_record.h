// One check as the host carries it from the scanner control to the upload control.
#pragma once
#include <cstdint>
#include <string>

namespace capture {

// Captured: kept without an upload (a run with --no-upload).
enum class Outcome { Pending, Sent, NotSent, NotCaptured, Captured };

struct CheckRecord {
  int doc = 0;  // the scanner's document number
  std::string code_line;
  std::string routing, account, check_number, amount;  // from the code line
  std::string front_path, rear_path;                   // empty when not written
  uintmax_t front_bytes = 0, rear_bytes = 0;
  Outcome outcome = Outcome::Pending;
  std::string problem;      // why the check was not captured or not sent
  std::string last_result;  // the upload control's LastResult after SendCheck
};

const char* OutcomeName(Outcome o);

}  // namespace capture
