// Marches beyond travelling: the troops leave the city and come back, a march on a resource field gathers and
// brings the load home, one that reaches a monster, a camp, ruins or another player's city fights (one comparison of
// strengths: the stronger side wins, the march comes back with wounded, the winner's loot and a report; beaten ruins
// decline for a while), a
// reinforcement stays in a friend's city (or in a hall of the player's alliance) until it is called back or sent home,
// and a march is recalled (free while
// it stays somewhere, for a recall card while it is on its way). Joint attacks go through the same steps, in their own
// file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "gamedata/boost_bag_ex.h"
#include "protocol/city/item_id.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/messages.h"
#include "sandbox/areas/march_steps.h"
#include "sandbox/call_context.h"
#include "sandbox/campaign_book.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/hospital_ward.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace marching {

constexpr TimeSpan kGatheringTime = TimeSpan::FromSeconds(60);
// A village, a citadel or a city that no one plays is guarded by this many foot soldiers a level.
constexpr std::uint64_t kMonsterStrengthPerLevel = 100;
// The winner's wounded and the loser's, in percent of the troops sent.
constexpr std::uint64_t kWoundedWhenWon = 10;
constexpr std::uint64_t kWoundedWhenLost = 50;
constexpr const char* kRecallCard = "CardRecallMarch";

std::uint64_t Fallen(std::uint64_t amount, bool won) {
  return amount * (won ? kWoundedWhenWon : kWoundedWhenLost) / 100;
}

bool SameUnit(const CombatUnitType& a, const CombatUnitType& b) {
  return a.Kind == b.Kind && a.Name.Value() == b.Name.Value();
}

std::uint64_t Total(const ArmyState& army) {
  std::uint64_t total = 0;
  for (const auto& troop : army.Troops) total += troop ? troop->Amount : 0;
  return total;
}

void AddRows(std::vector<Ref<Troop>>& to, const std::vector<Ref<Troop>>& rows) {
  for (const auto& row : rows)
    if (row) to.push_back(MakeRef<Troop>(*row));
}

// Adds `delta` of the unit to the list (a row at 0 stays) and records the change.
void Change(std::vector<Ref<Troop>>& list, const Ref<CombatUnitType>& unit, std::int64_t delta,
            std::vector<Ref<TroopDelta>>& deltas) {
  if (!unit || delta == 0) return;
  auto found = std::ranges::find_if(list, [&](const Ref<Troop>& troop) {
    return troop && troop->CombatUnitType && SameUnit(*troop->CombatUnitType, *unit);
  });
  if (found == list.end()) {
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = unit;
    list.push_back(troop);
    found = list.end() - 1;
  }
  (*found)->Amount =
      static_cast<std::uint64_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>((*found)->Amount) + delta));
  deltas.push_back(DeltaOf(*unit, delta));
}

Flight* FindFlight(SandboxWorld& world, const MarchId& id) {
  for (auto& flight : world.Kingdom().Flights()) {
    if (flight.Info && flight.Info->MarchId && *flight.Info->MarchId == id) return &flight;
  }
  return nullptr;
}

void AddLoot(Flight& flight, const std::string& item, std::uint64_t count) {
  if (count == 0) return;
  if (!flight.Loot) flight.Loot = MakeRef<LootBag>();
  auto entry = MakeRef<InventoryItem>();
  entry->Itemid = item;
  entry->Count = count;
  flight.Loot->Items.push_back(entry);
}

// The resource a field yields, by its generator.
std::string ResourceOf(std::int32_t generator) {
  static const char* const kNames[] = {"", "Food", "Wood", "Iron", "Stone", "Silver", "Gold"};
  const auto index = generator >= 10 ? generator - 9 : generator;
  return index > 0 && index < 7 ? kNames[index] : "Food";
}

void SetState(Flight& flight, MarchState state, Ref<TimerInfo> timer) {
  flight.Info->MarchState = static_cast<std::int32_t>(state);
  flight.Info->TimerInfo = std::move(timer);
}

TimeSpan WayTime(const Flight& flight) {
  const auto& timer = flight.Visual->TimerInfo;
  return TimeSpan::FromTicks(std::max<std::int64_t>(kTicksPerSecond, timer->FinishTime - timer->StartTime));
}

// The march turns for home; the way back takes `duration`.
void GoHome(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, TimeSpan duration) {
  const auto id = flight.Info->MarchId;
  auto timer = world.Timers().Start(owner, TimerKind::MarchTimer, world.Now(), duration, pushes, ArrivalOf(*id));
  SetState(flight, MarchState::MovingBackward, timer);
  auto visual = MakeRef<MarchVisualData>(*flight.Visual);
  visual->From = flight.Info->DestinationLocation;
  visual->To = flight.Info->SourceLocation;
  visual->TimerInfo = MakeRef<SharedTimerInfo>();
  visual->TimerInfo->StartTime = timer->StartTime;
  visual->TimerInfo->FinishTime = timer->FinishTime;
  flight.Visual = visual;
  pushes.Push<push::MarchStatusChanged>(*flight.Info);
  for (auto account : world.KingdomOf(owner).WatchersOf(*visual)) {
    world.PushTo<push::MarchAppeared>(owner.Account.Id, pushes, account, *visual);
  }
}

// Home again: the survivors return to the city and the loot to the stores; the kingdom map's area then takes the
// march off the map.
void ComeHome(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  auto delta = MakeRef<UserArmyDelta>();
  auto& army = ArmyOf(owner);
  for (const auto& troop : flight.Army->Troops) {
    if (!troop || troop->Amount == 0) continue;
    const auto amount = static_cast<std::int64_t>(troop->Amount);
    Change(army.OutOfCityTroops, troop->CombatUnitType, -amount, delta->OutOfCityDelta);
    Change(army.CityTroops, troop->CombatUnitType, amount, delta->CityDelta);
  }
  PushArmy(pushes, UserArmyStateChangeType::MarchReturnedToCity, delta);
  if (flight.WithHero) HeroHome(owner, *flight.Info->MarchId, pushes);
  if (!flight.Loot || flight.Loot->Items.empty()) return;
  if (!owner.State->Inventory) owner.State->Inventory = MakeRef<InventoryItems>();
  InventoryItems changed;
  for (const auto& loot : flight.Loot->Items) {
    auto& items = owner.State->Inventory->Items;
    auto found =
        std::ranges::find_if(items, [&](const Ref<InventoryItem>& item) { return item->Itemid == loot->Itemid; });
    if (found == items.end()) {
      items.push_back(MakeRef<InventoryItem>());
      found = items.end() - 1;
      (*found)->Itemid = loot->Itemid;
    }
    (*found)->Count += loot->Count;
    (*found)->LastUpdate = world.Now().Ticks();
    changed.Items.push_back(MakeRef<InventoryItem>(**found));
  }
  pushes.Push<push::InventoryChanged>(changed);
  flight.Loot = {};
}

// The field on the cell is held by the march (none: by no one from now on); whoever watches it sees who holds it,
// and the holder's popup offers its gathering and its recall where anyone else's offers a fight for it.
// The march's alliance is its owner's, or the holder's when the field passes to another player's march.
void HoldField(SandboxWorld& world, Player& owner, Outbox& pushes, const KingdomLocation& at, const Ref<MarchId>& march,
               const Player* holder = nullptr) {
  auto& kingdom = world.KingdomOf(owner);
  const auto field = kingdom.ObjectAt(at.X, at.Y);
  if (!field || field->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator)) return;
  // Another march's hold is not this one's to end.
  if (!march && field->MarchId && field->MarchId->UserId && field->MarchId->UserId->Id != owner.Account.Id) return;
  auto held = MakeRef<KingdomCellObjectRpc>(*field);
  held->MarchId = march;
  const auto& by = holder ? *holder : owner;
  const auto& alliance = by.State->UserInfo ? by.State->UserInfo->AllianceInfo : nullptr;
  held->MarchAllianceId = march && alliance ? alliance->AllianceId : nullptr;
  kingdom.SetObject(at.X, at.Y, held);
  PushCell(world, kingdom, owner.Account.Id, pushes, at.X, at.Y);
}

bool GathersAt(const Flight& flight, const KingdomLocation& at) {
  return flight.Info && flight.Info->MarchState == static_cast<std::int32_t>(MarchState::Gathering) &&
         flight.Info->TimerInfo && flight.Info->DestinationLocation && *flight.Info->DestinationLocation == at;
}

// A march gathering at a field: what it brings in over its whole time there, what it had brought in when its timer
// was set, and what it has brought in by now.
struct Gatherer {
  Flight* March;
  Player* Owner;
  std::uint64_t Load;
  std::uint64_t Brought;
  std::uint64_t SoFar;
};

std::vector<Gatherer> GatherersAt(SandboxWorld& world, const KingdomMap& kingdom, const KingdomLocation& at) {
  std::vector<Gatherer> gatherers;
  for (auto& flight : world.Kingdom().Flights()) {
    if (!GathersAt(flight, at)) continue;
    auto* owner = world.FindPlayer(flight.Owner);
    if (!owner || &world.KingdomOf(*owner) != &kingdom) continue;
    // A march kept before its load was: what it carries, at most what the field holds.
    const auto load = flight.Gathers != 0 ? flight.Gathers
                                          : std::min(MarchLoad(world, *owner, *flight.Army, flight.WithHero),
                                                     kingdom.FieldLeft(at.X, at.Y));
    const auto brought = std::min(flight.Brought, load);
    const auto& timer = *flight.Info->TimerInfo;
    const auto span = std::max<std::int64_t>(1, timer.FinishTime - timer.StartTime);
    const auto spent = std::clamp<std::int64_t>(world.Now().Ticks() - timer.StartTime, 0, span);
    const auto soFar = brought + static_cast<std::uint64_t>(static_cast<long double>(load - brought) * spent / span);
    gatherers.push_back({&flight, owner, load, brought, soFar});
  }
  return gatherers;
}

// The march brought `brought` in from the field: it is the march's load, and its owner gets the report of the
// yield.
void ReportYield(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& field,
                 std::uint64_t brought, bool depleted) {
  AddLoot(flight, ResourceOf(field.GeneratorKind), brought);
  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = static_cast<std::int32_t>(ReportKind::ResourceGatheringReportKind);
  auto& yield = report.ResourceYieldReport = MakeRef<ResourceYieldReport>();
  yield->ResourceYield = flight.Loot ? MakeRef<LootBag>(*flight.Loot) : MakeRef<LootBag>();
  yield->Destination = flight.Info->DestinationLocation;
  yield->SurvivedArmy = MakeRef<ArmyState>(*flight.Army);
  yield->Losses = MakeRef<ArmyDelta>();
  // The spots' kinds are numbered as the generators are.
  yield->SpotKind = static_cast<ResourceSpotKind>(field.GeneratorKind);
  yield->SpotLevel = field.ObjectLevel;
  yield->DepositIsDepleted = depleted;
  ReportStore::Add(owner, report, pushes);
  // What came in counts in the ladders that ask for its resource.
  if (flight.Loot) {
    for (const auto& item : flight.Loot->Items) {
      if (!item) continue;
      const std::string id(item->Itemid.Value());
      for (const auto& [resource, task] :
           {std::pair{"Food", TaskType::TaskYieldFood}, std::pair{"Wood", TaskType::TaskYieldWood},
            std::pair{"Stone", TaskType::TaskYieldStone}, std::pair{"Iron", TaskType::TaskYieldIron},
            std::pair{"Silver", TaskType::TaskYieldSilver}})
        if (id == resource) EarnLadderPoints(world, owner, task, item->Count);
    }
  }
  // The campaign's act of gathering at the deposit it named counts it.
  if (CampaignBook::Gathered(owner, *flight.Info->DestinationLocation))
    pushes.Push<push::CampaignUpdated>(CampaignBook::Update(owner, false));
}

}  // namespace marching

FieldState FieldNow(SandboxWorld& world, const KingdomMap& kingdom, const KingdomLocation& at) {
  FieldState state;
  const auto left = kingdom.FieldLeft(at.X, at.Y);
  std::uint64_t taken = 0;
  double perSecond = 0;
  for (const auto& gatherer : marching::GatherersAt(world, kingdom, at)) {
    taken += gatherer.SoFar;
    const auto& timer = *gatherer.March->Info->TimerInfo;
    if (timer.FinishTime <= world.Now().Ticks()) continue;
    const auto span = std::max<std::int64_t>(1, timer.FinishTime - timer.StartTime);
    perSecond += static_cast<double>(gatherer.Load - gatherer.Brought) * kTicksPerSecond / static_cast<double>(span);
  }
  state.Left = left - std::min(left, taken);
  state.PerSecond = state.Left == 0 ? 0 : -perSecond;
  return state;
}

namespace marching {

// The gathering is over, at its end or recalled: what the time spent has brought in is the march's load, and the
// owner gets the report of the yield. When the marches gathering there have brought in all that the field held,
// the field is used up: every one of them ends with its share of it and turns for home, and the field leaves the
// map for a while.
void Gathered(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& field) {
  const auto at = *flight.Info->DestinationLocation;
  auto& kingdom = world.KingdomOf(owner);
  const auto gatherers = GatherersAt(world, kingdom, at);
  const auto left = kingdom.FieldLeft(at.X, at.Y);
  std::uint64_t total = 0;
  for (const auto& gatherer : gatherers) total += gatherer.SoFar;
  const auto self = std::ranges::find(gatherers, &flight, &Gatherer::March);
  if (total < left || self == gatherers.end()) {
    const auto brought = self == gatherers.end() ? 0 : std::min(self->SoFar, left);
    ReportYield(world, owner, pushes, flight, field, brought, false);
    // The march lets the field go, to whoever still gathers there when it held it. What was brought in is gone
    // from it, and its details say what is left.
    const auto next = std::ranges::find_if(gatherers, [&](const Gatherer& g) { return g.March != &flight; });
    const auto& holder = field.MarchId;
    if (holder && *holder == *flight.Info->MarchId) {
      if (next != gatherers.end()) {
        HoldField(world, owner, pushes, at, next->March->Info->MarchId, next->Owner);
      } else {
        HoldField(world, owner, pushes, at, nullptr);
      }
    }
    kingdom.TakeFromField(at.X, at.Y, brought, world.Now() + KingdomMap::MonsterReturn);
    return;
  }
  // Shares of what was left, in proportion to what each brought in; what the rounding leaves goes to this march.
  std::uint64_t shared = 0;
  for (const auto& gatherer : gatherers) {
    if (gatherer.March == &flight) continue;
    const auto share = static_cast<std::uint64_t>(static_cast<long double>(left) * gatherer.SoFar / total);
    shared += share;
    Outbox theirs;
    auto& out = gatherer.Owner == &owner ? pushes : theirs;
    world.Timers().Cancel(*gatherer.Owner, *gatherer.March->Info->TimerInfo->Id, out);
    ReportYield(world, *gatherer.Owner, out, *gatherer.March, field, share, true);
    GoHome(world, *gatherer.Owner, out, *gatherer.March, WayTime(*gatherer.March));
    if (gatherer.Owner != &owner && world.Deliver) world.Deliver(gatherer.Owner->Account.Id, theirs);
  }
  ReportYield(world, owner, pushes, flight, field, left - std::min(left, shared), true);
  kingdom.TakeFromField(at.X, at.Y, left, world.Now() + KingdomMap::MonsterReturn);
  PushCell(world, kingdom, owner.Account.Id, pushes, at.X, at.Y);
}

// The gathering's time is over: the march takes its load home.
// A timer that another's end or a new share replaced in the same tick does nothing.
const TimerStepKind<MarchId> kGathered("March.Gathered", [](SandboxWorld& world, Player& owner, const MarchId& id,
                                                            const TimerInfo& timer, Outbox& out) {
  auto* flight = FindFlight(world, id);
  if (!flight || !GathersAt(*flight, *flight->Info->DestinationLocation) || !flight->Info->TimerInfo->Id || !timer.Id ||
      !(*flight->Info->TimerInfo->Id == *timer.Id))
    return;
  const auto& to = *flight->Info->DestinationLocation;
  if (auto field = world.KingdomOf(owner).ObjectAt(to.X, to.Y)) Gathered(world, owner, out, *flight, *field);
  GoHome(world, owner, out, *flight, WayTime(*flight));
});

// The marches gathering at a field, the newcomer among them, share what is left in it: each gathers at its own pace,
// its whole load in the gathering's time, until it carries its load or the field is empty, and its timer ends then.
// What each is set to bring in is its share; the shares never come to more than the field has left, so the field
// and the marches agree on what it holds until the last of them is done.
struct Share {
  Flight* March;
  Player* Owner;
  std::uint64_t Brought;
  std::uint64_t Gathers;
  TimeSpan Takes;
};
std::vector<Share> SharesOf(SandboxWorld& world, const KingdomMap& kingdom, const KingdomLocation& at, Share newcomer) {
  std::vector<Share> shares;
  std::vector<std::uint64_t> loads;
  std::uint64_t brought = 0;
  for (const auto& gatherer : GatherersAt(world, kingdom, at)) {
    shares.push_back({gatherer.March, gatherer.Owner, gatherer.SoFar, 0, {}});
    loads.push_back(
        std::max(gatherer.Load, MarchLoad(world, *gatherer.Owner, *gatherer.March->Army, gatherer.March->WithHero)));
    brought += gatherer.SoFar;
  }
  shares.push_back(newcomer);
  loads.push_back(MarchLoad(world, *newcomer.Owner, *newcomer.March->Army, newcomer.March->WithHero));
  const auto left = kingdom.FieldLeft(at.X, at.Y);
  const auto rest = left - std::min(left, brought);
  // Each march's pace a second, and the seconds it needs to fill up.
  const auto seconds = static_cast<long double>(kGatheringTime.TotalSeconds());
  std::vector<long double> pace, full;
  long double wanted = 0;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const auto room = loads[i] - std::min(loads[i], shares[i].Brought);
    pace.push_back(static_cast<long double>(loads[i]) / seconds);
    full.push_back(pace[i] > 0 ? room / pace[i] : 0);
    wanted += room;
  }
  // The moment the field runs out, if it does before every march is full: the paces of those still gathering add up
  // until the rest is in.
  long double end = std::numeric_limits<long double>::infinity();
  if (wanted > rest) {
    std::vector<std::size_t> order(shares.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::sort(order, {}, [&](std::size_t i) { return full[i]; });
    long double remaining = rest, together = 0, since = 0;
    for (const auto i : order) together += pace[i];
    for (const auto i : order) {
      if (together <= 0) break;
      if (remaining <= together * (full[i] - since)) break;
      remaining -= together * (full[i] - since);
      together -= pace[i];
      since = full[i];
    }
    end = together > 0 ? since + remaining / together : since;
  }
  std::uint64_t given = 0;
  for (std::size_t i = 0; i < shares.size(); ++i) {
    const auto until = std::min(full[i], end);
    const auto room = loads[i] - std::min(loads[i], shares[i].Brought);
    auto share = std::min<std::uint64_t>(room, static_cast<std::uint64_t>(pace[i] * until));
    share = std::min(share, rest - given);
    given += share;
    shares[i].Gathers = shares[i].Brought + share;
    shares[i].Takes = TimeSpan::FromTicks(
        std::max<std::int64_t>(kTicksPerSecond, std::llround(until * static_cast<long double>(kTicksPerSecond))));
  }
  // What the rounding left goes to the newcomer, as far as it has room.
  auto& last = shares.back();
  const auto room = loads.back() - std::min(loads.back(), last.Gathers);
  last.Gathers += std::min(room, rest - given);
  return shares;
}

// The march begins to gather, or another there gathers again for its new share: its timer runs for what its share
// takes from now.
void GatherFor(SandboxWorld& world, const Share& share, Outbox& pushes) {
  auto& flight = *share.March;
  if (flight.Info->TimerInfo && flight.Info->TimerInfo->Id)
    world.Timers().Cancel(*share.Owner, *flight.Info->TimerInfo->Id, pushes);
  flight.Brought = share.Brought;
  flight.Gathers = share.Gathers;
  auto timer = world.Timers().Start(*share.Owner, TimerKind::MarchTimer, world.Now(), share.Takes, pushes,
                                    kGathered(*flight.Info->MarchId));
  SetState(flight, MarchState::Gathering, timer);
  pushes.Push<push::MarchStatusChanged>(*flight.Info);
}

// The march shares what the field has left with those gathering there already (whose shares and timers shrink to
// make room). At a field that they will have used up it finds nothing, says so in its report and turns for home.
void StartGathering(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight,
                    const KingdomCellObjectRpc& field) {
  const auto id = flight.Info->MarchId;
  const auto& at = *flight.Info->DestinationLocation;
  auto& kingdom = world.KingdomOf(owner);
  const auto shares = SharesOf(world, kingdom, at, {&flight, &owner, 0, 0, {}});
  if (shares.back().Gathers == 0 &&
      field.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator)) {
    ReportYield(world, owner, pushes, flight, field, 0, true);
    GoHome(world, owner, pushes, flight, WayTime(flight));
    return;
  }
  for (const auto& share : shares) {
    const bool same = share.March != &flight && share.Gathers == share.March->Gathers;
    if (same) continue;
    Outbox theirs;
    GatherFor(world, share, share.Owner == &owner ? pushes : theirs);
    if (share.Owner != &owner && world.Deliver) world.Deliver(share.Owner->Account.Id, theirs);
  }
  HoldField(world, owner, pushes, at, id);
}

// One side of a battle's report, as a player.
Ref<ReportInfoContainer> SideOf(const Ref<UserInfoCropped>& user, bool withHero) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 1;
  side->UserReportInfo = MakeRef<UserReportInfo>();
  side->UserReportInfo->UserInfo = user;
  side->UserReportInfo->IsMarchWithHero = withHero;
  return side;
}

// A lord at a city: the player's record, or one that no account has, known by the city's name.
Ref<UserInfoCropped> LordAt(Player* lord, const KingdomCellObjectRpc& city, const KingdomLocation& at) {
  return lord ? InfoOf(*lord) : KingdomMap::LordOf(city, at);
}

Ref<ReportIdContainer> IdOf(const Ref<UserId>& user) {
  auto id = MakeRef<ReportIdContainer>();
  id->UserId = user;
  return id;
}

// The same report to the other lord of it, when that lord plays.
void ReportAlsoTo(SandboxWorld& world, const Player& owner, Player* other, const ReportWrapper& report) {
  if (!other || other == &owner) return;
  Outbox theirs;
  ReportStore::Add(*other, report, theirs);
  if (world.Deliver) world.Deliver(other->Account.Id, theirs);
}

namespace {

// The first foot soldiers of the game data, of whom the guards of the map's objects are made.
const CombatUnitDescriptor* FootSoldiers(const GDBundle& gameData) {
  for (const auto& unit : gameData.CombatUnitRequirements)
    if (unit && unit->UnitType && unit->UnitType->Kind == CombatUnitKind::Infantry) return unit.Get();
  return nullptr;
}

bool StandsWithHealth(const KingdomCellObjectRpc& target) {
  return target.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::Monster) ||
         target.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs);
}

// The health a monster or a camp stands at: its cell's, or for a cell that carries none its kind's full health at
// its level; 0 for any other object, or a kind the game data lacks.
std::uint64_t HealthAt(const GDBundle& gameData, const KingdomCellObjectRpc& target) {
  if (!StandsWithHealth(target)) return 0;
  if (target.MonsterHealth > 0) return target.MonsterHealth;
  const auto* kind = MonsterOf(gameData, target.MonsterKindId, std::max(1, target.ObjectLevel));
  return kind ? kind->Health : 0;
}

}  // namespace

// The guard of a monster or a camp is as many of the first foot soldiers as its health holds, rounded up, so that
// the health the map shows and the troops that spies find and a fight meets are one strength; that of a village, a
// citadel or a city that no one plays is a hundred a level of them.
Ref<Troop> GuardAt(const GDBundle& gameData, const KingdomCellObjectRpc& target) {
  const auto* unit = FootSoldiers(gameData);
  if (!unit) return nullptr;
  auto guard = MakeRef<Troop>();
  guard->CombatUnitType = MakeRef<CombatUnitType>(*unit->UnitType);
  if (const auto health = HealthAt(gameData, target); health > 0) {
    const auto each = std::max<std::uint64_t>(1, unit->Health);
    guard->Amount = (health + each - 1) / each;
  } else {
    guard->Amount = static_cast<std::uint64_t>(std::max(1, target.ObjectLevel)) * kMonsterStrengthPerLevel;
  }
  return guard;
}

// What a camp, a village or a citadel of the level gives to whoever beats it, and what spies find there.
std::vector<std::pair<const char*, std::uint64_t>> NpcTrophies(std::uint64_t level) {
  return {{"Food", 1000 * level}, {"Silver", 200 * level}};
}

bool IsRuins(const KingdomCellObjectRpc& object) {
  return object.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::PassiveRuins);
}

// The game data's characteristics of ruins of the level; none for a level they lack, and none for ruins in decline,
// which hold no guard and nothing to take.
Ref<RuinsChars> StandingRuins(const GDBundle& gameData, const KingdomCellObjectRpc& ruins) {
  if (KingdomMap::Declining(ruins)) return nullptr;
  for (const auto& chars : gameData.RuinChars)
    if (chars && chars->Level == ruins.ObjectLevel) return chars;
  return nullptr;
}

// The guard of ruins: a row for each of the troops of their level.
Ref<ArmyState> RuinGuard(const GDBundle& gameData, const KingdomCellObjectRpc& ruins) {
  auto guard = MakeRef<ArmyState>();
  const auto chars = StandingRuins(gameData, ruins);
  if (!chars) return guard;
  for (const auto& troops : chars->TroopDeltas) {
    if (!troops || !troops->UnitType || troops->Delta == 0) continue;
    auto troop = MakeRef<Troop>();
    troop->CombatUnitType = MakeRef<CombatUnitType>(*troops->UnitType);
    troop->Amount = troops->Delta;
    guard->Troops.push_back(std::move(troop));
  }
  return guard;
}

// What ruins give to whoever beats them (or what spies find in them): their level's loot, drawn once.
Ref<LootBag> RuinHoard(const GDBundle& gameData, const KingdomCellObjectRpc& ruins, std::uint64_t seed) {
  const auto chars = StandingRuins(gameData, ruins);
  return chars ? DrawLoot(gameData, chars->DefeatLootId.Value(), seed) : MakeRef<LootBag>();
}

// The name the ruins' reports carry: the city they were, or the mark of ruins without a name.
std::string RuinNameOf(const KingdomCellObjectRpc& ruins) {
  return ruins.CityName.empty() ? std::string("NPC") : std::string(ruins.CityName);
}

// A guard after its fight: the loser's share of each row fell, as for the march (all of it for a guard that falls
// with its camp); the rest survived.
void GuardAfter(const std::vector<Ref<Troop>>& guard, bool attackerWon, Ref<ArmyState>& survived,
                Ref<ArmyDelta>& losses, bool wholeGuard = false) {
  survived = MakeRef<ArmyState>();
  losses = MakeRef<ArmyDelta>();
  for (const auto& row : guard) {
    if (!row) continue;
    const auto fallen = wholeGuard ? row->Amount : Fallen(row->Amount, !attackerWon);
    auto lost = MakeRef<TroopDelta>();
    lost->CombatUnitType = row->CombatUnitType;
    lost->Delta = -static_cast<std::int64_t>(fallen);
    losses->Troops.push_back(std::move(lost));
    auto left = MakeRef<Troop>(*row);
    left->Amount -= fallen;
    survived->Troops.push_back(std::move(left));
  }
}

// A player's city after the attack on it: its troops at home lose the loser's share of each row, or the winner's, as
// a march does, wounded into its hospital as far as it has room and the rest dead; its lord is told of each change.
void Defend(SandboxWorld& world, Player& defender, bool attackerWon, Ref<ArmyState>& survived, Ref<ArmyDelta>& losses) {
  auto& army = ArmyOf(defender);
  std::vector<Ref<Troop>> home;
  for (const auto& troop : army.CityTroops)
    if (troop && troop->Amount > 0) home.push_back(MakeRef<Troop>(*troop));
  GuardAfter(home, attackerWon, survived, losses);
  auto delta = MakeRef<UserArmyDelta>();
  std::vector<Ref<Troop>> fallen;
  for (const auto& loss : losses->Troops) {
    if (loss->Delta == 0) continue;
    Change(army.CityTroops, loss->CombatUnitType, loss->Delta, delta->CityDelta);
    auto row = MakeRef<Troop>();
    row->CombatUnitType = loss->CombatUnitType;
    row->Amount = static_cast<std::uint64_t>(-loss->Delta);
    fallen.push_back(std::move(row));
  }
  if (fallen.empty()) return;
  Outbox theirs;
  PushArmy(theirs, UserArmyStateChangeType::CombatFinished, delta);
  HospitalWard::TakeLosses(world, defender, fallen, theirs);
  if (world.Deliver) world.Deliver(defender.Account.Id, theirs);
}

// The hero who went along learns `gained` experience (raised through the levels it crosses); the report's side shows
// the hero and the experience as they were before, and what was learned.
void HeroLearns(SandboxWorld& world, Player& owner, Outbox& pushes, std::uint64_t gained, UserReportInfo& side) {
  side.HeroInfo = owner.State->Hero ? MakeRef<HeroInfo>(*owner.State->Hero) : nullptr;
  side.HeroExperienceBefore = InventoryCount(owner, "XP");
  side.GainedHeroExperience = gained;
  InventoryItems learned;
  AddHeroExperience(owner, world.GameData().Bundle(), gained, world.Now(), learned, pushes);
  if (!learned.Items.empty()) pushes.Push<push::InventoryChanged>(learned);
}

std::uint64_t BattleExperience(const GDBundle& data, const ArmyDelta* fallen) {
  std::uint64_t experience = 0;
  if (!fallen) return experience;
  for (const auto& troop : fallen->Troops) {
    if (!troop || !troop->CombatUnitType || troop->Delta >= 0) continue;
    for (const auto& unit : data.CombatUnitRequirements)
      if (unit && unit->UnitType && *unit->UnitType == *troop->CombatUnitType) {
        experience += unit->XP * static_cast<std::uint64_t>(-troop->Delta);
        break;
      }
  }
  return experience;
}

// One more battle in a count of the player's history, which a kept row may have left at the largest it holds.
void CountOneMore(std::int32_t& count) {
  if (count < std::numeric_limits<std::int32_t>::max()) ++count;
}

Ref<ArmyDelta> MarchLosses(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, bool won) {
  auto delta = MakeRef<UserArmyDelta>();
  auto& army = ArmyOf(owner);
  auto losses = MakeRef<ArmyDelta>();
  std::vector<Ref<Troop>> fallenTroops;
  for (const auto& troop : flight.Army->Troops) {
    if (!troop) continue;
    const auto wounded = Fallen(troop->Amount, won);
    if (wounded == 0) continue;
    troop->Amount -= wounded;
    Change(army.OutOfCityTroops, troop->CombatUnitType, -static_cast<std::int64_t>(wounded), delta->OutOfCityDelta);
    auto lost = MakeRef<TroopDelta>();
    lost->CombatUnitType = troop->CombatUnitType;
    lost->Delta = -static_cast<std::int64_t>(wounded);
    losses->Troops.push_back(lost);
    auto fallen = MakeRef<Troop>(*troop);
    fallen->Amount = wounded;
    fallenTroops.push_back(fallen);
  }
  PushArmy(pushes, UserArmyStateChangeType::CombatFinished, delta);
  HospitalWard::TakeLosses(world, owner, fallenTroops, pushes);
  return losses;
}

// One comparison of strengths. The march's losses come off it (wounded to the hospital's queue as far as it has
// room, the rest to the dead), a defending player's off the city's troops, the winner takes the loot, and the owner
// gets the report.
void Fight(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& target) {
  const auto level = static_cast<std::uint64_t>(std::max(1, target.ObjectLevel));
  const bool isCity = target.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  const auto& to = *flight.Info->DestinationLocation;
  Player* defender = nullptr;
  if (isCity) {
    if (const auto account = world.KingdomOf(owner).CityOwnerAt(to.X, to.Y)) defender = world.FindPlayer(*account);
  }
  const auto& gameData = world.GameData().Bundle();
  const bool ruins = IsRuins(target);
  const auto ruinGuard = ruins ? RuinGuard(gameData, target) : nullptr;
  const auto guard = ruins || isCity ? nullptr : GuardAt(gameData, target);
  auto defence = ruins ? Total(*ruinGuard) : guard ? guard->Amount : level * kMonsterStrengthPerLevel;
  if (defender) {
    defence = 0;
    for (const auto& troop : ArmyOf(*defender).CityTroops) defence += troop ? troop->Amount : 0;
  }
  const auto attack = Total(*flight.Army);
  const bool won = attack > defence;
  CountOneMore(won ? owner.AttacksWon : owner.AttacksLost);
  if (defender && defender != &owner) CountOneMore(won ? defender->DefencesLost : defender->DefencesWon);

  const auto losses = MarchLosses(world, owner, pushes, flight, won);
  if (won && ruins) {
    const auto seed = static_cast<std::uint64_t>(world.Now().Ticks()) ^ static_cast<std::uint64_t>(owner.Account.Id);
    const auto hoard = RuinHoard(gameData, target, seed);
    for (const auto& item : hoard->Items) AddLoot(flight, item->Itemid, item->Count);
  } else if (won) {
    for (const auto& [id, count] : NpcTrophies(level)) AddLoot(flight, id, count);
  }
  // A beaten monster or camp falls, and comes back after a while; one that holds loses the health of the guard that
  // fell (the winner's share), which the map shows and the next spies or fight find.
  const bool camp = target.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::NPC_Orcs);
  const auto health = HealthAt(gameData, target);
  std::uint64_t healthTaken = won ? health : 0;
  if (won && StandsWithHealth(target)) {
    auto& kingdom = world.KingdomOf(owner);
    kingdom.Fall(to.X, to.Y, world.Now() + KingdomMap::MonsterReturn);
    PushCell(world, kingdom, owner.Account.Id, pushes, to.X, to.Y);
  } else if (health > 0 && guard) {
    const auto* unit = FootSoldiers(gameData);
    const auto each = unit ? std::max<std::uint64_t>(1, unit->Health) : 1;
    healthTaken = std::min(health - 1, guard->Amount * kWoundedWhenWon / 100 * each);
    if (healthTaken > 0) {
      auto left = MakeRef<KingdomCellObjectRpc>(target);
      left->MonsterHealth = health - healthTaken;
      auto& kingdom = world.KingdomOf(owner);
      kingdom.SetObject(to.X, to.Y, left);
      PushCell(world, kingdom, owner.Account.Id, pushes, to.X, to.Y);
    }
  }
  // The health taken from a monster or a camp counts for the invaders' ladder.
  if (target.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::Monster) || camp)
    EarnLadderPoints(world, owner, CreepDamageTask(target.ObjectLevel), healthTaken);
  // Beaten ruins decline for their level's time, then stand again with their guard.
  if (won && ruins && !KingdomMap::Declining(target)) {
    const auto chars = StandingRuins(gameData, target);
    const auto decline = TimeSpan::FromMinutes(chars ? std::max(1, chars->DeclineInMinutes) : 60);
    auto& kingdom = world.KingdomOf(owner);
    kingdom.Decline(to.X, to.Y, world.Now(), world.Now() + decline);
    PushCell(world, kingdom, owner.Account.Id, pushes, to.X, to.Y);
  }

  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  const auto npc = static_cast<KingdomCellObjectType>(target.ObjectType);
  if (npc == KingdomCellObjectType::NPC_Village || npc == KingdomCellObjectType::NPC_Orcs ||
      npc == KingdomCellObjectType::NpcCitadel) {
    // A camp or a citadel: the siege of an NPC.
    report.ReportKind = static_cast<std::int32_t>(ReportKind::NPCSiegeReportKind);
    auto& siege = report.NPCSiegeReport = MakeRef<NPCSiegeBattleReport>();
    siege->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    siege->NPCType = target.ObjectType;
    siege->NPCLevel = static_cast<std::int32_t>(level);
    siege->NPCLocation = MakeRef<KingdomLocation>(to);
    siege->StolenLoot = flight.Loot ? MakeRef<LootBag>(*flight.Loot) : MakeRef<LootBag>();
    siege->SurvivedAttackerArmy = MakeRef<ArmyState>(*flight.Army);
    siege->AttackerLosses = losses;
    // The guard that the fight met, with its losses: the loser's share, as for the march.
    std::vector<Ref<Troop>> met;
    if (guard) met.push_back(MakeRef<Troop>(*guard));
    GuardAfter(met, won, siege->SurvivedDefenderArmy, siege->DefenderLosses, won && camp);
    siege->AttackerId = IdOf(owner.State->UserInfo->UserId);
    siege->AttackerInfo = SideOf(InfoOf(owner), flight.WithHero);
    // A beaten camp teaches the hero who went along its whole health, at its kind's experience per point, as a
    // hunt does for the health its hits take.
    const auto* kind = won && camp ? MonsterOf(gameData, target.MonsterKindId, target.ObjectLevel) : nullptr;
    const auto learned = kind ? kind->Health * static_cast<std::uint64_t>(std::max<std::int64_t>(0, kind->XpPerHp))
                              : BattleExperience(gameData, siege->DefenderLosses.Get());
    if (flight.WithHero) HeroLearns(world, owner, pushes, learned, *siege->AttackerInfo->UserReportInfo);
  } else if (ruins) {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::RuinSiegeReportKind);
    auto& siege = report.RuinSiegeBattleReport = MakeRef<RuinSiegeBattleReport>();
    siege->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    siege->StolenLoot = flight.Loot ? MakeRef<LootBag>(*flight.Loot) : MakeRef<LootBag>();
    siege->SurvivedAttackerArmy = MakeRef<ArmyState>(*flight.Army);
    siege->AttackerLosses = losses;
    GuardAfter(ruinGuard->Troops, won, siege->SurvivedDefenderArmy, siege->DefenderLosses);
    siege->AttackerBoosts = BoostsOf(&owner);
    siege->RuinLocation = MakeRef<KingdomLocation>(to);
    siege->RuinLevel = static_cast<std::int32_t>(level);
    siege->RuinName = RuinNameOf(target);
    siege->AttackerId = IdOf(owner.State->UserInfo->UserId);
    siege->AttackerInfo = SideOf(InfoOf(owner), flight.WithHero);
    if (flight.WithHero)
      HeroLearns(world, owner, pushes, BattleExperience(gameData, siege->DefenderLosses.Get()),
                 *siege->AttackerInfo->UserReportInfo);
  } else if (isCity) {
    report.ReportKind = 2;
    auto& siege = report.SiegeBattleReport = MakeRef<SiegeBattleReport>();
    siege->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    siege->StolenLoot = flight.Loot ? MakeRef<LootBag>(*flight.Loot) : MakeRef<LootBag>();
    siege->SurvivedAttackerArmy = MakeRef<ArmyState>(*flight.Army);
    siege->AttackerLosses = losses;
    siege->AttackerId = IdOf(owner.State->UserInfo->UserId);
    siege->AttackerInfo = SideOf(InfoOf(owner), flight.WithHero);
    const auto lord = LordAt(defender, target, to);
    siege->DefenderId = IdOf(lord->UserId ? lord->UserId : target.CityOwnerId);
    siege->DefenderInfo = SideOf(lord, false);
    siege->AttackerBoosts = BoostsOf(&owner);
    siege->DefenderBoosts = BoostsOf(defender);
    if (defender && defender != &owner)
      Defend(world, *defender, won, siege->SurvivedDefenderArmy, siege->DefenderLosses);
    if (flight.WithHero)
      HeroLearns(world, owner, pushes, BattleExperience(gameData, siege->DefenderLosses.Get()),
                 *siege->AttackerInfo->UserReportInfo);
  } else {
    report.ReportKind = 3;
    auto& monster = report.MonsterBattleReport = MakeRef<MonsterBattleReport>();
    monster->MonsterKindId = target.MonsterKindId;
    monster->MonsterLevel = static_cast<std::int32_t>(level);
    monster->Rewards = flight.Loot ? MakeRef<LootBag>(*flight.Loot) : MakeRef<LootBag>();
    monster->MonsterLocation = MakeRef<KingdomLocation>(to);
    monster->CityLocation = flight.Info->SourceLocation;
    // The health the map showed before the fight, and what the fight took of it.
    monster->MonsterHealthBeforeHit = static_cast<std::int64_t>(health);
    monster->MonsterHealthDelta = static_cast<std::int64_t>(healthTaken);
    monster->NormalHits = 1;
    monster->PlayerInfo = SideOf(InfoOf(owner), flight.WithHero);
    monster->Boosts = BoostsOf(&owner);
    if (flight.WithHero) monster->PlayerInfo->UserReportInfo->HeroInfo = owner.State->Hero;
  }
  ReportStore::Add(owner, report, pushes);
  // The lord of the city gets the same report of the defence.
  ReportAlsoTo(world, owner, defender, report);
}

// The band against the city's troops at home, or the citadel's guard of its level; no loot is taken. The city's
// lord loses the defender's share and gets the report too.
void StrikeTogether(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight,
                    const KingdomCellObjectRpc& target) {
  const bool isCity = target.ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::UserCity);
  const auto& to = *flight.Info->DestinationLocation;
  Player* defender = nullptr;
  if (isCity) {
    if (const auto account = world.KingdomOf(owner).CityOwnerAt(to.X, to.Y)) defender = world.FindPlayer(*account);
  }
  if (defender == &owner) defender = nullptr;
  const auto guard = isCity ? nullptr : GuardAt(world.GameData().Bundle(), target);
  std::uint64_t defence =
      guard ? guard->Amount : static_cast<std::uint64_t>(std::max(1, target.ObjectLevel)) * kMonsterStrengthPerLevel;
  if (defender) {
    defence = 0;
    for (const auto& troop : ArmyOf(*defender).CityTroops) defence += troop ? troop->Amount : 0;
  }
  const auto band = Band(world, owner, flight);
  const bool won = Strength(band) > defence;
  if (defender) CountOneMore(won ? defender->DefencesLost : defender->DefencesWon);
  const auto attackers = BandFights(world, owner, pushes, band, won);

  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  const auto together = BandReport(world, owner, pushes, band, won, attackers);
  if (isCity) {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::JointAttackReportKind);
    report.JointAttackReport = together;
    const auto lord = LordAt(defender, target, to);
    together->DefenderId = IdOf(lord->UserId ? lord->UserId : target.CityOwnerId);
    together->DefenderInfo = SideOf(lord, false);
    together->DefenderBoosts = BoostsOf(defender);
    if (defender) Defend(world, *defender, won, together->SurvivedDefenderArmy, together->DefenderLosses);
  } else {
    // The citadel stands as the defending side at its cell; the record goes in both of the fields that readers of
    // the kind look in.
    report.ReportKind = static_cast<std::int32_t>(ReportKind::NpcCitadelJointAttackBattleReport);
    report.NpcCitadelJointAttackReport = report.JointAttackReport = together;
    auto citadel = MakeRef<UserInfoCropped>();
    citadel->UserLocation = MakeRef<KingdomLocation>(to);
    together->DefenderInfo = SideOf(citadel, false);
    std::vector<Ref<Troop>> met;
    if (guard) met.push_back(MakeRef<Troop>(*guard));
    GuardAfter(met, won, together->SurvivedDefenderArmy, together->DefenderLosses);
  }
  BandLearns(world, owner, pushes, band, *together);
  ReportStore::Add(owner, report, pushes);
  ReportAlsoTo(world, owner, defender, report);
  BandGoesHome(world, owner, pushes, flight, band, report);
}

// A spying's own part of its report: the spies came home whole, and the defender lost none. A hero who rode with
// them stands in it.
Ref<EspionageReport> SpyingBy(const Player& owner, const Flight& flight, bool succeeded) {
  auto spying = MakeRef<EspionageReport>();
  spying->Succeeded = succeeded;
  spying->SurvivedAttackerSpies = MakeRef<ArmyState>(*flight.Army);
  spying->AttackerLosses = MakeRef<ArmyDelta>();
  spying->SurvivedDefenderSpies = MakeRef<ArmyState>();
  spying->DefenderLosses = MakeRef<ArmyDelta>();
  spying->AttackerId = IdOf(owner.State->UserInfo->UserId);
  spying->AttackerInfo = SideOf(InfoOf(owner), flight.WithHero);
  if (flight.WithHero && owner.State->Hero)
    spying->AttackerInfo->UserReportInfo->HeroInfo = MakeRef<HeroInfo>(*owner.State->Hero);
  return spying;
}

// Spies at a resource field: nothing guards it, and they count what it holds.
void SpyField(SandboxWorld& world, Player& owner, Outbox& pushes, const Flight& flight,
              const KingdomCellObjectRpc& field) {
  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = static_cast<std::int32_t>(ReportKind::ResourceDepositEspionageReportKind);
  auto& deposit = report.EspionageResourceDepositReport = MakeRef<EspionageResourceDepositReport>();
  deposit->ResourceDepositLocation = MakeRef<KingdomLocation>(*flight.Info->DestinationLocation);
  // The spots' kinds are numbered as the generators are.
  deposit->EspionageTargetType = field.GeneratorKind;
  auto& spying = deposit->ReportBase = SpyingBy(owner, flight, true);
  spying->DefenderArmy = MakeRef<ArmyState>();
  auto held = MakeRef<InventoryItem>();
  held->Itemid = ResourceOf(field.GeneratorKind);
  const auto& at = *flight.Info->DestinationLocation;
  held->Count = FieldNow(world, world.KingdomOf(owner), at).Left;
  spying->DefenderResources = MakeRef<LootBag>();
  spying->DefenderResources->Items.push_back(std::move(held));
  ReportStore::Add(owner, report, pushes);
}

// Spies at a city, a camp or ruins (a field is counted above): the larger headcount wins, as in a fight, but nothing
// is lost. A successful spying finds the lord's troops at home and resources, the guard of a camp and what beating
// it gives, the guard of a city that no one plays, or the guard of ruins and what they hold.
void Spy(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& target) {
  const auto level = static_cast<std::uint64_t>(std::max(1, target.ObjectLevel));
  const auto& to = *flight.Info->DestinationLocation;
  const auto type = static_cast<KingdomCellObjectType>(target.ObjectType);
  if (type == KingdomCellObjectType::ResourceGenerator) {
    SpyField(world, owner, pushes, flight, target);
    return;
  }
  auto found = MakeRef<ArmyState>();
  Player* lord = nullptr;
  if (type == KingdomCellObjectType::UserCity) {
    if (const auto account = world.KingdomOf(owner).CityOwnerAt(to.X, to.Y)) lord = world.FindPlayer(*account);
    if (lord) {
      for (const auto& troop : ArmyOf(*lord).CityTroops)
        if (troop && troop->Amount > 0) found->Troops.push_back(MakeRef<Troop>(*troop));
    }
  }
  const auto& gameData = world.GameData().Bundle();
  const bool ruins = IsRuins(target);
  if (ruins) {
    found = RuinGuard(gameData, target);
  } else if (!lord) {
    if (auto guard = GuardAt(gameData, target)) found->Troops.push_back(std::move(guard));
  }
  std::uint64_t guard = found->Troops.empty() && !lord && !ruins ? level * kMonsterStrengthPerLevel : 0;
  for (const auto& troop : found->Troops) guard += troop->Amount;
  const bool won = Total(*flight.Army) * 10 > guard;
  auto resources = MakeRef<LootBag>();
  for (const auto& [id, count] : {std::pair{"Food", 5000 * level}, std::pair{"Wood", 3000 * level}}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = count;
    resources->Items.push_back(item);
  }

  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  if (type == KingdomCellObjectType::UserCity) {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::EspionageReportKind);
    auto& spying = report.EspionageReport = SpyingBy(owner, flight, won);
    const auto spied = LordAt(lord, target, to);
    spying->DefenderId = IdOf(spied->UserId ? spied->UserId : target.CityOwnerId);
    spying->DefenderInfo = SideOf(spied, false);
    if (won) {
      spying->DefenderResources = resources;
      spying->DefenderArmy = found;
    }
  } else if (type == KingdomCellObjectType::NPC_Village || type == KingdomCellObjectType::NPC_Orcs) {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::NPCEspionageReportKind);
    auto& spying = report.NPCEspionageReport = MakeRef<NPCEspionageBattleReport>();
    spying->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    spying->NPCType = target.ObjectType;
    spying->NPCLevel = static_cast<std::int32_t>(level);
    spying->NPCLocation = MakeRef<KingdomLocation>(to);
    spying->SurvivedAttackerSpies = MakeRef<ArmyState>(*flight.Army);
    spying->AttackerLosses = MakeRef<ArmyDelta>();
    spying->AttackerId = IdOf(owner.State->UserInfo->UserId);
    spying->AttackerInfo = SideOf(InfoOf(owner), false);
    if (won) {
      spying->StolenLoot = MakeRef<LootBag>();
      for (const auto& [id, count] : NpcTrophies(level)) {
        auto item = MakeRef<InventoryItem>();
        item->Itemid = id;
        item->Count = count;
        spying->StolenLoot->Items.push_back(std::move(item));
      }
      spying->DefenderArmy = found;
      // The campaign's quest of scouting the wild lands counts it.
      if (CampaignBook::Spied(owner)) pushes.Push<push::CampaignUpdated>(CampaignBook::Update(owner, false));
    }
  } else if (ruins) {
    report.ReportKind = static_cast<std::int32_t>(ReportKind::RuinEspionageReportKind);
    auto& spying = report.RuinEspionageReport = MakeRef<RuinEspionageBattleReport>();
    spying->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
    spying->SurvivedAttackerSpies = MakeRef<ArmyState>(*flight.Army);
    spying->AttackerLosses = MakeRef<ArmyDelta>();
    spying->SurvivedDefenderSpies = MakeRef<ArmyState>();
    spying->DefenderLosses = MakeRef<ArmyDelta>();
    spying->AttackerBoosts = BoostsOf(&owner);
    spying->RuinLocation = MakeRef<KingdomLocation>(to);
    spying->RuinLevel = static_cast<std::int32_t>(level);
    spying->RuinName = RuinNameOf(target);
    spying->AttackerId = IdOf(owner.State->UserInfo->UserId);
    spying->AttackerInfo = SideOf(InfoOf(owner), false);
    if (won) {
      const auto seed = static_cast<std::uint64_t>(world.Now().Ticks()) ^ static_cast<std::uint64_t>(owner.Account.Id);
      spying->DefenderResources = RuinHoard(gameData, target, seed);
      spying->DefenderArmy = found;
    }
  } else {
    return;
  }
  ReportStore::Add(owner, report, pushes);
  ReportAlsoTo(world, owner, lord, report);
}

Ref<UserInfoCropped> InfoOf(const Player& player) { return player.State->UserInfo; }

Ref<ExtendedBoostList> BoostsOf(const Player* player) {
  if (!player || !player->State) return nullptr;
  return player->State->Boosts ? MakeRef<ExtendedBoostList>(*player->State->Boosts) : MakeRef<ExtendedBoostList>();
}

// The reinforcement stays: the friend sees it among the troops stationed in the city.
// The hall a reinforcement is sent to; none for one sent to a player.
HallBook::Hall* HallOf(SandboxWorld& world, const Flight& flight) {
  const auto& to = flight.Info->DestinationId;
  if (!to || !to->HallId) return nullptr;
  return world.Halls().Find(world.GameData().Bundle(), world.Alliances(), to->HallId->KingdomId, to->HallId->Id);
}

// The holder's members are told that the hall's stationed armies changed; they ask for them again.
void TellHolders(SandboxWorld& world, std::int64_t self, Outbox& pushes, const HallBook::Hall& hall,
                 const Flight& flight) {
  auto* alliance = hall.Holder ? world.Alliances().Find(*hall.Holder) : nullptr;
  if (!alliance) return;
  AllianceHallReinforcementsChangedNotification changed;
  changed.HallId = flight.Info->DestinationId->HallId;
  for (const auto account : alliance->Members)
    world.PushTo<push::AllianceHallReinforcementsChanged>(self, pushes, account, changed);
}

void Station(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, bool forJointAttack) {
  SetState(flight, MarchState::Reinforcing, {});
  pushes.Push<push::MarchStatusChanged>(*flight.Info);
  // The troops are inside the city or the hall: the march leaves the map until it turns for home.
  for (auto account : world.KingdomOf(owner).WatchersOf(*flight.Visual))
    world.PushTo<push::MarchDisappeared>(owner.Account.Id, pushes, account, *flight.Info->MarchId);
  if (auto* hall = HallOf(world, flight)) {
    auto entry = MakeRef<AHReinforcementEntry>();
    entry->ReinforcementId = flight.Info->MarchId;
    entry->ReinforcementArmy = MakeRef<ArmyState>(*flight.Army);
    if (flight.WithHero) entry->HeroInReinforcement = owner.State->Hero;
    hall->Reinforcements.push_back(entry);
    TellHolders(world, owner.Account.Id, pushes, *hall, flight);
    return;
  }
  auto* receiver = world.FindPlayer(flight.Receiver);
  if (!receiver) return;
  auto entry = MakeRef<ReinforcementEntry>();
  entry->Army = MakeRef<ArmyState>(*flight.Army);
  entry->OwnerInfo = InfoOf(owner);
  entry->ReinforcementId = flight.Info->MarchId;
  entry->IsParticipantOfJointAttack = forJointAttack;
  receiver->Stationed.push_back(entry);
  ReinforcementNotification arrived;
  arrived.ReinforcementId = flight.Info->MarchId;
  arrived.Action = ReinforcementUpdateActionKind::ReinforcementArrived;
  arrived.Data = entry;
  world.PushTo<push::ReceivedReinforcementUpdated>(owner.Account.Id, pushes, flight.Receiver, arrived);
  if (forJointAttack) return;
  // Both lords get the report: the sender's that the troops went, the friend's that they arrived.
  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = static_cast<std::int32_t>(ReportKind::ReinforcementReportKind);
  auto& sent = report.ReinforcementReport = MakeRef<ReinforcementReport>();
  sent->Reinforcement = MakeRef<ArmyState>(*flight.Army);
  sent->SenderInfo = SideOf(InfoOf(owner), false);
  sent->ReceiverInfo = SideOf(InfoOf(*receiver), false);
  ReportStore::Add(owner, report, pushes);
  ReportWrapper received = report;
  received.ReinforcementReport = MakeRef<ReinforcementReport>(*sent);
  received.ReinforcementReport->Arrived = true;
  Outbox theirs;
  ReportStore::Add(*receiver, received, theirs);
  if (world.Deliver) world.Deliver(flight.Receiver, theirs);
}

// The troops have reached the player's own village: the campaign's act that asks for help counts them, and they go
// home.
void HelpVillage(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  if (CampaignBook::Helped(owner, static_cast<std::int64_t>(Total(*flight.Army))))
    pushes.Push<push::CampaignUpdated>(CampaignBook::Update(owner, false));
  GoHome(world, owner, pushes, flight, WayTime(flight));
}

// The reinforcement leaves the friend's city; the friend is told.
void Unstation(SandboxWorld& world, std::int64_t self, Outbox& pushes, std::int64_t receiver, const MarchId& id) {
  auto* host = world.FindPlayer(receiver);
  if (!host) return;
  const auto removed = std::erase_if(host->Stationed, [&](const Ref<ReinforcementEntry>& entry) {
    return entry->ReinforcementId && *entry->ReinforcementId == id;
  });
  if (removed == 0) return;
  ReinforcementNotification departed;
  departed.ReinforcementId = MakeRef<MarchId>(id);
  departed.Action = ReinforcementUpdateActionKind::ReinforcemntDeparted;
  world.PushTo<push::ReceivedReinforcementUpdated>(self, pushes, receiver, departed);
}

std::optional<ErrorMessageId> Depart(Player& owner, Outbox& pushes, Flight& flight) {
  const auto kind = static_cast<MarchKind>(flight.Info->MarchKind);
  if (kind == MarchKind::ReinforcingMarch || kind == MarchKind::JointAttackParticipantMarch ||
      kind == MarchKind::TradeConvoyMarch) {
    flight.Receiver = flight.Target;
    flight.Target = 0;
  }
  // A convoy carries resources, no troops.
  if (kind == MarchKind::TradeConvoyMarch) return std::nullopt;
  // The hero rides with one march at a time.
  const auto& hero = owner.State->Hero;
  if (flight.WithHero && kind != MarchKind::HeroMarch && (!hero || hero->InMarch))
    return ErrorMessageId::MarchPrerequisitesNotSatisfied;
  auto& army = ArmyOf(owner);
  for (const auto& troop : flight.Army->Troops) {
    if (!troop || !troop->CombatUnitType || troop->Amount == 0) return ErrorMessageId::InvalidArmySize;
    const auto home = std::ranges::find_if(army.CityTroops, [&](const Ref<Troop>& own) {
      return own && own->CombatUnitType && SameUnit(*own->CombatUnitType, *troop->CombatUnitType);
    });
    if (home == army.CityTroops.end() || (*home)->Amount < troop->Amount) return ErrorMessageId::InvalidArmySize;
  }
  const bool heroAlone = flight.Info->MarchKind == static_cast<std::int32_t>(MarchKind::HeroMarch);
  if (Total(*flight.Army) == 0 && !heroAlone) return ErrorMessageId::InvalidArmySize;
  flight.Army = MakeRef<ArmyState>(*flight.Army);
  for (auto& troop : flight.Army->Troops) troop = MakeRef<Troop>(*troop);
  auto delta = MakeRef<UserArmyDelta>();
  for (const auto& troop : flight.Army->Troops) {
    const auto amount = static_cast<std::int64_t>(troop->Amount);
    Change(army.CityTroops, troop->CombatUnitType, -amount, delta->CityDelta);
    Change(army.OutOfCityTroops, troop->CombatUnitType, amount, delta->OutOfCityDelta);
  }
  PushArmy(pushes, UserArmyStateChangeType::MarchStarted, delta);
  if (flight.WithHero && kind != MarchKind::HeroMarch) HeroAway(owner, flight.Info->MarchId, pushes);
  return std::nullopt;
}

// The convoy has arrived: a receiving player gets each amount less the sender's TaxPercent, and the sender (and a
// receiving player) gets the report of what was delivered; the convoy goes home empty.
void Unload(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  auto cargo = std::exchange(flight.Loot, {});
  if (!cargo || flight.Receiver == 0) return;
  auto* receiver = world.FindPlayer(flight.Receiver);
  // An alliance hall's convoy hands over all it carries; the hall's tax was taken when the resources came in.
  const bool fromHall = flight.Info->MarchId && flight.Info->MarchId->HallId;
  const auto tax = fromHall ? 0 : BoostValue(owner, BoostKind::TaxPercent);
  auto delivered = MakeRef<LootBag>();
  InventoryItems given;
  for (const auto& entry : cargo->Items) {
    if (!entry) continue;
    auto share = MakeRef<InventoryItem>(*entry);
    share->Count = BoostBagEx::TrueDecreaseByPercent(entry->Count, tax);
    delivered->Items.push_back(share);
    if (!receiver) continue;
    auto item = InventoryEntry(*receiver, entry->Itemid.Value(), true);
    item->Count += share->Count;
    item->LastUpdate = world.Now().Ticks();
    given.Items.push_back(MakeRef<InventoryItem>(*item));
  }
  if (receiver) world.PushTo<push::InventoryChanged>(owner.Account.Id, pushes, flight.Receiver, given);
  if (fromHall) {
    AllianceHallConvoyUpdatedNotification done;
    done.MarchInfo = flight.Info;
    pushes.Push<push::AllianceHallConvoyUpdated>(done);
  }

  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = static_cast<std::int32_t>(ReportKind::TradeReportKind);
  auto& trade = report.TradeConvoyReport = MakeRef<TradeConvoyReport>();
  trade->ReceivedResources = delivered;
  trade->SenderInfo = SideOf(InfoOf(owner), false);
  // A member the sandbox plays has no player of its own: its record stands for it.
  trade->ReceiverInfo = SideOf(receiver ? InfoOf(*receiver) : world.Alliances().PlayedRecord(flight.Receiver), false);
  ReportStore::Add(owner, report, pushes);
  if (!receiver) return;
  Outbox theirs;
  ReportStore::Add(*receiver, report, theirs);
  if (world.Deliver) world.Deliver(flight.Receiver, theirs);
}

bool Reached(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  using T = KingdomCellObjectType;
  const auto state = static_cast<MarchState>(flight.Info->MarchState);
  if (state == MarchState::MovingBackward) {
    ComeHome(world, owner, pushes, flight);
    return false;
  }
  const auto kind = static_cast<MarchKind>(flight.Info->MarchKind);
  if (kind == MarchKind::ReinforcingMarch) {
    const auto& to = flight.Info->DestinationId;
    if (to && to->IsNpc) {
      HelpVillage(world, owner, pushes, flight);
    } else {
      Station(world, owner, pushes, flight);
    }
    return true;
  }
  if (kind == MarchKind::JointAttackParticipantMarch) {
    ReachedRally(world, owner, pushes, flight);
    return true;
  }
  if (kind == MarchKind::TradeConvoyMarch) {
    Unload(world, owner, pushes, flight);
    GoHome(world, owner, pushes, flight, WayTime(flight));
    return true;
  }
  const auto& to = *flight.Info->DestinationLocation;
  const auto target = world.KingdomOf(owner).ObjectAt(to.X, to.Y);
  const auto type = target ? static_cast<T>(target->ObjectType) : T::EmptyKingdomCell;
  if (kind == MarchKind::ArmyMarch && (type == T::ResourceGenerator || type == T::RuinResourceGenerator)) {
    StartGathering(world, owner, pushes, flight, *target);
    return true;
  }
  if (kind == MarchKind::HeroMarch) {
    if (type == T::Monster) HeroHunt(world, owner, pushes, flight, *target);
    GoHome(world, owner, pushes, flight, WayTime(flight));
    return true;
  }
  const bool attacks = kind == MarchKind::ArmyMarch || kind == MarchKind::JoinAttackMarch;
  if (attacks && type == T::AllianceHall) BesiegeHall(world, owner, pushes, flight, *target);
  if (kind == MarchKind::JoinAttackMarch && (type == T::UserCity || type == T::NpcCitadel)) {
    StrikeTogether(world, owner, pushes, flight, *target);
  } else if (attacks && (type == T::Monster || type == T::NPC_Village || type == T::NPC_Orcs || type == T::UserCity ||
                         type == T::NpcCitadel || type == T::PassiveRuins)) {
    Fight(world, owner, pushes, flight, *target);
  }
  if (kind == MarchKind::SpyMarch && target) Spy(world, owner, pushes, flight, *target);
  if (kind == MarchKind::JoinAttackMarch) FoughtJointly(world, owner, pushes, flight);
  GoHome(world, owner, pushes, flight, WayTime(flight));
  return true;
}

std::int64_t RecallCards(const Player& player) {
  if (!player.State->Inventory) return 0;
  for (const auto& item : player.State->Inventory->Items) {
    if (item && item->Itemid.Value() == kRecallCard) return static_cast<std::int64_t>(item->Count);
  }
  return 0;
}

void UseRecallCard(SandboxWorld& world, Player& player, Outbox& pushes) {
  InventoryItems changed;
  for (const auto& item : player.State->Inventory->Items) {
    if (!item || item->Itemid.Value() != kRecallCard) continue;
    item->Count -= 1;
    item->LastUpdate = world.Now().Ticks();
    changed.Items.push_back(MakeRef<InventoryItem>(*item));
  }
  pushes.Push<push::InventoryChanged>(changed);
}

// The incoming attack that a recalled march no longer is.
void CallOffAttack(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
  if (!flight.Target) return;
  IncomingAttackNotification gone;
  gone.ChangeAction = IncomingAttackChangeAction::IncomingAttackDisappeared;
  gone.ChangedAttack = flight.Info->MarchId;
  world.PushTo<push::IncomingAttackChanged>(owner.Account.Id, pushes, flight.Target, gone);
  flight.Target = 0;
}

BoolAck Recall(SandboxWorld& world, Player& owner, Outbox& pushes, const MarchId& id) {
  auto* flight = FindFlight(world, id);
  if (!flight || flight->Owner != owner.Account.Id) return Ack(false, ErrorMessageId::InvalidMarchId);
  const auto state = static_cast<MarchState>(flight->Info->MarchState);
  const auto now = world.Now();
  switch (state) {
    case MarchState::Gathering: {
      const auto& to = *flight->Info->DestinationLocation;
      if (auto field = world.KingdomOf(owner).ObjectAt(to.X, to.Y)) Gathered(world, owner, pushes, *flight, *field);
      world.Timers().Cancel(owner, *flight->Info->TimerInfo->Id, pushes);
      GoHome(world, owner, pushes, *flight, WayTime(*flight));
      return Ack(true);
    }
    case MarchState::Reinforcing:
      if (auto* hall = HallOf(world, *flight)) {
        std::erase_if(hall->Reinforcements, [&](const Ref<AHReinforcementEntry>& entry) {
          return entry->ReinforcementId && *entry->ReinforcementId == id;
        });
        TellHolders(world, owner.Account.Id, pushes, *hall, *flight);
      }
      Unstation(world, owner.Account.Id, pushes, flight->Receiver, id);
      GoHome(world, owner, pushes, *flight, WayTime(*flight));
      return Ack(true);
    case MarchState::MovingForward: {
      if (RecallCards(owner) < 1) return Ack(false, ErrorMessageId::NotEnoughItems);
      UseRecallCard(world, owner, pushes);
      const auto started = flight->Info->TimerInfo->StartTime;
      world.Timers().Cancel(owner, *flight->Info->TimerInfo->Id, pushes);
      CallOffAttack(world, owner, pushes, *flight);
      GoHome(world, owner, pushes, *flight,
             TimeSpan::FromTicks(std::max<std::int64_t>(kTicksPerSecond, now.Ticks() - started)));
      return Ack(true);
    }
    default: return Ack(false, ErrorMessageId::InvalidMarchState);
  }
}

// A reinforcement of the request's army to a place that is no player's city, the march's records naming the target.
BoolAck ReinforceTarget(CallContext& call, const StartReinforcementMarchRequest& request,
                        const Ref<KingdomLocation>& location, bool withHero, MarchTargetKind kind) {
  auto chars = MakeRef<MarchArmyCharacteristics>();
  chars->Army = request.Army;
  chars->Destination = location;
  chars->WithHero = withHero;
  auto& player = call.CurrentPlayer();
  auto ack = StartMarch(call, MarchKind::ReinforcingMarch, chars);
  if (ack.Result && !player.State->Marches.empty()) {
    auto target = MakeRef<MarchTargetInfo>();
    target->MarchTargetKind = static_cast<std::int32_t>(kind);
    // The player's record and the kingdom's flight are kept apart: both learn where the troops go.
    auto& info = player.State->Marches.back();
    auto* flight = info->MarchId ? FindFlight(call.World(), *info->MarchId) : nullptr;
    for (auto* record : {info.Get(), flight ? flight->Info.Get() : nullptr}) {
      if (!record) continue;
      record->DestinationId = request.ReceiverId;
      record->DestinationInfo = target;
    }
  }
  return ack;
}

// A member's troops march to a hall that the member's alliance holds, while its shield is down.
BoolAck ReinforceHall(CallContext& call, const StartReinforcementMarchRequest& request) {
  auto& world = call.World();
  const auto& hallId = *request.ReceiverId->HallId;
  auto* hall = hallId.KingdomId == world.KingdomOf(call.CurrentPlayer()).Id()
                   ? world.Halls().Find(world.GameData().Bundle(), world.Alliances(), hallId.KingdomId, hallId.Id)
                   : nullptr;
  const auto* alliance = world.Alliances().OfMember(call.CurrentPlayer().Account.Id);
  if (!hall || !alliance || !hall->Holder || !(*hall->Holder == *alliance->Info->AllianceId))
    return Ack(false, ErrorMessageId::IsNotMemberOfAlliance);
  if (HallShieldsNow(world) == AllianceHallState::ShieldsUp) return Ack(false, ErrorMessageId::InvalidMarchRequest);
  Ref<KingdomLocation> location;
  for (const auto& descriptor : world.GameData().Bundle().AHBonuses)
    if (descriptor && descriptor->Id == hall->Id) location = descriptor->Location;
  if (!location) return Ack(false, ErrorMessageId::InvalidMarchRequest);
  return ReinforceTarget(call, request, location, request.WithHero, MarchTargetKind::AllianceHallTargetKind);
}

// Troops for the player's own village while the campaign's act asks for them, at most what the act still wants.
BoolAck ReinforceVillage(CallContext& call, const StartReinforcementMarchRequest& request) {
  auto& world = call.World();
  auto& player = call.CurrentPlayer();
  const auto village = world.KingdomOf(player).OwnPlacement(player.Account.Id, KingdomCellObjectType::NPC_Village);
  const auto& to = request.ReceiverId->Location;
  if (!village || !to || to->X != village->X || to->Y != village->Y || !CampaignBook::HelpsVillage(player))
    return Ack(false, ErrorMessageId::InvalidMarchRequest);
  const auto& act = *CampaignBook::Of(player)->CurrentChapter->CurrentAct;
  if (!request.Army || static_cast<std::int64_t>(Total(*request.Army)) > act.Goal - act.CurrentPoints)
    return Ack(false, ErrorMessageId::InvalidArmySize);
  return ReinforceTarget(call, request, MakeRef<KingdomLocation>(*village), false, MarchTargetKind::Npc);
}

const bool kRulesInstalled = [] {
  auto& rules = KingdomMap::Rules();
  rules.Depart = [](SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight) {
    if (const auto refused = HallAttackRefused(world, owner, flight)) return refused;
    return Depart(owner, pushes, flight);
  };
  rules.Reached = Reached;
  return true;
}();

}  // namespace marching

using namespace marching;

ORBISK_SANDBOX_HANDLERS(March) {
  (void)kRulesInstalled;
  table.On<rpc::StartReinforcementMarch>([](CallContext& call, const StartReinforcementMarchRequest& request) {
    auto& player = call.CurrentPlayer();
    if (request.ReceiverId && request.ReceiverId->HallId) return ReinforceHall(call, request);
    if (request.ReceiverId && request.ReceiverId->IsNpc) return ReinforceVillage(call, request);
    const auto receiver = request.ReceiverId && request.ReceiverId->UserId ? request.ReceiverId->UserId->Id : 0;
    auto* host = receiver != player.Account.Id ? call.World().FindPlayer(receiver) : nullptr;
    // A member of the player's alliance that the sandbox plays takes the troops in its city too.
    Ref<UserInfoCropped> played;
    if (auto* alliance = !host ? call.World().Alliances().OfMember(player.Account.Id) : nullptr) {
      for (const auto& member : alliance->Played)
        if (member->UserId && member->UserId->Id == receiver && member->UserLocation) played = member;
    }
    if (!played && (!host || !host->State->CityLocation)) return Ack(false, ErrorMessageId::InvalidMarchRequest);
    if (host) call.World().Kingdom().NoteCity(*host);
    if (played) call.World().Kingdom().NoteCity(*played);
    auto chars = MakeRef<MarchArmyCharacteristics>();
    chars->Army = request.Army;
    chars->Destination = host ? host->State->CityLocation : played->UserLocation;
    chars->WithHero = request.WithHero;
    auto ack = StartMarch(call, MarchKind::ReinforcingMarch, chars);
    if (ack.Result && !player.State->Marches.empty()) {
      auto& info = player.State->Marches.back();
      info->DestinationId = request.ReceiverId;
      info->DestinationInfo = MakeRef<MarchTargetInfo>();
      info->DestinationInfo->MarchTargetKind = 1;
      info->DestinationInfo->UserInfo = host ? InfoOf(*host) : played;
    }
    return ack;
  });

  // A participant's march called back also leaves its joint attack.
  table.On<rpc::RecallMarch>([](CallContext& call, const MarchId& id) {
    auto* flight = FindFlight(call.World(), id);
    const bool joining =
        flight && flight->Info->MarchKind == static_cast<std::int32_t>(MarchKind::JointAttackParticipantMarch);
    auto ack = Recall(call.World(), call.CurrentPlayer(), call.Pushes(), id);
    if (ack.Result && joining) LeaveJointAttack(call.World(), call.CurrentPlayer().Account.Id, call.Pushes(), id);
    return ack;
  });

  // A speed-up card cuts what is left of a moving march's way by its percentage: the march's timer ends sooner,
  // and the march's look carries the boost, so that every watcher sees it go faster from now on.
  table.On<rpc::BoostMarch>([](CallContext& call, const BoostMarchRequest& request) {
    auto& owner = call.CurrentPlayer();
    const std::string card(request.InventoryId.Value());
    const ItemId item(card);
    if (item.Kind() != ItemKind::CardMarchSpeed) return Ack(false, ErrorMessageId::CantBoostMarch);
    if (InventoryCount(owner, card) == 0) return Ack(false, ErrorMessageId::ItemNotFound);
    auto* flight = request.MarchId ? FindFlight(call.World(), *request.MarchId) : nullptr;
    if (!flight || flight->Owner != owner.Account.Id) return Ack(false, ErrorMessageId::InvalidMarchId);
    const auto state = static_cast<MarchState>(flight->Info->MarchState);
    const auto& timer = flight->Info->TimerInfo;
    if ((state != MarchState::MovingForward && state != MarchState::MovingBackward) || !timer || !timer->Id)
      return Ack(false, ErrorMessageId::CantBoostMarch);
    const auto now = call.Now().Ticks();
    const auto left = timer->FinishTime - now;
    const auto percent = static_cast<std::int32_t>(std::min<std::uint64_t>(item.Number(), 100));
    if (left <= 0 || percent <= 0) return Ack(false, ErrorMessageId::CantBoostMarch);
    const auto cut = TimeSpan::FromTicks(left / 100 * percent + left % 100 * percent / 100);
    if (!call.World().Timers().SpeedUp(owner.Account.Id, *timer->Id, cut, call.Now(), call.Pushes()))
      return Ack(false, ErrorMessageId::CantBoostMarch);
    auto boost = MakeRef<MarchBoostRecord>();
    boost->OccuredAt = now;
    boost->SpeedUpPercent = percent;
    auto visual = MakeRef<MarchVisualData>(*flight->Visual);
    visual->AppliedBoosts.push_back(boost);
    flight->Visual = visual;
    InventoryItems changed;
    ChangeInventory(owner, card, -1, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    call.Push<push::MarchStatusChanged>(*flight->Info);
    for (auto account : call.World().Kingdom().WatchersOf(*visual)) {
      call.World().PushTo<push::MarchAppeared>(owner.Account.Id, call.Pushes(), account, *visual);
    }
    return Ack(true);
  });

  table.On<rpc::GetArmyStateInMarch>([](CallContext& call, const MarchId& id) {
    MarchArmyResponse reply;
    auto* flight = FindFlight(call.World(), id);
    const bool own = flight && flight->Owner == call.CurrentPlayer().Account.Id;
    reply.Result = MakeRef<BoolAck>(own ? Ack(true) : Ack(false, ErrorMessageId::InvalidMarchId));
    if (own) reply.ArmyState = MakeRef<ArmyState>(*flight->Army);
    return reply;
  });

  table.On<rpc::GetStationedReinforcements>([](CallContext& call, const Void&) {
    ReinforcementsList reply;
    reply.Reinforcements = call.CurrentPlayer().Stationed;
    return reply;
  });

  // The host sends a reinforcement home: it leaves the city at once and marches back to its owner.
  table.On<rpc::ExpelReinforcements>([](CallContext& call, const MarchId& id) {
    auto& host = call.CurrentPlayer();
    auto& world = call.World();
    const bool stationed = std::ranges::any_of(host.Stationed, [&](const Ref<ReinforcementEntry>& entry) {
      return entry->ReinforcementId && *entry->ReinforcementId == id;
    });
    if (!stationed) return Ack(false, ErrorMessageId::InvalidReinforcementId);
    Unstation(world, host.Account.Id, call.Pushes(), host.Account.Id, id);
    auto* flight = FindFlight(world, id);
    auto* owner = flight ? world.FindPlayer(flight->Owner) : nullptr;
    if (owner) {
      Outbox theirs;
      GoHome(world, *owner, theirs, *flight, WayTime(*flight));
      if (world.Deliver) world.Deliver(owner->Account.Id, theirs);
    }
    return Ack(true);
  });
}

}  // namespace orbisk::sandbox
