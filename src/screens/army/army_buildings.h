// Where the army's building tabs open: the player's highest barracks or menagerie that stands.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class PlayerState;
class Tab;

namespace ArmyBuildings {

// The cell of the highest building of the type in state Normal or Upgrading; null without one.
Ref<CityCellId> CellOf(PlayerState& state, BuildingType type);
// Opens the tab's window with that cell; false when there is none.
bool OpenTabFor(PlayerState& state, Tab& tab, BuildingType type);

}  // namespace ArmyBuildings
}  // namespace orbisk
