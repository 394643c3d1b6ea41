// The bank: new offers on request, the subscriptions held with the time to each one's next reward, and the rewards
// taken. What buying an offer gives comes from the store's notice (the HTTP side), not from a request of the game.
#include "protocol/messages.h"
#include "sandbox/bank_desk.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {

ORBISK_SANDBOX_HANDLERS(Bank) {
  table.On<rpc::UpdateOffers>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    call.Push<push::BankOffersUpdated>(*BankDesk::Renew(call.World(), player));
    return Ack(true);
  });
  table.On<rpc::GetCurrentSubscription>([](CallContext& call, const Void&) {
    SubscriptionResponse reply;
    reply.Subscriptions = BankDesk::Held(call.CurrentPlayer(), call.Now());
    return reply;
  });
  table.On<rpc::OpenSubscriptionLoot>([](CallContext& call, const SubscriptionRequest& request) {
    BankDesk::Claim(call, request.Ids);
    return Void{};
  });
}

}  // namespace orbisk::sandbox
