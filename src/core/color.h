// A colour of four single-precision components, each nominally 0 to 1.
#pragma once

namespace orbisk {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace orbisk
