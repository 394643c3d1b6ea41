// Where a campaign act's or quest's action button takes the player: a building's window, the watchtower filtered to
// a kind of target, the alliance's screens, the map at a deposit or an army chooser aimed at it, or (while the
// current act runs the tutorial) the tutorial's step. An action is a callback, or empty when the item has none.
#pragma once

#include <functional>

#include "protocol/messages.h"

namespace orbisk {

using CampaignAction = std::function<void()>;

namespace CampaignActStateEx {

bool NeedInternalAction(const CampaignActState& act);
CampaignAction InternalAction(const CampaignActState& act);

}  // namespace CampaignActStateEx

namespace CampaignQuestStateEx {

bool NeedInternalAction(const CampaignQuestState& quest);
CampaignAction InternalAction(const CampaignQuestState& quest);

}  // namespace CampaignQuestStateEx
}  // namespace orbisk
