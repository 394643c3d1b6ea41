// BezierCurve: a smooth curve pulled towards its control points, from the first to the last. The points are
// written in the template as "x y z; x y z; …" in the space of the curve's object, so the curve moves with it.
// Parameters outside 0..1 hold at the nearer end: a flight that runs longer than its curve waits at its end.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

// "x y z" triples separated by semicolons; ArgumentError for anything else.
std::vector<Vector3> ParsePoints(std::string_view text);
// The point of the curve of these control points at t (clamped to 0..1); the origin without points.
Vector3 BezierPoint(std::span<const Vector3> points, float t);

class BezierCurve : public engine::Component {
 public:
  static void Describe(engine::Members<BezierCurve>& members);

  std::string points;

  // Read from `points` when it has changed.
  const std::vector<Vector3>& Points() const;
  // In world space.
  Vector3 PointAt(float t) const;

 private:
  mutable std::vector<Vector3> _parsed;
  mutable std::string _parsedFrom;
};

// Puts its object at `position` ("x y z", in its parent's space) when it is first shown: the props of a scene
// written in a template.
class ScenePlacement : public engine::Component {
 public:
  static void Describe(engine::Members<ScenePlacement>& members);

  std::string position;
  // Degrees about the vertical axis.
  float yaw = 0;

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
