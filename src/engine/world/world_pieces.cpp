#include "engine/world/world_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/world/world_context.h"

namespace orbisk::engine {

void WorldPieces::Add(Piece piece) {
  auto named = std::ranges::find(_pictures, piece.spriteName, &NamedPicture::name);
  if (named == _pictures.end()) named = _pictures.insert(_pictures.end(), NamedPicture{piece.spriteName, {}, 0});
  _pictureOf.push_back(static_cast<size_t>(named - _pictures.begin()));
  // Whatever the facing and the turn, no corner lies farther from the point than the far corner from the pivot.
  const float across = piece.size.x * std::max(piece.pivot.x, 1 - piece.pivot.x);
  const float along = piece.size.y * std::max(piece.pivot.y, 1 - piece.pivot.y);
  const float reach = std::hypot(across, along);
  if (_pieces.empty()) {
    _low = _high = piece.at;
    _reach = reach;
  } else {
    _low = {std::min(_low.x, piece.at.x), std::min(_low.y, piece.at.y), std::min(_low.z, piece.at.z)};
    _high = {std::max(_high.x, piece.at.x), std::max(_high.y, piece.at.y), std::max(_high.z, piece.at.z)};
    _reach = std::max(_reach, reach);
  }
  const QuadTurn turn = QuadTurn::Of(piece.rotation);
  _pieces.push_back(std::move(piece));
  _turns.push_back(turn);
}

void WorldPieces::Clear() {
  _pieces.clear();
  _turns.clear();
  _pictureOf.clear();
  _pictures.clear();
  _low = _high = {};
  _reach = 0;
}

const Sprite* WorldPieces::Picture(size_t index) {
  if (_pictures.at(_pictureOf.at(index)).name.empty()) return nullptr;
  return Picture(index, WorldContext::Of(Stage()));
}

const Sprite* WorldPieces::Picture(size_t index, WorldContext& context) {
  NamedPicture& named = _pictures.at(_pictureOf.at(index));
  if (named.name.empty()) return nullptr;
  if (named.resolvedFor != context.SpritesGeneration()) {
    named.sprite = context.FindSprite(named.name);
    named.resolvedFor = context.SpritesGeneration();
  }
  return named.sprite ? &*named.sprite : nullptr;
}

bool WorldPieces::MayShow(const Camera& camera) const {
  if (_pieces.empty()) return false;
  if (!std::isfinite(_reach)) return true;
  // The box of the points in the world, widened by the reach (sizes are in world units).
  const engine::Transform& transform = Transform();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vector3 low{kInf, kInf, kInf}, high{-kInf, -kInf, -kInf};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? _high.x : _low.x, corner & 2 ? _high.y : _low.y, corner & 4 ? _high.z : _low.z};
    const Vector3 world = transform.TransformPoint(local);
    low = {std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z)};
    high = {std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z)};
  }
  low = low - Vector3{_reach, _reach, _reach};
  high = high + Vector3{_reach, _reach, _reach};
  const Vector2 viewport = camera.Viewport();
  float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
  for (int corner = 0; corner < 8; ++corner) {
    auto p =
        camera.WorldToScreen({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
    // A box that reaches behind the camera may show anywhere.
    if (!p) return true;
    minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
    minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
  }
  return maxX >= 0 && minX <= viewport.x && maxY >= 0 && minY <= viewport.y;
}

}  // namespace orbisk::engine
