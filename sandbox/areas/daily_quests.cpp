// The daily quests: a new account has none yet; the list resets at the next midnight of the sandbox's clock.
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"

namespace orbisk::sandbox {

ORBISK_SANDBOX_HANDLERS(DailyQuests) {
  table.On<rpc::GetAllDailyQuests>([](CallContext& call, const Void&) {
    DailyQuestContainer reply;
    reply.ResetTime = (call.Now().Date() + TimeSpan::FromDays(1)).Ticks();
    return reply;
  });
}

}  // namespace orbisk::sandbox
