// A colour of four 8-bit channels, as the game's tables of colours hold them.
#pragma once

#include <cstdint>

namespace orbisk {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

}  // namespace orbisk
