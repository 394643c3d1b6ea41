// The map's picture of one of the player's own marches, as other players see it move.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::MarchVisuals {

// The same id, kind and cells (From the source, To the destination), the given alliance (the player's, or empty),
// and the start, finish and boost seconds of the march's timer; no timer gives no time span. The sub-records are
// shared with the march, not copied; the boosts list starts empty.
Ref<MarchVisualData> FromOwnMarch(const MarchInfo& march, Ref<AllianceId> playerAlliance);

}  // namespace orbisk::MarchVisuals
