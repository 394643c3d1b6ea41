// Region and RegionF: rectangles with the origin at the top-left, Right = x + width and Bottom = y + height; Edge, a
// segment between two integer points. Region's arithmetic wraps in 32 bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "gamedata/geometry/point.h"

namespace orbisk {

// Equality respects direction: the same segment with its ends swapped compares unequal.
struct Edge {
  Point From;
  Point To;
  friend constexpr bool operator==(const Edge&, const Edge&) = default;
};

// Right and Bottom lie one past the last cell: {2, 3, 4, 5} has Right 6 and Bottom 8, but MaxX 5
// and MaxY 7.
struct Region {
  std::int32_t x = 0, y = 0, width = 0, height = 0;

  constexpr void SetTo(std::int32_t nx, std::int32_t ny, std::int32_t nw, std::int32_t nh) {
    x = nx, y = ny, width = nw, height = nh;
  }
  // Adding through Point borrows its wrapping addition, which avoids signed overflow.
  constexpr std::int32_t Right() const { return (Point{x, y} + Point{width, height}).x; }
  constexpr std::int32_t Bottom() const { return (Point{x, y} + Point{width, height}).y; }
  // The last column and row inside; the origin itself for an empty extent.
  constexpr std::int32_t MaxX() const { return width == 0 ? x : Right() - 1; }
  constexpr std::int32_t MaxY() const { return height == 0 ? y : Bottom() - 1; }
  constexpr Edge LeftEdge() const { return {{x, y}, {x, Bottom()}}; }
  // Lies on Right(), one past MaxX. The four edges run left to right or top to bottom.
  constexpr Edge RightEdge() const { return {{Right(), y}, {Right(), Bottom()}}; }
  constexpr Edge TopEdge() const { return {{x, y}, {Right(), y}}; }
  constexpr Edge BottomEdge() const { return {{x, Bottom()}, {Right(), Bottom()}}; }
  // True only when all four fields are zero; a zero-sized rectangle away from the origin is not
  // empty by this test.
  constexpr bool IsEmpty() const { return x == 0 && y == 0 && width == 0 && height == 0; }
  constexpr bool Contains(const Region& r) const {
    // Shared borders are allowed, so a region contains itself.
    return x <= r.x && r.Right() <= Right() && y <= r.y && r.Bottom() <= Bottom();
  }
  // The interiors overlap.
  constexpr bool IsIntersect(const Region& r) const {
    return r.x < Right() && x < r.Right() && r.y < Bottom() && y < r.Bottom();
  }
  // Rectangles that only touch give a rectangle of zero width or height on the touching line.
  static constexpr Region Intersect(const Region& a, const Region& b) {
    // The larger origin and the smaller far edge bound the overlap: {0, 0, 4, 4} with {2, 1, 5, 2}
    // gives {2, 1, 2, 2}.
    const auto left = std::max(a.x, b.x), right = std::min(a.Right(), b.Right());
    const auto top = std::max(a.y, b.y), bottom = std::min(a.Bottom(), b.Bottom());
    // Only a real gap gives the all-zero region; {0, 0, 4, 4} and {4, 0, 2, 4} touch and give {4,
    // 0, 0, 4}.
    if (right < left || bottom < top) return {};
    return {left, top, right - left, bottom - top};
  }
  constexpr Region IntersectWidth(const Region& r) const { return Intersect(*this, r); }
  // The smallest rectangle around both, including any gap between them. An all-zero region still
  // counts as a point at the origin: joined with {5, 5, 2, 2} it gives {0, 0, 7, 7}.
  static constexpr Region Union(const Region& a, const Region& b) {
    const auto left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
  }
  constexpr void UnionWith(const Region& r) { *this = Union(*this, r); }
  std::string ToJson() const;
  friend constexpr bool operator==(const Region&, const Region&) = default;
};

// The float counterpart of Region, without wrapping or last-cell helpers, since its edges are
// continuous.
struct RegionF {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr void Set(float nx, float ny, float nw, float nh) { x = nx, y = ny, width = nw, height = nh; }
  constexpr float Right() const { return x + width; }
  constexpr float Bottom() const { return y + height; }
  constexpr bool IsEmpty() const { return x == 0 && y == 0 && width == 0 && height == 0; }
  constexpr bool Contains(const RegionF& r) const {
    return x <= r.x && r.x + r.width <= Right() && y <= r.y && r.y + r.height <= Bottom();
  }
  // Closed rectangles when `includeEdge` (touching counts), open ones otherwise.
  constexpr bool IsIntersect(const RegionF& r, bool includeEdge) const {
    if (includeEdge) return x <= r.x + r.width && r.x <= Right() && r.y <= Bottom() && y <= r.y + r.height;
    return x < r.x + r.width && r.x < Right() && r.y < Bottom() && y < r.y + r.height;
  }
  static constexpr RegionF Intersect(const RegionF& a, const RegionF& b) {
    const auto left = std::max(a.x, b.x), right = std::min(a.Right(), b.Right());
    const auto top = std::max(a.y, b.y), bottom = std::min(a.Bottom(), b.Bottom());
    // Written as a negation so that a NaN edge reaching this test gives the all-zero rectangle
    // too. Touching rectangles pass and keep a zero width or height.
    if (!(left <= right && top <= bottom)) return {};
    return {left, top, right - left, bottom - top};
  }
  static constexpr RegionF Union(const RegionF& a, const RegionF& b) {
    // The size is measured from the new origin, so left and top must be known first.
    const auto left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::max(a.Right(), b.Right()) - left, std::max(a.Bottom(), b.Bottom()) - top};
  }
  constexpr void UnionWith(const RegionF& r) { *this = Union(*this, r); }
  std::string ToJson() const;
  friend constexpr bool operator==(const RegionF&, const RegionF&) = default;
};

}  // namespace orbisk
