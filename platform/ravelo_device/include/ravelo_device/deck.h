// The deck of checks loaded into the simulated feeder: generated from a seed, or read from
// a small text file.
//
// Deck file format: one check per line, fields separated by blanks:
//   <routing> <account> <check number> <amount> [payee ...]
// routing: nine digits with a valid ABA check digit; account: 4 to 17 digits; check
// number: 1 to 8 digits; amount: dollars with an optional point and two cents digits
// ("125.50", "7"), 0 for none encoded; the payee is the rest of the line. Blank lines and
// lines whose first non-blank character is '#' are ignored.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ravelo_device/check.h"

namespace ravelo::device {

struct LineError {
  int line = 0;  // 1-based line number
  std::string message;
};

struct DeckResult {
  std::vector<Check> checks;
  std::vector<LineError> errors;  // empty when every line was valid
  bool ok() const { return errors.empty(); }
};

// A deterministic deck: the same seed and count always give the same checks. Document
// numbers run from first_doc_number.
std::vector<Check> GenerateDeck(uint64_t seed, int count, int32_t first_doc_number = 1);

// Parses deck text; every bad line is reported with its number and the deck is not used.
DeckResult ParseDeck(std::string_view text, int32_t first_doc_number = 1);
// Reads and parses a deck file; an unreadable file is reported as line 0.
DeckResult LoadDeckFile(const std::string& path, int32_t first_doc_number = 1);

}  // namespace ravelo::device
