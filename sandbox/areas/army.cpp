// The army's orders: training troops and beasts (for resources on a timer, or at once for gold, either only once the
// unit's buildings and researches stand), cancelling a training, and dismissing troops from the city. Each charges
// its price, moves the troops between the queues and the city and pushes the change of the army; a finished training
// adds the troops to the city.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "protocol/city/army_state_values.h"
#include "protocol/messages.h"
#include "sandbox/army_changes.h"
#include "sandbox/call_context.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/prerequisites.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/suggested_quests.h"

namespace orbisk::sandbox {
namespace {

const CombatUnitDescriptor* UnitOf(const GDBundle& data, const CombatUnitType& type) {
  for (const auto& descriptor : data.CombatUnitRequirements)
    if (descriptor && descriptor->UnitType && *descriptor->UnitType == type) return descriptor.Get();
  return nullptr;
}

Ref<InventoryItem> ItemOf(UserFullState& state, std::string_view id) { return InventoryEntry(state, id, true); }

// Takes `count` times each item the unit's price asks for, all or nothing, and pushes the stock that changed.
bool Charge(UserFullState& state, const std::vector<std::pair<std::string, std::uint64_t>>& price, DateTime now,
            Outbox& outbox) {
  for (const auto& [id, amount] : price)
    if (ItemOf(state, id)->Count < amount) return false;
  InventoryItems changed;
  for (const auto& [id, amount] : price) {
    auto item = ItemOf(state, id);
    item->Count -= amount;
    item->LastUpdate = now.Ticks();
    changed.Items.push_back(item);
  }
  if (!changed.Items.empty()) outbox.Push<push::InventoryChanged>(changed);
  return true;
}

std::vector<std::pair<std::string, std::uint64_t>> PriceOf(const CombatUnitDescriptor& unit, std::uint64_t amount) {
  std::vector<std::pair<std::string, std::uint64_t>> price;
  for (const auto& requirement : unit.Requirements)
    if (requirement && requirement->RequirementType == RequirementType::InventoryRequirement)
      price.emplace_back(requirement->InventoryId, requirement->InventoryCount * amount);
  return price;
}

// Adds a signed amount of the type to a list of troops; a troop that reaches 0 leaves it.
void Apply(std::vector<Ref<Troop>>& troops, const CombatUnitType& type, std::int64_t delta) {
  auto held = std::ranges::find_if(troops, [&](const Ref<Troop>& troop) {
    return troop && troop->CombatUnitType && *troop->CombatUnitType == type;
  });
  if (held == troops.end()) {
    if (delta <= 0) return;
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = MakeRef<CombatUnitType>(type);
    troop->Amount = static_cast<std::uint64_t>(delta);
    troops.push_back(troop);
    return;
  }
  const auto amount = static_cast<std::int64_t>((*held)->Amount) + delta;
  if (amount <= 0) {
    troops.erase(held);
  } else {
    (*held)->Amount = static_cast<std::uint64_t>(amount);
  }
}

struct Queue {
  bool beasts;
  TimerKind timer() const { return beasts ? TimerKind::BeastsTrainTimer : TimerKind::TrainTimer; }
  std::vector<Ref<Troop>>& of(UserArmyState& army) const { return beasts ? army.BeastsTrainQueue : army.TrainQueue; }
  std::vector<Ref<TroopDelta>>& delta(UserArmyDelta& change) const {
    return beasts ? change.BeastsTrainQueueDelta : change.TrainQueueDelta;
  }
};

// Troops trained count in the ladders that ask for their tier; beasts do not.
void CountTrained(SandboxWorld& world, Player& player, const CombatUnitType& unit, std::uint64_t amount) {
  if (unit.Kind == CombatUnitKind::Beasts) return;
  const auto tier = ArmyStates::GetTier(unit);
  if (tier < 1 || tier > 5) return;
  EarnLadderPoints(world, player,
                   static_cast<TaskType>(static_cast<std::int32_t>(TaskType::TaskTrainUnitsT1) + tier - 1), amount);
}

// The troops of the queue join the city; false when the training was cancelled.
bool FinishTraining(SandboxWorld& world, Player& player, Queue queue, Outbox& pushes) {
  auto& army = ArmyOf(*player.State);
  auto& waiting = queue.of(army);
  if (waiting.empty()) return false;  // cancelled
  auto change = MakeRef<UserArmyDelta>();
  for (const auto& troop : std::vector<Ref<Troop>>(waiting)) {
    if (!troop || !troop->CombatUnitType) continue;
    const auto amount = static_cast<std::int64_t>(troop->Amount);
    Apply(army.CityTroops, *troop->CombatUnitType, amount);
    change->CityDelta.push_back(DeltaOf(*troop->CombatUnitType, amount));
    queue.delta(*change).push_back(DeltaOf(*troop->CombatUnitType, -amount));
    CountTrained(world, player, *troop->CombatUnitType, troop->Amount);
  }
  waiting.clear();
  PushArmy(pushes, UserArmyStateChangeType::Trained, change);
  return true;
}

// The training has ended: the troops (or beasts) of the queue join the city.
const TimerStepKind<bool> kTrained("Army.Trained", [](SandboxWorld& world, Player& owner, const bool& beasts,
                                                      const TimerInfo&, Outbox& pushes) {
  if (FinishTraining(world, owner, Queue{beasts}, pushes))
    SuggestedQuests::Review(owner, world.GameData().Bundle(), pushes);
});

BoolAck Train(CallContext& call, const TrainRequest& request, bool beasts, bool forGold) {
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  if (!request.UnitType || request.Amount == 0) return Ack(false, ErrorMessageId::InvalidRequest);
  const auto* unit = UnitOf(data, *request.UnitType);
  if (!unit || (request.UnitType->Kind == CombatUnitKind::Beasts) != beasts)
    return Ack(false, ErrorMessageId::InvalidRequest);
  // Gold pays for the price and the time, never for the barracks or research a unit waits for.
  if (!PrerequisitesMet(*player.State, unit->Requirements))
    return Ack(false, ErrorMessageId::RequirementsAreNotSatisfied);
  // One batch holds no more than the barracks (or the menagerie) train at once, for gold as for resources.
  if (request.Amount > TrainCapacity(player, data, *unit)) return Ack(false, ErrorMessageId::TrainQueueSizeExceeded);
  const Queue queue{beasts};
  auto& army = ArmyOf(*player.State);
  const auto amount = static_cast<std::int64_t>(request.Amount);
  if (forGold) {
    if (!Charge(*player.State, {{"Gold", unit->Gold * request.Amount}}, call.Now(), call.Pushes()))
      return Ack(false, ErrorMessageId::NotEnoughGold);
    Apply(army.CityTroops, *request.UnitType, amount);
    auto change = MakeRef<UserArmyDelta>();
    change->CityDelta.push_back(DeltaOf(*request.UnitType, amount));
    PushArmy(call.Pushes(), UserArmyStateChangeType::Trained, change);
    CountTrained(call.World(), player, *request.UnitType, request.Amount);
    AddInfluence(player, static_cast<std::int64_t>(unit->Influence) * amount, call.Now(), call.Pushes());
    SuggestedQuests::Review(player, data, call.Pushes());
    return Ack(true);
  }
  if (!queue.of(army).empty()) return Ack(false, ErrorMessageId::TrainQueueSizeExceeded);
  if (!Charge(*player.State, PriceOf(*unit, request.Amount), call.Now(), call.Pushes()))
    return Ack(false, ErrorMessageId::NotEnoughItems);
  Apply(queue.of(army), *request.UnitType, amount);
  call.World().Timers().Start(player, queue.timer(), call.Now(),
                              TimeSpan::FromSeconds(static_cast<std::int64_t>(unit->TimeInSecs * request.Amount)),
                              call.Pushes(), kTrained(beasts));
  auto change = MakeRef<UserArmyDelta>();
  queue.delta(*change).push_back(DeltaOf(*request.UnitType, amount));
  PushArmy(call.Pushes(), beasts ? UserArmyStateChangeType::BeastsTrainStarted : UserArmyStateChangeType::TrainStarted,
           change);
  return Ack(true);
}

Ref<TimerInfo> TimerOf(UserFullState& state, TimerKind kind) {
  for (const auto& timer : state.Timers)
    if (timer && timer->TimerKind == kind) return timer;
  return nullptr;
}

// The queue empties without paying anything back and its timer ends at once, with no troops added.
BoolAck Cancel(CallContext& call, bool beasts) {
  auto& player = call.CurrentPlayer();
  const Queue queue{beasts};
  auto& army = ArmyOf(*player.State);
  if (queue.of(army).empty()) return Ack(false, ErrorMessageId::InvalidRequest);
  auto change = MakeRef<UserArmyDelta>();
  for (const auto& troop : queue.of(army))
    if (troop && troop->CombatUnitType) queue.delta(*change).push_back(DeltaOf(*troop, false));
  queue.of(army).clear();
  if (const auto timer = TimerOf(*player.State, queue.timer()); timer && timer->Id)
    call.World().Timers().FinishNow(player, *timer->Id, call.Pushes());
  PushArmy(call.Pushes(), UserArmyStateChangeType::TrainCancelled, change);
  return Ack(true);
}

BoolAck Dismiss(CallContext& call, const TrainRequest& request) {
  auto& player = call.CurrentPlayer();
  if (!request.UnitType || request.Amount == 0) return Ack(false, ErrorMessageId::InvalidRequest);
  auto& army = ArmyOf(*player.State);
  const auto held = std::ranges::find_if(army.CityTroops, [&](const Ref<Troop>& troop) {
    return troop && troop->CombatUnitType && *troop->CombatUnitType == *request.UnitType;
  });
  if (held == army.CityTroops.end() || (*held)->Amount < request.Amount)
    return Ack(false, ErrorMessageId::InvalidRequest);
  const auto amount = static_cast<std::int64_t>(request.Amount);
  Apply(army.CityTroops, *request.UnitType, -amount);
  auto change = MakeRef<UserArmyDelta>();
  change->CityDelta.push_back(DeltaOf(*request.UnitType, -amount));
  PushArmy(call.Pushes(), UserArmyStateChangeType::Dismissed, change);
  return Ack(true);
}

// How many troops of each kind a tester's army of a tier brings.
constexpr std::int64_t kCheatTroops = 1000;

// A tester's army: a thousand troops of every kind of the tier (beasts aside) join the city at once, with their
// influence; only on a server that grants cheats, and only for a tier that the game data has units of.
BoolAck TrainArmyOfTier(CallContext& call, const TierRequest& request) {
  if (!call.World().GrantsCheats()) return Ack(false, ErrorMessageId::InvalidRequest);
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  auto& army = ArmyOf(*player.State);
  auto change = MakeRef<UserArmyDelta>();
  std::int64_t influence = 0;
  for (const auto& unit : data.CombatUnitRequirements) {
    if (!unit || !unit->UnitType || unit->UnitType->Kind == CombatUnitKind::Beasts) continue;
    if (unit->UnitType->Name.Value().empty() || ArmyStates::GetTier(*unit->UnitType) != request.Tier) continue;
    Apply(army.CityTroops, *unit->UnitType, kCheatTroops);
    change->CityDelta.push_back(DeltaOf(*unit->UnitType, kCheatTroops));
    influence += static_cast<std::int64_t>(unit->Influence) * kCheatTroops;
  }
  if (change->CityDelta.empty()) return Ack(false, ErrorMessageId::InvalidRequest);
  PushArmy(call.Pushes(), UserArmyStateChangeType::Trained, change);
  AddInfluence(player, influence, call.Now(), call.Pushes());
  SuggestedQuests::Review(player, data, call.Pushes());
  return Ack(true);
}

}  // namespace

BoolAck TrainUnits(CallContext& call, const TrainRequest& request) { return Train(call, request, false, false); }

ORBISK_SANDBOX_HANDLERS(Army) {
  table.On<rpc::Cheat_TrainArmy>([](CallContext& call, const TierRequest& r) { return TrainArmyOfTier(call, r); });
  table.On<rpc::TrainUnits>([](CallContext& call, const TrainRequest& r) { return TrainUnits(call, r); });
  table.On<rpc::TrainUnitsForGold>(
      [](CallContext& call, const TrainRequest& r) { return Train(call, r, false, true); });
  table.On<rpc::TrainBeasts>([](CallContext& call, const TrainRequest& r) { return Train(call, r, true, false); });
  table.On<rpc::TrainBeastsForGold>(
      [](CallContext& call, const TrainRequest& r) { return Train(call, r, true, true); });
  table.On<rpc::CancelTrain>([](CallContext& call, const Void&) { return Cancel(call, false); });
  table.On<rpc::CancelBeastsTrain>([](CallContext& call, const Void&) { return Cancel(call, true); });
  table.On<rpc::DismissUnits>([](CallContext& call, const TrainRequest& r) { return Dismiss(call, r); });
}

}  // namespace orbisk::sandbox
