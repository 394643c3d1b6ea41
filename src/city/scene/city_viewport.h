// CityViewport: the city camera's wrapper. The city is a flat picture in the x-y plane seen by one orthographic
// camera looking down -z; the viewport keeps the camera's size (half the visible height) within its bounds and its
// position such that the view stays inside the town, whose half extents it knows.
//
// The viewport sits on the camera's object: its position is that object's local position. The screen's shape comes
// from the stage's device facts.
#pragma once

#include <cstdint>

#include "core/vectors.h"
#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class TouchCamera;
}
class CityCollider;

// What the camera renders besides the picture: nothing, or a depth texture for the passes that read depth.
enum class DepthTextureMode : std::uint8_t { None, Depth };

struct CityViewportSettings {
  float townHalfWidth = 20.48f;
  float townHalfHeight = 20.48f;
  // Multiples of the camera size by which the lower and the upper limit of the camera position move inwards, so
  // that the HUD's panels do not hide the town's edges.
  float downPanelOffset = 0;
  float upPanelOffset = 0;
  float minSize = 6;
  float maxSize = 16.38f;
};

class CityViewport : public engine::Component {
 public:
  explicit CityViewport(CityViewportSettings settings = {});

  const CityViewportSettings& Settings() const { return _settings; }
  float MinSize() const { return _settings.minSize; }
  float MaxSize() const { return _settings.maxSize; }

  // The orthographic size; setting clamps it to the bounds and clamps the position again for the new size. The upper
  // bound is lower where a wide screen would see past the town's sides at it; a window's new shape clamps it again.
  float Size() const { return _size; }
  void SetSize(float size);
  // The camera's local position; setting clamps x and y to the town, z keeps the current one.
  Vector3 Position() const;
  void SetPosition(Vector3 position);
  // World units on screen: Height is twice the size, Width follows the screen's shape.
  float Height() const { return 2 * _size; }
  float Width() const { return Height() * Aspect(); }

  // The camera's depth-texture mode, None until something asks for depth.
  DepthTextureMode DepthTexture() const noexcept { return _depthTexture; }
  void SetDepthTexture(DepthTextureMode mode) noexcept { _depthTexture = mode; }

  // The camera for a viewport of pixels (the screen's when not given).
  engine::Camera Camera() const;
  engine::Camera Camera(Vector2 viewport) const;
  // Screen point (pixels, origin bottom left) to the city's plane, and back.
  Vector2 ScreenToWorld(Vector2 screen) const;
  // Zooms by `delta` keeping the world point under the screen point fixed (as far as the clamp allows).
  void ChangeSizeWithAnchor(float delta, Vector2 screenPoint);
  // The same for a world point of the city's plane.
  void ChangeSizeWithAnchorWorld(float delta, Vector2 worldPoint);

  // The enabled collider under a screen point: of those of the highest priority, the one nearest the viewer (lowest
  // on the screen) when several overlap; empty when none.
  engine::Handle<CityCollider> Raycast(Vector2 screenPoint) const;
  // A tap from the touch camera: the click handler of the collider's object gets a click.
  void OnRaycast2DHit(const engine::Handle<CityCollider>& hit, Vector2 screenPoint);
  // A double tap: on an object with a click handler nothing happens (its taps are ordinary ones); on the ground the
  // touch camera flies to the point and toward the far end of its zoom range.
  void OnRayDoubleClick(const engine::Handle<CityCollider>& hit, Vector2 worldPoint);
  // Delivers a click to the collider under the pointer, when there is one and, if `restrictObject` is given, only
  // when the collider's object is that one.
  void SendClickEvent(engine::PointerEvent& event,
                      const engine::Handle<engine::SceneObject>& restrictObject = {}) const;
  // The zoom a double tap aims at for a zoom range and the current zoom.
  static float DoubleTapZoom(float minZoom, float maxZoom, float zoom);

 protected:
  void OnCreated() override;
  void OnLateUpdate() override;

 private:
  float UpperSize() const;
  float Aspect() const;
  Vector2 ScreenSize() const;
  Vector3 Clamp(Vector3 position) const;

  CityViewportSettings _settings;
  float _size;
  Vector2 _sizedFor;
  engine::Handle<engine::TouchCamera> _touchCamera;
  DepthTextureMode _depthTexture = DepthTextureMode::None;
};

// Asks the camera on its object for a depth texture while enabled, and gives it back the mode it had before.
class CameraGenerateDepthTexture : public engine::Component {
 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  DepthTextureMode _prevMode = DepthTextureMode::None;
};

}  // namespace orbisk
