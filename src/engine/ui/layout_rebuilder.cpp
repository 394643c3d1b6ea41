#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

namespace {

struct Pending {
  std::vector<Handle<SceneObject>> roots;
};

bool g_rebuilding = false;

bool HasController(const SceneObject& object) {
  for (const auto& controller : object.GetComponents<ILayoutController>())
    if (auto component = HandleAs<Component>(controller); component && component->IsActiveAndEnabled()) return true;
  return false;
}

void Collect(SceneObject& object, std::vector<SceneObject*>& order) {
  if (!object.ActiveInHierarchy() || !object.IsRect()) return;
  order.push_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) Collect(*object.Child(i), order);
}

std::vector<Handle<ILayoutController>> Controllers(SceneObject& object) {
  std::vector<Handle<ILayoutController>> live;
  for (auto& controller : object.GetComponents<ILayoutController>())
    if (auto component = HandleAs<Component>(controller); component && component->IsActiveAndEnabled())
      live.push_back(controller);
  std::stable_partition(live.begin(), live.end(), [](const auto& c) { return c->ControlsSelf(); });
  return live;
}

void Rebuild(SceneObject& root) {
  std::vector<SceneObject*> order;
  Collect(root, order);
  // The controllers are found once for the four passes; one that a pass turns off is skipped by the later ones.
  std::vector<std::vector<Handle<ILayoutController>>> controllers;
  controllers.reserve(order.size());
  for (SceneObject* object : order) controllers.push_back(Controllers(*object));
  auto live = [](const Handle<ILayoutController>& controller) {
    auto component = HandleAs<Component>(controller);
    return component && component->IsActiveAndEnabled();
  };
  bool outer = !g_rebuilding;
  g_rebuilding = true;
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
      for (auto& controller : *it)
        if (live(controller)) controller->Measure(axis);
    for (auto& own : controllers)
      for (auto& controller : own)
        if (live(controller)) controller->Apply(axis);
  }
  if (outer) g_rebuilding = false;
  ++UiContext::Of(root.Stage()).Counters().layoutRuns;
}

}  // namespace

void LayoutRebuilder::MarkDirty(SceneObject& object) {
  if (g_rebuilding || !object.ActiveInHierarchy()) return;
  Handle<SceneObject> root = object.Self();
  for (auto parent = object.Parent(); parent && HasController(*parent); parent = parent->Parent()) root = parent;
  auto& roots = object.Stage().Local<Pending>().roots;
  if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
}

bool LayoutRebuilder::HasPending(Stage& stage) { return !stage.Local<Pending>().roots.empty(); }

void LayoutRebuilder::RunPending(Stage& stage) {
  auto& pending = stage.Local<Pending>();
  while (!pending.roots.empty()) {
    auto roots = std::move(pending.roots);
    pending.roots.clear();
    std::erase_if(roots, [](const Handle<SceneObject>& root) { return !root || !root->ActiveInHierarchy(); });
    for (auto& root : roots) {
      bool inside = std::any_of(roots.begin(), roots.end(), [&](const Handle<SceneObject>& other) {
        return other != root && root->IsChildOf(*other);
      });
      if (!inside) Rebuild(*root);
    }
  }
}

void LayoutRebuilder::ForceRebuild(const Handle<SceneObject>& root) {
  if (!root || !root->ActiveInHierarchy()) return;
  auto& pending = root->Stage().Local<Pending>().roots;
  std::erase_if(pending, [&](const Handle<SceneObject>& other) { return other && other->IsChildOf(*root); });
  Rebuild(*root);
}

bool LayoutRebuilder::IsRebuilding() { return g_rebuilding; }

AxisSizes LayoutUtility::Sizes(SceneObject& object, int axis) {
  float values[3] = {0, 0, 0};
  int priorities[3] = {-1, -1, -1};
  for (auto& source : object.GetComponents<ILayoutSource>()) {
    auto component = HandleAs<Component>(source);
    if (!component || !component->IsActiveAndEnabled()) continue;
    AxisSizes sizes = source->LayoutSizes(axis);
    int priority = source->LayoutPriority();
    float given[3] = {sizes.min, sizes.preferred, sizes.flexible};
    for (int i = 0; i < 3; ++i) {
      if (given[i] < 0) continue;
      if (priority > priorities[i]) {
        priorities[i] = priority;
        values[i] = given[i];
      } else if (priority == priorities[i]) {
        values[i] = std::max(values[i], given[i]);
      }
    }
  }
  return {values[0], std::max(values[0], values[1]), values[2]};
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
  for (auto& element : object.GetComponents<LayoutElement>())
    if (element->IsActiveAndEnabled() && element->IgnoreLayout()) return true;
  return false;
}

}  // namespace orbisk::engine::ui
