// MapViewManager: the front door of the map's view. It shows a kingdom and looks at a cell, moves the camera, and
// reads the camera, the cell under the screen's centre and the distance to the player's city; the map's art
// subscribes to its load, move, zoom and click signals. It instantiates the map template once, on the first Load,
// and keeps it across kingdoms until Unload. It attaches itself to the model's view front for its lifetime.
//
// Not loaded (KingdomId 0 at first, −1 after an unload) → loaded by Load; Load of another kingdom keeps the
// template and builds a new showing on it; Unload or Dispose → not loaded. While not loaded the queries give the
// values of "nowhere" (Position (−1, −1), WorldPosition NaN, no camera) instead of failing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "core/vectors.h"
#include "engine/render/camera.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_mediator.h"
#include "map/view/map_view_services.h"
#include "state/map/map_view_front.h"

namespace orbisk {

class MapContext;
class MapConverter;
class MapKingdomManager;
class MapRayGridProvider;
class MapSnowGridProvider;
class MapTornadoGridProvider;
class MapWindGridProvider;
class MapViewController;

class MapViewManager final : public IMapView {
 public:
  // Attached to the model's front until `lifetime` ends; services.map and services.resources must be given.
  MapViewManager(const Lifetime& lifetime, MapViewServices services);
  ~MapViewManager() override;
  MapViewManager(const MapViewManager&) = delete;
  MapViewManager& operator=(const MapViewManager&) = delete;

  // The game's controllers for one showing, in the order they are registered.
  static std::vector<std::shared_ptr<MapViewController>> GameControllers();

  bool Loaded() const override { return _loaded; }
  void Load() override;
  void Load(std::int32_t kingdomId);
  void Load(MapPoint location);
  void Load(std::int32_t kingdomId, std::optional<MapPoint> cell);
  void Unload() override;
  void Dispose() { Unload(); }
  // The map has no interface template of its own: its path is kept, and loading or unloading it does nothing.
  void LoadUI() {}
  void UnloadUI() {}

  void MoveTo(MapPoint cell);
  void MoveToImmediately(MapPoint cell);
  void MoveToUser();
  void MoveToUserImmediately();

  void SubscribeOnLoad(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnStartMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnStopMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnZoom(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);
  void SubscribeOnClick(const Lifetime& lifetime, std::function<void(const Vector3&)> handler);

  MapContext& Context() const;
  const MapConverter& Converter() const;
  const MapViewServices& Services() const noexcept { return _services; }
  const MapTransformProvider& TransformProvider() const noexcept { return *_transformProvider; }
  const MapTemplatePathProvider& TemplatePathProvider() const noexcept { return _templatePathProvider; }
  const MapEffectsTemplatePathProvider& EffectsTemplatePathProvider() const noexcept { return _effectsPathProvider; }
  const std::string& MapTemplatePath() const noexcept { return _templatePath; }
  const std::string& MapUITemplatePath() const noexcept { return _uiTemplatePath; }
  // The weather masks; none where the services give no weather.
  MapSnowGridProvider* SnowGridProvider() const;
  MapRayGridProvider* RayGridProvider() const;
  MapWindGridProvider* WindGridProvider() const;
  MapTornadoGridProvider* TornadoGridProvider() const;
  std::int32_t KingdomId() const noexcept { return _kingdomId; }
  // Null while no kingdom is shown.
  MapKingdomManager* ViewKingdomManager() const;
  MapViewContext* ViewContext() const { return _mediator->Context(); }
  MapPoint Position() const;
  Vector3 WorldPosition() const;
  float DistanceToUser() const;
  MapViewZoom* Zoom() const { return _mediator->Zoom(); }
  bool IsMoving() const;
  std::optional<engine::Camera> Camera() const;
  engine::Handle<engine::SceneObject> CameraTarget() const;
  engine::Handle<MapViewTemplate> Template() const { return _mediator->Target; }
  std::optional<KingdomLocation> SelectedCell;

 private:
  // Ends with the manager or with the lifetime it was given, whichever comes first; its end unloads the view.
  LifetimeDefinition _own;
  MapViewServices _services;
  std::unique_ptr<MapViewMediator> _mediator;
  std::string _templatePath, _uiTemplatePath;
  std::unique_ptr<MapTransformProvider> _transformProvider;
  MapTemplatePathProvider _templatePathProvider;
  MapEffectsTemplatePathProvider _effectsPathProvider{30};
  Signal<> _onLoad;
  Signal<Vector3> _onStartMove, _onStopMove, _onMove, _onZoom, _onClick;
  std::int32_t _kingdomId = 0;
  bool _loaded = false;
};

}  // namespace orbisk
