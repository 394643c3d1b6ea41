// Small builders of map records for the map's tests.
#pragma once

#include <cstdint>

#include "protocol/messages.h"

namespace orbisk {

inline KingdomLocation At(std::int32_t x, std::int32_t y) {
  KingdomLocation location;
  location.X = x;
  location.Y = y;
  return location;
}

inline KingdomArea Area(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  KingdomArea area;
  area.X = x;
  area.Y = y;
  area.Width = width;
  area.Height = height;
  return area;
}

}  // namespace orbisk
