#include "map/weather/map_weather_controllers.h"

#include <typeindex>

#include "assets/resources/resource_manager.h"
#include "assets/resources/resource_result.h"
#include "core/list_pool.h"
#include "engine/motion/particle_emitter.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "map/data/map_bit_area_loader.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_providers.h"
#include "ui/behaviours/small_behaviours.h"

namespace orbisk {

namespace {

// Idle cells, one pool per layer class, shared by every showing.
std::vector<std::unique_ptr<MapViewWeatherController::Cell>>& CellPool(const MapViewWeatherController& layer) {
  static std::map<std::type_index, std::vector<std::unique_ptr<MapViewWeatherController::Cell>>> pools;
  return pools[std::type_index(typeid(layer))];
}

std::int64_t FrameNumber() { return engine::Stage::HasCurrent() ? engine::Stage::Current().Clock().FrameCount() : 0; }

}  // namespace

void MapViewWeatherController::Cell::Dispose() {
  if (Lifetime) Lifetime->Terminate();
  Lifetime.reset();
  Instances.clear();
}

const MapViewWeatherController::Cell* MapViewWeatherController::Find(orbisk::Point cell) const {
  const auto found = _cells.find({cell.x, cell.y});
  return found == _cells.end() ? nullptr : found->second.get();
}

bool MapViewWeatherController::MapEditor() const { return MapEditorContextProvider::Of(*this) != nullptr; }

bool MapViewWeatherController::EffectsOn() const {
  // The editor's settings have every effect on; the game's follow the player's setting.
  if (MapEditor()) return true;
  return Services().settings && Services().settings->Effects();
}

void MapViewWeatherController::Initialize() {
  const auto follow = [this] {
    if (auto* settings = Services().settings)
      settings->SubscribeOnChange(LifeTime(), [this] { SettingsChangeHandler(); });
    SettingsChangeHandler();
  };
  if (!_kind.Mask) {
    follow();
    return;
  }
  // Without the masks the layer stays off.
  auto* grid = _kind.Mask(ViewContext().ViewManager());
  if (!grid) return;
  grid->GetGridAsync(LifeTime(), [this, follow](const std::shared_ptr<BitArea>& mask) {
    if (!mask) return;
    _mask = mask;
    follow();
  });
}

void MapViewWeatherController::SettingsChangeHandler() {
  if ((_kind.OnInEditor && MapEditor()) || EffectsOn()) {
    Enable();
  } else {
    TurnOff();
  }
}

void MapViewWeatherController::Enable() {
  if (On()) return;
  _layer.emplace(Lifetimes::Define(LifeTime(), "weather"));
  const auto& lifetime = _layer->Lifetime();
  lifetime.AddAction([this] {
    Clear();
    if (Services().resources) Services().resources->Collect();
  });
  View().SubscribeOnMove(lifetime, [this](const Vector3&) { UpdateHandler(); });
  View().SubscribeOnZoom(lifetime, [this](const Vector3&) { UpdateHandler(); });
  if (ViewContext().Loaded()) {
    UpdateHandler();
  } else {
    SubscirbeOnContextLoaded(lifetime, [this] { UpdateHandler(); });
  }
}

void MapViewWeatherController::TurnOff() {
  if (!_layer) return;
  auto layer = std::move(*_layer);
  _layer.reset();
  layer.Terminate();
}

void MapViewWeatherController::UpdateHandler() {
  const auto frame = FrameNumber();
  if (frame == _frame) return;
  _frame = frame;
  Update();
}

void MapViewWeatherController::Update() {
  const auto viewport = View().GetWorldViewport();
  if (viewport.IsEmpty()) return;
  const RegionF rect = viewport.Region();
  const auto& converter = WeatherConverter();
  auto& pool = CellPool(*this);
  auto stale = ListPool<orbisk::Point>::Pop();
  for (auto& [key, cell] : _cells) {
    if (!cell || converter.InViewport(rect, {key.first, key.second})) continue;
    cell->Dispose();
    pool.push_back(std::move(cell));
    stale.push_back({key.first, key.second});
  }
  auto wanted = ListPool<orbisk::Point>::Pop();
  converter.GetRegions(_mask.get(), rect, wanted);
  for (const auto point : wanted) {
    if (!_cells.contains({point.x, point.y})) Instantiate(point);
  }
  for (const auto point : stale) _cells.erase({point.x, point.y});
  stale.clear();
  wanted.clear();
  ListPool<orbisk::Point>::Push(std::move(stale));
  ListPool<orbisk::Point>::Push(std::move(wanted));
}

void MapViewWeatherController::Instantiate(orbisk::Point point) {
  auto& pool = CellPool(*this);
  std::unique_ptr<Cell> cell;
  if (pool.empty()) {
    cell = std::make_unique<Cell>();
  } else {
    cell = std::move(pool.back());
    pool.pop_back();
  }
  cell->Point = point;
  const auto& lifetime = cell->Lifetime.emplace(Lifetimes::Define(ViewContext().LifeTime(), "weatherCell")).Lifetime();
  auto* raw = cell.get();
  for (const auto& name : _kind.Templates(ViewContext().ViewManager().EffectsTemplatePathProvider())) {
    auto& result = ViewContext().TemplateProvider().GetTemplate(name);
    result.LoadAsync(lifetime, [this, raw](assets::ResourceResult& loaded) {
      if (!loaded.IsError()) Place(*raw, loaded);
    });
  }
  _cells[{point.x, point.y}] = std::move(cell);
}

engine::Handle<engine::SceneObject> MapViewWeatherController::Take(Cell& cell, assets::ResourceResult& result) {
  // A cell given back to the pool places nothing.
  if (!cell.Lifetime) return {};
  auto root = result.Instantiate<assets::TemplateRoot>(Parent());
  if (!root) return {};
  auto object = root->ObjectHandle();
  cell.Instances.push_back(object);
  const auto& transforms = ViewContext().TransformProvider();
  cell.Lifetime->Lifetime().AddAction([object, &result, &transforms] {
    if (!object || object->IsDestroyPending()) return;
    if (result.IsInstantiated(object)) result.Release(object);
    transforms.AddToPool(*object);
  });
  return object;
}

Vector3 MapViewWeatherController::CellCentre(orbisk::Point cell, Vector3 own) const {
  const auto corner = WeatherConverter().ToWorld(cell);
  const auto size = WeatherConverter().CellSize();
  return {corner.x + size.x / 2, own.y, corner.z - size.y / 2};
}

void MapViewWeatherController::Place(Cell& cell, assets::ResourceResult& result) {
  auto object = Take(cell, result);
  if (!object) return;
  object->Transform().SetLocalPosition(CellCentre(cell.Point, object->Transform().LocalPosition()));
  if (!_kind.Restarts) return;
  if (auto emitter = object->GetComponent<engine::ParticleEmitter>()) {
    emitter->Stop(true);
    emitter->Play();
  }
}

void MapViewWeatherController::Clear() {
  auto& pool = CellPool(*this);
  for (auto& [key, cell] : _cells) {
    if (!cell) continue;
    cell->Dispose();
    pool.push_back(std::move(cell));
  }
  _cells.clear();
}

void MapViewWeatherController::OnDispose() {
  TurnOff();
  Clear();
}

engine::Handle<engine::SceneObject> MapViewWeatherController::Parent() const {
  return (ViewContext().TransformProvider().*_kind.Parent)();
}

// ---- The five layers.

namespace {

using Paths = MapEffectsTemplatePathProvider;

const MapSkyConverter kSky;
const MapSnowConverter kSnow;
const MapRayConverter kRays;
const MapWindConverter kWind;
const MapTornadoConverter kTornado;

const MapViewWeatherController::Layer kSkyLayer{
    .Converter = kSky,
    .Templates =
        [](const Paths& paths) {
          return std::vector<std::string>{paths.GetSkyCloudTemplatePath(), paths.GetSkyBirdTemplatePath()};
        },
    .Parent = &MapTransformProvider::SkyTransform};
const MapViewWeatherController::Layer kSnowLayer{
    .Converter = kSnow,
    .Templates = [](const Paths& paths) { return std::vector<std::string>{paths.GetSnowTemplatePath()}; },
    .Parent = &MapTransformProvider::SnowTransform,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.SnowGridProvider(); },
    .OnInEditor = true};
const MapViewWeatherController::Layer kRaysLayer{
    .Converter = kRays,
    .Templates = [](const Paths& paths) { return std::vector<std::string>{paths.GetRayTemplatePath()}; },
    .Parent = &MapTransformProvider::RayTransform,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.RayGridProvider(); },
    .OnInEditor = true};
const MapViewWeatherController::Layer kWindLayer{
    .Converter = kWind,
    .Templates = [](const Paths& paths) { return std::vector<std::string>{paths.GetWindTemplatePath()}; },
    .Parent = &MapTransformProvider::WindTransform,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.WindGridProvider(); }};
const MapViewWeatherController::Layer kTornadoLayer{
    .Converter = kTornado,
    .Templates = [](const Paths& paths) { return std::vector<std::string>{paths.GetTornadoTemplatePath()}; },
    .Parent = &MapTransformProvider::TornadoTransform,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.TornadoGridProvider(); },
    .Restarts = false};

}  // namespace

MapViewSkyController::MapViewSkyController() : MapViewWeatherController(kSkyLayer) {}
MapViewSnowController::MapViewSnowController() : MapViewWeatherController(kSnowLayer) {}
MapViewRaysController::MapViewRaysController() : MapViewWeatherController(kRaysLayer) {}
MapViewWindController::MapViewWindController() : MapViewWeatherController(kWindLayer) {}
MapViewTornadoController::MapViewTornadoController() : MapViewWeatherController(kTornadoLayer) {}

std::int32_t MapViewRaysController::RayCountPerUnit() const {
  const auto* editor = MapEditorContextProvider::Of(*this);
  return editor ? editor->RayCountPerUnit() : 6;
}
void MapViewRaysController::Place(Cell& cell, assets::ResourceResult& result) {
  if (!View().Camera()) return;
  const auto& converter = static_cast<const MapRayConverter&>(WeatherConverter());
  // At least one ray, also when the count per unit is below two.
  const auto count = std::uniform_int_distribution<std::int32_t>(1, std::max(1, RayCountPerUnit() - 1))(_random);
  const Vector3 corner = converter.ToWorldFromDetalizedPoint(cell.Point);
  std::uniform_real_distribution<float> unit(0, 1);
  for (std::int32_t i = 0; i < count; ++i) {
    auto object = Take(cell, result);
    if (!object) return;
    const float r1 = unit(_random);
    const float r2 = unit(_random);
    // The ray fades as the camera comes over it.
    if (auto depend = object->GetComponentInChildren<RayCameraDepend>(engine::Inactive::Include))
      depend->camera = View().TouchCamera();
    const float y = object->Transform().LocalPosition().y;
    object->Transform().SetLocalPosition({corner.x + static_cast<float>(converter.ViewWidth) * r1, y,
                                          corner.z - static_cast<float>(converter.ViewHeight) * r2});
  }
}

}  // namespace orbisk
