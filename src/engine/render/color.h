// Colours as straight (not premultiplied) floats, and parsing of "#rgb", "#rrggbb", "#rrggbbaa" and names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orbisk::engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Reads a hex form (with or without "#") or one of the named colours; nullopt for anything else.
  static std::optional<Color> Parse(std::string_view text);
  // Bytes of this colour with alpha multiplied in, as the batcher and textures store them: 0xAABBGGRR in memory order.
  uint32_t PremultipliedRgba8() const;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace orbisk::engine
