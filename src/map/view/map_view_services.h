// MapViewServices: what the map's view needs from the game beyond the map's model and its provider: templates,
// routines, sounds, the weather masks and a few constants. The data files, the game state, the open windows, the
// settings, the texts and the screens of map objects come through the model's provider (GameContextProvider);
// without one of them the map counts no window as open, every setting as off, never hears of a change and opens
// nothing. The application fills it; every member but the model and the templates may be left empty, and the view
// then goes without that part.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/render/color.h"

namespace orbisk {

namespace assets {
class AudioManager;
class ResourceManager;
}  // namespace assets
namespace engine {
class IRoutineProvider;
}
class GameDataStorage;
class MapManager;
class MapViewController;
struct MapWeatherGrids;

struct MapViewServices {
  MapManager* map = nullptr;
  // The map's template, and the path of an interface template that the map does not use.
  std::string mapTemplatePath = "Prefabs/Map";
  std::string mapUITemplatePath = "Prefabs/MapUI";
  assets::ResourceManager* resources = nullptr;
  engine::IRoutineProvider* routines = nullptr;
  const GameDataStorage* data = nullptr;
  // The marches' sounds and the tap's click.
  assets::AudioManager* audio = nullptr;
  // Whether the pointer is over an element of the interface, which keeps taps from reaching the map.
  std::function<bool()> pointerOverUi;
  // The weather masks.
  MapWeatherGrids* weather = nullptr;
  // Global shader keywords: on and off.
  std::function<void(const char* keyword, bool enabled)> setShaderKeyword;
  // The alliance banner colours, by code from 1.
  std::vector<engine::Color> bannerColors;
  bool pcBuild = false;
  bool showDebugAreaLines = false;
  std::int32_t citadelFireLifetimeSeconds = 1800;
  // The view's controllers for one showing, in registration order; the game's list when empty.
  std::function<std::vector<std::shared_ptr<MapViewController>>()> controllersFactory;
};

}  // namespace orbisk
