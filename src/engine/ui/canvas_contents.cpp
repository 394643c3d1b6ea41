#include "engine/ui/canvas_contents.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_clip.h"

namespace orbisk::engine::ui {

namespace {

// How often the canvases' contents were made, and how many objects their walks read, on a stage.
struct ContentsMade {
  uint64_t made = 0, walked = 0;
};

}  // namespace

const CanvasContents::Kinds& CanvasContents::KindsOf(const Component& component) {
  // Keyed by the class's type information: a type_index would hash the class's name at every look.
  static std::unordered_map<const std::type_info*, Kinds> known;  // the main thread's
  auto [at, fresh] = known.try_emplace(&typeid(component));
  if (fresh) {
    at->second = {.graphic = dynamic_cast<const Graphic*>(&component) != nullptr,
                  .group = dynamic_cast<const CanvasGroup*>(&component) != nullptr,
                  .mask = dynamic_cast<const Mask*>(&component) != nullptr,
                  .clip = dynamic_cast<const RectClip*>(&component) != nullptr,
                  .canvas = dynamic_cast<const Canvas*>(&component) != nullptr,
                  .withinRect = dynamic_cast<const Image*>(&component) != nullptr};
  }
  return at->second;
}

const CanvasContents& CanvasContents::Of(Canvas& canvas) {
  // Only what changes below the canvas's own object can change its contents.
  const uint64_t version = canvas.Object().LiveVersionBelow();
  std::unique_ptr<CanvasContents>& contents = canvas._contents;
  if (!contents || canvas._contentsVersion != version || !contents->StillHolds()) {
    // A nested canvas that now draws inline, or no longer does, changes the walk of its part with no live change.
    const bool reuse = contents && contents->StillHolds();
    if (!contents) contents = std::make_unique<CanvasContents>();
    canvas._contentsVersion = version;
    auto& made = canvas.Stage().Local<ContentsMade>();
    made.walked += contents->Build(canvas, reuse);
    ++made.made;
  }
  return *contents;
}

uint64_t CanvasContents::Made(Stage& stage) { return stage.Local<ContentsMade>().made; }
uint64_t CanvasContents::Walked(Stage& stage) { return stage.Local<ContentsMade>().walked; }

CanvasContents CanvasContents::Fresh(Canvas& canvas) {
  CanvasContents contents;
  contents.Build(canvas, false);
  contents._parts.clear();
  return contents;
}

void CanvasContents::Walk(SceneObject& object, int parent, std::vector<Node>& nodes, std::vector<Graphic*>& graphics) {
  // The walk goes as WalkCanvas does (inactive objects and nested canvases that draw on their own are left out),
  // reading each object's components once. `parent` is -2 for the canvas's own object.
  if (!object.ActiveInHierarchy()) return;
  const size_t components = object.ComponentCount();
  if (parent != -2) {
    for (size_t i = 0; i < components; ++i) {
      Component* component = &object.ComponentAt(i);
      if (!KindsOf(*component).canvas) continue;
      auto* nested = static_cast<Canvas*>(component);
      if (nested->IsActiveAndEnabled() && nested->DrawsSeparately()) return;
      break;
    }
  }
  Node node{&object, std::max(parent, -1), 0};
  node.ordinal = static_cast<uint32_t>(nodes.size());
  node.firstGraphic = static_cast<uint32_t>(graphics.size());
  for (size_t i = 0; i < components; ++i) {
    Component* component = &object.ComponentAt(i);
    if (!component->IsActiveAndEnabled()) continue;
    const Kinds& kinds = KindsOf(*component);
    if (kinds.graphic) {
      graphics.push_back(static_cast<Graphic*>(component));
      node.withinRect = node.withinRect && kinds.withinRect;
    }
    if (kinds.group && !node.group) node.group = static_cast<CanvasGroup*>(component);
    if (kinds.mask && !node.mask) node.mask = static_cast<Mask*>(component);
    node.clip = node.clip || kinds.clip;
  }
  node.graphics = static_cast<uint32_t>(graphics.size()) - node.firstGraphic;
  const auto index = static_cast<int>(nodes.size());
  nodes.push_back(node);
  if (parent == -2) return;  // the canvas's children are walked part by part
  for (size_t i = 0; i < object.ChildCount(); ++i) Walk(object.ChildAt(i), index, nodes, graphics);
  nodes[static_cast<size_t>(index)].end = static_cast<int>(nodes.size());
}

size_t CanvasContents::Build(Canvas& canvas, bool reuse) {
  // The lists as they were, which the parts that did not change are copied from; the new ones go into the room the
  // lists before them had.
  std::vector<Part>& parts = _oldParts;
  parts.clear();
  _oldNodes.clear();
  _oldGraphics.clear();
  if (reuse) {
    parts.swap(_parts);
    _oldNodes.swap(nodes);
    _oldGraphics.swap(graphics);
  }
  _parts.clear();
  nodes.clear();
  graphics.clear();
  _nested.clear();
  if (!reuse) ++wholeWalks;
  // Each child's object and live version, and each old part's object, lie apart in memory, and little is worked out
  // between the reads. They are read first in passes of their own, short enough that the processor asks for many at
  // once, instead of one by one as the children are matched to the parts.
  SceneObject& root = canvas.Object();
  std::vector<Child>& children = _children;
  children.resize(root.ChildCount());
  for (size_t i = 0; i < children.size(); ++i) {
    SceneObject& child = root.ChildAt(i);
    children[i] = {&child, child.LiveVersionBelow()};
  }
  std::vector<const SceneObject*>& oldObjects = _oldObjects;
  oldObjects.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) oldObjects[i] = parts[i].object.Get();
  // The old parts by object, looked up when the children no longer come in the old order.
  ObjectPlaces& byObject = _byObject;
  byObject.Clear();
  size_t next = 0;  // the old part the next child most likely takes
  auto oldPart = [&](const SceneObject* object) -> Part* {
    if (next < parts.size() && oldObjects[next] == object) return &parts[next++];
    if (!byObject.Filled()) byObject.Fill(parts.size(), [&](size_t i) { return oldObjects[i]; });
    const std::optional<size_t> found = byObject.Find(object);
    if (!found) return nullptr;
    next = *found + 1;
    return &parts[*found];
  };
  Walk(root, -2, nodes, graphics);
  walked = nodes.size();
  if (nodes.empty()) {
    parts.clear();
    return 0;
  }
  size_t walkedNow = 1;
  _parts.reserve(children.size());
  // Appends nodes (and their graphics) counted from `from` (a parent before it is the canvas's object, node 0), their
  // ordinals from `fromOrdinal` and their graphics from `fromGraphic`, to follow what the lists hold, the first of
  // them the `ordinal`-th object walked.
  auto append = [&](std::span<const Node> added, std::span<Graphic* const> addedGraphics, int from,
                    uint32_t fromOrdinal, uint32_t ordinal, uint32_t fromGraphic) {
    const auto base = static_cast<int>(nodes.size()) - from;
    const uint32_t ordinals = ordinal - fromOrdinal;
    const uint32_t graphicBase = static_cast<uint32_t>(graphics.size()) - fromGraphic;
    const size_t at = nodes.size();
    nodes.insert(nodes.end(), added.begin(), added.end());
    graphics.insert(graphics.end(), addedGraphics.begin(), addedGraphics.end());
    // What lies where it lay keeps its indices.
    if (base == 0 && ordinals == 0 && graphicBase == 0) return;
    for (Node* node = nodes.data() + at; node != nodes.data() + nodes.size(); ++node) {
      node->parent = node->parent < from ? 0 : node->parent + base;
      node->end += base;
      node->ordinal += ordinals;
      node->firstGraphic += graphicBase;
    }
  };
  // Old parts that did not change and follow one another in the old lists follow one another in the new ones, all
  // moved by as much: they are copied together.
  struct Copy {
    uint32_t node = 0, nodeEnd = 0, graphic = 0, graphicEnd = 0, ordinal = 0, ordinalEnd = 0, newOrdinal = 0;
  };
  std::optional<Copy> copying;
  auto copy = [&] {
    if (!copying) return;
    const Copy& c = *copying;
    append(std::span(_oldNodes).subspan(c.node, c.nodeEnd - c.node),
           std::span(_oldGraphics).subspan(c.graphic, c.graphicEnd - c.graphic), static_cast<int>(c.node), c.ordinal,
           c.newOrdinal, c.graphic);
    copying.reset();
  };
  for (const auto [object, version] : children) {
    // A part's handle empties when its object goes, so a new object at the same address never takes its part.
    Part* old = parts.empty() ? nullptr : oldPart(object);
    Part part;
    if (old && old->version == version) {
      if (copying && (copying->nodeEnd != old->firstNode || copying->graphicEnd != old->firstGraphic ||
                      copying->ordinalEnd != old->ordinal))
        copy();
      if (!copying) {
        copying = Copy{.node = old->firstNode,
                       .nodeEnd = old->firstNode,
                       .graphic = old->firstGraphic,
                       .graphicEnd = old->firstGraphic,
                       .ordinal = old->ordinal,
                       .ordinalEnd = old->ordinal,
                       .newOrdinal = static_cast<uint32_t>(walked)};
      }
      const uint32_t firstNode = static_cast<uint32_t>(nodes.size()) + (copying->nodeEnd - copying->node);
      const uint32_t firstGraphic = static_cast<uint32_t>(graphics.size()) + (copying->graphicEnd - copying->graphic);
      copying->nodeEnd += old->nodeCount;
      copying->graphicEnd += old->graphicCount;
      copying->ordinalEnd += static_cast<uint32_t>(old->walked);
      part = std::move(*old);
      part.firstNode = firstNode;
      part.firstGraphic = firstGraphic;
    } else {
      copy();
      part.object = HandleOf(*object);
      part.version = version;
      _walkedNodes.clear();
      _walkedGraphics.clear();
      Walk(*object, -1, _walkedNodes, _walkedGraphics);
      part.walked = _walkedNodes.size();
      walkedNow += part.walked;
      KeepWhatMatters(_walkedNodes, false);
      part.firstNode = static_cast<uint32_t>(nodes.size());
      part.firstGraphic = static_cast<uint32_t>(graphics.size());
      part.nodeCount = static_cast<uint32_t>(_walkedNodes.size());
      part.graphicCount = static_cast<uint32_t>(_walkedGraphics.size());
      append(_walkedNodes, _walkedGraphics, 0, 0, static_cast<uint32_t>(walked), 0);
    }
    part.ordinal = static_cast<uint32_t>(walked);
    walked += part.walked;
    _parts.push_back(std::move(part));
  }
  copy();
  // What is left of the old parts holds only the objects that went.
  parts.clear();
  nodes.front().end = static_cast<int>(nodes.size());
  for (const auto& member : canvas.Stage().Listed(Roster::Canvases)) {
    auto* other = static_cast<Canvas*>(member.Get());
    if (other && other != &canvas && other->IsActiveAndEnabled() && other->Object().IsChildOf(root))
      _nested.emplace_back(HandleOf(*other), other->OverrideSorting());
  }
  return walkedNow;
}

void CanvasContents::KeepWhatMatters(std::vector<Node>& nodes, bool keepTop) {
  // An object with nothing to draw, group, mask or clip, and nothing such below it, is left out: it matters to
  // neither drawing nor hitting, and its going (an empty object destroyed) changes nothing live, so it could not be
  // kept safely. Every node kept has a live component in its subtree, which leaves when it goes or moves.
  std::vector<char> keep(nodes.size(), 0);
  for (size_t i = nodes.size(); i-- > 0;) {
    const Node& node = nodes[i];
    if (node.graphics || node.group || node.mask || node.clip || (keepTop && node.parent < 0)) keep[i] = 1;
    if (keep[i] && node.parent >= 0) keep[static_cast<size_t>(node.parent)] = 1;
  }
  std::vector<int> renumbered(nodes.size(), -1);
  std::vector<Node> kept;
  std::vector<size_t> open;  // kept nodes whose subtree is still being copied, with their old end
  for (size_t i = 0; i < nodes.size(); ++i) {
    while (!open.empty() && static_cast<int>(i) >= nodes[kept[open.back()].ordinal].end) {
      kept[open.back()].end = static_cast<int>(kept.size());
      open.pop_back();
    }
    if (!keep[i]) continue;
    Node node = nodes[i];
    node.parent = node.parent < 0 ? -1 : renumbered[static_cast<size_t>(node.parent)];
    renumbered[i] = static_cast<int>(kept.size());
    open.push_back(kept.size());
    kept.push_back(node);
  }
  while (!open.empty()) {
    kept[open.back()].end = static_cast<int>(kept.size());
    open.pop_back();
  }
  nodes = std::move(kept);
}

bool CanvasContents::StillHolds() const {
  for (const auto& [canvas, override] : _nested)
    if (!canvas || canvas->OverrideSorting() != override) return false;
  return true;
}

void CanvasPlaces::Resize(size_t count) {
  if (_frames.size() >= count) return;
  _frames.resize(count);
  _boxes.resize(count);
}

void CanvasPlaces::Take(const CanvasContents& contents) {
  Resize(contents.nodes.size());
  for (size_t i = 0; i < kPrefetchAhead; ++i) Prefetch(contents, i);
  for (size_t i = 0; i < contents.nodes.size(); ++i) {
    Prefetch(contents, i + kPrefetchAhead);
    TakeOne(contents, i);
  }
}

void CanvasPlaces::Prefetch(const CanvasContents& contents, size_t index) {
  if (index >= contents.nodes.size()) return;
  const CanvasContents::Node& node = contents.nodes[index];
  const auto* transform = reinterpret_cast<const char*>(&node.object->Transform());
  for (size_t at = 0; at < sizeof(Transform); at += 64) __builtin_prefetch(transform + at);
  for (size_t g = node.firstGraphic; g < node.firstGraphic + node.graphics; ++g)
    __builtin_prefetch(contents.graphics[g]);
}

void CanvasPlaces::TakeOne(const CanvasContents& contents, size_t index) {
  const CanvasContents::Node& node = contents.nodes[index];
  const Transform& transform = node.object->Transform();
  Frame& frame = _frames[index];
  if (node.parent < 0) {
    _boxes[index] = transform.IsRect() ? Box{transform.Size(), transform.Pivot()} : Box{};
    const Vector3 origin = transform.TransformPoint({});
    frame = {origin, transform.TransformPoint({1, 0, 0}) - origin, transform.TransformPoint({0, 1, 0}) - origin,
             transform.TransformPoint({0, 0, 1}) - origin};
    return;
  }
  const auto parent = static_cast<size_t>(node.parent);
  const Frame& above = _frames[parent];
  Vector3 local;
  if (transform.IsRect()) {
    // A rectangle's place and size follow from its parent's rectangle, known here already.
    const bool parentRect = contents.nodes[parent].object->IsRect();
    const Box parentOwn = parentRect ? _boxes[parent] : Box{};
    const Vector2 parentSize = parentOwn.size, parentPivot = parentOwn.pivot;
    const Rect parentBox{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y, parentSize.x, parentSize.y};
    const Vector2 anchorMin = transform.AnchorMin(), anchorMax = transform.AnchorMax();
    Box& own = _boxes[index];
    own = {parentBox.Size() * (anchorMax - anchorMin) + transform.SizeDelta(), transform.Pivot()};
    const Vector2 low = parentBox.Min() + parentBox.Size() * anchorMin;
    const Vector2 high = parentBox.Min() + parentBox.Size() * anchorMax;
    const Vector2 pivot = low + (high - low) * own.pivot + transform.AnchoredPosition();
    // Depth reaches the canvas's plane only under a parent turned out of it.
    const bool deep = above.ez.x != 0 || above.ez.y != 0;
    local = {pivot.x, pivot.y, deep ? transform.LocalPosition().z : 0};
  } else {
    local = transform.LocalPosition();
  }
  const Quaternion turn = transform.LocalRotation();
  const Vector3 scale = transform.LocalScale();
  frame.origin = above.origin + above.ex * local.x + above.ey * local.y + above.ez * local.z;
  auto turned = [&above](Vector3 v) { return above.ex * v.x + above.ey * v.y + above.ez * v.z; };
  if (turn == Quaternion{}) {
    frame.ex = above.ex * scale.x;
    frame.ey = above.ey * scale.y;
    frame.ez = above.ez * scale.z;
  } else {
    frame.ex = turned(turn.Rotate({scale.x, 0, 0}));
    frame.ey = turned(turn.Rotate({0, scale.y, 0}));
    frame.ez = turned(turn.Rotate({0, 0, scale.z}));
  }
}

GraphicPlacement CanvasPlaces::PlacementOf(const CanvasContents& contents, size_t index) const {
  const SceneObject& object = *contents.nodes[index].object;
  if (!object.IsRect()) return {};
  const Frame& frame = _frames[index];
  const Vector2 size = _boxes[index].size, pivot = _boxes[index].pivot;
  const Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  auto map = Affine2::Frame({frame.origin.x, frame.origin.y}, {frame.ex.x, frame.ex.y}, {frame.ey.x, frame.ey.y});
  if (map.IsTranslation())
    return {{local.x + frame.origin.x, local.y + frame.origin.y, local.width, local.height}, std::nullopt};
  return {local, map};
}

std::array<float, 16> CanvasPlaces::PlaceOf(size_t index) const {
  const Frame& f = _frames[index];
  const Box& b = _boxes[index];
  return {f.origin.x, f.origin.y, f.origin.z, f.ex.x, f.ex.y,   f.ex.z,   f.ey.x,    f.ey.y,
          f.ey.z,     f.ez.x,     f.ez.y,     f.ez.z, b.size.x, b.size.y, b.pivot.x, b.pivot.y};
}

bool PlacementCovers(const GraphicPlacement& placement, Vector2 canvasPoint) {
  if (!placement.toCanvas) return placement.rect.Contains(canvasPoint);
  auto inverse = placement.toCanvas->Inverse();
  return inverse && placement.rect.Contains(inverse->Apply(canvasPoint));
}

}  // namespace orbisk::engine::ui
