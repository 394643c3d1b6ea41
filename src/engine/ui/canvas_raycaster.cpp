#include "engine/ui/canvas_raycaster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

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
  std::vector<std::pair<size_t, size_t>> heldParts;  // the nodes of each part held by the canvas's runs, [first, end)
  ~Installed() {
    if (lifetime) lifetime->Terminate();
  }
};

constexpr char kAboveTarget = 1, kTarget = 2;

// Marks, for each node of the contents, whether a graphic of it is a raycast target now (kTarget), or one lies below
// it (kAboveTarget), and lists those nodes in order: only they need places, since a node's place follows from its
// parent's alone. Whether a graphic takes hits is a plain setting, so it is read afresh each time. The parts that the
// canvas's runs hold take none (their objects do not stand where they show), so their graphics are not read and their
// nodes are passed over: over the map nearly every label is held, and reading each of their graphics, scattered in
// memory, was most of what a raycast cost.
void MarkTargets(const CanvasContents& contents, const std::vector<CanvasRuns::Slot>* held, Installed& installed) {
  const std::vector<CanvasContents::Node>& nodes = contents.nodes;
  std::vector<std::pair<size_t, size_t>>& heldParts = installed.heldParts;
  heldParts.clear();
  if (held) {
    for (size_t i = 1; i < nodes.size(); i = static_cast<size_t>(nodes[i].end))
      if ((*held)[i] != CanvasRuns::kNone) heldParts.emplace_back(i, static_cast<size_t>(nodes[i].end));
  }
  // The graphics lie scattered in memory: going through them in order, each is asked for well ahead.
  constexpr size_t kAhead = 32;
  const std::vector<Graphic*>& graphics = contents.graphics;
  std::vector<char>& targets = installed.targets;
  targets.assign(graphics.size(), 0);
  const auto read = [&](size_t from, size_t to) {
    for (size_t g = from; g < from + kAhead && g < to; ++g) __builtin_prefetch(&graphics[g]->raycastTarget);
    for (size_t g = from; g < to; ++g) {
      if (g + kAhead < to) __builtin_prefetch(&graphics[g + kAhead]->raycastTarget);
      targets[g] = graphics[g]->raycastTarget ? 1 : 0;
    }
  };
  size_t next = 0;
  for (const auto& [first, end] : heldParts) {
    read(next, nodes[first].firstGraphic);
    const CanvasContents::Node& last = nodes[end - 1];
    next = last.firstGraphic + last.graphics;
  }
  read(next, graphics.size());
  std::vector<char>& wanted = installed.wanted;
  std::vector<uint32_t>& placed = installed.placed;
  wanted.assign(nodes.size(), 0);
  placed.clear();
  size_t heldBelow = heldParts.size();
  for (size_t i = nodes.size(); i-- > 0;) {
    if (heldBelow > 0 && i + 1 == heldParts[heldBelow - 1].second) {
      i = heldParts[--heldBelow].first;
      continue;
    }
    const CanvasContents::Node& node = nodes[i];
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
