#include "engine/world/world_draw_list.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/motion/particle_emitter.h"
#include "engine/motion/skeleton.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/world/world_geometry.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine {
namespace {

float ScreenHeight(const Camera& camera, Vector3 point) {
  auto screen = camera.WorldToScreen(point);
  return screen ? screen->y : -std::numeric_limits<float>::infinity();
}

// Whether any part of the quad may show: its screen box meets the viewport. A quad reaching behind the camera is
// kept unless all of it is behind.
bool Visible(const Camera& camera, const std::array<Vector3, 4>& corners) {
  Vector2 viewport = camera.Viewport();
  float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  int behind = 0;
  for (const Vector3& corner : corners) {
    auto p = camera.WorldToScreen(corner);
    if (!p) {
      ++behind;
      continue;
    }
    minX = std::min(minX, p->x), maxX = std::max(maxX, p->x);
    minY = std::min(minY, p->y), maxY = std::max(maxY, p->y);
  }
  if (behind == 4) return false;
  if (behind > 0) return true;
  return maxX >= 0 && minX <= viewport.x && maxY >= 0 && minY <= viewport.y;
}

template <class T>
void AddSelfDrawn(Stage& stage, const Camera& camera, std::vector<WorldEntry>& entries) {
  for (const auto& drawn : stage.FindObjectsOfType<T>()) {
    if (!drawn->IsActiveAndEnabled()) continue;
    Vector3 at = drawn->Transform().WorldPosition();
    entries.push_back({&*drawn,
                       nullptr,
                       nullptr,
                       {at, at, at, at},
                       drawn->layer,
                       drawn->order,
                       ScreenHeight(camera, at),
                       static_cast<uint32_t>(entries.size())});
  }
}

}  // namespace

std::vector<WorldEntry> WorldDrawList::Build(Stage& stage, const Camera& camera, WorldListStats* stats) {
  std::vector<WorldEntry> entries;
  WorldListStats counted;
  auto sprites = stage.FindObjectsOfType<WorldSprite>();
  entries.reserve(sprites.size());
  for (const auto& handle : sprites) {
    WorldSprite& sprite = *handle;
    if (!sprite.IsActiveAndEnabled()) continue;
    if (sprite.material.Opacity() <= 0 || sprite.material.Tint().a <= 0) continue;
    const Sprite* picture = sprite.Picture();
    if (!picture) continue;
    ++counted.sprites;
    Vector3 anchor = sprite.Transform().WorldPosition();
    auto corners = WorldGeometry::Corners(sprite.facing, anchor, sprite.size, sprite.pivot, sprite.rotation, camera);
    if (!Visible(camera, corners)) {
      ++counted.culled;
      continue;
    }
    entries.push_back({&sprite, &sprite, picture, corners, sprite.layer, sprite.order, ScreenHeight(camera, anchor),
                       static_cast<uint32_t>(entries.size())});
  }
  AddSelfDrawn<Skeleton>(stage, camera, entries);
  AddSelfDrawn<ParticleEmitter>(stage, camera, entries);
  std::ranges::sort(entries, [](const WorldEntry& a, const WorldEntry& b) {
    return std::tie(a.layer, a.order, b.screenHeight, a.sequence) <
           std::tie(b.layer, b.order, a.screenHeight, b.sequence);
  });
  if (stats) *stats = counted;
  return entries;
}

bool WorldDrawList::ScreenOutline(const Camera& camera, const std::array<Vector3, 4>& corners,
                                  std::array<Vector2, 4>& outline) {
  for (size_t i = 0; i < 4; ++i) {
    auto p = camera.WorldToScreen(corners[i]);
    if (!p) return false;
    outline[i] = {p->x, p->y};
  }
  return true;
}

}  // namespace orbisk::engine
