/*
 * Holds the parts of the integer point that need floats or text. Lengths, distances and scaling go
 * through float, and scaling then cuts each coordinate back to an integer.
 */
#include "gamedata/geometry/point.h"

#include <cstdlib>

#include "core/numeric.h"

namespace orbisk {
namespace {

std::int32_t TruncToInt(float value) noexcept { return SaturatingCast<std::int32_t>(value); }

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  // The search resumes after the inserted text, so a replacement is never scanned again. An empty
  // search text must not be passed, since it matches everywhere.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

Point operator*(Point a, float f) noexcept {
  // Fractions are dropped toward zero: (3, -3) times 0.5 gives (1, -1).
  return {TruncToInt(static_cast<float>(a.x) * f), TruncToInt(static_cast<float>(a.y) * f)};
}

Point operator/(Point a, float f) noexcept {
  return {TruncToInt(static_cast<float>(a.x) / f), TruncToInt(static_cast<float>(a.y) / f)};
}

float Point::Length() const noexcept {
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  // Squaring in float avoids 32-bit wrapping, which SqrLength would show from a coordinate of
  // 50000 on one axis.
  return std::sqrt(fx * fx + fy * fy);
}

float Point::Distance(Point a, Point b) noexcept {
  // Each coordinate is converted before subtracting, so far-apart points cannot overflow an
  // integer.
  const auto dx = std::abs(static_cast<float>(a.x) - static_cast<float>(b.x));
  const auto dy = std::abs(static_cast<float>(a.y) - static_cast<float>(b.y));
  return std::sqrt(dx * dx + dy * dy);
}

float Point::Angle(Point from, Point to) noexcept {
  return std::atan2(static_cast<float>(to.y - from.y), static_cast<float>(to.x - from.x));
}

std::string Point::ToString() const { return "[Point(x:" + std::to_string(x) + ", y:" + std::to_string(y) + ")]"; }

std::string Point::ToString(std::string_view format) const {
  std::string text(format);
  ReplaceAll(text, "{x}", std::to_string(x));
  ReplaceAll(text, "{y}", std::to_string(y));
  return text;
}

}  // namespace orbisk
