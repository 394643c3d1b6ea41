// The hero's talents: one raised by a level for one point of its tree, once the talents it needs stand at their
// levels and below its maximum; and all of them given back for their points by the reset card.
#pragma once

#include <optional>
#include <string_view>

#include "core/date_time.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

// Raises the talent by one level, spends a point of its tree and pushes the points and then the talent; the
// refusal otherwise, with nothing changed.
std::optional<ErrorMessageId> MasterTalent(Player& player, const GDBundle& gameData, std::string_view talentId,
                                           DateTime now, Outbox& pushes);
// Every learned talent back to level 0, each pushed so, and its points back to its tree (recorded in `changed`).
void ResetTalents(Player& player, const GDBundle& gameData, DateTime now, InventoryItems& changed, Outbox& pushes);

}  // namespace orbisk::sandbox
