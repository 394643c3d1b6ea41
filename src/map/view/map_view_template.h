// MapViewTemplate: the root component of the map's template ("Prefabs/Map"): the camera rig (a pitched perspective
// touch camera), the ground of the map plane that rays are cast against, and the grid. Once a frame, after all
// updates, it turns the camera's motion into start-move, move, stop-move and zoom signals, and taps into clicks at
// the tapped map point; it computes the ground the camera sees and fades the grid in while the camera moves.
//
// Map space: the map's own coordinates (x to the right, rows towards −z, y up), in which every point of this class
// and of the map's converter is given. The "Map" root mirrors z so that the map's north is up on the screen of the
// engine's right-handed world; the camera's target lives in that world and is converted here.
//
// Moving state: resting → moving (the first frame with a changed ground position: start-move, move) → moving
// (each further changed frame: move) → resting (the first frame without change: move, stop-move). An instant move
// (MoveToImmediately) raises nothing.
#pragma once

#include "engine/render/color.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/rect.h"
#include "core/signal.h"
#include "core/vectors.h"
#include "engine/members/members.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/world_viewport.h"

namespace orbisk {

namespace engine {
class TouchCamera;
class WorldSprite;
class SceneObject;
namespace ui {
class Canvas;
}  // namespace ui
}  // namespace engine
class MapGridShaderComponent;
class MapViewSelectComponent;

// Tilts the map's camera with its zoom: from `pitchAtMinZoom` when closest to `pitchAtMaxZoom` when farthest (both
// the template's pitch unless set). It follows the zoom each frame, and at once when the view jumps.
class MapCameraAngleComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapCameraAngleComponent>& members);

  void SetCamera(const engine::Handle<engine::TouchCamera>& camera) { _camera = camera; }
  // The pitch for the camera's zoom now, applied at once.
  void UpdateAngle();
  float PitchFor(float zoom, float minZoom, float maxZoom) const;

  std::optional<float> pitchAtMinZoom;
  std::optional<float> pitchAtMaxZoom;

 protected:
  void OnLateUpdate() override { UpdateAngle(); }

 private:
  engine::Handle<engine::TouchCamera> _camera;
};

class MapViewTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewTemplate>& members);
  static constexpr float RaycastDistance = 1000;
  static constexpr const char* GridSprite = "map_cell";

  MapViewTemplate() = default;
  MapViewTemplate(const MapViewTemplate& other);

  // From map space to the engine's world and back (z mirrored).
  static constexpr Vector3 ToEngine(Vector3 v) { return {v.x, v.y, -v.z}; }
  static constexpr Vector3 FromEngine(Vector3 v) { return {v.x, v.y, -v.z}; }

  engine::Handle<engine::TouchCamera> TouchCamera() const { return _touchCamera; }
  // The camera of the current frame; none before the template has woken.
  std::optional<engine::Camera> Camera() const;
  const engine::Handle<engine::SceneObject>& CameraTargetTransform() const noexcept { return _cameraTarget; }
  // The ground tiles for this device: the tiled set on an OpenGL ES 2 device, else the plain one.
  const std::vector<std::string>& BackgroundTemplates() const;
  const engine::Handle<MapCameraAngleComponent>& CameraAngle() const noexcept { return _cameraAngle; }
  // A marker the template carries for the designer; it is switched off at wake-up.
  const engine::Handle<engine::SceneObject>& Target() const noexcept { return _target; }
  const engine::Handle<engine::ui::Canvas>& Canvas() const noexcept { return _canvas; }
  // The canvas the view's labels stand on, set by their controller.
  void SetCanvas(const engine::Handle<engine::ui::Canvas>& canvas);
  const std::vector<engine::Handle<engine::WorldSprite>>& GridMaterials() const noexcept { return _gridMaterials; }
  const engine::Handle<engine::WorldSprite>& GridRenderer() const noexcept { return _grid; }
  const engine::Handle<MapGridShaderComponent>& GridShader() const noexcept { return _gridShader; }

  bool EnableCamera() const;
  void SetEnableCamera(bool enabled);
  // The canvas's enabled state; until a canvas is set, the state it will be given.
  bool EnableCanvas() const;
  void SetEnableCanvas(bool enabled);
  bool LockCamera() const;
  void SetLockCamera(bool locked);
  float MinZoom() const;
  float MaxZoom() const;
  float Zoom() const;
  void SetZoom(float zoom);

  // The camera's ground position in the map plane, y pointing down the map: (x, −z) of the ground under the view.
  Vector2 CameraPosition() const;
  // The ground under the screen's centre, or zero when the ray misses it.
  Vector3 CameraCenterView() const;
  // The ground under the four corners; Empty when a corner ray misses (nothing is cached then).
  WorldViewport GetWorldViewport();
  void SetCellSize(MapSize size, float cellSize);

  // Highlights the cell around a point of the map for `duration` seconds.
  void Select(Vector3 point, float duration);
  // The parent of the cells' objects, whose figures take the taps on what they show above their foot.
  void SetFigures(const engine::Handle<engine::SceneObject>& cells) { _figures = cells; }
  const engine::Handle<MapViewSelectComponent>& SelectComponent() const noexcept { return _select; }

  void MoveTo(Vector3 point);
  void MoveTo(Vector3 point, float time);
  void MoveToImmediately(Vector3 point);
  // Tells the followers of the camera that it now rests where it is: move, then stop-move, at its position.
  void AnnounceJump();
  // The camera's eye position that looks at a ground point.
  Vector3 GetCameraView(Vector3 point) const;
  bool InViewport(Vector3 point, const engine::Camera& camera) const;
  std::optional<Vector3> TryGetWorldPositionByCameraPixel(Vector2 pixel) const;
  // The ground hit of a ray within the raycast distance and the ground's bounds.
  std::optional<Vector3> RaycastGround(const engine::Ray& ray) const;

  void SubscribeOnStartMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnStopMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnZoom(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnClick(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnFadeIn(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnFadeOut(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnLateUpdate(const Lifetime& lifetime, std::function<void()> handler);

  bool IsMoving() const noexcept { return _isMoving; }
  void SetIsMoving(bool moving) noexcept { _isMoving = moving; }
  bool Moving() const noexcept { return _moving; }

  // The territories' outlines by the hall's bonus kind.
  engine::Color TroopsTrainingBonusKind{0.90f, 0.33f, 0.28f, 0.95f};
  engine::Color BuildingBonusKind{0.95f, 0.78f, 0.30f, 0.95f};
  engine::Color ResearchBonusKind{0.33f, 0.62f, 0.95f, 0.95f};
  engine::Color MiningSpeedBonusKind{0.36f, 0.80f, 0.42f, 0.95f};

  // Set in the template.
  float pitch = 52;
  float fieldOfView = 30;
  float zoom = 36;
  float minZoom = 16;
  float maxZoom = 42;
  // The ground rays may hit, in the map plane (x, −z): the map and a tile of margin around it.
  Rect ground{-100, -100, 712, 2248};

 protected:
  void OnCreated() override;
  void OnLateUpdate() override;
  void OnDestroyed() override;

 private:
  void Click(Vector2 screen);
  std::optional<Vector3> FigureHome(const engine::Camera& camera, Vector2 screen) const;
  engine::Handle<engine::SceneObject> FigureRoot(const engine::SceneObject& object) const;
  void FadeIn();
  void FadeOut();
  void SetBorder(float width, float depth);
  void PlaceGrid();
  // The ground under the four corners as the camera stands now; none when a corner ray misses.
  std::optional<WorldViewport> GroundUnderCorners() const;
  static std::string NamesText(const std::vector<std::string>& names);
  static std::vector<std::string> NamesOf(const std::string& text);

  std::optional<LifetimeDefinition> _lifetime;
  std::optional<Signal<Vector3>> _onStartMove, _onStopMove, _onMove, _onZoom, _onClick;
  std::optional<Signal<>> _onFadeIn, _onFadeOut, _onLateUpdate;
  engine::Handle<engine::TouchCamera> _touchCamera;
  engine::Handle<engine::SceneObject> _cameraTarget;
  engine::Handle<engine::WorldSprite> _grid;
  engine::Handle<MapGridShaderComponent> _gridShader;
  engine::Handle<MapViewSelectComponent> _select;
  engine::Handle<engine::SceneObject> _background;
  std::vector<engine::Handle<engine::WorldSprite>> _gridMaterials;
  std::vector<engine::Handle<engine::WorldSprite>> _border;
  std::vector<std::string> _backgrounds;
  std::vector<std::string> _tiledBackgrounds;
  engine::Handle<MapCameraAngleComponent> _cameraAngle;
  engine::Handle<engine::SceneObject> _target, _figures;
  engine::Handle<engine::ui::Canvas> _canvas;
  bool _canvasEnabled = true;
  Vector2 _lastPosition{};
  float _lastZoom = 0;
  std::int64_t _lastMoveFrame = -10;
  bool _moving = false;
  bool _isMoving = false;
  std::optional<WorldViewport> _viewport;
};

}  // namespace orbisk
