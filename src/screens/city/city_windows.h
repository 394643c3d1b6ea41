// Which window shows what the city's screens ask for: the information of a building of a type, and the
// information tab that builds a new one. A building whose own window is not written yet shows in the general one.
#pragma once

#include "protocol/messages.h"
#include "ui/screen_ids.h"

namespace orbisk {

namespace CityWindows {

// The information tab that offers a new building of the type.
void OpenForConstruction(BuildingType type);
// The window whose first tab is the information of a building of the type.
WindowId GetBuildingWindow(BuildingType type);
WindowId GetConstructionWindow(BuildingType type);

}  // namespace CityWindows
}  // namespace orbisk
