/*
 * Switches one weather layer on and off and keeps its cells matched to the camera. Initialize
 * fetches the mask if the layer has one, then SettingsChangeHandler chooses between Enable and
 * TurnOff. While the layer is on, moves and zooms lead through UpdateHandler to Update, which
 * drops cells out of view into a static pool and fills new ones from it. Subscriptions and
 * clean-up hang on the layer's own lifetime.
 */
#include "map/weather/map_weather_controllers.h"

#include <typeindex>

#include "assets/resources/resource_manager.h"
#include "core/list_pool.h"
#include "engine/scene/stage.h"
#include "map/data/map_bit_area_loader.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/game_providers.h"

namespace orbisk {

namespace {

// Idle cells, one pool per layer class, shared by every showing.
std::vector<std::unique_ptr<MapViewWeatherCell>>& CellPool(const MapViewWeatherController& layer) {
  // The key is the controller's most derived class, so a later controller of the same class takes
  // over the cells an earlier one left.
  static std::map<std::type_index, std::vector<std::unique_ptr<MapViewWeatherCell>>> pools;
  return pools[std::type_index(typeid(layer))];
}

std::int64_t FrameNumber() { return engine::Stage::HasCurrent() ? engine::Stage::Current().Clock().FrameCount() : 0; }

}  // namespace

const MapViewWeatherCell* MapViewWeatherController::Find(orbisk::Point cell) const {
  const auto found = _cells.find({cell.x, cell.y});
  return found == _cells.end() ? nullptr : found->second.get();
}

bool MapViewWeatherController::MapEditor() const { return MapEditorContextProvider::Of(*this) != nullptr; }

bool MapViewWeatherController::EffectsOn() const {
  // The editor's settings have every effect on; the game's follow the player's setting.
  if (MapEditor()) return true;
  return GameContextProvider().SettingsProvider() && GameContextProvider().SettingsProvider()->Effects();
}

void MapViewWeatherController::Initialize() {
  // The direct call applies the setting as it stands; without a settings provider it is the one
  // call that decides, and the editor still gets its layer.
  const auto follow = [this] {
    if (auto* settings = GameContextProvider().SettingsProvider())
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
    // Stored before the layer can turn on: Enable may refresh at once, and a null mask counts as a
    // flag on every cell.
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
  // Runs on TurnOff and also when the controller's own lifetime ends. The cells are emptied first,
  // so none is still showing when Collect is called.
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
  // Moved out first, so the actions that Terminate runs already see the layer as off and a nested
  // TurnOff finds nothing to end.
  auto layer = std::move(*_layer);
  _layer.reset();
  layer.Terminate();
}

void MapViewWeatherController::UpdateHandler() {
  const auto frame = FrameNumber();
  // A move and a zoom both arriving in frame 120 make one pass. Frame 0, also given when no stage
  // is current, equals the initial _frame and is skipped.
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
    // A dropped cell leaves a null entry, since erasing here would break the loop over the map. It
    // reaches the pool before the wanted cells are placed, so this same pass can reuse it.
    if (!cell || converter.InViewport(rect, {key.first, key.second})) continue;
    cell->Dispose();
    pool.push_back(std::move(cell));
    stale.push_back({key.first, key.second});
  }
  auto wanted = ListPool<orbisk::Point>::Pop();
  converter.GetRegions(_mask.get(), rect, wanted);
  for (const auto point : wanted) {
    // Null entries still count as present, so a cell dropped above is not remade in this pass,
    // even where it only touches the viewport's edge and GetRegions lists it.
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
  std::unique_ptr<MapViewWeatherCell> cell;
  if (pool.empty()) {
    cell = _kind.MakeCell();
  } else {
    cell = std::move(pool.back());
    pool.pop_back();
  }
  // The point must have no cell yet: the assignment would destroy it without Dispose, and its
  // instances would not go back to their pools.
  auto& shown = *(_cells[{point.x, point.y}] = std::move(cell));
  shown.SetContent(ViewContext(), WeatherConverter(), point);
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
  // TurnOff clears only when the layer was on; this also returns cells that a direct call to
  // Update placed.
  Clear();
}

// ---- The five layers.

namespace {

template <class TCell>
std::unique_ptr<MapViewWeatherCell> Make() {
  return std::make_unique<TCell>();
}

// Static, because a layer refers to its converter and a controller to its layer for as long as it
// lives.
const MapSkyConverter kSky;
const MapSnowConverter kSnow;
const MapRayConverter kRays;
const MapWindConverter kWind;
const MapTornadoConverter kTornado;

const MapViewWeatherController::Layer kSkyLayer{.Converter = kSky, .MakeCell = &Make<MapViewSkyCell>};
const MapViewWeatherController::Layer kSnowLayer{
    .Converter = kSnow,
    .MakeCell = &Make<MapViewSnowCell>,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.SnowGridProvider(); },
    .OnInEditor = true};
const MapViewWeatherController::Layer kRaysLayer{
    .Converter = kRays,
    .MakeCell = &Make<MapViewRayCell>,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.RayGridProvider(); },
    .OnInEditor = true};
const MapViewWeatherController::Layer kWindLayer{
    .Converter = kWind,
    .MakeCell = &Make<MapViewWindCell>,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.WindGridProvider(); }};
const MapViewWeatherController::Layer kTornadoLayer{
    .Converter = kTornado,
    .MakeCell = &Make<MapViewTornadoCell>,
    .Mask = [](const MapViewManager& view) -> MapBitAreaLoader* { return view.TornadoGridProvider(); }};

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

}  // namespace orbisk
