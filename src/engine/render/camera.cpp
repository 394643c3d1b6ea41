/*
 * Builds view-projection matrices with glm and maps points between world and screen. Canvas and
 * Orbit each store the matrix with its inverse, so WorldToScreen and ScreenToWorld undo one
 * another. ScreenRay joins two unprojected points, and HitGround cuts such a ray with a horizontal
 * plane. CanvasScale works out the canvas size and scale for a window separately.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "core/errors.h"

namespace orbisk::engine {
namespace {

Mat4 ToMat4(const glm::mat4& m) {
  Mat4 out;
  // Both sides hold 16 floats column by column, as glm lays them out, so a plain copy is enough;
  // FromMat4 relies on the same layout.
  std::memcpy(out.data(), glm::value_ptr(m), sizeof(out));
  return out;
}

glm::mat4 FromMat4(const Mat4& m) { return glm::make_mat4(m.data()); }

void CheckViewport(Vector2 viewport) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(viewport.x > 0 && viewport.y > 0))
    throw ArgumentError("A camera needs a viewport of positive size", "viewport");
}

}  // namespace

Camera Camera::Canvas(Vector2 canvasSize, Vector2 viewport) {
  CheckViewport(viewport);
  Camera camera;
  camera._viewport = viewport;
  glm::mat4 projection = glm::ortho(0.f, canvasSize.x, 0.f, canvasSize.y, -1.f, 1.f);
  camera._viewProjection = ToMat4(projection);
  camera._inverse = ToMat4(glm::inverse(projection));
  return camera;
}

Camera Camera::Orbit(const OrbitView& view, Vector2 viewport) {
  CheckViewport(viewport);
  Camera camera;
  camera._viewport = viewport;
  camera._perspective = view.fieldOfView.has_value();
  float yaw = glm::radians(view.yaw), pitch = glm::radians(view.pitch);
  // From the target back towards the eye: up by the pitch, around by the yaw.
  glm::vec3 back{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
  glm::vec3 target{view.target.x, view.target.y, view.target.z};
  // With yaw 0, pitch 45 and distance 20, back is about (0, 0.71, 0.71), so the eye sits about
  // 14.1 above the target and 14.1 towards +z.
  glm::vec3 eye = target + back * view.distance;
  // Looking straight down, "up" on the screen is the far side of the ground.
  glm::vec3 worldUp = std::abs(view.pitch) > 89.9f ? glm::vec3{-std::sin(yaw), 0, -std::cos(yaw)} : glm::vec3{0, 1, 0};
  // lookAt crosses the view direction with worldUp and breaks down when they are parallel, which
  // is why a nearly vertical pitch takes a horizontal up vector.
  glm::mat4 look = glm::lookAt(eye, target, worldUp);
  float aspect = viewport.x / viewport.y;
  glm::mat4 projection;
  if (view.fieldOfView) {
    projection = glm::perspective(glm::radians(*view.fieldOfView), aspect, view.nearPlane, view.farPlane);
  } else {
    float h = view.orthoHeight / 2;
    projection = glm::ortho(-h * aspect, h * aspect, -h, h, view.nearPlane, view.farPlane);
  }
  glm::mat4 viewProjection = projection * look;
  camera._viewProjection = ToMat4(viewProjection);
  camera._inverse = ToMat4(glm::inverse(viewProjection));
  glm::mat3 rotation{look};
  // glm indexes the column first, so these read the first two rows of the view rotation: the
  // screen's right and up in world space.
  camera._right = {rotation[0][0], rotation[1][0], rotation[2][0]};
  camera._up = {rotation[0][1], rotation[1][1], rotation[2][1]};
  return camera;
}

std::optional<Vector3> Camera::WorldToScreen(Vector3 world) const {
  glm::vec4 clip = FromMat4(_viewProjection) * glm::vec4{world.x, world.y, world.z, 1};
  // In perspective, w is the distance in front of the eye; in an orthographic view it is 1, so
  // this never rejects. Points beside the screen still return, with coordinates outside the
  // viewport.
  if (clip.w <= 1e-6f) return std::nullopt;
  glm::vec3 ndc = glm::vec3{clip} / clip.w;
  return Vector3{(ndc.x + 1) / 2 * _viewport.x, (ndc.y + 1) / 2 * _viewport.y, (ndc.z + 1) / 2};
}

Vector3 Camera::ScreenToWorld(Vector2 screen, float depth) const {
  glm::vec4 ndc{screen.x / _viewport.x * 2 - 1, screen.y / _viewport.y * 2 - 1, depth * 2 - 1, 1};
  glm::vec4 world = FromMat4(_inverse) * ndc;
  // Undoing a perspective projection leaves w different from 1, so the division is needed to get a
  // world point.
  return {world.x / world.w, world.y / world.w, world.z / world.w};
}

Ray Camera::ScreenRay(Vector2 screen) const {
  // The ray starts on the near plane, not at the eye, which also suits orthographic views, where
  // rays are parallel.
  Vector3 nearPoint = ScreenToWorld(screen, 0), farPoint = ScreenToWorld(screen, 1);
  glm::vec3 direction =
      glm::normalize(glm::vec3{farPoint.x - nearPoint.x, farPoint.y - nearPoint.y, farPoint.z - nearPoint.z});
  return {nearPoint, {direction.x, direction.y, direction.z}};
}

std::optional<Vector3> Camera::HitGround(const Ray& ray, float height) {
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  // From height 10 with direction y = -0.5, the plane y = 0 lies (0 - 10) / -0.5 = 20 along the
  // ray. A negative result means the plane is behind the origin.
  float distance = (height - ray.origin.y) / ray.direction.y;
  if (distance < 0) return std::nullopt;
  return ray.At(distance);
}

CanvasScale CanvasScale::FixedWidth(float units, Vector2 viewport) {
  CheckViewport(viewport);
  // For 1080 units on a 2160x3840 viewport the scale is 2 and the canvas 1080x1920. The units must
  // be above 0, as they divide here.
  float scale = viewport.x / units;
  return {{units, viewport.y / scale}, scale};
}

CanvasScale CanvasScale::FixedHeight(float units, Vector2 viewport) {
  CheckViewport(viewport);
  float scale = viewport.y / units;
  return {{viewport.x / scale, units}, scale};
}

}  // namespace orbisk::engine
