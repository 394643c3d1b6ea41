#include "engine/ui/canvas_raycaster.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/raycast_filter.h"

namespace orbisk::engine::ui {

namespace {

struct Installed {
  std::optional<LifetimeDefinition> lifetime;
  // Kept between raycasts, so that their room is not made again for each.
  CanvasPlaces places;
  std::vector<char> targets;     // per graphic of the canvas being hit: whether it is a raycast target
  std::vector<char> wanted;      // per node: kTarget, kAboveTarget or neither
  std::vector<uint32_t> placed;  // the nodes that need places, in order
  ~Installed() {
    if (lifetime) lifetime->Terminate();
  }
};

constexpr char kAboveTarget = 1, kTarget = 2;

// Marks, for each node of the contents, whether a graphic of it is a raycast target now (kTarget), or one lies below
// it (kAboveTarget), and lists those nodes in order: only they need places, since a node's place follows from its
// parent's alone. Whether a graphic takes hits is a plain setting, so it is read afresh each time.
void MarkTargets(const CanvasContents& contents, Installed& installed) {
  // The graphics lie scattered in memory: going through them in order, each is asked for well ahead.
  constexpr size_t kAhead = 32;
  const std::vector<Graphic*>& graphics = contents.graphics;
  std::vector<char>& targets = installed.targets;
  targets.resize(graphics.size());
  for (size_t g = 0; g < kAhead && g < graphics.size(); ++g) __builtin_prefetch(&graphics[g]->raycastTarget);
  for (size_t g = 0; g < graphics.size(); ++g) {
    if (g + kAhead < graphics.size()) __builtin_prefetch(&graphics[g + kAhead]->raycastTarget);
    targets[g] = graphics[g]->raycastTarget ? 1 : 0;
  }
  std::vector<char>& wanted = installed.wanted;
  std::vector<uint32_t>& placed = installed.placed;
  wanted.assign(contents.nodes.size(), 0);
  placed.clear();
  for (size_t i = contents.nodes.size(); i-- > 0;) {
    const CanvasContents::Node& node = contents.nodes[i];
    for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics && wanted[i] != kTarget; ++g)
      if (targets[g]) wanted[i] = kTarget;
    if (!wanted[i]) continue;
    placed.push_back(static_cast<uint32_t>(i));
    if (node.parent >= 0 && !wanted[static_cast<size_t>(node.parent)])
      wanted[static_cast<size_t>(node.parent)] = kAboveTarget;
  }
  std::reverse(placed.begin(), placed.end());
}

bool PassesFilters(const SceneObject& object, Vector2 point) {
  bool groupsCount = true;
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (size_t i = 0; i < at->ComponentCount(); ++i) {
      Component& component = at->ComponentAt(i);
      if (!component.IsActiveAndEnabled()) continue;
      auto* filter = dynamic_cast<IRaycastFilter*>(&component);
      if (!filter) continue;
      auto* group = dynamic_cast<CanvasGroup*>(&component);
      if (group && !groupsCount) continue;
      if (!filter->IsRaycastLocationValid(point)) return false;
      if (group && group->IgnoreParentGroups()) groupsCount = false;
    }
  }
  return true;
}

}  // namespace

void CanvasRaycaster::Install(Stage& stage) {
  auto& installed = stage.Local<Installed>();
  if (installed.lifetime) return;
  installed.lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "CanvasRaycaster"));
  auto& events = EventSystem::Of(stage);
  Stage* owner = &stage;
  events.AddBeforeRaycast(installed.lifetime->Lifetime(), [owner] { LayoutRebuilder::RunPending(*owner); });
  // Layout runs every frame after the late updates (where groups notice changed children), drawn or not.
  stage.AddFrameHook(FrameHook::AfterLateUpdate, installed.lifetime->Lifetime(),
                     [owner] { LayoutRebuilder::RunPending(*owner); });
  events.AddRaycaster(installed.lifetime->Lifetime(),
                      [owner](Vector2 screen, std::vector<RaycastHit>& hits) { Raycast(*owner, screen, hits); });
}

void CanvasRaycaster::Raycast(Stage& stage, Vector2 screen, std::vector<RaycastHit>& hits) {
  // Depth counts the objects met, canvas after canvas, in drawing order.
  int depth = 0;
  Installed& installed = stage.Local<Installed>();
  CanvasPlaces& places = installed.places;
  for (const CanvasPass& pass : CanvasesInOrder(stage)) {
    Vector2 point = pass.canvas->ScreenToCanvas(screen);
    const CanvasContents& contents = CanvasContents::Of(*pass.canvas);
    const int before = depth;
    depth += static_cast<int>(contents.walked);
    MarkTargets(contents, installed);
    const std::vector<uint32_t>& placed = installed.placed;
    places.Resize(contents.nodes.size());
    for (size_t k = 0; k < CanvasPlaces::kPrefetchAhead && k < placed.size(); ++k)
      CanvasPlaces::Prefetch(contents, placed[k]);
    for (size_t k = 0; k < placed.size(); ++k) {
      if (k + CanvasPlaces::kPrefetchAhead < placed.size())
        CanvasPlaces::Prefetch(contents, placed[k + CanvasPlaces::kPrefetchAhead]);
      const size_t i = placed[k];
      places.TakeOne(contents, i);
      const CanvasContents::Node& node = contents.nodes[i];
      if (installed.wanted[i] != kTarget || !node.object->IsRect()) continue;
      if (!PlacementCovers(places.PlacementOf(contents, i), point) || !PassesFilters(*node.object, point)) continue;
      hits.push_back({node.object->Self(), pass.layer, pass.order, before + static_cast<int>(node.ordinal) + 1, point});
    }
  }
}

}  // namespace orbisk::engine::ui
