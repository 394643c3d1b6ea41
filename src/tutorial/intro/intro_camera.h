// The intro's camera: the eye at its object's world position, looking at its focus, in perspective. The intro's
// camera paths move both; while the intro lives, the world is drawn through it.
#pragma once

#include <optional>
#include <string>

#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

namespace orbisk {

class IntroCamera : public engine::Component {
 public:
  static void Describe(engine::Members<IntroCamera>& members);

  float fieldOfView = 40;
  // The point looked at, in world space.
  std::string focus;
  // Where the eye starts, in world space; the object's own position when empty.
  std::string eye;
  // The latest flight that moves it (CameraPath).
  int flight = 0;

  Vector3 Focus() const;
  void SetFocus(Vector3 focus);
  Vector3 Eye() const;
  void SetEye(Vector3 eye);
  // The view from the eye to the focus; none while the two coincide.
  std::optional<engine::OrbitView> View() const;
  std::optional<engine::Camera> Camera(Vector2 viewport) const;

 protected:
  void OnCreated() override;

 private:
  mutable std::optional<Vector3> _focus;
};

}  // namespace orbisk
