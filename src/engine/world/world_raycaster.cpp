#include "engine/world/world_raycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/lifetime.h"
#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/world/world_context.h"
#include "engine/world/world_draw_list.h"
#include "engine/world/world_sprite.h"

namespace orbisk::engine {
namespace {

struct Installed {
  std::optional<LifetimeDefinition> lifetime;
  ~Installed() {
    if (lifetime) lifetime->Terminate();
  }
};

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A convex outline of either winding holds the point when the point is on one side of every edge.
bool Holds(const std::array<Vector2, 4>& outline, Vector2 point) {
  bool below = false, above = false;
  for (size_t i = 0; i < 4; ++i) {
    float cross = Cross(outline[i], outline[(i + 1) % 4], point);
    below |= cross < 0;
    above |= cross > 0;
  }
  return below != above;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 CrossOf(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// Where the ray meets the quad's plane, in the plane's two world axes.
Vector2 PlanePoint(const Ray& ray, const WorldEntry& entry) {
  Vector3 normal = CrossOf(entry.corners[1] - entry.corners[0], entry.corners[3] - entry.corners[0]);
  float facing = Dot(normal, ray.direction);
  Vector3 hit = entry.corners[0];
  if (std::abs(facing) > 1e-9f) hit = ray.At(Dot(entry.corners[0] - ray.origin, normal) / facing);
  bool ground = entry.sprite->Facing() == WorldFacing::Ground;
  return {hit.x, ground ? hit.z : hit.y};
}

bool TakesTaps(const WorldSprite& sprite) { return sprite.raycastTarget; }

// Each sprite that `takes` under the point, back to front, with its place in the drawing order.
template <class Takes, class Visit>
void HitsUnder(Stage& stage, const Camera& camera, Vector2 screen, Takes takes, Visit visit) {
  const auto& entries = WorldDrawList::Drawn(stage, camera);
  std::array<Vector2, 4> outline;
  // The sprites lie all over memory: whether each takes taps is asked for a few entries ahead.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + kAhead < entries.size()) {
      if (const WorldSprite* coming = entries[i + kAhead].sprite) __builtin_prefetch(&coming->raycastTarget);
    }
    const WorldEntry& entry = entries[i];
    if (!entry.sprite || !takes(*entry.sprite)) continue;
    if (WorldDrawList::ScreenOutline(camera, entry.corners, outline) && Holds(outline, screen))
      visit(entry, static_cast<int>(i));
  }
}

}  // namespace

void WorldRaycaster::Install(Stage& stage) {
  auto& installed = stage.Local<Installed>();
  if (installed.lifetime) return;
  installed.lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "WorldRaycaster"));
  Stage* owner = &stage;
  EventSystem::Of(stage).AddRaycaster(
      installed.lifetime->Lifetime(),
      [owner](Vector2 screen, std::vector<RaycastHit>& hits, const RaycastCovered& covered) {
        // Below a hit of the interface that is sure to be on top, no sprite can be; the interface is asked first.
        if (covered(kHitLayer, 0, std::numeric_limits<int>::max())) return;
        if (auto camera = WorldContext::Of(*owner).CurrentCamera()) Raycast(*owner, *camera, screen, hits);
      },
      kHitLayer);
}

void WorldRaycaster::Raycast(Stage& stage, const Camera& camera, Vector2 screen, std::vector<RaycastHit>& hits) {
  Ray ray = camera.ScreenRay(screen);
  HitsUnder(stage, camera, screen, TakesTaps, [&](const WorldEntry& entry, int depth) {
    hits.push_back({entry.sprite->ObjectHandle(), kHitLayer, 0, depth, PlanePoint(ray, entry)});
  });
}

Handle<WorldSprite> WorldRaycaster::FrontMost(Stage& stage, Vector2 screen) {
  auto camera = WorldContext::Of(stage).CurrentCamera();
  if (!camera) return {};
  WorldSprite* top = nullptr;
  HitsUnder(stage, *camera, screen, TakesTaps, [&](const WorldEntry& entry, int) { top = entry.sprite; });
  return top ? Handle<WorldSprite>(*top) : Handle<WorldSprite>();
}

Handle<WorldSprite> WorldRaycaster::FrontMost(Stage& stage, const Camera& camera, Vector2 screen,
                                              const std::function<bool(const WorldSprite&)>& pick) {
  WorldSprite* top = nullptr;
  HitsUnder(stage, camera, screen, pick, [&](const WorldEntry& entry, int) { top = entry.sprite; });
  return top ? Handle<WorldSprite>(*top) : Handle<WorldSprite>();
}

}  // namespace orbisk::engine
