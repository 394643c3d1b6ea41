// The hospital: bringing fallen units back for gold, and dismissing wounded ones. The healing queue itself is the
// ward's (sandbox/hospital_ward.h): the server takes wounded into it on its own and pushes each batch's start and end.
#include <algorithm>

#include "gamedata/messages/army_state_ex.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/army_changes.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/hospital_ward.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {

namespace {

Ref<InventoryItem> GoldOf(UserFullState& state) {
  if (!state.Inventory) state.Inventory = MakeRef<InventoryItems>();
  for (const auto& item : state.Inventory->Items)
    if (item && item->Itemid.Value() == "Gold") return item;
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string("Gold");
  state.Inventory->Items.push_back(item);
  return item;
}

std::uint64_t DeadOf(const UserFullState& state, const CombatUnitType& type) {
  if (!state.UserArmy) return 0;
  for (const auto& troop : state.UserArmy->DeadTroops)
    if (troop && troop->CombatUnitType && *troop->CombatUnitType == type) return troop->Amount;
  return 0;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Hospital) {
  // Rows of nothing are allowed and skipped; a row of more units than lie dead refuses the whole order.
  table.On<rpc::ResurrectDeadUnits>([](CallContext& call, const MultipleTroopsRequest& request) {
    auto& player = call.CurrentPlayer();
    auto& state = *player.State;
    std::vector<Ref<Troop>> chosen;
    for (const auto& troop : request.Troops) {
      if (!troop || !troop->CombatUnitType || troop->Amount == 0) continue;
      if (DeadOf(state, *troop->CombatUnitType) < troop->Amount)
        return BoolAcks::Of(false, ErrorMessageId::InvalidArmySize);
      chosen.push_back(troop);
    }
    if (chosen.empty()) return BoolAcks::Of(false, ErrorMessageId::InvalidArmySize);
    const auto price = HospitalWard::ResurrectionGold(call.World().GameData().Bundle(), chosen);
    auto gold = GoldOf(state);
    if (gold->Count < price) return BoolAcks::Of(false, ErrorMessageId::NotEnoughGold);
    gold->Count -= price;
    gold->LastUpdate = call.Now().Ticks();
    InventoryItems items;
    items.Items.push_back(gold);
    call.Push<push::InventoryChanged>(items);

    auto delta = MakeRef<UserArmyDelta>();
    for (const auto& troop : chosen) {
      ArmyStateEx::Decrease(state.UserArmy->DeadTroops, troop->CombatUnitType, troop->Amount, "DeadTroops");
      ArmyStateEx::Increase(state.UserArmy->CityTroops, troop->CombatUnitType, troop->Amount);
      delta->DeadDelta.push_back(DeltaOf(*troop, false));
      delta->CityDelta.push_back(DeltaOf(*troop, true));
    }
    PushArmy(call.Pushes(), UserArmyStateChangeType::Resurrected, delta);
    return BoolAcks::Of(true);
  });

  // Wounded units dismissed instead of healed: those waiting, or one whole healing batch (HospitalWard::Dismiss).
  table.On<rpc::KillWoundedUnits>([](CallContext& call, const MultipleTroopsRequest& request) {
    if (!HospitalWard::Dismiss(call.World().Timers(), call.CurrentPlayer(), request.Troops, call.Pushes()))
      return BoolAcks::Of(false, ErrorMessageId::InvalidArmySize);
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
