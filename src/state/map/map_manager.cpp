#include "state/map/map_manager.h"

#include "state/map/map_context.h"
#include "state/map/map_tutorial.h"
#include "state/map/map_view_front.h"

namespace orbisk {

MapManager::MapManager(GameContextProvider& provider) {
  // The model reaches the tutorial only once it is asked for requests, after all three exist.
  _context = std::make_unique<MapContext>(*this, provider);
  _viewManager = std::make_unique<MapViewFront>(provider.Lifetime());
  _tutorial = std::make_unique<MapTutorial>(*this, provider, *_context, *_viewManager);
}

MapManager::~MapManager() = default;

void MapManager::Dispose() {
  _viewManager->Unload();
  _context->Dispose();
}

}  // namespace orbisk
