// The market: trade convoys. A convoy takes the chosen resources from the sender at once, within the convoy's
// capacity, to a member of the sender's alliance or to a cell (an NPC citadel); it travels under a march timer and
// the receiver, when a player, gets what is left after the sender's tax when it arrives.
#include <algorithm>

#include "gamedata/boost_bag_ex.h"
#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {

namespace {

constexpr std::int64_t kConvoySeconds = 90;

std::uint64_t BoostOf(const UserFullState& state, BoostKind kind) {
  std::uint64_t sum = 0;
  for (const auto& list : state.Boosts)
    for (const auto& boost : list ? list->Boosts : std::vector<Ref<BoostValueWithProvider>>{})
      if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == kind) sum += boost->Value;
  return sum;
}

Ref<InventoryItem> ItemOf(UserFullState& state, ResourceType resource) {
  return InventoryEntry(state, EnumName(resource), true);
}

struct Convoy {
  std::int64_t Receiver = 0;
  std::uint64_t Tax = 0;
  std::vector<Ref<ResourceWithAmount>> Cargo;
  template <class V>
  void Fields(V&& field) {
    field(1, Receiver);
    field(2, Tax);
    field(3, Cargo);
  }
};

// The convoy has arrived: a receiving player gets each amount less the sender's tax.
const TimerStepKind<Convoy> kConvoyArrived(
    "Market.ConvoyArrived", [](SandboxWorld& world, Player&, const Convoy& convoy, const TimerInfo&, Outbox&) {
      auto* target = convoy.Receiver != 0 ? world.FindPlayer(convoy.Receiver) : nullptr;
      if (!target) return;
      Outbox arrived;
      InventoryItems given;
      for (const auto& entry : convoy.Cargo) {
        auto item = ItemOf(*target->State, entry->ResourceType);
        item->Count += BoostBagEx::TrueDecreaseByPercent(entry->Amount, convoy.Tax);
        item->LastUpdate = world.Now().Ticks();
        given.Items.push_back(item);
      }
      arrived.Push<push::InventoryChanged>(given);
      world.Deliver(convoy.Receiver, arrived);
    });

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

    InventoryItems taken;
    for (const auto& entry : request.Resources->Resources) {
      auto item = ItemOf(state, entry->ResourceType);
      item->Count -= entry->Amount;
      item->LastUpdate = call.Now().Ticks();
      taken.Items.push_back(item);
    }
    call.Push<push::InventoryChanged>(taken);

    const auto tax = BoostOf(state, BoostKind::TaxPercent);
    auto cargo = request.Resources->Resources;
    auto& world = call.World();
    world.Timers().Start(player, TimerKind::MarchTimer, call.Now(), TimeSpan::FromSeconds(kConvoySeconds),
                         call.Pushes(), kConvoyArrived(Convoy{receiver, tax, cargo}));
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
