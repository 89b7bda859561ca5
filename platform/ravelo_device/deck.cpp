#include "ravelo_device/deck.h"

#include <random>

#include "ravelo_device/text_lines.h"

namespace ravelo::device {
namespace {

const char* const kPayees[] = {"Jane Roe",           "John Doe",   "Acme Supply Co.",
                               "City Water Dept.",   "R. Alvarez", "Northside Clinic",
                               "Harbor Books",       "M. Okafor",  "Greenfield Farms",
                               "Lakeview Apartments"};

std::string Digits(std::mt19937_64& rng, int n) {
  std::string s(static_cast<size_t>(n), '0');
  for (char& c : s) c = static_cast<char>('0' + rng() % 10);
  return s;
}

// "125.50" or "7" dollars to cents; nullopt when malformed or out of range.
std::optional<int64_t> ParseAmount(std::string_view s) {
  size_t dot = s.find('.');
  std::string_view dollars = s.substr(0, dot);
  if (!AllDigits(dollars) || dollars.size() > 10) return std::nullopt;
  int64_t cents = *ParseInteger(dollars) * 100;
  if (dot != std::string_view::npos) {
    std::string_view frac = s.substr(dot + 1);
    if (frac.size() != 2 || !AllDigits(frac)) return std::nullopt;
    cents += *ParseInteger(frac);
  }
  if (cents > 9999999999LL) return std::nullopt;  // ten digits in the amount field
  return cents;
}

}  // namespace

std::vector<Check> GenerateDeck(uint64_t seed, int count, int32_t first_doc_number) {
  std::mt19937_64 rng(seed);
  std::vector<Check> deck;
  deck.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  for (int i = 0; i < count; ++i) {
    Check c;
    c.doc_number = first_doc_number + i;
    std::string first8 = Digits(rng, 8);
    first8[0] = static_cast<char>('0' + rng() % 4);  // Federal Reserve prefixes 00-12, 21-32
    c.routing = first8 + static_cast<char>('0' + RoutingCheckDigit(first8));
    c.account = Digits(rng, 6 + static_cast<int>(rng() % 6));
    c.check_number = std::to_string(1000 + rng() % 9000);
    c.amount_cents = static_cast<int64_t>(100 + rng() % 500000);
    c.payee = kPayees[rng() % (sizeof kPayees / sizeof kPayees[0])];
    c.date = "2026-12-" + std::to_string(10 + rng() % 18);
    deck.push_back(std::move(c));
  }
  return deck;
}

DeckResult ParseDeck(std::string_view text, int32_t first_doc_number) {
  DeckResult result;
  for (const TextLine& line : MeaningfulLines(text)) {
    auto fields = SplitBlanks(line.text);
    auto fail = [&](std::string message) {
      result.errors.push_back({line.number, std::move(message)});
    };
    if (fields.size() < 4) {
      fail("expected: routing account check-number amount [payee]");
      continue;
    }
    if (!RoutingNumberValid(fields[0])) {
      fail("routing number must be nine digits with a valid check digit");
      continue;
    }
    if (!AllDigits(fields[1]) || fields[1].size() < 4 || fields[1].size() > 17) {
      fail("account number must be 4 to 17 digits");
      continue;
    }
    if (!AllDigits(fields[2]) || fields[2].size() > 8) {
      fail("check number must be 1 to 8 digits");
      continue;
    }
    auto amount = ParseAmount(fields[3]);
    if (!amount) {
      fail("amount must be dollars with an optional point and two cents digits");
      continue;
    }
    Check c;
    c.doc_number = first_doc_number + static_cast<int32_t>(result.checks.size());
    c.routing = fields[0];
    c.account = fields[1];
    c.check_number = fields[2];
    c.amount_cents = *amount;
    if (fields.size() > 4) {
      size_t payee_at = static_cast<size_t>(fields[4].data() - line.text.data());
      c.payee = line.text.substr(payee_at);
    }
    result.checks.push_back(std::move(c));
  }
  if (!result.ok()) result.checks.clear();
  return result;
}

DeckResult LoadDeckFile(const std::string& path, int32_t first_doc_number) {
  auto text = ReadWholeFile(path);
  if (!text) {
    DeckResult r;
    r.errors.push_back({0, "cannot read deck file " + path});
    return r;
  }
  return ParseDeck(*text, first_doc_number);
}

}  // namespace ravelo::device
