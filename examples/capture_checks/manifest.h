// The manifest of a run: manifest.tsv in the output folder, one line per check.
//
// Format: UTF-8 text, fields separated by tabs, a header line first:
//   doc routing account check amount codeline front front_bytes rear rear_bytes outcome
//   last_result
// front and rear are file names in the output folder ("-" when not written); outcome is
// "sent", "not-sent", "not-captured" or "captured" (a run without
// uploads); last_result is the upload control's LastResult
// after SendCheck, or why the check was not sent. Backslash, tab, carriage return and line
// feed in a field are written as \\, \t, \r and \n; an empty field is written as "-".
#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "check_record.h"

namespace capture {

// A field as the manifest writes it.
std::string ManifestField(const std::string& text);

// Writes the manifest as the run goes: the header at Open, then one line per check, each
// flushed at once, so that an interrupted run keeps the lines of the checks it finished.
class Manifest {
 public:
  // Creates (or replaces) the file; false with the reason in *error.
  bool Open(const std::filesystem::path& file, std::string* error);
  // Appends a check; false when the line could not be written.
  bool Add(const CheckRecord& check);

 private:
  std::FILE* file_ = nullptr;
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> owned_;
};

}  // namespace capture
