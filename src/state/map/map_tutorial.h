// MapTutorial: the map's hooks for the game's tutorials: flags that could hold back map requests and map selection,
// listeners for the map's view having loaded and for a selected cell, and the builder of a small made-up
// neighbourhood (a free resource generator beside the city) with the tutorial's resource and cell details.
#pragma once

#include <functional>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "gamedata/geometry/map_point.h"
#include "gamedata/geometry/point.h"
#include "protocol/messages.h"
#include "state/manager_event.h"

namespace orbisk {

class MapManager;
class MapContext;
class MapViewFront;
class GameContextProvider;

class MapTutorial {
 public:
  // Which cells the map locks, over a grid of `Width` by `Height` cells.
  struct LockGrid {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::function<bool(Point cell)> IsLocked;
  };

  MapTutorial(MapManager& manager, GameContextProvider& provider, MapContext& context, MapViewFront& view);

  bool TutorialInProgress() const noexcept { return false; }
  // While true the map sends no area or cell requests; never in the game.
  bool BlockTutorialRequest() const noexcept { return false; }
  bool BlockTutorialMapSelect() const;

  void SubscribeOnMapLoaded(const Lifetime& lifetime, std::function<void()> action);
  // Runs the loaded listeners in order; one that throws stops the rest, and the exception reaches the caller.
  void NotifyMapLoaded();
  void SubscribeOnMapSelect(const Lifetime& lifetime, ManagerEvent<MapPoint>::Handler handler);
  void NotifyMapSelect(MapPoint point) { _onMapSelect.Fire(point); }

  bool CheckForTutorial(const KingdomLocation& location) const;
  // The world position of the tutorial's cell; false and the zero vector without one.
  bool GetTutorialObjectPosition(DVector3& position) const;
  // Builds the made-up neighbourhood and puts it in the player's kingdom in place of whatever was cached.
  void CreateFakeKingdom(const LockGrid& lockCells);
  static Point FindAvailable(const LockGrid& lockCells, Point start);
  void SetupTutorialLocation(const Ref<KingdomCellObjectRpc>&) {}
  void ClearTutorialLocation() {}

  Ref<KingdomCellObjectRpc> TutorialObject;
  Ref<KingdomLocation> TutorialLocation;
  Ref<ResourceInfo> TutorialResourceInfo;
  Ref<KingdomCellInfo> TutorialCellInfo;

 private:
  MapManager& _provider;
  GameContextProvider& _contextProvider;
  MapContext& _context;
  MapViewFront& _mapViewManager;
  std::vector<std::shared_ptr<std::function<void()>>> _onMapLoadedListeners;
  ManagerEvent<MapPoint> _onMapSelect;
};

}  // namespace orbisk
