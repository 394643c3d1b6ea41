#include "engine/world/world_geometry.h"

#include <algorithm>
#include <cmath>

namespace orbisk::engine::WorldGeometry {
namespace {

// The plane's right and up for the picture, before rotation.
std::pair<Vector3, Vector3> Axes(WorldFacing facing, const Camera& camera) {
  switch (facing) {
    case WorldFacing::Ground: return {{1, 0, 0}, {0, 0, -1}};
    case WorldFacing::Billboard: return {camera.Right(), camera.Up()};
    case WorldFacing::Upright: break;
  }
  return {{1, 0, 0}, {0, 1, 0}};
}

struct Span {
  float from, to;    // fractions of the quad
  float start, end;  // fractions of the picture
};

// Cuts 0..1 of the quad where the repeats (value = fraction * tiling + offset) cross whole numbers.
std::vector<Span> Cut(float tiling, float offset) {
  if (!(tiling > 0) || !std::isfinite(tiling)) tiling = 1;
  tiling = std::min(tiling, kMaxRepeats);
  if (!std::isfinite(offset)) offset = 0;
  offset -= std::floor(offset);
  std::vector<Span> spans;
  float at = offset, end = offset + tiling;
  while (at < end - 1e-6f) {
    float next = std::min(std::floor(at) + 1, end);
    float base = std::floor(at);
    spans.push_back({(at - offset) / tiling, (next - offset) / tiling, at - base, next - base});
    at = next;
  }
  return spans;
}

}  // namespace

std::array<Vector3, 4> Corners(WorldFacing facing, Vector3 anchor, Vector2 size, Vector2 pivot, const QuadTurn& turn,
                               const Camera& camera) {
  auto [right, up] = Axes(facing, camera);
  if (turn.turned) {
    const float c = turn.cos, s = turn.sin;
    Vector3 turnedRight = right * c + up * s, turnedUp = up * c - right * s;
    right = turnedRight;
    up = turnedUp;
  }
  Vector3 across = right * size.x, along = up * size.y;
  Vector3 lowerLeft = anchor - across * pivot.x - along * pivot.y;
  return {lowerLeft, lowerLeft + across, lowerLeft + across + along, lowerLeft + along};
}

void Pieces(const std::array<Vector3, 4>& corners, const Rect& uv, Vector2 tiling, Vector2 offset,
            std::vector<SpriteQuad>& out) {
  // The corners make a parallelogram, so a point at fractions (s, t) is lower left + s * across + t * along.
  Vector3 across = corners[1] - corners[0], along = corners[3] - corners[0];
  auto at = [&](float s, float t) { return corners[0] + across * s + along * t; };
  auto uvAt = [&](float fx, float fy) { return Vector2{uv.x + uv.width * fx, uv.y + uv.height * (1 - fy)}; };
  const std::vector<Span> columns = Cut(tiling.x, offset.x);
  for (const Span& row : Cut(tiling.y, offset.y)) {
    for (const Span& column : columns) {
      out.push_back(
          {{at(column.from, row.from), at(column.to, row.from), at(column.to, row.to), at(column.from, row.to)},
           {uvAt(column.start, row.start), uvAt(column.end, row.start), uvAt(column.end, row.end),
            uvAt(column.start, row.end)}});
    }
  }
}

}  // namespace orbisk::engine::WorldGeometry
