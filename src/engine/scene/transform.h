// The placement of a scene object relative to its parent.
//
// Every object has one. A 3D transform is a local position, rotation and scale. A rectangle transform adds the
// rectangle of the interface: anchors (fractions of the parent's rectangle), a pivot (a fraction of its own), a size
// delta and an anchored position, y up. Its local position then follows from those and from the parent's rectangle;
// only z is its own. A parent that is not a rectangle counts as an empty rectangle at its origin.
//
// Setters that change a rectangle's size send the resized callback to the components of every object whose size
// changed, at once.
//
// The placement in the world is kept once worked out, until a setter or a new parent changes it or an ancestor's.
// Each setter that changes a value marks the object's drawing changed (SceneObject::MarkDrawChanged), and so does a
// size changed by the parent's; a setter given the value it holds marks nothing.
#pragma once

#include <array>
#include <optional>

#include "core/enum_names.h"
#include "engine/scene/vector_math.h"

namespace orbisk::engine {

class SceneObject;

enum class TransformKind { Spatial, Rect };
ORBISK_ENUM_NAMES(TransformKind, Spatial, Rect)

namespace detail {
struct RectState {
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100}, anchoredPosition{};
  Vector2 lastSize{};  // the size last reported; a change against it sends resized
};
// A point's map from an object's space to the world: the images of the three axes, and of the origin.
struct WorldMap {
  Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1}, origin{};
  Vector3 Apply(Vector3 v) const noexcept { return origin + x * v.x + y * v.y + z * v.z; }
  Vector3 Turn(Vector3 v) const noexcept { return x * v.x + y * v.y + z * v.z; }
};
}  // namespace detail

class Transform {
 public:
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  TransformKind Kind() const noexcept { return _rect ? TransformKind::Rect : TransformKind::Spatial; }
  bool IsRect() const noexcept { return _rect.has_value(); }
  SceneObject& Object() const noexcept { return _owner; }

  // ---- Local placement, relative to the parent.
  Vector3 LocalPosition() const;
  // On a rectangle, moves the anchored position so that the pivot lands on (x, y); z is kept as given.
  void SetLocalPosition(Vector3 position);
  Quaternion LocalRotation() const noexcept { return _rotation; }
  void SetLocalRotation(Quaternion rotation) noexcept;
  Vector3 LocalScale() const noexcept { return _scale; }
  void SetLocalScale(Vector3 scale) noexcept;

  // ---- World placement, through every ancestor.
  Vector3 WorldPosition() const { return World().origin; }
  void SetWorldPosition(Vector3 position);
  Quaternion WorldRotation() const;
  // A point of this object's space in world space, and back.
  Vector3 TransformPoint(Vector3 local) const { return World().Apply(local); }
  Vector3 InverseTransformPoint(Vector3 world) const;

  // ---- Rectangle. These throw InvalidOperationError on a 3D transform.
  Vector2 AnchorMin() const { return RectData().anchorMin; }
  Vector2 AnchorMax() const { return RectData().anchorMax; }
  Vector2 Pivot() const { return RectData().pivot; }
  Vector2 SizeDelta() const { return RectData().sizeDelta; }
  Vector2 AnchoredPosition() const { return RectData().anchoredPosition; }
  void SetAnchorMin(Vector2 value);
  void SetAnchorMax(Vector2 value);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value);
  void SetSizeDelta(Vector2 value);
  void SetAnchoredPosition(Vector2 value);
  // The size that the anchors and size delta give under the current parent; SetSize changes the size delta for it.
  Vector2 Size() const;
  void SetSize(Vector2 size);
  // The rectangle in the object's own space: its origin is the pivot.
  Rect LocalRect() const;
  // The four corners in world space: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> WorldCorners() const;
  // The smallest world rectangle (x and y) that holds the corners.
  Rect WorldRect() const;

 private:
  friend class SceneObject;

  using RectState = detail::RectState;
  using WorldMap = detail::WorldMap;

  Transform(SceneObject& owner, TransformKind kind);
  const RectState& RectData() const;
  RectState& RectData();
  const Transform* ParentTransform() const;
  // The parent's rectangle in the parent's space, or an empty one at its origin.
  Rect ParentRect() const;
  // Sets one of the rectangle's values, then sends resized where sizes changed.
  void SetRect(Vector2 value, Vector2 RectState::*field);
  // Sends resized through the subtree where sizes changed since last reported.
  void CheckResized();
  // The kept map to the world, worked out again first where it is out of date.
  const WorldMap& World() const;
  // This placement has changed, and so has every placement below it.
  void MarkWorldChanged() noexcept;
  // A setter changed this placement: the world's is out of date, and drawing reads it.
  void Moved() noexcept;

  SceneObject& _owner;
  Vector3 _position{};  // for a rectangle only z is read
  Quaternion _rotation{};
  Vector3 _scale{1, 1, 1};
  std::optional<RectState> _rect;
  // Out of date on an object means out of date on everything below it too.
  mutable WorldMap _world;
  mutable bool _worldStale = true;
};

}  // namespace orbisk::engine
