#include "engine/world/world_geometry.h"

#include <algorithm>
#include <cmath>

namespace orbisk::engine::WorldGeometry {
namespace {

struct Span {
  float from, to;    // fractions of the quad
  float start, end;  // fractions of the picture
};

// Cuts 0..1 of the quad where the repeats (value = fraction * tiling + offset) cross whole numbers.
void Cut(float tiling, float offset, std::vector<Span>& spans) {
  if (!(tiling > 0) || !std::isfinite(tiling)) tiling = 1;
  tiling = std::min(tiling, kMaxRepeats);
  if (!std::isfinite(offset)) offset = 0;
  offset -= std::floor(offset);
  spans.clear();
  float at = offset, end = offset + tiling;
  while (at < end - 1e-6f) {
    float next = std::min(std::floor(at) + 1, end);
    float base = std::floor(at);
    spans.push_back({(at - offset) / tiling, (next - offset) / tiling, at - base, next - base});
    at = next;
  }
}

}  // namespace

void Pieces(const std::array<Vector3, 4>& corners, const Rect& uv, Vector2 tiling, Vector2 offset,
            std::vector<SpriteQuad>& out) {
  // The corners make a parallelogram, so a point at fractions (s, t) is lower left + s * across + t * along.
  Vector3 across = corners[1] - corners[0], along = corners[3] - corners[0];
  auto at = [&](float s, float t) { return corners[0] + across * s + along * t; };
  auto uvAt = [&](float fx, float fy) { return Vector2{uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)}; };
  // Every tiled quad of every frame is cut: the spans' storage is kept from one to the next.
  thread_local std::vector<Span> columns, rows;
  Cut(tiling.x, offset.x, columns);
  Cut(tiling.y, offset.y, rows);
  for (const Span& row : rows) {
    for (const Span& column : columns) {
      out.push_back(
          {{at(column.from, row.from), at(column.to, row.from), at(column.to, row.to), at(column.from, row.to)},
           {uvAt(column.start, row.start), uvAt(column.end, row.start), uvAt(column.end, row.end),
            uvAt(column.start, row.end)}});
    }
  }
}

}  // namespace orbisk::engine::WorldGeometry
