#include "engine/world/world_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/world/world_context.h"

namespace orbisk::engine {

void WorldPieces::Bounds::Hold(Vector3 at, float pieceReach) {
  if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z) || !std::isfinite(pieceReach))
    unbounded = true;
  if (empty) {
    low = high = at;
    reach = pieceReach;
    empty = false;
    return;
  }
  low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
  high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
  reach = std::max(reach, pieceReach);
}

void WorldPieces::Add(Piece piece) {
  auto named = std::ranges::find(_pictures, piece.spriteName, &Named::name);
  if (named == _pictures.end()) named = _pictures.insert(_pictures.end(), Named{piece.spriteName, {}, 0});
  ++named->pieces;
  _pictureOf.push_back(static_cast<size_t>(named - _pictures.begin()));
  // Whatever the facing and the turn, no corner lies farther from the point than the far corner from the pivot.
  const float across = piece.size.x * std::max(piece.pivot.x, 1 - piece.pivot.x);
  const float along = piece.size.y * std::max(piece.pivot.y, 1 - piece.pivot.y);
  const float reach = std::hypot(across, along);
  _all.Hold(piece.at, reach);
  if (_pieces.size() % kRun == 0) _runs.emplace_back();
  _runs.back().Hold(piece.at, reach);
  const QuadTurn turn = QuadTurn::Of(piece.rotation);
  _pieces.push_back(std::move(piece));
  _turns.push_back(turn);
}

void WorldPieces::Clear() {
  _pieces.clear();
  _turns.clear();
  _pictureOf.clear();
  _pictures.clear();
  _all = {};
  _runs.clear();
}

const Sprite* WorldPieces::Picture(size_t index) {
  if (_pictures.at(_pictureOf.at(index)).name.empty()) return nullptr;
  return Picture(index, WorldContext::Of(Stage()));
}

const Sprite* WorldPieces::Picture(size_t index, WorldContext& context) {
  return NamedPicture(_pictureOf.at(index), context);
}

const Sprite* WorldPieces::NamedPicture(size_t name, WorldContext& context) {
  Named& named = _pictures.at(name);
  if (named.name.empty()) return nullptr;
  if (named.resolvedFor != context.SpritesGeneration()) {
    named.sprite = context.FindSprite(named.name);
    named.resolvedFor = context.SpritesGeneration();
  }
  return named.sprite ? &*named.sprite : nullptr;
}

bool WorldPieces::MayShow(const Camera& camera) const { return BoxMayShow(_all, camera); }

bool WorldPieces::BoxMayShow(const Bounds& bounds, const Camera& camera) const {
  if (bounds.empty) return false;
  if (bounds.unbounded) return true;
  // The box of the points in the world, widened by the reach (sizes are in world units) and a little more, so that
  // rounding in the box's corners never passes over a piece that its own corners would show.
  const engine::Transform& transform = Transform();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  Vector3 low{kInf, kInf, kInf}, high{-kInf, -kInf, -kInf};
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local{corner & 1 ? bounds.high.x : bounds.low.x, corner & 2 ? bounds.high.y : bounds.low.y,
                        corner & 4 ? bounds.high.z : bounds.low.z};
    const Vector3 world = transform.TransformPoint(local);
    low = {std::min(low.x, world.x), std::min(low.y, world.y), std::min(low.z, world.z)};
    high = {std::max(high.x, world.x), std::max(high.y, world.y), std::max(high.z, world.z)};
  }
  const float reach = bounds.reach * 1.001f + 1e-3f;
  low = low - Vector3{reach, reach, reach};
  high = high + Vector3{reach, reach, reach};
  const Vector2 viewport = camera.Viewport();
  float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
  int behind = 0;
  for (int corner = 0; corner < 8; ++corner) {
    auto p =
        camera.WorldToScreen({corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
    if (!p) {
      ++behind;
      continue;
    }
    minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
    minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
  }
  // Depth in front of the camera is linear in the point, so a box wholly behind it holds nothing in front, where a
  // piece would need a corner to show; a box that reaches behind it may show anywhere.
  if (behind == 8) return false;
  if (behind > 0) return true;
  constexpr float kMargin = 1;  // pixels
  return maxX >= -kMargin && minX <= viewport.x + kMargin && maxY >= -kMargin && minY <= viewport.y + kMargin;
}

}  // namespace orbisk::engine
