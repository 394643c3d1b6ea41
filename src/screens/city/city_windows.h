// Which window shows what the city's taps and screens ask for: the construction list of a place, the information
// of a building on a place, and the information tab that builds a new building. The application's city host opens
// through these.
#pragma once

#include "protocol/messages.h"
#include "ui/screen_ids.h"

namespace orbisk {

namespace CityWindows {

// The construction list for the city's place of that id; nothing without a city.
void OpenConstruction(int placeId);
// A building still being built shows in the general window; a standing one in its type's own.
void OpenBuildingInfo(BuildingType type, int placeId, bool underConstruction);
// The information tab that offers a new building of the type.
void OpenForConstruction(BuildingType type);
// The window whose first tab is the information of a building of the type.
WindowId GetBuildingWindow(BuildingType type);

}  // namespace CityWindows
}  // namespace orbisk
