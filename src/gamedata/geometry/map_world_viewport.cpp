/*
 * Does the geometry of a float rectangle on the map plane: growing and clamping it to the map,
 * comparing it with a cell rectangle, hashing it, and cutting a line to the part it covers.
 * Intersect relies on Intersects, which it runs against the four sides in turn. The mutating
 * methods change the rectangle in place and return it, so calls can be chained.
 */
#include "gamedata/geometry/map_world_viewport.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "core/numeric.h"

namespace orbisk {
namespace {

// No positive float is smaller, so a difference below this can only be zero, and the comparisons
// here are in effect exact.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

std::int32_t Trunc(float value) { return SaturatingCast<std::int32_t>(value); }

}  // namespace

bool MapWorldViewport::IsEmpty() const {
  return std::abs(X) < kEpsilon && std::abs(Y) < kEpsilon && std::abs(Width) < kEpsilon && std::abs(Height) < kEpsilon;
}

MapWorldViewport& MapWorldViewport::Expand(float v) {
  X -= v, Y -= v, Width += v, Height += v;
  return *this;
}

MapWorldViewport& MapWorldViewport::Expand(float v, const MapSize& maxSize) {
  X -= v, Y -= v, Width += 2 * v, Height += 2 * v;
  // The origin is clamped first because the size limits below depend on it. With X 2, Width 10 and
  // v 5, X goes to -3 and then 0 while Width stays 20, so the right edge lands at 20, not 17.
  X = std::max(0.0f, X), Y = std::max(0.0f, Y);
  Width = std::min(Width, static_cast<float>(maxSize.Width) - X);
  Height = std::min(Height, static_cast<float>(maxSize.Height) - Y);
  return *this;
}

MapWorldViewport& MapWorldViewport::Offset(float x, float y, float width, float height) {
  X += x, Y += y, Width += width, Height += height;
  return *this;
}

bool MapWorldViewport::Equals(const MapViewport& other) const {
  return std::abs(X - static_cast<float>(other.X)) < kEpsilon && std::abs(Y - static_cast<float>(other.Y)) < kEpsilon &&
         std::abs(Width - static_cast<float>(other.Width)) < kEpsilon &&
         std::abs(Height - static_cast<float>(other.Height)) < kEpsilon;
}

std::int32_t MapWorldViewport::HashCode() const {
  // The products are taken in float and cut back to an integer at each step, so large values lose
  // low bits; X 1 and Y 2 give 397 ^ 2 = 399 here.
  std::int32_t h = Trunc(X * 397.0f) ^ Trunc(Y);
  h = Trunc(static_cast<float>(h) * 397.0f) ^ Trunc(Width);
  h = Trunc(static_cast<float>(h) * 397.0f) ^ Trunc(Height);
  return Trunc(static_cast<float>(h));
}

bool MapWorldViewport::Intersects(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& intersection) {
  intersection = {0, 0};
  const Vector2 r{a2.x - a1.x, a2.y - a1.y};
  const Vector2 q{b2.x - b1.x, b2.y - b1.y};
  // Solves a1 + t * r = b1 + u * q by cross products. For (0,0)-(4,4) against (0,4)-(4,0), den is
  // -32, t and u are both 0.5, and the crossing is (2,2).
  const float den = r.x * q.y - r.y * q.x;
  // Segments on the same line also end here, even when they overlap.
  if (std::abs(den) < kEpsilon) return false;
  const Vector2 c{b1.x - a1.x, b1.y - a1.y};
  const float t = (c.x * q.y - c.y * q.x) / den;
  if (t < 0 || t > 1) return false;
  const float u = (c.x * r.y - c.y * r.x) / den;
  if (u < 0 || u > 1) return false;
  intersection = {a1.x + t * r.x, a1.y + t * r.y};
  return true;
}

bool MapWorldViewport::Intersect(const MapWorldViewport& viewport, const MapWorldLine& line, MapWorldLine& result) {
  result = {};
  const float right = viewport.X + viewport.Width, bottom = viewport.Y + viewport.Height;
  const auto inside = [&](Vector2 p) { return viewport.X <= p.x && p.x < right && viewport.Y <= p.y && p.y < bottom; };
  // The rectangle is convex, so two inside ends mean the whole line is inside.
  if (inside(line.From) && inside(line.To)) {
    result = line;
    return true;
  }
  const Vector2 edges[4][2] = {{{viewport.X, viewport.Y}, {viewport.X, bottom}},
                               {{viewport.X, viewport.Y}, {right, viewport.Y}},
                               {{right, viewport.Y}, {right, bottom}},
                               {{viewport.X, bottom}, {right, bottom}}};
  std::vector<Vector2> points;
  for (const auto& edge : edges) {
    Vector2 point;
    if (Intersects(line.From, line.To, edge[0], edge[1], point)) points.push_back(point);
  }
  // The hits follow the order of the edges (left, top, right, bottom), so the result may run
  // opposite to the line.
  if (points.size() == 2) {
    result = {points[0], points[1]};
    return true;
  }
  if (points.size() != 1) return false;
  // With one hit, the end kept is From when it lies inside, otherwise To.
  result = inside(line.From) ? MapWorldLine{line.From, points[0]} : MapWorldLine{points[0], line.To};
  return true;
}

}  // namespace orbisk
