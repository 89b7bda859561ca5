// The simulated scanner's deck file parser on any text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ravelo_device/deck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ravelo::device::DeckResult deck = ravelo::device::ParseDeck(text, 1);
  // A deck is either used whole or refused with its lines named.
  if (!deck.ok() && deck.errors.front().line < 1) std::abort();
  return 0;
}
