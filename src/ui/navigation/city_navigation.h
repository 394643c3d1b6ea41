// Opening the city's information windows: the record an information tab takes and the window that shows a
// building of each type.
#pragma once

#include <cstdint>
#include <variant>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/screen_ids.h"

namespace orbisk {

// What a building's or a research's information tab shows: a built (or building) cell, or a research; the level
// of the object that a requirement asks for, -1 for none.
struct TabUpgradeData {
  std::variant<Ref<CityCellId>, Ref<ResearchId>> id;
  int32_t requirementObjectLevel = -1;
};

// The window whose first tab informs on a building of that type. The resource buildings use the general window
// while a tutorial runs, so that its steps find the same buttons everywhere.
WindowId BuildingWindowOf(BuildingType type, bool tutorialInProgress);

// What the construction tab takes: the empty place a tap chose.
struct ConstructionData {
  int placeId = 0;
};

// The window that builds a building of the type: the resource window for the resource buildings outside
// tutorials, else the general one.
WindowId ConstructionWindowOf(BuildingType type, bool tutorialInProgress);

}  // namespace orbisk
