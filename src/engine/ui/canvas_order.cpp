/*
 * Gathers the canvases of a stage that draw separately into a sorted list, and walks the objects
 * of one canvas between two callbacks. Both use DrawsSeparately as the border, so an enabled
 * nested canvas that the walk leaves out is one the list takes up itself.
 */
#include "engine/ui/canvas_order.h"

#include <utility>

#include "engine/scene/stage.h"

namespace orbisk::engine::ui {

std::vector<CanvasPass> CanvasesInOrder(Stage& stage) {
  std::vector<CanvasPass> passes;
  CanvasesInOrder(stage, passes);
  return passes;
}

void CanvasesInOrder(Stage& stage, std::vector<CanvasPass>& passes) {
  const auto& listed = stage.Listed(Roster::Canvases);
  passes.clear();
  passes.reserve(listed.size());
  for (const auto& member : listed) {
    Component* component = member.Get();
    if (!component || !component->IsActiveAndEnabled()) continue;
    auto& canvas = static_cast<Canvas&>(*component);
    if (canvas.DrawsSeparately())
      passes.push_back({HandleOf(canvas), static_cast<int>(canvas.GetSortingLayer()), canvas.SortingOrder()});
  }
  // Stable, and without the buffer of a library's stable sort: the passes are few, asked for each frame, and mostly
  // in order already.
  const auto before = [](const CanvasPass& a, const CanvasPass& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  };
  // An insertion sort: an equal neighbour stops the swapping, so ties keep the roster's order.
  // With orders 5, 2, 5 in one layer, the 2 moves to the front and the second 5 stays behind the
  // first.
  for (size_t i = 1; i < passes.size(); ++i) {
    for (size_t j = i; j > 0 && before(passes[j], passes[j - 1]); --j) std::swap(passes[j], passes[j - 1]);
  }
}

namespace {

void Walk(SceneObject& object, bool start, const std::function<bool(SceneObject&)>& enter,
          const std::function<void(SceneObject&)>& leave) {
  if (!object.ActiveInHierarchy()) return;
  // The starting canvas may itself draw separately, so without this exception its walk would end
  // before its first object.
  if (!start) {
    auto nested = object.GetComponent<Canvas>();
    if (nested && nested->IsActiveAndEnabled() && nested->DrawsSeparately()) return;
  }
  // An object refused here gets no `leave` either, so `enter` must undo whatever it began before
  // returning false.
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
