#include "engine/render/sprite_geometry.h"

#include "engine/render/sliced_on_screen.h"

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

namespace {

// One axis of a nine-slice: where each piece lies (in units) and what of the picture it shows (fractions of it).
struct SlicedSpans {
  std::array<float, 6> from{}, to{}, pictureFrom{}, pictureTo{};
  int count = 0;
  void Add(float at0, float at1, float fraction0, float fraction1) {
    from[count] = at0, to[count] = at1, pictureFrom[count] = fraction0, pictureTo[count++] = fraction1;
  }
};

// Most of a picture's pixels a screen's pixel on a border's outer edge shows: two, as thin as the pictures' outlines
// are, so that what it samples is the picture's edge and never the inside of a border squeezed many pixels to one.
constexpr float kEdgePicturePixels = 2;

// A border of `units` that shows `pixels` of the picture from its outer edge, on `lower` or upper side of an axis
// starting at `at`: one piece, or, where the screen squeezes more than the edge's pixels of it into a screen pixel,
// a screen pixel's strip showing the picture's outer edge beside the rest of the border showing the rest as before.
void AddBorder(SlicedSpans& spans, float at, float units, float pixels, float size, bool lower, float pixelsPerUnit) {
  if (units <= 0) return;
  const float strip = pixelsPerUnit > 0 ? std::min(units, 1 / pixelsPerUnit) : 0;
  const float perScreenPixel = strip > 0 ? pixels / units * strip : 0;
  if (perScreenPixel <= kEdgePicturePixels) {
    const float inner = pixels / size;
    return lower ? spans.Add(at, at + units, 0, inner) : spans.Add(at, at + units, 1 - inner, 1);
  }
  const float edge = kEdgePicturePixels / size, restFrom = perScreenPixel / size, inner = pixels / size;
  if (lower) {
    spans.Add(at, at + strip, 0, edge);
    if (units > strip) spans.Add(at + strip, at + units, restFrom, inner);
  } else {
    if (units > strip) spans.Add(at, at + units - strip, 1 - inner, 1 - restFrom);
    spans.Add(at + units - strip, at + units, 1 - edge, 1);
  }
}

// The pieces along one axis: the borders given in units (0 leaves one out) and the middle between them.
SlicedSpans AxisSpans(float at, float length, float lower, float upper, float middle, float lowerPixels,
                      float upperPixels, float size, float pixelsPerUnit) {
  SlicedSpans spans;
  AddBorder(spans, at, lower, lowerPixels, size, true, pixelsPerUnit);
  if (middle > 0) spans.Add(at + lower, at + length - upper, lowerPixels / size, 1 - upperPixels / size);
  AddBorder(spans, at + length - upper, upper, upperPixels, size, false, pixelsPerUnit);
  return spans;
}

// The pieces of a nine-slice, each handed to `add`; with the screen's pixels to a unit (0: not known) each border is
// at least a pixel wide and keeps its outer edge on the screen.
template <class Add>
void SliceInto(const Sprite& sprite, const Rect& rect, float borderScale, float pixelsPerUnit, Add&& add) {
  const Edges& b = sprite.border;
  if (sprite.size.x <= 0 || sprite.size.y <= 0) {
    add(Plain(sprite.uv, rect));
    return;
  }
  // Border sizes in units, each at least a screen's pixel where the screen's pixels are known, shrunk evenly on an
  // axis where the rectangle is smaller than both borders.
  const auto atLeastAPixel = [pixelsPerUnit](float border, float units) {
    return border > 0 && pixelsPerUnit > 0 ? std::max(units, 1 / pixelsPerUnit) : units;
  };
  float left = atLeastAPixel(b.left, b.left * borderScale), right = atLeastAPixel(b.right, b.right * borderScale);
  float bottom = atLeastAPixel(b.bottom, b.bottom * borderScale), top = atLeastAPixel(b.top, b.top * borderScale);
  // Which of the pieces show is told by their sizes, never by their edges' positions: the rounding of an edge at one
  // place and not another would make a shrunk middle appear and vanish as the same rectangle moves. For the same
  // reason the strips that keep a border's outer edge are a pixel wide wherever the rectangle lies.
  float middleWidth = rect.width - left - right, middleHeight = rect.height - bottom - top;
  if (float sum = left + right; sum > rect.width && sum > 0)
    left *= rect.width / sum, right *= rect.width / sum, middleWidth = 0;
  if (float sum = bottom + top; sum > rect.height && sum > 0)
    bottom *= rect.height / sum, top *= rect.height / sum, middleHeight = 0;
  const SlicedSpans columns =
      AxisSpans(rect.x, rect.width, left, right, middleWidth, b.left, b.right, sprite.size.x, pixelsPerUnit);
  const SlicedSpans rows =
      AxisSpans(rect.y, rect.height, bottom, top, middleHeight, b.bottom, b.top, sprite.size.y, pixelsPerUnit);
  for (int row = 0; row < rows.count; ++row) {
    for (int col = 0; col < columns.count; ++col) {
      Rect at{columns.from[col], rows.from[row], columns.to[col] - columns.from[col], rows.to[row] - rows.from[row]};
      Rect uv{sprite.uv.x + sprite.uv.width * columns.pictureFrom[col],
              sprite.uv.y + sprite.uv.height * (1 - rows.pictureTo[row]),
              sprite.uv.width * (columns.pictureTo[col] - columns.pictureFrom[col]),
              sprite.uv.height * (rows.pictureTo[row] - rows.pictureFrom[row])};
      add(Plain(uv, at));
    }
  }
}

}  // namespace

FewQuads Sliced(const Sprite& sprite, const Rect& rect, float borderScale) {
  // Without the screen's pixels there are no edge strips: nine pieces at most.
  FewQuads quads;
  SliceInto(sprite, rect, borderScale, 0, [&quads](const SpriteQuad& quad) { quads.Add(quad); });
  return quads;
}

void SlicedOnScreen(const Sprite& sprite, const Rect& rect, float borderScale, float pixelsPerUnit,
                    std::vector<SpriteQuad>& quads) {
  quads.clear();
  SliceInto(sprite, rect, borderScale, pixelsPerUnit, [&quads](const SpriteQuad& quad) { quads.push_back(quad); });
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
