/*
 * Keeps at most one kingdom on screen, on a single instance of the map template, and answers
 * questions about the camera over it. Load makes the template or, when a kingdom is already shown,
 * ends that showing, then has the mediator build a new one, relays its signals and places the
 * first look. Subscribers sit on the manager's own signals, so they carry over from one kingdom to
 * the next. The _loaded flag and the mediator's Target decide what moves and queries do without a
 * view. Unload takes the same path backwards.
 */
#include "map/view/map_view_manager.h"

#include <limits>

#include "assets/resources/resource_manager.h"
#include "assets/resources/resource_result.h"
#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_gui_monster_healthbar.h"
#include "map/controllers/map_view_background_controller.h"
#include "map/controllers/map_view_camera_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_cell_effects.h"
#include "map/controllers/map_view_citadel_banner_color_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_grid_look_controller.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/controllers/map_view_march_controller.h"
#include "map/controllers/map_view_request_controller.h"
#include "map/controllers/map_view_select_controller.h"
#include "map/controllers/map_view_shader_quality_controller.h"
#include "map/controllers/map_view_shootback_controller.h"
#include "map/controllers/map_view_teleport_effect_controller.h"
#include "map/controllers/map_view_test_controller.h"
#include "map/controllers/map_view_tooltip_controller.h"
#include "map/controllers/map_view_user_alliance_hall_controller.h"
#include "map/view/map_view_template.h"
#include "map/weather/map_weather_controllers.h"
#include "map/weather/map_weather_grids.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"

namespace orbisk {

namespace {

// Runs inside the constructor's initializer list, so a missing service throws before the mediator
// or the signals are built.
MapContext& ContextOf(const MapViewServices& services) {
  if (!services.map) throw ArgumentNullError("services.map");
  if (!services.resources) throw ArgumentNullError("services.resources");
  return services.map->Context();
}

}  // namespace

// A controller that reads another's state in Initialize must stand after it in this list. A call
// makes new instances, so a showing built from them starts without state from an earlier one.
std::vector<std::shared_ptr<MapViewController>> MapViewManager::GameControllers() {
  return {std::make_shared<MapViewLookController>(),
          std::make_shared<MapGridLockCellsController>(),
          std::make_shared<MapViewGridDecorController>(),
          std::make_shared<MapViewCellController>(),
          std::make_shared<MapViewCitadelBannerColorController>(),
          std::make_shared<MapViewMarchController>(),
          std::make_shared<MapViewSelectController>(),
          std::make_shared<MapViewBookmarkController>(),
          std::make_shared<MapViewRequestController>(),
          std::make_shared<MapViewTooltipController>(),
          std::make_shared<MapViewMonsterHealthbarTooltipController>(),
          std::make_shared<MapViewBackgroundController>(),
          std::make_shared<MapViewSkyController>(),
          std::make_shared<MapViewGridLookController>(),
          std::make_shared<MapViewCameraController>(),
          std::make_shared<MapViewShaderQualityController>(),
          std::make_shared<MapViewUserAllianceHallController>(),
          std::make_shared<MapViewSnowController>(),
          std::make_shared<MapViewRaysController>(),
          std::make_shared<MapViewWindController>(),
          std::make_shared<MapViewTornadoController>(),
          std::make_shared<MapViewTeleportEffectController>(),
          std::make_shared<MapViewSatelliteSiegeController>(),
          std::make_shared<MapViewActiveDepositEffectController>(),
          std::make_shared<MapViewSatelliteEventController>(),
          std::make_shared<MapViewShootbackController>(),
          std::make_shared<MapViewTestController>()};
}

// Members are built in the order the header declares them, so _services is filled before ContextOf
// first reads it. The signals end with the map context's lifetime, not with _own.
MapViewManager::MapViewManager(const Lifetime& lifetime, MapViewServices services)
    : _own(Lifetimes::Define(lifetime, "mapViewManager")),
      _services(std::move(services)),
      _mediator(std::make_unique<MapViewMediator>(ContextOf(_services), *this)),
      _templatePath(_services.mapTemplatePath),
      _uiTemplatePath(_services.mapUITemplatePath),
      _transformProvider(std::make_unique<MapTransformProvider>(ContextOf(_services).GameProvider().Lifetime())),
      _onLoad(ContextOf(_services).Lifetime()),
      _onStartMove(ContextOf(_services).Lifetime()),
      _onStopMove(ContextOf(_services).Lifetime()),
      _onMove(ContextOf(_services).Lifetime()),
      _onZoom(ContextOf(_services).Lifetime()),
      _onClick(ContextOf(_services).Lifetime()) {
  // The map's north is up on the screen: the map's z runs the other way to the engine's world.
  _transformProvider->RootTransform()->Transform().SetLocalScale({1, 1, -1});
  _services.map->View().Attach(_own.Lifetime(), *this);
  _own.Lifetime().AddAction([this] { Unload(); });
}

// Ending _own runs Unload, which uses the mediator and the services; in the destructor's body
// these members still exist.
MapViewManager::~MapViewManager() { _own.Terminate(); }

MapContext& MapViewManager::Context() const { return _services.map->Context(); }
const MapConverter& MapViewManager::Converter() const { return Context().Converter(); }

MapSnowGridProvider* MapViewManager::SnowGridProvider() const {
  return _services.weather ? &_services.weather->snow : nullptr;
}
MapRayGridProvider* MapViewManager::RayGridProvider() const {
  return _services.weather ? &_services.weather->rays : nullptr;
}
MapWindGridProvider* MapViewManager::WindGridProvider() const {
  return _services.weather ? &_services.weather->wind : nullptr;
}
MapTornadoGridProvider* MapViewManager::TornadoGridProvider() const {
  return _services.weather ? &_services.weather->tornado : nullptr;
}

MapKingdomManager* MapViewManager::ViewKingdomManager() const {
  return _kingdomId < 0 ? nullptr : &Context().GetKingdom(orbisk::KingdomId(_kingdomId));
}

void MapViewManager::Load() { Load(Context().User().KingdomId().Id, std::nullopt); }
void MapViewManager::Load(std::int32_t kingdomId) { Load(kingdomId, std::nullopt); }
// The cell is taken to lie in the current kingdom, so if that kingdom is already shown this is
// just a camera move.
void MapViewManager::Load(MapPoint location) { Load(Context().CurrentKingdomId().Id, location); }

// A call for the kingdom already shown builds no new showing and fires no load signal; it moves
// the camera if a cell was given. A throw while the template is being made leaves _loaded false
// and _kingdomId unchanged, so Load can be called again.
void MapViewManager::Load(std::int32_t kingdomId, std::optional<MapPoint> cell) {
  if (_loaded && kingdomId == _kingdomId) {
    if (cell) MoveTo(*cell);
    return;
  }
  if (auto& states = Context().GameProvider().StateProvider(); states.CurrentState() != GameState::Kingdom) {
    states.SwitchState(GameState::Kingdom);
  }
  if (_loaded) {
    _mediator->UnMediate();
  } else {
    auto& result = _services.resources->GetTemplate(_templatePath);
    if (!result.GetTemplate()) throw InvalidOperationError("The map's template " + _templatePath + " does not load");
    _mediator->Target = result.Instantiate<MapViewTemplate>(_transformProvider->RootTransform());
    if (!_mediator->Target) throw InvalidOperationError("The map's template has no MapViewTemplate at its root");
  }
  // Both ids are set before Mediate, because ViewKingdomManager looks its kingdom up by _kingdomId
  // and would otherwise still give the old one, or null after an unload, to code that runs in
  // there.
  Context().SetCurrentKingdomId(orbisk::KingdomId(kingdomId));
  _kingdomId = kingdomId;
  _mediator->Mediate();
  auto& viewContext = *_mediator->Context();
  // The signals belong to the showing's view context, so the relays are made again after Mediate.
  // They pass the vectors on unchanged.
  const auto& relay = Context().Lifetime();
  viewContext.OnStartMove().Subscribe(relay, [this](const Vector3& v) { _onStartMove.Fire(v); });
  viewContext.OnStopMove().Subscribe(relay, [this](const Vector3& v) { _onStopMove.Fire(v); });
  viewContext.OnMove().Subscribe(relay, [this](const Vector3& v) { _onMove.Fire(v); });
  viewContext.OnZoom().Subscribe(relay, [this](const Vector3& v) { _onZoom.Fire(v); });
  viewContext.OnClick().Subscribe(relay, [this](const Vector3& v) { _onClick.Fire(v); });
  _mediator->StartLook(cell);
  // Handlers run while _loaded is still false: in them Position gives (−1, −1) and
  // MoveToImmediately announces no jump. The model's front is told after the flag is set.
  _onLoad.Fire();
  _loaded = true;
  _services.map->View().NotifyLoaded();
}

// The showing goes first, while the template it draws on still exists; then the handle to the
// instance is dropped and the template's result disposed. The model's current kingdom becomes 0,
// the manager's own id −1. The flag falls last; after that a second call does nothing and a new
// Load instantiates the template again.
void MapViewManager::Unload() {
  if (!_loaded) return;
  _mediator->UnMediate();
  _kingdomId = -1;
  Context().SetCurrentKingdomId(orbisk::KingdomId(0));
  _mediator->Target = {};
  auto& result = _services.resources->GetTemplate(_templatePath);
  result.Dispose();
  _services.resources->Collect();
  _loaded = false;
}

// Target is the test here, not _loaded, so the camera can be sent to a cell while Load is still
// running.
void MapViewManager::MoveTo(MapPoint cell) {
  if (_mediator->Target) _mediator->MoveTo(cell);
}
// The template's instant move raises no signal, so that the first look of a showing is quiet; a jump asked for
// later would leave the cells, the ground and the area where they were, so it is announced as a move that ends.
void MapViewManager::MoveToImmediately(MapPoint cell) {
  if (!_mediator->Target) return;
  _mediator->MoveToImmediately(cell);
  if (_loaded) _mediator->Target->AnnounceJump();
}
// A player without a location on the map leaves the camera where it is.
void MapViewManager::MoveToUser() {
  if (const auto& location = Context().User().Location(); location && _mediator->Target) MoveTo(MapPoint(*location));
}
void MapViewManager::MoveToUserImmediately() {
  if (const auto& location = Context().User().Location(); location && _mediator->Target) {
    MoveToImmediately(MapPoint(*location));
  }
}

// The cell is the world point under the screen's centre, converted back to the grid. Callers check
// for (−1, −1) before they use it as a place.
MapPoint MapViewManager::Position() const {
  if (!_loaded || !_mediator->Target) return {-1, -1};
  return Converter().WorldToMap(_mediator->Target->CameraCenterView());
}

// NaN is unequal to every number, itself included, so callers must test with std::isnan; a
// comparison with == cannot find it.
Vector3 MapViewManager::WorldPosition() const {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  if (!_loaded || !_mediator->Target) return {nan, nan, nan};
  return _mediator->WorldPosition();
}

// With nothing loaded, a test such as distance < 5 is false, because comparisons of order with NaN
// fail.
float MapViewManager::DistanceToUser() const {
  return _loaded ? _mediator->DistanceToUser() : std::numeric_limits<float>::quiet_NaN();
}

bool MapViewManager::IsMoving() const { return _loaded && _mediator->Target && _mediator->Target->IsMoving(); }

std::optional<engine::Camera> MapViewManager::Camera() const {
  if (!_loaded || !_mediator->Target) return std::nullopt;
  return _mediator->Target->Camera();
}

engine::Handle<engine::SceneObject> MapViewManager::CameraTarget() const {
  if (!_loaded || !_mediator->Target) return {};
  return _mediator->Target->CameraTargetTransform();
}

// The handler runs when a Load has built a showing, hence again after a change of kingdom, but not
// for a Load of the kingdom already shown.
void MapViewManager::SubscribeOnLoad(const Lifetime& lifetime, std::function<void()> handler) {
  _onLoad.Subscribe(lifetime, std::move(handler));
}
void MapViewManager::SubscribeOnStartMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler) {
  _onStartMove.Subscribe(lifetime, std::move(handler));
}
void MapViewManager::SubscribeOnStopMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler) {
  _onStopMove.Subscribe(lifetime, std::move(handler));
}
void MapViewManager::SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Vector3&)> handler) {
  _onMove.Subscribe(lifetime, std::move(handler));
}
void MapViewManager::SubscribeOnZoom(const Lifetime& lifetime, std::function<void(const Vector3&)> handler) {
  _onZoom.Subscribe(lifetime, std::move(handler));
}
void MapViewManager::SubscribeOnClick(const Lifetime& lifetime, std::function<void(const Vector3&)> handler) {
  _onClick.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
