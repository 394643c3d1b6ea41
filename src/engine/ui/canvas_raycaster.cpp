#include "engine/ui/canvas_raycaster.h"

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
  CanvasPlaces places;  // kept between raycasts, so that its room is not made again for each
  ~Installed() {
    if (lifetime) lifetime->Terminate();
  }
};

bool PassesFilters(const SceneObject& object, Vector2 point) {
  bool groupsCount = true;
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (auto& component : at->Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      auto filter = HandleAs<IRaycastFilter>(component);
      if (!filter) continue;
      auto group = HandleAs<CanvasGroup>(component);
      if (group && !groupsCount) continue;
      if (!filter->IsRaycastLocationValid(point)) return false;
      if (group && group->ignoreParentGroups) groupsCount = false;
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
  CanvasPlaces& places = stage.Local<Installed>().places;
  for (const CanvasPass& pass : CanvasesInOrder(stage)) {
    Vector2 point = pass.canvas->ScreenToCanvas(screen);
    const CanvasContents& contents = CanvasContents::Of(*pass.canvas);
    places.Take(contents);
    const int before = depth;
    depth += static_cast<int>(contents.walked);
    for (size_t i = 0; i < contents.nodes.size(); ++i) {
      const CanvasContents::Node& node = contents.nodes[i];
      if (!node.object->IsRect()) continue;
      for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g) {
        if (!contents.graphics[g]->raycastTarget) continue;
        if (!PlacementCovers(places.PlacementOf(contents, i), point) || !PassesFilters(*node.object, point)) continue;
        hits.push_back(
            {node.object->Self(), pass.layer, pass.order, before + static_cast<int>(node.ordinal) + 1, point});
        break;
      }
    }
  }
}

}  // namespace orbisk::engine::ui
