// CityCollider: the tap target of a city object (a place's plate, a building), a rectangle in the city's plane
// around its object's world position, or the diamond inside that rectangle (a plate lying on the ground grid, so
// that neighbouring plates meet without gaps or overlaps). Switching the component off makes the object untappable.
// Where targets overlap, the higher priority wins (a building over the plate it stands on, and over a plate behind it
// unless the tutorial points at that plate).
#pragma once

#include "core/rect.h"
#include "engine/world/collider.h"

namespace orbisk {

class CityCollider : public engine::Collider {
 public:
  enum class Shape { Rectangle, Diamond };
  // A plate, a building, and a free plate that the tutorial points at, which takes the taps of a building standing
  // over it.
  static constexpr int kPlatePriority = 0, kBuildingPriority = 1, kPointedPlatePriority = 2;

  explicit CityCollider(Rect area = {-0.5f, -0.5f, 1, 1}, int priority = 0, Shape shape = Shape::Rectangle)
      : _area(area), _priority(priority), _shape(shape) {}

  // Relative to the object's world position.
  const Rect& Area() const { return _area; }
  void SetArea(const Rect& area) { _area = area; }
  bool Contains(Vector2 worldPoint) const override;
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

 private:
  Rect _area;
  int _priority;
  Shape _shape;
};

}  // namespace orbisk
