#include "engine/ui/layout_rebuilder.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "engine/scene/stage.h"
#include "engine/ui/change_watch.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

namespace {

struct Check {
  Handle<Component> component;
  ISizesCheck* source;
};

struct Pending {
  std::vector<Handle<SceneObject>> roots;
  std::vector<Check> checks;
  int rebuilds = 0;
  // What settles by the rectangles about to be drawn; made with its first subscriber.
  std::optional<LifetimeDefinition> settlersLife;
  std::optional<Signal<>> settlers;
};

bool g_rebuilding = false;

// The layout roles a component's class plays, found once per class: casting every component of every object to the
// layout interfaces, as each rebuild does many times over, took most of a rebuild's time. A role is kept as where it
// lies within an object of the class, counted from the object's component part, which is the same for every object
// of one class; a class that does not play it has none.
struct Roles {
  std::optional<std::ptrdiff_t> source, controller, element;
};

template <class T>
std::optional<std::ptrdiff_t> RoleAt(const Component& component) {
  const auto* role = dynamic_cast<const T*>(&component);
  if (!role) return std::nullopt;
  return reinterpret_cast<const char*>(role) - reinterpret_cast<const char*>(&component);
}

const Roles& RolesOf(const Component& component) {
  static std::unordered_map<const std::type_info*, Roles> known;  // the main thread's
  auto [at, fresh] = known.try_emplace(&typeid(component));
  if (fresh) {
    at->second = {.source = RoleAt<ILayoutSource>(component),
                  .controller = RoleAt<ILayoutController>(component),
                  .element = RoleAt<LayoutElement>(component)};
  }
  return at->second;
}

template <class T>
T& AsRole(Component& component, std::ptrdiff_t at) {
  return *reinterpret_cast<T*>(reinterpret_cast<char*>(&component) + at);
}

// Calls `visit` with each active and enabled component of the object that plays the role, as that role and as a
// component, in the object's order of components, until it returns true.
template <class T, class Visit>
void ForEachLive(const SceneObject& object, std::optional<std::ptrdiff_t> Roles::*role, Visit&& visit) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    const std::optional<std::ptrdiff_t>& at = RolesOf(component).*role;
    if (!at || !component.IsActiveAndEnabled()) continue;
    if (visit(AsRole<T>(component, *at), component)) return;
  }
}

bool HasController(const SceneObject& object) {
  bool found = false;
  ForEachLive<ILayoutController>(object, &Roles::controller,
                                 [&](ILayoutController&, Component&) { return found = true; });
  return found;
}

void Collect(SceneObject& object, std::vector<SceneObject*>& order) {
  if (!object.ActiveInHierarchy() || !object.IsRect()) return;
  order.push_back(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) Collect(object.ChildAt(i), order);
}

// A live layout controller of an object, with its component, whose handle tells whether it is still there.
struct Controller {
  Handle<Component> component;
  ILayoutController* controller;
  bool Live() const {
    Component* live = component.Get();
    return live && live->IsActiveAndEnabled();
  }
};

std::vector<Controller> Controllers(SceneObject& object) {
  std::vector<Controller> live;
  ForEachLive<ILayoutController>(object, &Roles::controller, [&](ILayoutController& controller, Component& component) {
    live.push_back({HandleOf(component), &controller});
    return false;
  });
  std::stable_partition(live.begin(), live.end(), [](const Controller& c) { return c.controller->ControlsSelf(); });
  return live;
}

void Rebuild(SceneObject& root) {
  std::vector<SceneObject*> order;
  Collect(root, order);
  // The controllers are found once for the four passes; one that a pass turns off is skipped by the later ones.
  std::vector<std::vector<Controller>> controllers;
  controllers.reserve(order.size());
  for (SceneObject* object : order) controllers.push_back(Controllers(*object));
  bool outer = !g_rebuilding;
  g_rebuilding = true;
  for (int axis = 0; axis < 2; ++axis) {
    for (auto it = controllers.rbegin(); it != controllers.rend(); ++it)
      for (auto& controller : *it)
        if (controller.Live()) controller.controller->Measure(axis);
    for (auto& own : controllers)
      for (auto& controller : own)
        if (controller.Live()) controller.controller->Apply(axis);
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

void LayoutRebuilder::MarkIfSizesChanged(Component& component, ISizesCheck& source) {
  if (g_rebuilding || !component.Object().ActiveInHierarchy()) return;
  auto& checks = component.Stage().Local<Pending>().checks;
  const Handle<Component> handle = HandleOf(component);
  if (std::none_of(checks.begin(), checks.end(), [&](const Check& check) { return check.component == handle; }))
    checks.push_back({handle, &source});
}

bool LayoutRebuilder::HasPending(Stage& stage) {
  const auto& pending = stage.Local<Pending>();
  return !pending.roots.empty() || !pending.checks.empty();
}

void LayoutRebuilder::RunPending(Stage& stage) {
  auto& pending = stage.Local<Pending>();
  // A source whose sizes came out as before moves nothing around it. A disabled one gives none, and marks its object
  // as it is enabled again.
  for (const Check& check : std::exchange(pending.checks, {})) {
    Component* component = check.component.Get();
    if (component && component->IsActiveAndEnabled() && !check.source->SizesKept()) MarkDirty(component->Object());
  }
  // What the layout groups notice of a change marks them first.
  ChangeWatch::Look(stage);
  while (!pending.roots.empty()) {
    auto roots = std::move(pending.roots);
    pending.roots.clear();
    std::erase_if(roots, [](const Handle<SceneObject>& root) { return !root || !root->ActiveInHierarchy(); });
    for (auto& root : roots) {
      bool inside = std::any_of(roots.begin(), roots.end(), [&](const Handle<SceneObject>& other) {
        return other != root && root->IsChildOf(*other);
      });
      if (inside) continue;
      ++stage.Local<Pending>().rebuilds;
      Rebuild(*root);
    }
  }
}

void LayoutRebuilder::RunForDrawing(Stage& stage) {
  RunPending(stage);
  if (const auto& settlers = stage.Local<Pending>().settlers) settlers->Fire();
}

void LayoutRebuilder::OnLaidOutForDrawing(Stage& stage, const Lifetime& owner, std::function<void()> settle) {
  auto& pending = stage.Local<Pending>();
  if (!pending.settlers) {
    pending.settlersLife.emplace(Lifetimes::Define(Lifetime::Eternal(), "LaidOutForDrawing"));
    pending.settlers.emplace(pending.settlersLife->Lifetime());
  }
  pending.settlers->Subscribe(owner, std::move(settle));
}

void LayoutRebuilder::ForceRebuild(const Handle<SceneObject>& root) {
  if (!root || !root->ActiveInHierarchy()) return;
  auto& pending = root->Stage().Local<Pending>().roots;
  std::erase_if(pending, [&](const Handle<SceneObject>& other) { return other && other->IsChildOf(*root); });
  ++root->Stage().Local<Pending>().rebuilds;
  Rebuild(*root);
}

int LayoutRebuilder::RebuildCount(Stage& stage) { return stage.Local<Pending>().rebuilds; }

bool LayoutRebuilder::IsRebuilding() { return g_rebuilding; }

AxisSizes LayoutUtility::Sizes(SceneObject& object, int axis) {
  float values[3] = {0, 0, 0};
  int priorities[3] = {-1, -1, -1};
  ForEachLive<ILayoutSource>(object, &Roles::source, [&](ILayoutSource& source, Component&) {
    AxisSizes sizes = source.LayoutSizes(axis);
    int priority = source.LayoutPriority();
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
    return false;
  });
  return {values[0], std::max(values[0], values[1]), values[2]};
}

bool LayoutUtility::IgnoresLayout(const SceneObject& object) {
  bool ignores = false;
  ForEachLive<LayoutElement>(object, &Roles::element,
                             [&](LayoutElement& element, Component&) { return ignores = element.IgnoreLayout(); });
  return ignores;
}

}  // namespace orbisk::engine::ui
