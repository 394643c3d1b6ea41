// Cameras: a flat canvas camera for the interface and an orbiting one, orthographic or in perspective, that looks
// down at the ground plane (y = 0, y up) of the world. Both project both ways.
#pragma once

#include <optional>

#include "engine/render/geometry.h"

namespace orbisk::engine {

// A half line from a point; direction has unit length.
struct Ray {
  Vec3 origin, direction;
  Vec3 At(float distance) const { return origin + direction * distance; }
};

// How the orbiting camera looks at the world: at `target` from `distance` away, turned by `yaw` about the up axis and
// tilted down by `pitch` (90 looks straight down). Angles are in degrees.
struct OrbitView {
  Vec3 target;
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
  static Camera Canvas(Vec2 canvasSize, Vec2 viewport);
  static Camera Orbit(const OrbitView& view, Vec2 viewport);

  const Mat4& ViewProjection() const { return _viewProjection; }
  Vec2 Viewport() const { return _viewport; }
  // Unit vectors of the screen's right and up in the world, for sprites that face the camera.
  Vec3 Right() const { return _right; }
  Vec3 Up() const { return _up; }
  bool Perspective() const { return _perspective; }

  // A world point to a screen point (pixels, origin bottom left) and its depth (0 near, 1 far); nullopt behind the
  // camera.
  std::optional<Vec3> WorldToScreen(Vec3 world) const;
  // The world point on the screen point at a depth (0 near, 1 far).
  Vec3 ScreenToWorld(Vec2 screen, float depth) const;
  // The ray from the eye through a screen point.
  Ray ScreenRay(Vec2 screen) const;
  // Where a ray meets the plane y = height; nullopt when it runs parallel to it or points away.
  static std::optional<Vec3> HitGround(const Ray& ray, float height = 0);
  std::optional<Vec3> ScreenToGround(Vec2 screen, float height = 0) const {
    return HitGround(ScreenRay(screen), height);
  }

 private:
  Mat4 _viewProjection{}, _inverse{};
  Vec2 _viewport;
  Vec3 _right{1, 0, 0}, _up{0, 1, 0};
  bool _perspective = false;
};

// The size of the interface canvas for a window: a fixed number of units along one side (the width on a phone, the
// height on a PC), the other side following the window's shape, and how many pixels make one unit. Text is rasterised
// at that many pixels a unit so that it stays sharp.
struct CanvasScale {
  Vec2 size;
  float pixelsPerUnit = 1;

  static CanvasScale FixedWidth(float units, Vec2 viewport);
  static CanvasScale FixedHeight(float units, Vec2 viewport);
};

}  // namespace orbisk::engine
