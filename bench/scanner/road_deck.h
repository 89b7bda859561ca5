// The deck of the road benchmarks, the same whether it is fed through the control or through
// the device library directly: its size, its seed and the device parameters of the run (code
// lines, a front and a rear image, continuous feeding).
#pragma once
#include <cstdint>
#include "RaveloAPI.h"

namespace road_deck {

constexpr int kDeck = 1000;
constexpr uint64_t kDeckSeed = 11;

inline _DeviceParameters Parameters() {
  _DeviceParameters p{};
  p.MICREnabl = 1;
  p.MICRFont = RAVELO_MICR_FONT_E13B;
  p.FrontImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  p.RearImage1 = {RAVELO_FORMAT_BMP, 0, 100, 8, 0};
  p.FeedingMode = RAVELO_FEEDING_CONTINUOUS;
  return p;
}

}  // namespace road_deck
