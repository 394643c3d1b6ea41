// CityUnit: a figure that walks between points of the scene: each walk goes to one of `_points` other than the
// last (as far as ten random picks allow), and the figure turns smoothly to one of the six facings of the
// isometric view, back to its own when it stops. Units turn only about the vertical axis.
#pragma once

#include <memory>
#include <vector>

#include "city/life/i_path_provider.h"
#include "core/random.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

class CityUnit : public engine::Component, public IPathProvider {
 public:
  static constexpr int kPicks = 10;

  float _speed = 1;
  float _smoothTime = 0.01f;
  float _maxSmoothTime = 999;
  std::vector<engine::Handle<engine::SceneObject>> _points;
  // Picks the points; a fixed seed by default.
  std::shared_ptr<IRandom> random;

  CityUnit();

  Vector3 GetTargetPoint() override;
  float GetSpeed() const override { return _speed; }
  void SetDirection(Vector3 direction) override;
  void SetDefaultDirection() override;
  // The facing, in degrees about the vertical axis, for a direction of walk in the city's plane.
  static float FacingOf(Vector3 direction);
  float TargetRotation() const { return _targetRotation; }
  float Rotation() const { return _rotation; }

 protected:
  void OnCreated() override;
  void OnUpdate() override;

 private:
  void TurnTo(float rotation);

  engine::Handle<engine::SceneObject> _lastPoint;
  float _startRotation = 0;
  float _targetRotation = 0;
  float _rotation = 0;
  float _velocity = 0;
};

}  // namespace orbisk
