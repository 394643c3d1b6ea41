// The hero's talents: raised a level at a time for the points of their trees (sandbox/hero_talents.h).
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/hero_talents.h"

namespace orbisk::sandbox {

ORBISK_SANDBOX_HANDLERS(Hero) {
  table.On<rpc::MasterTalent>([](CallContext& call, const TalentId& request) {
    const auto refusal = MasterTalent(call.CurrentPlayer(), call.World().GameData().Bundle(), request.Id.Value(),
                                      call.Now(), call.Pushes());
    return refusal ? Ack(false, *refusal) : Ack(true);
  });
}

}  // namespace orbisk::sandbox
