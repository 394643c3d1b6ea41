#include "engine/ui/canvas_order.h"

#include <algorithm>

#include "engine/scene/stage.h"

namespace orbisk::engine::ui {

std::vector<CanvasPass> CanvasesInOrder(Stage& stage) {
  std::vector<CanvasPass> passes;
  for (const auto& member : stage.Listed(Roster::Canvases)) {
    Component* listed = member.Get();
    if (!listed || !listed->IsActiveAndEnabled()) continue;
    auto& canvas = static_cast<Canvas&>(*listed);
    if (canvas.DrawsSeparately())
      passes.push_back({HandleOf(canvas), static_cast<int>(canvas.GetSortingLayer()), canvas.SortingOrder()});
  }
  std::stable_sort(passes.begin(), passes.end(), [](const CanvasPass& a, const CanvasPass& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  });
  return passes;
}

namespace {

void Walk(SceneObject& object, bool start, const std::function<bool(SceneObject&)>& enter,
          const std::function<void(SceneObject&)>& leave) {
  if (!object.ActiveInHierarchy()) return;
  if (!start) {
    auto nested = object.GetComponent<Canvas>();
    if (nested && nested->IsActiveAndEnabled() && nested->DrawsSeparately()) return;
  }
  if (!enter(object)) return;
  for (size_t i = 0; i < object.ChildCount(); ++i) Walk(object.ChildAt(i), false, enter, leave);
  leave(object);
}

}  // namespace

void WalkCanvas(Canvas& canvas, const std::function<bool(SceneObject&)>& enter,
                const std::function<void(SceneObject&)>& leave) {
  Walk(canvas.Object(), true, enter, leave);
}

}  // namespace orbisk::engine::ui
