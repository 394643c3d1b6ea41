/*
 * Keeps a flat orthographic view inside the town and turns screen points into city points and
 * clicks. The position's limits depend on the size, so setting a size clamps the position again. A
 * tap's screen point goes through Raycast, which picks one collider, and then to the click handler
 * on that collider's object. Zooming about an anchor resizes first and then moves the camera by as
 * much as the anchor slipped.
 */
#include "city/scene/city_viewport.h"

#include <algorithm>
#include <cmath>

#include "city/scene/city_collider.h"
#include "engine/input/event_handlers.h"
#include "engine/motion/touch_camera.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"

namespace orbisk {

namespace {
// The eye's distance in front of the picture; any value beyond the picture's depth serves an orthographic view.
constexpr float kEyeDistance = 100;
}  // namespace

CityViewport::CityViewport(CityViewportSettings settings) : _settings(settings), _size(settings.minSize) {}

Vector2 CityViewport::ScreenSize() const {
  const auto& device = engine::Stage::Current().Device();
  return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

float CityViewport::Aspect() const {
  Vector2 screen = ScreenSize();
  // No window yet: a square view keeps the numbers finite.
  return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.0f;
}

// With a half width of 20.48, an aspect of 2 lowers the bound to 10.24; an aspect of 4 would give
// 5.12, so the minimum of 6 holds instead.
float CityViewport::UpperSize() const {
  // A view wider than the town would show the void beyond its edge; only a window too wide for the smallest size
  // does.
  return std::max(_settings.minSize, std::min(_settings.maxSize, _settings.townHalfWidth / Aspect()));
}

void CityViewport::SetSize(float size) {
  // NaN stays out: min/max against NaN would keep it.
  float value = std::isnan(size) ? _settings.minSize : size;
  value = std::min(UpperSize(), value);
  const float before = _size;
  _size = std::max(_settings.minSize, value);
  // Remembers the screen this size was clamped for; OnLateUpdate compares against it to notice a
  // new shape.
  _sizedFor = ScreenSize();
  SetPosition(Position());
  // What follows the camera's object follows its view, which its size changes as much as a move.
  if (_size != before) engine::WakeMoveWatchers(Object());
}

void CityViewport::OnLateUpdate() {
  // A window that changed its shape may show more than the town at the size of the old one; the screen's change
  // wakes it.
  if (ScreenSize() != _sizedFor) SetSize(_size);
  engine::SleepUntilMoved(*this, Object(), Calls::LateUpdate);
}

Vector3 CityViewport::Position() const { return Transform().LocalPosition(); }

// Keeps the view's edges, not just its centre, in the town: at size 9, aspect 1 and no panel
// offsets, x and y stay within 11.48 of the middle.
Vector3 CityViewport::Clamp(Vector3 position) const {
  float s = std::isnan(_size) ? _settings.minSize : _size;
  float e = s * Aspect();
  float x = std::max(position.x, e - _settings.townHalfWidth);
  x = std::min(x, _settings.townHalfWidth - e);
  // The panel offset is scaled by the size, so it reserves the same share of the screen at any
  // zoom: 0.2 at size 10 raises the lower limit by 2 units.
  float y = std::max(position.y, s - _settings.townHalfHeight + s * _settings.downPanelOffset);
  y = std::min(y, _settings.townHalfHeight - s - s * _settings.upPanelOffset);
  return {x, y, Position().z};
}

void CityViewport::SetPosition(Vector3 position) { Transform().SetLocalPosition(Clamp(position)); }

engine::Camera CityViewport::Camera() const { return Camera(ScreenSize()); }

engine::Camera CityViewport::Camera(Vector2 viewport) const {
  Vector3 position = Position();
  engine::OrbitView view;
  view.target = {position.x, position.y, 0};
  view.yaw = 0;
  view.pitch = 0;
  view.distance = kEyeDistance;
  // The full visible height, not the half that _size holds.
  view.orthoHeight = Height();
  view.farPlane = 2 * kEyeDistance;
  return engine::Camera::Orbit(view, viewport);
}

Vector2 CityViewport::ScreenToWorld(Vector2 screen) const {
  // The view is orthographic and looks straight along z, so the depth chosen here does not affect
  // x and y.
  Vector3 world = Camera().ScreenToWorld(screen, 0.5f);
  return {world.x, world.y};
}

void CityViewport::ChangeSizeWithAnchor(float delta, Vector2 screenPoint) {
  ChangeSizeWithAnchorWorld(delta, ScreenToWorld(screenPoint));
}

void CityViewport::ChangeSizeWithAnchorWorld(float delta, Vector2 worldPoint) {
  Vector2 screen = ScreenSize();
  auto before = Camera().WorldToScreen({worldPoint.x, worldPoint.y, 0});
  // Without a screen point for the anchor there is nothing to hold fixed, so this is a plain zoom.
  if (!before || screen.x <= 0 || screen.y <= 0) {
    SetSize(_size + delta);
    return;
  }
  SetSize(_size + delta);
  // Finds what now lies under the anchor's old pixel. With the camera at x = 0 and the anchor at
  // 6, going from size 12 to 6 leaves 3 under that pixel, so the camera moves right by 3.
  Vector2 after = ScreenToWorld({before->x, before->y});
  // Read after the resize, which may itself have moved the camera through the clamp.
  Vector3 position = Position();
  SetPosition({position.x + worldPoint.x - after.x, position.y + worldPoint.y - after.y, position.z});
}

namespace {

engine::Handle<engine::IPointerClickHandler> ClickHandlerOf(const engine::Handle<CityCollider>& collider) {
  if (!collider) return {};
  return collider->GetComponent<engine::IPointerClickHandler>();
}

// The double tap flies there in this time.
constexpr float kFocusSeconds = 0.4f;

}  // namespace

void CityViewport::OnCreated() {
  _touchCamera = GetComponent<engine::TouchCamera>();
  // The touch camera is optional: without one on the same object no taps are subscribed, and
  // SendClickEvent still delivers clicks.
  if (!_touchCamera) return;
  // The callbacks capture this, so their subscriptions are bound to the component's existence.
  _touchCamera->SubscribeTapped(Existence(),
                                [this](const Vector2& screen) { OnRaycast2DHit(Raycast(screen), screen); });
  _touchCamera->SubscribeDoubleTapped(
      Existence(), [this](const Vector2& screen) { OnRayDoubleClick(Raycast(screen), ScreenToWorld(screen)); });
}

engine::Handle<CityCollider> CityViewport::Raycast(Vector2 screenPoint) const {
  Vector2 world = ScreenToWorld(screenPoint);
  engine::Handle<CityCollider> best;
  float bestY = 0;
  for (const auto& collider : Stage().FindObjectsOfType<CityCollider>()) {
    if (!collider->IsActiveAndEnabled() || !collider->Contains(world)) continue;
    float y = collider->Transform().WorldPosition().y;
    // Priority decides before height. Between equal priorities at y = 3 and y = -1 the one at -1
    // wins; on a full tie the first one found stays.
    if (!best || collider->Priority() > best->Priority() || (collider->Priority() == best->Priority() && y < bestY)) {
      best = collider;
      bestY = y;
    }
  }
  return best;
}

void CityViewport::OnRaycast2DHit(const engine::Handle<CityCollider>& hit, Vector2 screenPoint) {
  auto handler = ClickHandlerOf(hit);
  if (!handler) return;
  engine::PointerEvent event;
  // The touch camera reports just a point, so the event is made up here; equal press and release
  // positions describe a tap without a drag.
  event.position = event.pressPosition = screenPoint;
  event.pointerPress = event.pointerEnter = hit->ObjectHandle();
  event.eligibleForClick = true;
  event.clickCount = 1;
  handler->OnPointerClick(event);
}

// For a range of 6 to 16 the middle is 11 and the margin 1.5: a zoom of 8 aims at 14.5, 13 aims at
// 7.5, and exactly 11 stays.
float CityViewport::DoubleTapZoom(float minZoom, float maxZoom, float zoom) {
  float mid = (minZoom + maxZoom) / 2;
  float margin = 0.15f * (maxZoom - minZoom);
  if (zoom < mid) return maxZoom - margin;
  if (zoom > mid) return minZoom + margin;
  return zoom;
}

void CityViewport::OnRayDoubleClick(const engine::Handle<CityCollider>& hit, Vector2 worldPoint) {
  if (ClickHandlerOf(hit) || !_touchCamera) return;
  float zoom = DoubleTapZoom(_touchCamera->MinZoom(), _touchCamera->MaxZoom(), _touchCamera->Zoom());
  _touchCamera->MoveTo({worldPoint.x, worldPoint.y, 0}, kFocusSeconds, engine::Ease::InOutQuad, zoom);
}

void CityViewport::SendClickEvent(engine::PointerEvent& event,
                                  const engine::Handle<engine::SceneObject>& restrictObject) const {
  auto hit = Raycast(event.position);
  if (!hit) return;
  // The comparison is with the collider that won the raycast, so a restricted object covered by
  // another one gets no click.
  if (restrictObject && !(hit->ObjectHandle() == restrictObject)) return;
  if (auto handler = ClickHandlerOf(hit)) handler->OnPointerClick(event);
}

void CameraGenerateDepthTexture::OnEnabled() {
  auto camera = GetComponent<CityViewport>();
  if (!camera) return;
  // Saved before the mode is changed; the other way round, OnDisabled would restore Depth instead
  // of the earlier mode.
  _prevMode = camera->DepthTexture();
  camera->SetDepthTexture(DepthTextureMode::Depth);
}

void CameraGenerateDepthTexture::OnDisabled() {
  if (auto camera = GetComponent<CityViewport>()) camera->SetDepthTexture(_prevMode);
}

}  // namespace orbisk
