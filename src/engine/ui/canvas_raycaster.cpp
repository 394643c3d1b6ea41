#include "engine/ui/canvas_raycaster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_contents.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_order.h"
#include "engine/ui/canvas_runs.h"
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
  std::vector<int> depths;       // per canvas in drawing order, the depth its objects count from
  std::vector<size_t> starts;    // where each canvas looked at began in the hits, top canvas first
  ~Installed() {
    if (lifetime) lifetime->Terminate();
  }
};

constexpr char kAboveTarget = 1, kTarget = 2;

// Marks, for each node of the contents, whether a graphic of it is a raycast target now (kTarget), or one lies below
// it (kAboveTarget), and lists those nodes in order: only they need places, since a node's place follows from its
// parent's alone. Whether a graphic takes hits is a plain setting, so it is read afresh each time. The parts that the
// canvas's runs hold take none: their objects do not stand where they show.
void MarkTargets(const CanvasContents& contents, const std::vector<CanvasRuns::Slot>* held, Installed& installed) {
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
  if (held) {
    for (size_t i = 1; i < contents.nodes.size(); i = static_cast<size_t>(contents.nodes[i].end)) {
      const CanvasContents::Node& part = contents.nodes[i];
      if ((*held)[i] == CanvasRuns::kNone) continue;
      const CanvasContents::Node& end = contents.nodes[static_cast<size_t>(part.end) - 1];
      std::fill(targets.begin() + part.firstGraphic, targets.begin() + end.firstGraphic + end.graphics, 0);
    }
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
                      [owner](Vector2 screen, std::vector<RaycastHit>& hits, const RaycastCovered& covered) {
                        Raycast(*owner, screen, hits, covered);
                      });
}

void CanvasRaycaster::Raycast(Stage& stage, Vector2 screen, std::vector<RaycastHit>& hits,
                              const RaycastCovered& covered) {
  Installed& installed = stage.Local<Installed>();
  CanvasPlaces& places = installed.places;
  const std::vector<CanvasPass> passes = CanvasesInOrder(stage);
  // Depth counts the objects met, canvas after canvas, in drawing order.
  std::vector<int>& depths = installed.depths;
  depths.assign(passes.size() + 1, 0);
  for (size_t c = 0; c < passes.size(); ++c)
    depths[c + 1] = depths[c] + static_cast<int>(CanvasContents::Of(*passes[c].canvas).walked);
  // The canvases are looked at from the top down, so that those below a hit sure to be on top are left out; each
  // one's hits are put back in drawing order after.
  const size_t first = hits.size();
  std::vector<size_t>& starts = installed.starts;
  starts.clear();
  for (size_t c = passes.size(); c-- > 0;) {
    const CanvasPass& pass = passes[c];
    if (covered && covered(pass.layer, pass.order, depths[c + 1])) break;
    starts.push_back(hits.size());
    Vector2 point = pass.canvas->ScreenToCanvas(screen);
    const CanvasContents& contents = CanvasContents::Of(*pass.canvas);
    const int before = depths[c];
    CanvasRuns* runs = pass.canvas->RunsIfAny();
    const std::vector<CanvasRuns::Slot>* held =
        runs && runs->Held() > 0 ? &runs->SlotsOf(contents, pass.canvas->Object().LiveVersionBelow()) : nullptr;
    MarkTargets(contents, held, installed);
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
  // Each canvas's hits were added top canvas first: the runs are turned back into drawing order, each as it was.
  std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
  const auto at = [&](size_t index) { return hits.begin() + static_cast<std::ptrdiff_t>(index); };
  size_t end = hits.size();
  for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
    const size_t moved = first + (hits.size() - end);
    std::reverse(at(moved), at(moved + (end - *start)));
    end = *start;
  }
}

}  // namespace orbisk::engine::ui
