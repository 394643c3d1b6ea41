// Going from the mini-map to a cell: close every screen and show the kingdom map there, or first ask whether to.
#pragma once

#include "protocol/messages.h"

namespace orbisk::MiniMapJump {

// Closes every screen and moves the kingdom map to the cell; false when there is no map to move.
bool GoTo(const KingdomLocation& location);
// Asks to go to the cell (the go-to-coordinates confirmation), and goes there on yes.
void AskGoTo(const KingdomLocation& location);

}  // namespace orbisk::MiniMapJump
