#include "manifest.h"

namespace capture {

const char* OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Sent:
      return "sent";
    case Outcome::NotSent:
      return "not-sent";
    case Outcome::NotCaptured:
      return "not-captured";
    case Outcome::Captured:
      return "captured";
    case Outcome::Pending:
      break;
  }
  return "pending";
}

std::string ManifestField(const std::string& text) {
  if (text.empty()) return "-";
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

bool Manifest::Open(const std::filesystem::path& file, std::string* error) {
  owned_.reset(std::fopen(file.c_str(), "wb"));
  file_ = owned_.get();
  if (file_ == nullptr) {
    *error = "cannot write " + file.string();
    return false;
  }
  std::fputs(
      "doc\trouting\taccount\tcheck\tamount\tcodeline\tfront\tfront_bytes\trear"
      "\trear_bytes\toutcome\tlast_result\n",
      file_);
  if (std::fflush(file_) != 0) {
    *error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool Manifest::Add(const CheckRecord& c) {
  if (file_ == nullptr) return false;
  const std::string front = std::filesystem::path(c.front_path).filename().string();
  const std::string rear = std::filesystem::path(c.rear_path).filename().string();
  const std::string& result = c.problem.empty() ? c.last_result : c.problem;
  const std::string line = std::to_string(c.doc) + '\t' + ManifestField(c.routing) + '\t' +
                           ManifestField(c.account) + '\t' + ManifestField(c.check_number) + '\t' +
                           ManifestField(c.amount) + '\t' + ManifestField(c.code_line) + '\t' +
                           ManifestField(front) + '\t' + std::to_string(c.front_bytes) + '\t' +
                           ManifestField(rear) + '\t' + std::to_string(c.rear_bytes) + '\t' +
                           OutcomeName(c.outcome) + '\t' + ManifestField(result) + '\n';
  return std::fputs(line.c_str(), file_) >= 0 && std::fflush(file_) == 0;
}

}  // namespace capture
