// Line splitting and number parsing shared by the deck and configuration readers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravelo::device {

struct TextLine {
  int number;             // 1-based
  std::string_view text;  // without the line end, trimmed
};

// The lines of text that are neither blank nor comments ('#' first).
std::vector<TextLine> MeaningfulLines(std::string_view text);
std::string_view Trim(std::string_view s);
std::vector<std::string_view> SplitBlanks(std::string_view s);
bool AllDigits(std::string_view s);
std::optional<int64_t> ParseInteger(std::string_view s);
// Reads a whole file; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace ravelo::device
