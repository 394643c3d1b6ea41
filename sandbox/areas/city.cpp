// The city's orders: building, upgrading and demolishing (in time or at once with a card), research, and their
// twins paid with gold, which finish at once; and finishing a build or research timer for free inside the free
// window. Each charges its price, runs its timer and pushes what changed: the cell, the inventory, the research and,
// when a building reaches a level, its boosts and the production of its resource.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/city_descriptor.h"
#include "gamedata/city_manager.h"
#include "gamedata/gd_consts.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/army_changes.h"
#include "sandbox/call_context.h"
#include "sandbox/city_works.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/prerequisites.h"
#include "sandbox/starter_city.h"
#include "sandbox/suggested_quests.h"

namespace orbisk::sandbox {
namespace {

// Resource capacity of an item that a building produces; the sandbox keeps no store limits.
constexpr std::uint64_t kProducedCapacity = StarterCity::ProducedCapacity;

BoolAck Ok() {
  BoolAck ack;
  ack.Result = true;
  return ack;
}

// The ack carries the reason in ErrorMessageId. The handlers return it as a normal answer, and the
// checks that lead here stand before the charge, so a refused order costs the player nothing.
BoolAck Refused(ErrorMessageId error) {
  BoolAck ack;
  ack.Result = false;
  ack.ErrorMessageId = error;
  return ack;
}

// A linear search that skips null entries. The result points into the game data and is not owned
// by the caller; an unknown type gives null, which LevelOf accepts, so the two calls can be nested
// without a check between them.
const BuildingDescriptor* BuildingOf(const GDBundle& data, BuildingType type) {
  for (const auto& descriptor : data.BuildingRequirements)
    if (descriptor && descriptor->BuildingType == type) return descriptor.Get();
  return nullptr;
}

// Matches the Level field rather than the position in the list, so the table need not be sorted or
// start at a given level. Null means that the building has no such level, which StartLevel reads
// as the top having been reached.
const BuildingLevelDescriptor* LevelOf(const BuildingDescriptor* descriptor, std::int32_t level) {
  if (!descriptor) return nullptr;
  for (const auto& entry : descriptor->Levels)
    if (entry && entry->Level == level) return entry.Get();
  return nullptr;
}

// Compares ids exactly and gives null for an unknown one. Research relies on that to refuse before
// it makes an entry in the player's state.
const ResearchDescriptor* ResearchOf(const GDBundle& data, std::string_view id) {
  for (const auto& descriptor : data.ResearchRequirements)
    if (descriptor && descriptor->ResearchId.Value() == id) return descriptor.Get();
  return nullptr;
}

const ResearchLevelDescriptor* LevelOf(const ResearchDescriptor* descriptor, std::int32_t level) {
  if (!descriptor) return nullptr;
  for (const auto& entry : descriptor->Levels)
    if (entry && entry->Level == level) return entry.Get();
  return nullptr;
}

// The last argument differs from the energy lookup in SetBuildingBoosts, which passes false and
// checks for null. Callers of this one use the result straight away.
Ref<InventoryItem> ItemOf(UserFullState& state, std::string_view id) { return InventoryEntry(state, id, true); }

// Reads without touching the state: an item that has no entry counts as 0. The first entry with
// the id decides.
std::uint64_t Owned(const UserFullState& state, std::string_view id) {
  if (state.Inventory)
    for (const auto& item : state.Inventory->Items)
      if (item && item->Itemid.Value() == id) return item->Count;
  return 0;
}

// Stamps the player's own entries, not copies, so LastUpdate moves in the state as well as in the
// message. Callers must therefore have finished changing the counts and rates before they come
// here. An empty list sends nothing.
void PushItems(const std::vector<Ref<InventoryItem>>& items, DateTime now, Outbox& outbox) {
  if (items.empty()) return;
  InventoryItems changed;
  for (const auto& item : items) {
    item->LastUpdate = now.Ticks();
    changed.Items.push_back(item);
  }
  outbox.Push<push::InventoryChanged>(changed);
}

// Takes the items that the requirements ask for, all or nothing.
bool Charge(UserFullState& state, const std::vector<Ref<Requirement>>& requirements, DateTime now, Outbox& outbox) {
  // Two passes keep the charge whole: the first checks and collects, the second subtracts. A
  // shortage found at the third requirement returns while the first two counts are still
  // untouched.
  std::vector<std::pair<Ref<InventoryItem>, std::uint64_t>> taken;
  for (const auto& requirement : requirements) {
    // Requirements of other kinds have nothing to take. StartLevel and Research put the full list
    // through PrerequisitesMet before they charge.
    if (!requirement || requirement->RequirementType != RequirementType::InventoryRequirement) continue;
    if (Owned(state, requirement->InventoryId) < requirement->InventoryCount) return false;
    taken.emplace_back(ItemOf(state, requirement->InventoryId), requirement->InventoryCount);
  }
  std::vector<Ref<InventoryItem>> changed;
  for (auto& [item, count] : taken) {
    item->Count -= count;
    changed.push_back(item);
  }
  PushItems(changed, now, outbox);
  return true;
}

// The count is compared before the subtraction because it is unsigned and would wrap below zero. A
// price of 0 passes and still pushes the Gold entry.
bool ChargeGold(UserFullState& state, std::uint64_t gold, DateTime now, Outbox& outbox) {
  if (Owned(state, "Gold") < gold) return false;
  auto item = ItemOf(state, "Gold");
  item->Count -= gold;
  PushItems({item}, now, outbox);
  return true;
}

// An entry in this list is what makes a cell occupied: Build and FirstFreePlate take null to mean
// free. The list itself is created when missing, so code that runs after this call may use
// State->Buildings without a check.
Ref<BuildingWithCell> CellOf(UserFullState& state, std::int32_t id) {
  if (!state.Buildings) state.Buildings = MakeRef<CityBuildings>();
  for (const auto& entry : state.Buildings->Buildings)
    if (entry && entry->CellId && entry->CellId->Id == id) return entry;
  return nullptr;
}

// Serves as the queue check: a build order and a timed demolition both run on BuildTimer, so one
// blocks the other, while research has a kind of its own.
bool HasTimer(const UserFullState& state, TimerKind kind) {
  return std::any_of(state.Timers.begin(), state.Timers.end(),
                     [kind](const Ref<TimerInfo>& timer) { return timer && timer->TimerKind == kind; });
}

// The Building field carries the whole cell, with its state, timer id and building. Callers set
// these first and push afterwards.
void PushCell(const Ref<BuildingWithCell>& entry, BuildAction action, Outbox& outbox) {
  BuildingChangedNotification changed;
  changed.CellId = entry->CellId;
  changed.Building = entry->Cell;
  changed.Action = action;
  outbox.Push<push::BuildingChanged>(changed);
}

// The snapshot's one list of boosts, which the buildings' boosts join.
Ref<ExtendedBoostList> BuildingBoosts(UserFullState& state) {
  if (!state.Boosts) state.Boosts = MakeRef<ExtendedBoostList>();
  return state.Boosts;
}

// Adds up the boosts of one kind over all providers, buildings and research alike. Entries that
// were set to 0 may stay in the list, as they add nothing here.
std::uint64_t BoostSum(UserFullState& state, BoostKind kind) {
  std::uint64_t sum = 0;
  for (const auto& boost : state.Boosts ? state.Boosts->Boosts : std::vector<Ref<BoostValueWithProvider>>{})
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == kind) sum += boost->Value;
  return sum;
}

// Sets the boosts of the cell's building to those of `level` (none when 0), pushes them, and brings the production
// of the resources they fill up to date.
void SetBuildingBoosts(UserFullState& state, const GDBundle& data, const CityCellId& cell, BuildingType type,
                       std::int32_t level, DateTime now, Outbox& outbox) {
  // The order below matters: zero what the cell gave, collect those entries, write the new level's
  // values, push, and then recompute production from the finished sums.
  auto list = BuildingBoosts(state);
  ExtendedBoostList changed;
  // Null when the level has no entry in the data, as is expected for the 0 that Demolish passes.
  // Then no new value is written and the cell's boosts stay at zero.
  const auto* descriptor = LevelOf(BuildingOf(data, type), level);
  // Finds the entry by boost kind and cell id and overwrites it, or adds one. Without the search a
  // second upgrade would add a second entry for the same cell, and BoostSum would count both
  // levels.
  const auto set = [&](BoostKind kind, std::uint64_t value) {
    Ref<BoostValueWithProvider> entry;
    for (const auto& boost : list->Boosts) {
      const auto& provider = boost->BoostWithProvider->ProviderId;
      if (boost->BoostWithProvider->BoostKind == kind && provider->BuildingTypeWithCellId &&
          provider->BuildingTypeWithCellId->CellId == cell.Id)
        entry = boost;
    }
    if (!entry) {
      entry = MakeRef<BoostValueWithProvider>();
      entry->BoostWithProvider = MakeRef<BoostWithProvider>();
      entry->BoostWithProvider->BoostKind = kind;
      entry->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
      entry->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::BuildingProvider);
      entry->BoostWithProvider->ProviderId->BuildingTypeWithCellId = MakeRef<BuildingTypeWithCellId>();
      entry->BoostWithProvider->ProviderId->BuildingTypeWithCellId->BuildingType = type;
      entry->BoostWithProvider->ProviderId->BuildingTypeWithCellId->CellId = cell.Id;
      list->Boosts.push_back(entry);
    }
    entry->Value = value;
    changed.Boosts.push_back(entry);
  };
  // Zeroing first drops the kinds that the new level no longer gives. Boosts from research have no
  // BuildingTypeWithCellId and are passed over.
  for (const auto& boost : list->Boosts) {
    const auto& provider = boost->BoostWithProvider->ProviderId;
    if (provider->BuildingTypeWithCellId && provider->BuildingTypeWithCellId->CellId == cell.Id) boost->Value = 0;
  }
  // After the zeroing this gathers the cell's earlier entries. Say it gave A 100 and B 50 and the
  // new level gives A 120: both are collected at 0, then set raises A to 120 and lists it again.
  // The two mentions of A are the same object, so the push shows 120 in both, and 0 for B.
  for (const auto& boost : list->Boosts) {
    const auto& provider = boost->BoostWithProvider->ProviderId;
    if (provider->BuildingTypeWithCellId && provider->BuildingTypeWithCellId->CellId == cell.Id && boost->Value == 0)
      changed.Boosts.push_back(boost);
  }
  if (descriptor)
    for (const auto& boost : descriptor->Boosts)
      if (boost) set(boost->Kind, boost->Value);
  // A building that neither gave boosts nor gives them now changes no production, so the rest can
  // be skipped.
  if (changed.Boosts.empty()) return;
  outbox.Push<push::BoostChanged>(changed);

  std::vector<Ref<InventoryItem>> produced;
  // Pairs a boost kind with the resource it fills. The boosts are amounts per hour and Delta is
  // per second, hence the division by 3600: a sum of 7200 becomes 2.0. The sum covers the whole
  // city, not just this cell.
  for (const auto& [kind, resource] : StarterCity::Produced) {
    const bool touched = std::any_of(changed.Boosts.begin(), changed.Boosts.end(),
                                     [kind](const auto& boost) { return boost->BoostWithProvider->BoostKind == kind; });
    if (!touched) continue;
    auto item = ItemOf(state, resource);
    // Runs while the old Delta is still in place; the new rate is written after it. Swapping the
    // two would apply the new rate to time that passed under the old one.
    Settle(*item, now);
    // The army eats of the food as it grows.
    item->Delta = resource == "Food" ? FoodPerSecond(state, data) : static_cast<double>(BoostSum(state, kind)) / 3600.0;
    // Raises the capacity to at least the sandbox's value and leaves a larger one as it is.
    item->Capacity = std::max(item->Capacity, kProducedCapacity);
    produced.push_back(item);
  }
  // The hero's house sets how much energy the hero holds and grows back to.
  const bool house = std::any_of(changed.Boosts.begin(), changed.Boosts.end(), [](const auto& boost) {
    return boost->BoostWithProvider->BoostKind == BoostKind::HeroEnergyMaxValue;
  });
  // Null when the house is not concerned or the player has no energy entry. In both cases energy
  // is left out of the push.
  if (auto energy = house ? InventoryEntry(state, ItemIds::Energy().Str(), false) : nullptr) {
    Settle(*energy, now);
    // Both limits take the sum over all providers, so a lower level or a demolition brings them
    // down as well.
    energy->Capacity = energy->MaxValue = BoostSum(state, BoostKind::HeroEnergyMaxValue);
    produced.push_back(energy);
  }
  PushItems(produced, now, outbox);
}

// The cell reaches `level`: Normal again, its boosts and production follow.
// The cell's building stands at `level`, having gained every level from `first` on: it is pushed with its boosts,
// the influence of those levels is the player's, their experience the hero's, and a citadel's level is the player's
// citadel level.
void StandAt(Player& player, const GDBundle& data, const Ref<BuildingWithCell>& entry, std::int32_t first,
             std::int32_t level, DateTime now, Outbox& outbox) {
  // Level, state and timer id are set before PushCell so that the message shows the finished
  // building and no running order.
  entry->Cell->Building->Level = level;
  entry->Cell->State = BuildingCellState::Normal;
  entry->Cell->TimerId = nullptr;
  PushCell(entry, BuildAction::Builded, outbox);
  const auto type = entry->Cell->Building->BuildingType;
  // A copy of the level kept on the player's info; it has to follow the building, which is the
  // only place here that sets it.
  if (type == BuildingType::Citadel && player.State->UserInfo) player.State->UserInfo->CitadelLevel = level;
  SetBuildingBoosts(*player.State, data, *entry->CellId, type, level, now, outbox);
  std::int64_t influence = 0;
  std::uint64_t experience = 0;
  // Sums the levels gained, both ends included: going from level 2 to 5 is called with first 3 and
  // level 5 and pays for 3, 4 and 5. A single step passes the same number twice. Levels without
  // data add nothing.
  for (std::int32_t gained = first; gained <= level; ++gained) {
    if (const auto* reached = LevelOf(BuildingOf(data, type), gained)) {
      influence += static_cast<std::int64_t>(reached->Influence);
      experience += reached->XP;
    }
  }
  // No gain in influence sends nothing. The experience is handed on even when it is 0.
  if (influence != 0) AddInfluence(player, influence, now, outbox);
  AddLevelExperience(player, data, experience, now, outbox);
}

// Completes exactly one level, so the influence and experience are those of that level alone.
// Raising by several goes through StandAt with a range.
void CompleteLevel(Player& player, const GDBundle& data, std::int32_t cellId, std::int32_t level, DateTime now,
                   Outbox& outbox) {
  auto entry = CellOf(*player.State, cellId);
  // The work is looked up by cell id when it completes. If the cell has no entry by then, nothing
  // is given.
  if (!entry) return;
  StandAt(player, data, entry, level, level, now, outbox);
  SuggestedQuests::Review(player, data, outbox);
}

// A tester's city of a tier: every building that stands idle below the tier is raised to it at once, or to its
// highest level when that is lower, and each building of a reserved cell that the city may have then, and that opens
// with a citadel no higher than the tier, is built there at the tier; none is lowered, and a building at work keeps its
// order. Only on a server that grants cheats.
BoolAck BuildCityToTier(CallContext& call, const TierRequest& request) {
  if (!call.World().GrantsCheats() || request.Tier < 1) return Refused(ErrorMessageId::InvalidRequest);
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  // Without a building list there is nothing to raise, and the loops below use the list unchecked.
  if (!player.State->Buildings) return Ok();
  for (const auto& entry : player.State->Buildings->Buildings) {
    // Normal is the state of a building at rest. Upgrading and Deconstructing cells are passed
    // over, since their timers still hold a level or a demolition for them.
    if (!entry || !entry->Cell || !entry->Cell->Building || entry->Cell->State != BuildingCellState::Normal) continue;
    const auto* descriptor = BuildingOf(data, entry->Cell->Building->BuildingType);
    if (!descriptor) continue;
    const std::int32_t level = entry->Cell->Building->Level;
    // With tier 10, a building whose MaxLevel is 1 aims at 1. One that already stands at 12 fails
    // the comparison below and stays there.
    const std::int32_t target = std::min(request.Tier, descriptor->MaxLevel);
    // Starts at level + 1 so that the levels the building already has do not pay influence and
    // experience a second time.
    if (level < target) StandAt(player, data, entry, level + 1, target, call.Now(), call.Pushes());
  }
  // The buildings of a cell of their own that the city lacks and may now build go up on it at the tier too, until
  // none more may (a workshop once the forge stands).
  for (bool built = true; built;) {
    // The pass is repeated because a building placed late in the list can meet the requirements of
    // one that came earlier. It ends because a type that already stands is skipped, so each
    // further pass needs a type still missing.
    built = false;
    for (const auto& descriptor : data.BuildingRequirements) {
      if (!descriptor || descriptor->Slot != BuildingSlotKind::UniqueSlot) continue;
      const auto type = descriptor->BuildingType;
      const auto* first = LevelOf(descriptor.Get(), 1);
      // For a UniqueSlot building Fits can succeed only through a cell preset for its type, so
      // this is that cell, or nothing when it is taken.
      const auto cell = FirstFreePlate(player, data, type);
      if (!first || !cell || !PrerequisitesMet(*player.State, first->Requirements)) continue;
      // One that opens with a higher citadel than the tier's is not yet a building of the tier.
      if (std::ranges::any_of(first->Requirements, [&](const Ref<Requirement>& needed) {
            return needed && needed->Building && needed->Building->BuildingType == BuildingType::Citadel &&
                   needed->Building->Level > request.Tier;
          }))
        continue;
      // One building of the type anywhere in the city is enough. This is also what stops the outer
      // loop from placing it again.
      if (std::ranges::any_of(player.State->Buildings->Buildings, [&](const Ref<BuildingWithCell>& entry) {
            return entry && entry->Cell && entry->Cell->Building && entry->Cell->Building->BuildingType == type;
          }))
        continue;
      // Placed at level 1 first, then raised from 2, so that the levels are paid for once each.
      // For tier 5, PlaceBuilding gives level 1 and StandAt gives 2 to 5; placing it straight at 5
      // would pay for level 5 alone.
      PlaceBuilding(player, data, *cell, type, 1, call.Now(), call.Pushes());
      if (const auto target = std::min(request.Tier, descriptor->MaxLevel); target > 1)
        StandAt(player, data, CellOf(*player.State, *cell), 2, target, call.Now(), call.Pushes());
      built = true;
    }
  }
  // StandAt does not review the quests itself, so one review after the loops covers the raised
  // buildings.
  SuggestedQuests::Review(player, data, call.Pushes());
  return Ok();
}

// Empties the cell, gives back the gem fragments its levels took, and drops its boosts.
void Demolish(Player& player, const GDBundle& data, std::int32_t cellId, DateTime now, Outbox& outbox) {
  auto entry = CellOf(*player.State, cellId);
  // A timed demolition arrives here long after it was ordered, so the cell is looked up and
  // checked again.
  if (!entry || !entry->Cell->Building) return;
  const auto type = entry->Cell->Building->BuildingType;
  const auto level = entry->Cell->Building->Level;
  std::vector<Ref<InventoryItem>> returned;
  // The ids are used as prefixes: requirements whose item id starts with one are added together
  // and given back as the item of that id.
  for (const auto& id : GDConsts::ItemsToAddOnDestroyBuildings()) {
    std::uint64_t sum = 0;
    // Adds up the levels from 1 to the present one. If levels 1, 2 and 3 asked for 0, 2 and 5
    // fragments, a building at level 3 returns 7. A level counts whether it was paid for with
    // resources or with gold, since both take the fragments.
    for (std::int32_t l = 1; l <= level; ++l)
      if (const auto* descriptor = LevelOf(BuildingOf(data, type), l))
        for (const auto& requirement : descriptor->Requirements)
          if (requirement && requirement->InventoryId.starts_with(id)) sum += requirement->InventoryCount;
    if (sum == 0) continue;
    auto item = ItemOf(*player.State, id);
    item->Count += sum;
    returned.push_back(item);
  }
  PushItems(returned, now, outbox);
  // Level 0 zeroes the cell's boosts and lowers production to match. The influence and experience
  // that the levels brought stay with the player.
  SetBuildingBoosts(*player.State, data, *entry->CellId, type, 0, now, outbox);
  entry->Cell->State = BuildingCellState::EmptyCell;
  entry->Cell->TimerId = nullptr;
  // Pushed before the building is cleared and the entry leaves the list, while there is still a
  // cell to report.
  PushCell(entry, BuildAction::Destroyed, outbox);
  entry->Cell->Building = nullptr;
  // Removes this very object from the list, which frees the cell. The local entry is a reference
  // of its own and outlives the removal.
  std::erase_if(player.State->Buildings->Buildings, [&](const Ref<BuildingWithCell>& e) { return Same(e, entry); });
}

// What a build timer carries until it ends. It names the cell by id instead of holding the entry,
// so the completion looks the cell up afresh. Fields gives each member a number of its own, which
// must stay distinct.
struct LevelOnCell {
  std::int32_t Cell = 0;
  std::int32_t Level = 0;
  template <class V>
  void Fields(V&& field) {
    field(1, Cell);
    field(2, Level);
  }
};

// A level that the player ordered is built: the influence it brings counts in the ladders that ask for it.
void CompleteOrderedLevel(SandboxWorld& world, Player& player, std::int32_t cellId, std::int32_t level,
                          Outbox& outbox) {
  // The influence is measured in the inventory before and after instead of being read from the
  // level's data, so the ladders count what was in fact credited: from 500 to 620 earns 120
  // points.
  const auto before = InventoryCount(player, "Influence");
  CompleteLevel(player, world.GameData().Bundle(), cellId, level, world.Now(), outbox);
  const auto after = InventoryCount(player, "Influence");
  // The comparison also keeps the subtraction from going below zero. Buildings placed by the tier
  // order or by PlaceBuilding do not pass through here and earn no ladder points.
  if (after > before) EarnLadderPoints(world, player, TaskType::TaskInfluenceByBuild, after - before);
}

// The step a build timer runs at its end. Calling the kind with a LevelOnCell binds the cell and
// level ordered, so the level reached is the one fixed at the start.
const TimerStepKind<LevelOnCell> kLevelReached("City.LevelReached",
                                               [](SandboxWorld& world, Player& owner, const LevelOnCell& done,
                                                  const TimerInfo&, Outbox& pushes) {
                                                 CompleteOrderedLevel(world, owner, done.Cell, done.Level, pushes);
                                               });

// Carries the cell id alone. Demolish reads the building's type and level from the cell when the
// timer ends.
const TimerStepKind<std::int32_t> kDemolished("City.Demolished",
                                              [](SandboxWorld& world, Player& owner, const std::int32_t& cell,
                                                 const TimerInfo&, Outbox& pushes) {
                                                Demolish(owner, world.GameData().Bundle(), cell, world.Now(), pushes);
                                              });

// Starts the level on the cell: for resources with a build timer, for gold at once.
BoolAck StartLevel(CallContext& call, const Ref<BuildingWithCell>& entry, std::int32_t level, bool forGold) {
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  // Looks up the level being ordered, not the present one: its requirements, gold price and time
  // are what the player pays.
  const auto* descriptor = LevelOf(BuildingOf(data, entry->Cell->Building->BuildingType), level);
  if (!descriptor) return Refused(ErrorMessageId::MaxLevelReached);
  // Checked for both ways of paying, and before anything is taken. Gold buys off the materials and
  // the wait, not the prerequisites.
  if (!PrerequisitesMet(*player.State, descriptor->Requirements))
    return Refused(ErrorMessageId::RequirementsAreNotSatisfied);
  const auto cellId = entry->CellId->Id;
  if (forGold) {
    // Gold replaces the resources, never the gem fragments.
    std::vector<Ref<Requirement>> fragments;
    for (const auto& requirement : descriptor->Requirements)
      if (requirement && requirement->InventoryId.starts_with(ItemIds::FragmentGem().Str()))
        fragments.push_back(requirement);
    // The fragments are checked before the gold is charged, so a player who lacks them keeps the
    // gold. It also means that the Charge further down has already been covered, and its result is
    // not looked at.
    for (const auto& requirement : fragments)
      if (Owned(*player.State, requirement->InventoryId) < requirement->InventoryCount)
        return Refused(ErrorMessageId::NotEnoughMaterials);
    if (!ChargeGold(*player.State, descriptor->Gold, call.Now(), call.Pushes()))
      return Refused(ErrorMessageId::NotEnoughGold);
    Charge(*player.State, fragments, call.Now(), call.Pushes());
    // No timer is looked at or started on this path, so a level can be bought with gold while
    // another cell is being built.
    CompleteOrderedLevel(call.World(), player, cellId, level, call.Pushes());
    return Ok();
  }
  // One build timer at a time. This stands before the charge, because a refusal after it would
  // keep the materials.
  if (HasTimer(*player.State, TimerKind::BuildTimer)) return Refused(ErrorMessageId::BuildQueueIsNotEmpty);
  if (!Charge(*player.State, descriptor->Requirements, call.Now(), call.Pushes()))
    return Refused(ErrorMessageId::NotEnoughMaterials);
  // The building keeps its old level while the timer runs, 0 for a new one; the step bound here
  // sets the new level at the end. The timer must exist before the cell is pushed, as the cell
  // shows its id.
  auto timer = call.World().Timers().Start(player, TimerKind::BuildTimer, call.Now(),
                                           TimeSpan::FromSeconds(static_cast<std::int64_t>(descriptor->TimeInSecs)),
                                           call.Pushes(), kLevelReached(LevelOnCell{cellId, level}));
  entry->Cell->State = BuildingCellState::Upgrading;
  entry->Cell->TimerId = timer->Id;
  PushCell(entry, BuildAction::Started, call.Pushes());
  return Ok();
}

// A cell kept for one type takes only that type; any other takes the types of its side of the walls.
bool Fits(const BuildingDescriptor& descriptor, BuildingType type, std::int32_t cellId) {
  // A preset settles the matter alone, whatever the building's Slot says. Without one the cell
  // number decides: 25 is the last cell inside the walls and 26 the first outside.
  const auto preset = CityDescriptor::PresetOf(cellId);
  return preset ? *preset == type
                : descriptor.Slot == (cellId < 26 ? BuildingSlotKind::InsideCitadel : BuildingSlotKind::OusideCitadel);
}

BoolAck Build(CallContext& call, const BuildRequest& request, bool forGold) {
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  // Valid cells run from 0 to CellCount - 1, the same range that FirstFreePlate walks.
  if (!request.Cell || request.Cell->Id < 0 || request.Cell->Id >= CityManager::CellCount)
    return Refused(ErrorMessageId::InvalidCellId);
  const auto* descriptor = BuildingOf(data, request.BuildingType);
  // An entry of any state makes the cell occupied, one still under construction included. The
  // CellOf call also ensures that the list exists for the push_back below.
  if (!descriptor || CellOf(*player.State, request.Cell->Id)) return Refused(ErrorMessageId::CannotBuildHere);
  if (!Fits(*descriptor, request.BuildingType, request.Cell->Id)) return Refused(ErrorMessageId::CannotBuildHere);
  auto entry = MakeRef<BuildingWithCell>();
  entry->CellId = MakeRef<CityCellId>(*request.Cell);
  entry->Cell = MakeRef<CityCell>();
  entry->Cell->Building = MakeRef<BuildingWithLevel>();
  entry->Cell->Building->BuildingType = request.BuildingType;
  // Level 0 marks a building that has not been finished. It gives nothing yet, and the first order
  // is for level 1.
  entry->Cell->Building->Level = 0;
  entry->Cell->State = BuildingCellState::EmptyCell;
  // The entry joins the list before StartLevel because a purchase with gold completes inside that
  // call and finds the cell through CellOf.
  player.State->Buildings->Buildings.push_back(entry);
  auto ack = StartLevel(call, entry, 1, forGold);
  // A refused order takes the provisional entry out again; left behind, it would block the cell
  // for later builds.
  if (!ack.Result)
    std::erase_if(player.State->Buildings->Buildings, [&](const Ref<BuildingWithCell>& e) { return Same(e, entry); });
  return ack;
}

BoolAck Upgrade(CallContext& call, const CityCellId& cell, bool forGold) {
  auto entry = CellOf(*call.CurrentPlayer().State, cell.Id);
  if (!entry || !entry->Cell->Building) return Refused(ErrorMessageId::InvalidCellId);
  // Applies to gold as well: finishing a level by gold under a running order would clear the
  // cell's timer id while that timer still had its own level to set.
  if (entry->Cell->State != BuildingCellState::Normal) return Refused(ErrorMessageId::BuildQueueIsNotEmpty);
  return StartLevel(call, entry, entry->Cell->Building->Level + 1, forGold);
}

// A demolishable building that stands still: no other work runs on it.
Ref<BuildingWithCell> Demolishable(CallContext& call, const CityCellId& cell, ErrorMessageId& error) {
  auto entry = CellOf(*call.CurrentPlayer().State, cell.Id);
  if (!entry || !entry->Cell->Building || entry->Cell->State != BuildingCellState::Normal) {
    error = ErrorMessageId::InvalidCellId;
    return nullptr;
  }
  if (CityDescriptor::IsIndestructible(entry->Cell->Building->BuildingType)) {
    error = ErrorMessageId::DestroyForbidden;
    return nullptr;
  }
  return entry;
}

// Gives an entry in every case, adding an idle one when the player has none. That addition stays
// even if the order is then refused, and it is not pushed by itself.
Ref<ResearchInfo> ResearchEntry(UserFullState& state, std::string_view id) {
  if (!state.Researches) state.Researches = MakeRef<UserResearches>();
  for (const auto& info : state.Researches->Researches)
    if (info && info->Research && info->Research->ResearchId.Value() == id) return info;
  auto info = MakeRef<ResearchInfo>();
  info->Research = MakeRef<ResearchWithLevel>();
  info->Research->ResearchId = std::string(id);
  info->State = ResearchState::ResearchNormal;
  state.Researches->Researches.push_back(info);
  return info;
}

void PushResearch(const Ref<ResearchInfo>& info, ResearchAction action, Outbox& outbox) {
  ResearchChangedNotification changed;
  changed.ResearchInfo = info;
  changed.ResearchAction = action;
  outbox.Push<push::ResearchChanged>(changed);
}

// The boosts of the research at the level reached replace those of the level below, and are pushed.
void SetResearchBoosts(UserFullState& state, const GDBundle& data, std::string_view id, std::int32_t level,
                       Outbox& outbox) {
  // A level without data leaves the boosts of the research as they were and pushes nothing.
  const auto* descriptor = LevelOf(ResearchOf(data, id), level);
  if (!descriptor) return;
  auto list = BuildingBoosts(state);
  ExtendedBoostList changed;
  for (const auto& boost : descriptor->Boosts) {
    if (!boost) continue;
    Ref<BoostValueWithProvider> entry;
    // Matched by boost kind and research id, so a later level overwrites the value in place and
    // BoostSum does not count both. Boosts from buildings have no ResearchId and do not match.
    for (const auto& each : list->Boosts) {
      const auto& provider = each->BoostWithProvider->ProviderId;
      if (each->BoostWithProvider->BoostKind == boost->Kind && provider && provider->ResearchId &&
          provider->ResearchId->Id.Value() == id)
        entry = each;
    }
    if (!entry) {
      entry = MakeRef<BoostValueWithProvider>();
      entry->BoostWithProvider = MakeRef<BoostWithProvider>();
      entry->BoostWithProvider->BoostKind = boost->Kind;
      entry->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
      entry->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::ResearchProvider);
      entry->BoostWithProvider->ProviderId->ResearchId = MakeRef<ResearchId>();
      entry->BoostWithProvider->ProviderId->ResearchId->Id = std::string(id);
      list->Boosts.push_back(entry);
    }
    entry->Value = boost->Value;
    changed.Boosts.push_back(entry);
  }
  if (!changed.Boosts.empty()) outbox.Push<push::BoostChanged>(changed);
}

// The common end of research by timer, by gold and through LearnResearch. It sets the level and
// boosts only; influence, experience and ladder points are added by CompleteOrderedResearch.
void CompleteResearch(UserFullState& state, const GDBundle& data, const Ref<ResearchInfo>& done, std::int32_t reached,
                      Outbox& pushes) {
  // The entry is brought to rest before it is pushed, so the message shows the new level and no
  // timer.
  done->Research->Level = reached;
  done->State = ResearchState::ResearchNormal;
  done->TimerId = nullptr;
  PushResearch(done, ResearchAction::ResearchFinished, pushes);
  SetResearchBoosts(state, data, done->Research->ResearchId.Value(), reached, pushes);
}

// What a research timer carries: the id, by which the entry is found again at the end, and the
// level ordered at the start.
struct StudyStep {
  std::string Id;
  std::int32_t Level = 0;
  template <class V>
  void Fields(V&& field) {
    field(1, Id);
    field(2, Level);
  }
};

// A level that the player ordered is learnt: the influence it brings is the player's, as a building's level's is,
// and counts in the ladders that ask for it; its experience is the hero's.
void CompleteOrderedResearch(SandboxWorld& world, Player& player, const Ref<ResearchInfo>& done, std::int32_t level,
                             Outbox& pushes) {
  const auto& data = world.GameData().Bundle();
  CompleteResearch(*player.State, data, done, level, pushes);
  if (const auto* reached = LevelOf(ResearchOf(data, done->Research->ResearchId.Value()), level)) {
    // A level without influence neither changes the player's influence nor touches the ladders.
    // Here the ladder points are the level's own figure, not a measured difference as with
    // buildings.
    if (reached->Influence > 0) {
      AddInfluence(player, static_cast<std::int64_t>(reached->Influence), world.Now(), pushes);
      EarnLadderPoints(world, player, TaskType::TaskInfluenceByLearn, reached->Influence);
    }
    AddLevelExperience(player, data, reached->XP, world.Now(), pushes);
  }
  SuggestedQuests::Review(player, data, pushes);
}

// ResearchEntry is asked again at the end of the timer, so the step holds no reference into the
// player's state while it waits.
const TimerStepKind<StudyStep> kResearched("City.Researched", [](SandboxWorld& world, Player& owner,
                                                                 const StudyStep& done, const TimerInfo&,
                                                                 Outbox& pushes) {
  CompleteOrderedResearch(world, owner, ResearchEntry(*owner.State, done.Id), done.Level, pushes);
});

BoolAck Research(CallContext& call, const ResearchId& id, bool forGold) {
  auto& player = call.CurrentPlayer();
  const auto& data = call.World().GameData().Bundle();
  const auto* research = ResearchOf(data, id.Id.Value());
  if (!research) return Refused(ErrorMessageId::InvalidRequest);
  auto info = ResearchEntry(*player.State, id.Id.Value());
  // Stands before the gold branch, so a level already being studied cannot be bought as well and
  // then reached a second time by its timer.
  if (info->State == ResearchState::ResearchUpgrading) return Refused(ErrorMessageId::InvalidRequest);
  const std::int32_t level = info->Research->Level + 1;
  const auto* descriptor = LevelOf(research, level);
  if (!descriptor) return Refused(ErrorMessageId::MaxLevelReached);
  if (!PrerequisitesMet(*player.State, descriptor->Requirements))
    return Refused(ErrorMessageId::RequirementsAreNotSatisfied);
  if (forGold) {
    // Gold stands in for the whole list of materials here; nothing else is taken, unlike a
    // building's level, which still costs its fragments.
    if (!ChargeGold(*player.State, descriptor->Gold, call.Now(), call.Pushes()))
      return Refused(ErrorMessageId::NotEnoughGold);
    CompleteOrderedResearch(call.World(), player, info, level, call.Pushes());
    return Ok();
  }
  // One study at a time, but only for the timed way: another research can still be bought with
  // gold meanwhile.
  if (HasTimer(*player.State, TimerKind::ResearchTimer)) return Refused(ErrorMessageId::InvalidRequest);
  if (!Charge(*player.State, descriptor->Requirements, call.Now(), call.Pushes()))
    return Refused(ErrorMessageId::NotEnoughMaterials);
  auto timer = call.World().Timers().Start(player, TimerKind::ResearchTimer, call.Now(),
                                           TimeSpan::FromSeconds(static_cast<std::int64_t>(descriptor->TimeInSecs)),
                                           call.Pushes(), kResearched(StudyStep{id.Id.Value(), level}));
  // The state and timer id are set after Start, which gives the id, and before the push that shows
  // them. The level itself stays as it was until the timer ends.
  info->State = ResearchState::ResearchUpgrading;
  info->TimerId = timer->Id;
  PushResearch(info, ResearchAction::ResearchStarted, call.Pushes());
  return Ok();
}

}  // namespace

// Puts a building up without price, timer or prerequisites; the caller answers for the cell and
// type being a fit. If the cell already has an entry, its building keeps its own type and is set
// to the level. Influence and experience are paid for that one level, not for those below it.
void PlaceBuilding(Player& player, const GDBundle& data, std::int32_t cellId, BuildingType type, std::int32_t level,
                   DateTime now, Outbox& outbox) {
  if (!CellOf(*player.State, cellId)) {
    auto entry = MakeRef<BuildingWithCell>();
    entry->CellId = MakeRef<CityCellId>();
    entry->CellId->Id = cellId;
    entry->Cell = MakeRef<CityCell>();
    entry->Cell->Building = MakeRef<BuildingWithLevel>();
    entry->Cell->Building->BuildingType = type;
    player.State->Buildings->Buildings.push_back(entry);
  }
  CompleteLevel(player, data, cellId, level, now, outbox);
}

// Gives the lowest-numbered cell that is free and fits, or nothing when the type is unknown or no
// such cell is left. Nothing is reserved, so the caller should build before asking again.
std::optional<std::int32_t> FirstFreePlate(Player& player, const GDBundle& data, BuildingType type) {
  const auto* descriptor = BuildingOf(data, type);
  if (!descriptor) return std::nullopt;
  for (std::int32_t cell = 0; cell < CityManager::CellCount; ++cell)
    if (!CellOf(*player.State, cell) && Fits(*descriptor, type, cell)) return cell;
  return std::nullopt;
}

// Sets the level outright, without price, timer or prerequisites, and without the influence,
// experience and ladder points of an ordered one.
void LearnResearch(Player& player, const GDBundle& data, std::string_view researchId, std::int32_t level,
                   Outbox& outbox) {
  CompleteResearch(*player.State, data, ResearchEntry(*player.State, researchId), level, outbox);
}

// Connects the calls to the functions above. The paid and gold forms of an order share one
// function and differ in the last argument, so a rule changed there holds for both.
ORBISK_SANDBOX_HANDLERS(City) {
  table.On<rpc::Cheat_BuildCity>(
      [](CallContext& call, const TierRequest& request) { return BuildCityToTier(call, request); });
  table.On<rpc::Build>([](CallContext& call, const BuildRequest& request) { return Build(call, request, false); });
  table.On<rpc::BuildForGold>(
      [](CallContext& call, const BuildRequest& request) { return Build(call, request, true); });
  table.On<rpc::Upgrade>([](CallContext& call, const CityCellId& cell) { return Upgrade(call, cell, false); });
  table.On<rpc::UpgradeForGold>([](CallContext& call, const CityCellId& cell) { return Upgrade(call, cell, true); });
  table.On<rpc::StartResearch>([](CallContext& call, const ResearchId& id) { return Research(call, id, false); });
  table.On<rpc::ResearchForGold>([](CallContext& call, const ResearchId& id) { return Research(call, id, true); });

  // Half the time of the building's current level, on the build queue.
  table.On<rpc::DeconstructBuilding>([](CallContext& call, const CityCellId& cell) {
    ErrorMessageId error{};
    auto entry = Demolishable(call, cell, error);
    if (!entry) return Refused(error);
    auto& player = call.CurrentPlayer();
    // Taking down occupies the same queue as building, so it has to wait for a running build and
    // blocks the next one.
    if (HasTimer(*player.State, TimerKind::BuildTimer)) return Refused(ErrorMessageId::BuildQueueIsNotEmpty);
    const auto& data = call.World().GameData().Bundle();
    const auto* descriptor =
        LevelOf(BuildingOf(data, entry->Cell->Building->BuildingType), entry->Cell->Building->Level);
    // Whole seconds, rounded down: 61 gives 30 and 1 gives 0. A level without data takes no time.
    const std::uint64_t seconds = descriptor ? descriptor->TimeInSecs / 2 : 0;
    const auto cellId = cell.Id;
    auto timer = call.World().Timers().Start(player, TimerKind::BuildTimer, call.Now(),
                                             TimeSpan::FromSeconds(static_cast<std::int64_t>(seconds)), call.Pushes(),
                                             kDemolished(cellId));
    entry->Cell->State = BuildingCellState::Deconstructing;
    entry->Cell->TimerId = timer->Id;
    PushCell(entry, BuildAction::DeconstructStarted, call.Pushes());
    return Ok();
  });

  // At once, for one demolition card.
  table.On<rpc::DestroyBuildingImmediately>([](CallContext& call, const CityCellId& cell) {
    ErrorMessageId error{};
    auto entry = Demolishable(call, cell, error);
    if (!entry) return Refused(error);
    auto& player = call.CurrentPlayer();
    // Checked before the decrement, as the count is unsigned. The building was checked earlier
    // still, so a card is not spent on a cell that cannot be cleared.
    if (Owned(*player.State, ItemIds::CardDeleteBuilding().Str()) == 0)
      return Refused(ErrorMessageId::NoCardDeleteBuilding);
    auto card = ItemOf(*player.State, ItemIds::CardDeleteBuilding().Str());
    card->Count -= 1;
    PushItems({card}, call.Now(), call.Pushes());
    // The build queue is not consulted, so the card works while another cell is under
    // construction.
    Demolish(player, call.World().GameData().Bundle(), cell.Id, call.Now(), call.Pushes());
    return Ok();
  });

  // A build, research, craft or fusion timer whose time left is inside the player's free window ends now: the timers
  // that the client offers to finish for free.
  table.On<rpc::FreeBoostTimer>([](CallContext& call, const TimerId& id) {
    auto& player = call.CurrentPlayer();
    // Searches the calling player's own timers, so the id of someone else's timer is answered as
    // invalid.
    const auto found = std::find_if(player.State->Timers.begin(), player.State->Timers.end(),
                                    [&](const auto& t) { return t && t->Id && t->Id->Id.Value() == id.Id.Value(); });
    if (found == player.State->Timers.end()) return Refused(ErrorMessageId::InvalidTimer);
    const auto kind = (*found)->TimerKind;
    constexpr std::array kFree = {TimerKind::BuildTimer, TimerKind::ResearchTimer, TimerKind::CraftTimer,
                                  TimerKind::FuseTimer};
    if (std::ranges::find(kFree, kind) == kFree.end()) return Refused(ErrorMessageId::CantBoostTimer);
    // Time left in ticks, with the seconds already boosted taken off. A timer that ends in 300
    // seconds and has been boosted by 60 has 240 left.
    const auto left =
        (*found)->FinishTime - call.Now().Ticks() - static_cast<std::int64_t>((*found)->BoostSeconds) * kTicksPerSecond;
    // The window is the sum of the player's FreeTimerValue boosts in seconds, turned into ticks to
    // compare with the time left. With no such boost it is 0. A timer with exactly the window left
    // still qualifies: 240 against 240 passes, 241 does not.
    const auto window = static_cast<std::int64_t>(BoostSum(*player.State, BoostKind::FreeTimerValue)) * kTicksPerSecond;
    if (left > window) return Refused(ErrorMessageId::CantBoostTimer);
    // The timer is ended through the world's timers, not by completing the work here, so this
    // handler needs no knowledge of what each kind of timer was for.
    call.World().Timers().FinishNow(player, id, call.Pushes());
    return Ok();
  });
}

}  // namespace orbisk::sandbox
