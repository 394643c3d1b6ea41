// BankDesk: the bank's offers of one player and what buying one of them gives. A player's set holds gold packs,
// bundles with items, two subscriptions and a special offer; it is made at the first look, lasts three days and is
// made anew by UpdateOffers. Each offer instance has an id of its own (UniqueOfferId), which a store's notice names:
// a purchase of an instance that the player does not hold, or one already bought, grants nothing. A bought gold
// pack or bundle is replaced by a new instance of it; a bought special offer leaves the set; a bought subscription
// starts, with its start boosters, and its rewards come once a period until they are all taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class CallContext;
class SandboxWorld;

namespace BankDesk {

// The player's set, made when there is none or the one held has ended; rewards due counted at `now`.
Ref<BankOffers> Offers(SandboxWorld& world, Player& player);
// A new set in place of the held one.
Ref<BankOffers> Renew(SandboxWorld& world, Player& player);
// The held subscriptions as the client reads them, with the time left to each one's next reward (0 when due).
std::vector<Ref<SubscriptionInfo>> Held(const Player& player, DateTime now);

enum class Purchase { Granted, UnknownOffer, AlreadyBought };
// Grants the instance `unique` of offer `offerId` to the call's player: gold, free gold and the bag go to the
// inventory (pushed, with a purchase's InventoryDelta); a subscription starts; the new set is pushed.
Purchase Buy(CallContext& call, std::int32_t offerId, const ProtoGuid& unique);

// Takes the due rewards of the held subscriptions of `ids` (all of them for none): each pays its offer's bag.
void Claim(CallContext& call, const std::vector<std::int64_t>& ids);

// The text form of an instance id, as purchases are kept.
std::string Key(const ProtoGuid& unique);

}  // namespace BankDesk
}  // namespace orbisk::sandbox
