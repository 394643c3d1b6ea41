// The suggested quests: the lists as the player's city stands, and the claim that pays a done quest's loot.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/suggested_quests.h"

namespace orbisk::sandbox {

ORBISK_SANDBOX_HANDLERS(SuggestedQuests) {
  table.On<rpc::GetAllSuggestedQuests>([](CallContext& call, const Void&) {
    return SuggestedQuests::All(call.CurrentPlayer(), call.World().GameData().Bundle());
  });
  table.On<rpc::ClaimSuggestedQuest>([](CallContext& call, const QuestId& quest) {
    return SuggestedQuests::Claim(call.CurrentPlayer(), call.World().GameData().Bundle(), quest.Id.Value(), call.Now(),
                                  call.Pushes());
  });
}

}  // namespace orbisk::sandbox
