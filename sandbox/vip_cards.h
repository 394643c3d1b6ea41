// The VIP cards: a points card adds its points, and a level crossed is pushed as the new status; a time card runs
// the VIP timer for its time, or lengthens the one running. When the timer ends the status loses it.
#pragma once

#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"

namespace orbisk::sandbox {

// Whether the item is a VIP card; its effect is then done, the card itself not spent here.
bool ApplyVipCard(CallContext& call, Player& player, const ItemId& card, InventoryItems& changed);

}  // namespace orbisk::sandbox
