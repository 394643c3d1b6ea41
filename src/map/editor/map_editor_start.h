// MapEditorStart: builds the map module without the game for the editor: the editor's context provider, the map
// model of kingdom 0, and the map's view with the editor's controllers over the map data files of a folder. Create
// may run again (another size, say): the previous map ends first; the brush provider stays and is re-attached.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/map_point.h"
#include "map/editor/map_engine_brush_provider.h"

namespace orbisk {

namespace assets {
class ResourceManager;
}
namespace engine {
class IRoutineProvider;
class PreferenceStore;
class SceneObject;
}  // namespace engine
class IMapEditorInput;
class MapDecorProvider;
class MapEditorContextProvider;
class MapEngineTickBehaviour;
class MapKingdomManager;
class MapLockCellProvider;
class MapManager;
class MapViewController;
class MapViewManager;
class MapWeatherEditorMarkers;
struct MapWeatherGrids;

class MapEditorStart {
 public:
  struct Services {
    IDispatcher& Dispatcher;
    engine::IRoutineProvider& Routines;
    assets::ResourceManager& Resources;
    // Where the tools' input comes from; none edits nothing by hand.
    const IMapEditorInput* Input = nullptr;
    engine::PreferenceStore* Prefs = nullptr;
    MapEditorFolders Folders;
  };

  static constexpr MapSize DefaultSize{512, 1024};

  // The host is the scene object that carries the tick component of each map.
  MapEditorStart(Services services, engine::Handle<engine::SceneObject> host, MapSize size = DefaultSize);
  ~MapEditorStart();
  MapEditorStart(const MapEditorStart&) = delete;
  MapEditorStart& operator=(const MapEditorStart&) = delete;

  // The editor's view controllers for one showing, in the order they are initialized.
  static std::vector<std::shared_ptr<MapViewController>> Controllers();
  // True while an editor that has made its first map is alive.
  static bool Initialized() noexcept;

  void Create(MapSize size);
  MapEngineBrushProvider& Brush() noexcept { return _brush; }
  MapKingdomManager& Kingdom() const;
  MapManager& Manager() const { return *_manager; }
  MapViewManager& View() const { return *_view; }
  MapEditorContextProvider& Provider() const { return *_provider; }
  // The weather masks, shown one at a time as markers on their cells.
  MapWeatherEditorMarkers& WeatherMarkers() const { return *_weatherMarkers; }
  engine::Handle<MapEngineTickBehaviour> Tick() const;

 private:
  void Destroy();

  Services _services;
  engine::Handle<engine::SceneObject> _host;
  MapEngineBrushProvider _brush;
  std::optional<LifetimeDefinition> _lifetime;
  std::unique_ptr<MapEditorContextProvider> _provider;
  std::unique_ptr<MapDecorProvider> _decor;
  std::unique_ptr<MapLockCellProvider> _locks;
  std::unique_ptr<MapWeatherGrids> _weather;
  std::unique_ptr<MapManager> _manager;
  std::unique_ptr<MapViewManager> _view;
  std::unique_ptr<MapWeatherEditorMarkers> _weatherMarkers;
};

}  // namespace orbisk
