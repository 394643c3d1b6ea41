/*
 * Converts a map cell into its two written forms and to and from mini-map fractions. The text
 * functions accept an empty reference, while the vector functions need a real cell.
 */
#include "model/map/kingdom_location_ex.h"

#include <algorithm>

namespace orbisk::KingdomLocationEx {

std::string ToShortString(const Ref<KingdomLocation>& location) {
  if (!location) return {};
  return "X: " + std::to_string(location->X) + ", Y: " + std::to_string(location->Y);
}

std::string ToTagString(const Ref<KingdomLocation>& location) {
  if (!location) return {};
  return std::to_string(location->X) + ":" + std::to_string(location->Y);
}

Vector2 ToVector2(const KingdomLocation& location) {
  return {static_cast<float>(location.X), static_cast<float>(location.Y)};
}

Vector2 To01Vector(const KingdomLocation& location) {
  // The cast to float keeps this from being an integer division, which would turn 256 / 512 into 0
  // instead of 0.5.
  return {static_cast<float>(location.X) / KingdomWidth, static_cast<float>(location.Y) / KingdomHeight};
}

Ref<KingdomLocation> UnitVectorToKingdomLocation(Vector2 point) {
  auto location = MakeRef<KingdomLocation>();
  // The clamp comes before the scaling, so a point outside the mini-map lands on its edge: 0.5
  // gives 256, and -0.2 gives 0.
  location->X = static_cast<std::int32_t>(std::clamp(point.x, 0.0f, 1.0f) * KingdomWidth);
  location->Y = static_cast<std::int32_t>(std::clamp(point.y, 0.0f, 1.0f) * KingdomHeight);
  return location;
}

}  // namespace orbisk::KingdomLocationEx
