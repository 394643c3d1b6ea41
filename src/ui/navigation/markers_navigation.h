// Opening the list of the player's map markers: to look at them and jump to them, or to pick one for a caller
// (the chat attaches a place to a message). The marker popup opens by its id with the cell (a MapPoint).
#pragma once

#include <functional>

#include "gamedata/geometry/map_point.h"

namespace orbisk {

// The record of the markers list opened to pick a marker: what the pick calls with the marker's cell.
struct MarkersSelectData {
  std::function<void(MapPoint)> onSelect;
};

namespace MarkersNavigation {

// False while no UI is loaded.
bool Open();
bool OpenForSelect(std::function<void(MapPoint)> onSelect);

}  // namespace MarkersNavigation
}  // namespace orbisk
