// The market: trade convoys. A convoy takes the chosen resources from the sender at once, within the convoy's
// capacity, to a member of the sender's alliance or to a cell (an NPC citadel); it is a march of its own (on the map,
// among the sender's marches, in one of the march slots), and the receiver, when a player, gets what is left after
// the sender's tax when it arrives (the marches' area unloads it).
#include <algorithm>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {

namespace {

std::uint64_t BoostOf(const UserFullState& state, BoostKind kind) {
  std::uint64_t sum = 0;
  for (const auto& boost : state.Boosts ? state.Boosts->Boosts : std::vector<Ref<BoostValueWithProvider>>{})
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == kind) sum += boost->Value;
  return sum;
}

Ref<InventoryItem> ItemOf(UserFullState& state, ResourceType resource) {
  return InventoryEntry(state, EnumName(resource), true);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Market) {
  table.On<rpc::StartTradeConvoy>([](CallContext& call, const StartTradeConvoyRequest& request) {
    auto& player = call.CurrentPlayer();
    auto& state = *player.State;
    if (!request.Destination || !request.Destination->Location || !request.Resources)
      return BoolAcks::Of(false, ErrorMessageId::InvalidMarchRequest);
    auto& alliances = call.World().Alliances();
    std::int64_t receiver = 0;
    if (request.Receiver) {
      auto* alliance = alliances.OfMember(player.Account.Id);
      if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
      receiver = request.Receiver->Id;
      const auto member =
          alliances.MemberRecord(*alliance, receiver, [&](std::int64_t id) { return call.World().FindPlayer(id); });
      if (!member || receiver == player.Account.Id) return BoolAcks::Of(false, ErrorMessageId::UnknownUser);
    }
    std::uint64_t total = 0;
    for (const auto& entry : request.Resources->Resources) {
      if (!entry || entry->ResourceType == ResourceType::Gold || entry->ResourceType == ResourceType::UnknownResource)
        return BoolAcks::Of(false, ErrorMessageId::InvalidMarchRequest);
      if (ItemOf(state, entry->ResourceType)->Count < entry->Amount)
        return BoolAcks::Of(false, ErrorMessageId::NotEnoughMaterials);
      total += entry->Amount;
    }
    if (total == 0) return BoolAcks::Of(false, ErrorMessageId::InvalidMarchRequest);
    if (total > BoostOf(state, BoostKind::ResourceHelpCapacityValue))
      return BoolAcks::Of(false, ErrorMessageId::MarchArmyCapacityReached);

    // The convoy marches to the receiver's city (or to the cell) and takes one of the march slots.
    auto& world = call.World();
    auto chars = MakeRef<MarchArmyCharacteristics>();
    chars->Destination = MakeRef<KingdomLocation>(*request.Destination->Location);
    if (auto* target = receiver != 0 ? world.FindPlayer(receiver) : nullptr; target && target->State->CityLocation) {
      world.KingdomOf(player).NoteCity(*target);
      chars->Destination = MakeRef<KingdomLocation>(*target->State->CityLocation);
    }
    auto cargo = MakeRef<LootBag>();
    for (const auto& entry : request.Resources->Resources) {
      auto item = MakeRef<InventoryItem>();
      item->Itemid = std::string(EnumName(entry->ResourceType));
      item->Count = entry->Amount;
      cargo->Items.push_back(item);
    }
    const auto started = StartMarch(call, MarchKind::TradeConvoyMarch, chars, cargo);
    if (!started.Result) return BoolAcks::Of(false, started.ErrorMessageId);

    InventoryItems taken;
    for (const auto& entry : request.Resources->Resources) {
      auto item = ItemOf(state, entry->ResourceType);
      item->Count -= entry->Amount;
      item->LastUpdate = call.Now().Ticks();
      taken.Items.push_back(item);
    }
    call.Push<push::InventoryChanged>(taken);
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
