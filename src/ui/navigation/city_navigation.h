// The city's screens by building: which window shows a building, which one builds it, and the records they open
// with. A tap on a building opens its type's window at tab 0 with a BuildingWindowData; a tap on an empty place
// opens the construction window at tab 0 with a ConstructionData; screens that open an information tab on a cell
// or a research give a TabUpgradeData.
#pragma once

#include <any>
#include <cstdint>
#include <variant>

#include "core/ref.h"
#include "protocol/messages.h"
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

// What a building's or a research's information tab shows: a built (or building) cell, or a research; the level
// of the object that a requirement asks for, -1 for none.
struct TabUpgradeData {
  std::variant<Ref<CityCellId>, Ref<ResearchId>> id;
  int32_t requirementObjectLevel = -1;
};

namespace CityNavigation {

// The resource buildings show the general window while a tutorial runs; any value outside the table does too.
WindowId BuildingWindowOf(BuildingType type, bool tutorialInProgress);
// The window that builds the type: the resource window for the resource buildings outside tutorials.
WindowId ConstructionWindowOf(BuildingType type, bool tutorialInProgress);
// What a building's window opens with: the player's building of the type, or the type itself (what building one
// takes) when the city has none.
std::any BuildingData(BuildingType type);

}  // namespace CityNavigation

// The window whose first tab informs on a building of that type.
inline WindowId BuildingWindowOf(BuildingType type, bool tutorialInProgress) {
  return CityNavigation::BuildingWindowOf(type, tutorialInProgress);
}
// The window that builds a building of the type.
inline WindowId ConstructionWindowOf(BuildingType type, bool tutorialInProgress) {
  return CityNavigation::ConstructionWindowOf(type, tutorialInProgress);
}

}  // namespace orbisk
