/*
 * Builds a complete editable map outside the game and tears it down again. Create ends the
 * previous map, then makes a lifetime, the context provider, the data providers over the map
 * folder, the model of kingdom 0 and the view; Destroy releases them so that users go before what
 * they use. The parts are joined by raw pointers and references, so this order must be kept. The
 * brush provider survives each rebuild, and a file-wide count tells whether an editor with a map
 * is alive.
 */
#include "map/editor/map_editor_start.h"

#include "engine/scene/scene_object.h"
#include "map/controllers/map_grid_lock_cells_controller.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/controllers/map_view_grid_decor_controller.h"
#include "map/controllers/map_view_look_controller.h"
#include "map/controllers/map_view_request_controller.h"
#include "map/controllers/map_view_test_controller.h"
#include "map/data/map_bit_area_loader.h"
#include "map/data/map_data_folder.h"
#include "map/data/map_decor_provider.h"
#include "map/editor/map_editor_context_provider.h"
#include "map/editor/map_engine_tick_behaviour.h"
#include "map/editor/map_view_background_cell_controller.h"
#include "map/editor/map_view_cell_lock_controller.h"
#include "map/editor/map_view_control_controller.h"
#include "map/editor/map_view_filled_decor_cells_controller.h"
#include "map/editor/map_view_random_fill_controller.h"
#include "map/editor/map_view_texture_mask_controllers.h"
#include "map/editor/map_weather_editor_markers.h"
#include "map/view/map_view_manager.h"
#include "map/weather/map_weather_controllers.h"
#include "map/weather/map_weather_grids.h"
#include "protocol/messages.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"

namespace orbisk {

namespace {
// Editors alive that have made their map: a game map shown after the editor has gone draws no editor's marks.
int g_editorsWithMaps = 0;
}  // namespace

// The brush reads the folders from _services, because the parameter has already been moved from;
// this needs _services to be declared before _brush.
MapEditorStart::MapEditorStart(Services services, engine::Handle<engine::SceneObject> host, MapSize size)
    : _services(std::move(services)), _host(std::move(host)), _brush(_services.Folders) {
  Create(size);
  // Counted only after Create returns: if Create throws, the destructor does not run and nothing
  // would take the count back.
  ++g_editorsWithMaps;
}

MapEditorStart::~MapEditorStart() {
  Destroy();
  --g_editorsWithMaps;
}

// With two editors alive, the end of one leaves the count at 1 and this stays true.
bool MapEditorStart::Initialized() noexcept { return g_editorsWithMaps > 0; }

// The order matters: MapViewBackgroundCellController looks up the decor and lock controllers while
// it initializes, so both stand before it.
std::vector<std::shared_ptr<MapViewController>> MapEditorStart::Controllers() {
  return {std::make_shared<MapViewLookController>(),
          std::make_shared<MapGridLockCellsController>(),
          std::make_shared<MapViewGridDecorController>(),
          std::make_shared<MapViewCellController>(),
          std::make_shared<MapViewControlController>(),
          std::make_shared<MapViewRandomFillController>(),
          std::make_shared<MapViewRequestController>(),
          std::make_shared<MapViewCellLockController>(),
          std::make_shared<MapViewBackgroundCellController>(),
          std::make_shared<MapViewSkyController>(),
          std::make_shared<MapViewFilledDecorCellsController>(),
          std::make_shared<MapViewSnowController>(),
          std::make_shared<MapViewRaysController>(),
          std::make_shared<MapViewWindController>(),
          std::make_shared<MapViewTornadoController>(),
          std::make_shared<MapViewCollectCellsByTextureMaskController>(),
          std::make_shared<MapViewTextureMaskActionController>(),
          std::make_shared<MapViewTestController>()};
}

// Accepts parts that were not made, as on the first Create. The markers go first because they were
// given the view and the weather grids; the data and context providers go last because the view
// and the manager reach them through pointers and references.
void MapEditorStart::Destroy() {
  _weatherMarkers.reset();
  if (_manager) _manager->Dispose();
  _view.reset();
  _manager.reset();
  if (_lifetime) _lifetime->Terminate();
  _lifetime.reset();
  _decor.reset();
  _locks.reset();
  _weather.reset();
  _provider.reset();
}

void MapEditorStart::Create(MapSize size) {
  Destroy();
  _lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "mapEditor"));
  _provider =
      std::make_unique<MapEditorContextProvider>(_services.Dispatcher, _services.Routines, size, _services.Prefs);
  // Set before the view loads, because controllers such as the background one take the brush from
  // the provider in Initialize.
  _provider->Brush = &_brush;
  _provider->Input = _services.Input;
  _provider->Tick = _host->AddComponent<MapEngineTickBehaviour>();
  const MapDataFolder folder{_services.Folders.Data.string(), &_services.Dispatcher, nullptr, _lifetime->Lifetime()};
  _decor = std::make_unique<MapDecorProvider>(folder, size);
  _locks = std::make_unique<MapLockCellProvider>(folder, size);
  _weather = std::make_unique<MapWeatherGrids>(folder);
  _provider->UseViewProviders({.Decor = _decor.get(), .LockCells = _locks.get()});
  _manager = std::make_unique<MapManager>(*_provider);
  _manager->Context().Initialize(KingdomId(0), MakeRef<KingdomLocation>());
  MapViewServices services;
  services.map = _manager.get();
  services.resources = &_services.Resources;
  services.routines = &_services.Routines;
  services.weather = _weather.get();
  services.pcBuild = true;
  services.citadelFireLifetimeSeconds = static_cast<std::int32_t>(_provider->CitadelFireLifetimeSeconds());
  // Each call makes new controllers, so no state of one showing passes into the next.
  services.controllersFactory = [] { return Controllers(); };
  _view = std::make_unique<MapViewManager>(_lifetime->Lifetime(), std::move(services));
  _view->Load(0, std::nullopt);
  // The brush outlives each map, so it has to be pointed at the new manager after every rebuild.
  _brush.SetMapManager(_manager.get());
  _weatherMarkers = std::make_unique<MapWeatherEditorMarkers>(_lifetime->Lifetime(), *_view, *_weather);
}

MapKingdomManager& MapEditorStart::Kingdom() const { return _manager->Context().GetKingdom(KingdomId(0)); }

engine::Handle<MapEngineTickBehaviour> MapEditorStart::Tick() const { return _provider->Tick; }

}  // namespace orbisk
