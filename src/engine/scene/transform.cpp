/*
 * Works out where a scene object sits, from its own values and its parent's. Local setters store a
 * value and call Moved, which marks drawing and drops the kept world maps of the subtree; World
 * rebuilds a map on the next read, parents first. Setters of the anchors, pivot and size delta
 * then call CheckResized, which compares sizes down the tree and sends callbacks last. Rectangle
 * sizes aren't kept: each read climbs through the parents up to the first that is not a rectangle.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <vector>

#include "core/errors.h"
#include "engine/scene/component.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"

namespace orbisk::engine {

// Whether _rect holds a value is what tells a rectangle from a 3D transform everywhere else.
Transform::Transform(SceneObject& owner, TransformKind kind) : _owner(owner) {
  if (kind == TransformKind::Rect) _rect.emplace();
}

const Transform::RectState& Transform::RectData() const {
  if (!_rect) throw InvalidOperationError("'" + _owner.Path() + "' has a 3D transform, not a rectangle");
  return *_rect;
}

Transform::RectState& Transform::RectData() {
  return const_cast<RectState&>(static_cast<const Transform*>(this)->RectData());
}

const Transform* Transform::ParentTransform() const {
  SceneObject* parent = _owner._parent;
  return parent ? &parent->_transform : nullptr;
}

Rect Transform::ParentRect() const {
  const Transform* parent = ParentTransform();
  return parent && parent->IsRect() ? parent->LocalRect() : Rect{};
}

// With a parent rectangle from (-100, -50) to (100, 50), anchors (0, 0) and (1, 1), pivot (0, 1)
// and anchored position (10, -5), the pivot's point is (-100, 50) and the result (-90, 45).
Vector3 Transform::LocalPosition() const {
  if (!_rect) return _position;
  Rect parent = ParentRect();
  Vector2 anchorMin = parent.Min() + parent.Size() * _rect->anchorMin;
  Vector2 anchorMax = parent.Min() + parent.Size() * _rect->anchorMax;
  Vector2 pivotPoint = anchorMin + (anchorMax - anchorMin) * _rect->pivot + _rect->anchoredPosition;
  return {pivotPoint.x, pivotPoint.y, _position.z};
}

void Transform::SetLocalPosition(Vector3 position) {
  if (!_rect) {
    if (position == _position) return;
    _position = position;
    Moved();
    return;
  }
  // The anchored position enters LocalPosition as a plain sum, so shifting it by the difference is
  // enough: at x 30 with anchored x 10, asking for 50 gives anchored x 30.
  Vector3 current = LocalPosition();
  Vector2 anchored = _rect->anchoredPosition + Vector2{position.x - current.x, position.y - current.y};
  if (anchored == _rect->anchoredPosition && position.z == _position.z) return;
  _rect->anchoredPosition = anchored;
  _position.z = position.z;
  Moved();
}

// Reading the parent's map first keeps the rule that MarkWorldChanged relies on: an object's map
// is fresh only while those of all its ancestors are.
const Transform::WorldMap& Transform::World() const {
  if (!_worldStale) return _world;
  const Transform* parent = ParentTransform();
  const Vector3 origin = LocalPosition();
  // Scale comes before rotation: scale (2, 1, 1) turned 90 degrees about z sends the x axis to (0,
  // 2, 0).
  WorldMap local{_rotation.Rotate({_scale.x, 0, 0}), _rotation.Rotate({0, _scale.y, 0}),
                 _rotation.Rotate({0, 0, _scale.z}), origin};
  if (parent) {
    const WorldMap& above = parent->World();
    // Axes are directions, so they take the parent's Turn without its origin; only the origin is a
    // point and takes Apply.
    local = {above.Turn(local.x), above.Turn(local.y), above.Turn(local.z), above.Apply(origin)};
  }
  _world = local;
  _worldStale = false;
  return _world;
}

// The comparison is by component, so the negated quaternion counts as a change although it turns
// the same way.
void Transform::SetLocalRotation(Quaternion rotation) noexcept {
  if (rotation == _rotation) return;
  _rotation = rotation;
  Moved();
}

void Transform::SetLocalScale(Vector3 scale) noexcept {
  if (scale == _scale) return;
  _scale = scale;
  Moved();
}

// Drawing is marked separately because MarkWorldChanged returns early when the map is already out
// of date.
void Transform::Moved() noexcept {
  _owner.MarkDrawChanged();
  MarkWorldChanged();
}

void Transform::MarkWorldChanged() noexcept {
  // Below an out-of-date object everything is out of date already.
  if (_worldStale) return;
  _worldStale = true;
  // Reached only when a fresh map goes out of date, so further moves before the next World read
  // wake nobody.
  if (detail::MayBeMoveWatched(&_owner)) WakeMoveWatchers(_owner);
  for (const auto& child : _owner._children) child->_transform.MarkWorldChanged();
}

// Recursion first brings the point into the parent's space, then undoes position, rotation and
// scale in that order, the reverse of World. At position (10, 0, 0) with scale 2, no rotation and
// no parent, x 14 becomes 4, then 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Transform* parent = ParentTransform();
  Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  Vector3 unrotated = _rotation.Inverse().Rotate(inParent - LocalPosition());
  return {unrotated.x / _scale.x, unrotated.y / _scale.y, unrotated.z / _scale.z};
}

void Transform::SetWorldPosition(Vector3 position) {
  const Transform* parent = ParentTransform();
  // The parent's space is used, not this object's own, because a local position is measured there.
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::WorldRotation() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->WorldRotation() * _rotation : _rotation;
}

void Transform::SetAnchorMin(Vector2 value) { SetRect(value, &RectState::anchorMin); }
void Transform::SetAnchorMax(Vector2 value) { SetRect(value, &RectState::anchorMax); }

void Transform::SetAnchors(Vector2 min, Vector2 max) {
  auto& rect = RectData();
  // Both anchors are stored before the one size check, so components never get a callback for a
  // half-changed pair.
  if (rect.anchorMin != min || rect.anchorMax != max) {
    rect.anchorMin = min;
    rect.anchorMax = max;
    Moved();
  }
  CheckResized();
}

void Transform::SetPivot(Vector2 value) { SetRect(value, &RectState::pivot); }
void Transform::SetSizeDelta(Vector2 value) { SetRect(value, &RectState::sizeDelta); }

// No size check is needed, since Size doesn't read the anchored position.
void Transform::SetAnchoredPosition(Vector2 value) {
  auto& rect = RectData();
  if (rect.anchoredPosition == value) return;
  rect.anchoredPosition = value;
  Moved();
}

void Transform::SetRect(Vector2 value, Vector2 RectState::*field) {
  Vector2& held = RectData().*field;
  if (held != value) {
    held = value;
    Moved();
  }
  // Runs even for an equal value, because the size is compared with the one last reported: a new
  // rectangle measures 100 by 100 while lastSize is still 0 by 0.
  CheckResized();
}

Vector2 Transform::Size() const {
  const auto& rect = RectData();
  return ParentRect().Size() * (rect.anchorMax - rect.anchorMin) + rect.sizeDelta;
}

void Transform::SetSize(Vector2 size) {
  const auto& rect = RectData();
  // Inverts Size: under a parent 200 wide with anchors 0 to 1, a width of 150 needs a size delta
  // of -50.
  SetRect(size - ParentRect().Size() * (rect.anchorMax - rect.anchorMin), &RectState::sizeDelta);
}

Rect Transform::LocalRect() const {
  Vector2 size = Size();
  Vector2 pivot = RectData().pivot;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> Transform::WorldCorners() const {
  Rect r = LocalRect();
  return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
          TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

Rect Transform::WorldRect() const {
  auto corners = WorldCorners();
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& corner : corners) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Callbacks go out only after the walk, so one that alters children or components can't disturb
// the lists being walked. Sizes are recorded before that, so a callback that sets the same size
// again finds nothing to report.
void Transform::CheckResized() {
  std::vector<Handle<Component>> resized;
  // A child's size depends only on its parent's, so the walk stops where a size stayed the same.
  auto walk = [&resized](auto& self, Transform& transform) -> void {
    // A 3D transform ends the walk: rectangles below it see an empty parent rectangle whatever
    // happens above.
    if (!transform._rect) return;
    Vector2 size = transform.Size();
    if (size == transform._rect->lastSize) return;
    transform._rect->lastSize = size;
    transform._owner.MarkDrawChanged();
    for (const auto& component : transform._owner._components) resized.push_back(HandleOf(*component));
    for (const auto& child : transform._owner._children) self(self, child->_transform);
  };
  walk(walk, *this);
  if (!resized.empty()) _owner.Stage().SendResized(resized);
}

}  // namespace orbisk::engine
