// Cameras: a flat canvas camera for the interface and an orbiting one, orthographic or in perspective, that looks
// down at the ground plane (y = 0, y up) of the world. Both project both ways.
#pragma once

#include <optional>

#include "engine/render/geometry.h"

namespace orbisk::engine {

// A half line from a point; direction has unit length.
struct Ray {
  Vector3 origin, direction;
  Vector3 At(float distance) const { return origin + direction * distance; }
};

// How the orbiting camera looks at the world: at `target` from `distance` away, turned by `yaw` about the up axis and
// tilted down by `pitch` (90 looks straight down). Angles are in degrees.
struct OrbitView {
  Vector3 target;
  float yaw = 0, pitch = 45, distance = 20;
  // Perspective when set: the vertical field of view. Otherwise orthographic with `orthoHeight` world units from the
  // bottom of the screen to the top.
  std::optional<float> fieldOfView;
  float orthoHeight = 10;
  float nearPlane = 0.1f, farPlane = 1000;
};

class Camera {
 public:
  // The interface canvas: canvas units (origin bottom left, y up) fill a viewport of pixels.
  static Camera Canvas(Vector2 canvasSize, Vector2 viewport);
  static Camera Orbit(const OrbitView& view, Vector2 viewport);

  const Mat4& ViewProjection() const { return _viewProjection; }
  Vector2 Viewport() const { return _viewport; }
  // Unit vectors of the screen's right and up in the world, for sprites that face the camera.
  Vector3 Right() const { return _right; }
  Vector3 Up() const { return _up; }
  bool Perspective() const { return _perspective; }

  // A world point to a screen point (pixels, origin bottom left) and its depth (0 near, 1 far); nullopt behind the
  // camera.
  std::optional<Vector3> WorldToScreen(Vector3 world) const;
  // The world point on the screen point at a depth (0 near, 1 far).
  Vector3 ScreenToWorld(Vector2 screen, float depth) const;
  // The ray from the eye through a screen point.
  Ray ScreenRay(Vector2 screen) const;
  // Where a ray meets the plane y = height; nullopt when it runs parallel to it or points away.
  static std::optional<Vector3> HitGround(const Ray& ray, float height = 0);
  std::optional<Vector3> ScreenToGround(Vector2 screen, float height = 0) const {
    return HitGround(ScreenRay(screen), height);
  }

 private:
  Mat4 _viewProjection{}, _inverse{};
  Vector2 _viewport;
  Vector3 _right{1, 0, 0}, _up{0, 1, 0};
  bool _perspective = false;
};

// The size of the interface canvas for a window: a fixed number of units along one side (the width on a phone, the
// height on a PC), the other side following the window's shape, and how many pixels make one unit. Text is rasterised
// at that many pixels a unit so that it stays sharp.
struct CanvasScale {
  Vector2 size;
  float pixelsPerUnit = 1;

  static CanvasScale FixedWidth(float units, Vector2 viewport);
  static CanvasScale FixedHeight(float units, Vector2 viewport);
};

}  // namespace orbisk::engine
