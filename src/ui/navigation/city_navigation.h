// The city's screens by building: which window shows a building, which one builds it, and the records they open
// with. A tap on a building opens its type's window at tab 0 with a BuildingWindowData; a tap on an empty place
// opens the construction window at tab 0 with a ConstructionData.
#pragma once

#include "protocol/forward.h"
#include "ui/screen_ids.h"

namespace orbisk {

struct BuildingWindowData {
  BuildingType type = BuildingType::EmptyBuilding;
  int placeId = 0;
  bool underConstruction = false;
};

struct ConstructionData {
  int placeId = 0;
};

namespace CityNavigation {

// The resource buildings show the general window while a tutorial runs; any value outside the table does too.
WindowId BuildingWindowOf(BuildingType type, bool tutorialInProgress);
// The window that builds the type: the resource window for the resource buildings outside tutorials.
WindowId ConstructionWindowOf(BuildingType type, bool tutorialInProgress);

}  // namespace CityNavigation

}  // namespace orbisk
