// MapManager: the root of the map module, one per signed-in player: the model (MapContext), the front through which
// the model and the screens reach the map's view, and the tutorial hooks.
#pragma once

#include <memory>

#include "state/map/game_context_provider.h"

namespace orbisk {

class MapContext;
class MapViewFront;
class MapTutorial;

class MapManager {
 public:
  // The provider must outlive the manager.
  explicit MapManager(GameContextProvider& provider);
  ~MapManager();
  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

  MapContext& Context() const noexcept { return *_context; }
  MapViewFront& View() const noexcept { return *_viewManager; }
  MapTutorial& Tutorial() const noexcept { return *_tutorial; }
  // Unloads the view, then ends the model.
  void Dispose();

 private:
  std::unique_ptr<MapContext> _context;
  std::unique_ptr<MapViewFront> _viewManager;
  std::unique_ptr<MapTutorial> _tutorial;
};

}  // namespace orbisk
