#include "engine/render/sprite_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbisk::engine::SpriteGeometry {
namespace {

// The point of the picture at fractions (fx from the left, fy from the bottom) of a sprite's region.
Vector2 UvAt(const Rect& uv, float fx, float fy) { return {uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)}; }

// The part of a region between fractions of it, as a plain quad.
SpriteQuad Part(const Rect& uv, const Rect& rect, float fx0, float fy0, float fx1, float fy1) {
  Rect sub{uv.x + uv.width * fx0, uv.y + uv.height * (1 - fy1), uv.width * (fx1 - fx0), uv.height * (fy1 - fy0)};
  Rect at{rect.x + rect.width * fx0, rect.y + rect.height * fy0, rect.width * (fx1 - fx0), rect.height * (fy1 - fy0)};
  return Plain(sub, at);
}

}  // namespace

SpriteQuad Plain(const Rect& uv, const Rect& rect) {
  return {{Vector3{rect.x, rect.y, 0}, Vector3{rect.Right(), rect.y, 0}, Vector3{rect.Right(), rect.Top(), 0},
           Vector3{rect.x, rect.Top(), 0}},
          {UvAt(uv, 0, 0), UvAt(uv, 1, 0), UvAt(uv, 1, 1), UvAt(uv, 0, 1)}};
}

FewQuads Sliced(const Sprite& sprite, const Rect& rect, float borderScale) {
  const Edges& b = sprite.border;
  FewQuads quads;
  if (sprite.size.x <= 0 || sprite.size.y <= 0) {
    quads.Add(Plain(sprite.uv, rect));
    return quads;
  }
  // Border sizes in units, shrunk evenly on an axis where the rectangle is smaller than both borders.
  float left = b.left * borderScale, right = b.right * borderScale;
  float bottom = b.bottom * borderScale, top = b.top * borderScale;
  // Which of the nine pieces show is told by their sizes, never by their edges' positions: the rounding of an edge
  // at one place and not another would make a shrunk middle appear and vanish as the same rectangle moves.
  float middleWidth = rect.width - left - right, middleHeight = rect.height - bottom - top;
  if (float sum = left + right; sum > rect.width && sum > 0)
    left *= rect.width / sum, right *= rect.width / sum, middleWidth = 0;
  if (float sum = bottom + top; sum > rect.height && sum > 0)
    bottom *= rect.height / sum, top *= rect.height / sum, middleHeight = 0;
  const std::array<float, 3> widths{left, middleWidth, right};
  const std::array<float, 3> heights{bottom, middleHeight, top};
  std::array<float, 4> xs{rect.x, rect.x + left, rect.Right() - right, rect.Right()};
  std::array<float, 4> ys{rect.y, rect.y + bottom, rect.Top() - top, rect.Top()};
  std::array<float, 4> us{0, b.left / sprite.size.x, 1 - b.right / sprite.size.x, 1};
  std::array<float, 4> vs{0, b.bottom / sprite.size.y, 1 - b.top / sprite.size.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (widths[col] <= 0 || heights[row] <= 0) continue;
      Rect at{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
      Rect uv{sprite.uv.x + sprite.uv.width * us[col], sprite.uv.y + sprite.uv.height * (1 - vs[row + 1]),
              sprite.uv.width * (us[col + 1] - us[col]), sprite.uv.height * (vs[row + 1] - vs[row])};
      quads.Add(Plain(uv, at));
    }
  }
  return quads;
}

void Tiled(const Sprite& sprite, const Rect& rect, Vector2 tile, std::vector<SpriteQuad>& quads) {
  quads.clear();
  if (tile.x <= 0 || tile.y <= 0 || rect.Empty()) return;
  // A cap on the count keeps a tiny tile on a huge rectangle from flooding the frame.
  constexpr int kMaxTiles = 16384;
  const float columns = std::ceil(rect.width / tile.x), rows = std::ceil(rect.height / tile.y);
  if (columns * rows > kMaxTiles) {
    quads.push_back(Plain(sprite.uv, rect));
    return;
  }
  // Counted, not stepped, so that no rounding adds up over a row; a sliver the division's rounding adds is left out.
  for (int row = 0; row < static_cast<int>(rows); ++row) {
    const float y = rect.y + static_cast<float>(row) * tile.y, h = std::min(tile.y, rect.Top() - y);
    if (h <= 0) break;
    for (int column = 0; column < static_cast<int>(columns); ++column) {
      const float x = rect.x + static_cast<float>(column) * tile.x, w = std::min(tile.x, rect.Right() - x);
      if (w <= 0) break;
      Rect one{x, y, tile.x, tile.y};
      quads.push_back(Part(sprite.uv, one, 0, 0, w / tile.x, h / tile.y));
    }
  }
}

FewQuads Filled(const Rect& uv, const Rect& rect, const Fill& fill) {
  FewQuads quads;
  float amount = std::clamp(fill.amount, 0.f, 1.f);
  if (amount <= 0) return quads;
  switch (fill.method) {
    case FillMethod::Horizontal:
      quads.Add(fill.reverse ? Part(uv, rect, 1 - amount, 0, 1, 1) : Part(uv, rect, 0, 0, amount, 1));
      return quads;
    case FillMethod::Vertical:
      quads.Add(fill.reverse ? Part(uv, rect, 0, 1 - amount, 1, 1) : Part(uv, rect, 0, 0, 1, amount));
      return quads;
    case FillMethod::Radial: break;
  }
  // A fan from the centre over the eight half-edges, clockwise from twelve o'clock (mirrored when reversed).
  static constexpr std::array<Vector2, 9> kRim{
      {{.5f, 1}, {1, 1}, {1, .5f}, {1, 0}, {.5f, 0}, {0, 0}, {0, .5f}, {0, 1}, {.5f, 1}}};
  auto point = [&](Vector2 f) { return fill.reverse ? Vector2{1 - f.x, f.y} : f; };
  auto angleOf = [](Vector2 f) {
    float a = std::atan2(f.x - .5f, f.y - .5f);
    return a < 0 ? a + 2 * std::numbers::pi_v<float> : a;
  };
  float end = amount * 2 * std::numbers::pi_v<float>;
  auto corner = [&](Vector2 f) {
    Vector2 p = point(f);
    return std::pair{Vector3{rect.x + rect.width * p.x, rect.y + rect.height * p.y, 0}, UvAt(uv, p.x, p.y)};
  };
  auto [center, centerUv] = corner({.5f, .5f});
  for (size_t i = 0; i + 1 < kRim.size(); ++i) {
    float from = i == 0 ? 0 : angleOf(kRim[i]);
    if (from >= end) break;
    Vector2 a = kRim[i], b = kRim[i + 1];
    float to = i + 2 == kRim.size() ? 2 * std::numbers::pi_v<float> : angleOf(b);
    if (to > end) {
      // Where the ray at `end` leaves the square, along the segment a..b.
      Vector2 dir{std::sin(end), std::cos(end)};
      float t = 0;
      Vector2 edge = b - a;
      float denom = dir.x * edge.y - dir.y * edge.x;
      if (std::abs(denom) > 1e-6f) t = (dir.y * (a.x - .5f) - dir.x * (a.y - .5f)) / denom;
      b = a + edge * std::clamp(t, 0.f, 1.f);
    }
    auto [pa, ua] = corner(a);
    auto [pb, ub] = corner(b);
    if (fill.reverse) std::swap(pa, pb), std::swap(ua, ub);
    quads.Add({{center, pa, pb, pb}, {centerUv, ua, ub, ub}});
  }
  return quads;
}

}  // namespace orbisk::engine::SpriteGeometry
