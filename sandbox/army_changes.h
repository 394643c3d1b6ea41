// The player's army as every area changes it: the record, made on first use, one troop's change as the army's push
// records it, and the push itself.
#pragma once

#include <cstdint>

#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class CallContext;

UserArmyState& ArmyOf(UserFullState& state);
UserArmyState& ArmyOf(Player& player);
// A change of `delta` troops of the unit (negative when they leave).
Ref<TroopDelta> DeltaOf(const CombatUnitType& unit, std::int64_t delta);
// `amount` troops of the unit that come (`comes`) or leave.
Ref<TroopDelta> DeltaOf(const Troop& troop, bool comes);
// Tells the player of a change of the army.
void PushArmy(Outbox& pushes, UserArmyStateChangeType action, Ref<UserArmyDelta> delta);
// What the army eats by the hour: every troop in the city and out of it at its unit's upkeep in the game data.
std::uint64_t ArmyUpkeep(const UserArmyState& army, const GDBundle& data);
// The food the city gains by the second: what its farms produce, raised by the production boosts, less what its army
// eats, lowered by the upkeep's reduction, as the client's food figure reads it; negative when the army eats more.
double FoodPerSecond(const UserFullState& state, const GDBundle& data);
// Keeps the player's `ArmyUpkeepValue` boost at what the army eats, and the food's growth at what is left of the
// farms' yield after it (the food counted up to `now` first: a city whose food runs out keeps none and loses no
// troops); returns whether either changed. The changes are pushed when `pushes` is given. It follows every call and
// timer of the player.
bool SettleUpkeep(UserFullState& state, const GDBundle& data, DateTime now, Outbox* pushes);
// How many units of the type one training takes at most, as the training window's slider allows: for troops the
// barracks' `TrainCapacityValue` raised by the queue's size boosts, for beasts what the menagerie trains at once
// within the room the beasts already held (in every queue and place) leave.
std::uint64_t TrainCapacity(const Player& player, const GDBundle& data, const CombatUnitDescriptor& unit);
// The caller's order to train troops for resources, as its TrainUnits does: the price is paid and the troops wait in
// the queue under its timer.
BoolAck TrainUnits(CallContext& call, const TrainRequest& request);

}  // namespace orbisk::sandbox
