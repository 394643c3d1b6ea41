// The quads that nine-slice, tiled and filled sprites are made of, computed on the CPU so that they batch with plain
// sprites. A triangle is a quad whose last corner repeats its third.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/draw_style.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"

namespace orbisk::engine {

// Corners lower left, lower right, upper right, upper left; texture coordinates with v = 0 at the picture's top.
struct SpriteQuad {
  std::array<Vector3, 4> positions;
  std::array<Vector2, 4> uvs;
};

// The few quads of a nine-slice or a fill, kept in place: the interface draws many of them a frame, and a list on the
// heap for each cost more than working the quads out.
class FewQuads {
 public:
  static constexpr size_t kMost = 9;

  void Add(const SpriteQuad& quad) { _quads[_count++] = quad; }
  size_t size() const { return _count; }
  bool empty() const { return _count == 0; }
  const SpriteQuad& operator[](size_t index) const { return _quads[index]; }
  operator std::span<const SpriteQuad>() const { return {_quads.data(), _count}; }

 private:
  std::array<SpriteQuad, kMost> _quads;
  size_t _count = 0;
};

namespace SpriteGeometry {

SpriteQuad Plain(const Rect& uv, const Rect& rect);
FewQuads Sliced(const Sprite& sprite, const Rect& rect, float borderScale);
// Into `quads`, emptied first, so that a caller drawing many keeps one list.
void Tiled(const Sprite& sprite, const Rect& rect, Vector2 tile, std::vector<SpriteQuad>& quads);
FewQuads Filled(const Rect& uv, const Rect& rect, const Fill& fill);

}  // namespace SpriteGeometry
}  // namespace orbisk::engine
