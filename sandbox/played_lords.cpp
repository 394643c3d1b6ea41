#include "sandbox/played_lords.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/alliance_book.h"
#include "sandbox/areas/march_steps.h"
#include "sandbox/army_changes.h"
#include "sandbox/call_context.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/methods.h"
#include "sandbox/prerequisites.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::PlayedLords {

namespace {

// Each lord's city, and the power and portrait his card shows, his own and not a new player's.
struct Lord {
  const char* Name;
  std::int32_t X, Y;
  std::int64_t Influence;
  std::uint32_t Avatar;
};
constexpr std::array<Lord, kLords> kPlayed = {
    {{"Lord Varric", 130, 126, 48'600, 6}, {"Lady Isolde", 154, 118, 31'250, 3}, {"Baron Oswin", 118, 154, 22'900, 8}}};

constexpr const char* kTurns = "lords.turns";
constexpr const char* kNextTurn = "lords.next";
constexpr const char* kJointAttacks = "lords.joint-attacks";
constexpr const char* kNextJointAttack = "lords.joint-attacks.next";
// Each fighting row of a lord's army as his city began with it, which his training brings it back to.
constexpr std::uint64_t kFullRow = 200;
constexpr std::array kFightingKinds = {CombatUnitKind::Infantry, CombatUnitKind::Cavalry, CombatUnitKind::Archers};
// The least time left before a joint attack sets off for a lord to join it: his march should reach the rally.
constexpr TimeSpan kLeastToJoin = TimeSpan::FromMinutes(3);

std::uint64_t Mix(std::uint64_t seed, std::uint64_t n, std::uint64_t salt) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ull + n * 0xBF58476D1CE4E5B9ull + salt;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The wait before the n-th turn: between half the mean wait and one and a half times it.
TimeSpan WaitBefore(const Schedule& schedule, std::int64_t n, TimeSpan mean, std::uint64_t salt) {
  const auto every = std::max<std::int64_t>(mean.Ticks(), kTicksPerSecond);
  const auto spread = static_cast<std::int64_t>(Mix(schedule.Seed, static_cast<std::uint64_t>(n), salt) %
                                                static_cast<std::uint64_t>(every));
  return TimeSpan::FromTicks(every / 2 + spread);
}

// The lord's power and portrait, also on a lord kept from before they were his own.
void Dress(Player& lord, const Lord& who) {
  if (!lord.State || !lord.State->UserInfo) return;
  auto& user = *lord.State->UserInfo;
  if (!user.UserAvatarInfo) user.UserAvatarInfo = MakeRef<UserAvatarInfo>();
  user.UserAvatarInfo->Avatar = who.Avatar;
  if (user.Influence >= who.Influence) return;
  user.Influence = who.Influence;
  if (lord.State->Inventory)
    for (const auto& item : lord.State->Inventory->Items)
      if (item && item->Itemid.Value() == "Influence") item->Count = static_cast<std::uint64_t>(who.Influence);
}

// The lord's player, made with a city of its own the first time.
Player& LordAt(SandboxWorld& world, int index) {
  const std::int64_t id = kFirstLord + index;
  const Lord& who = kPlayed[static_cast<std::size_t>(index)];
  if (auto* lord = world.FindPlayer(id)) {
    Dress(*lord, who);
    StarterCity::FurnishLord(*lord->State, world.GameData().Bundle(), world.Now());
    return *lord;
  }
  Account account;
  account.Id = id;
  account.Name = kPlayed[static_cast<std::size_t>(index)].Name;
  account.CreatedAt = world.Now().Ticks();
  auto& lord = world.Players()[id];
  lord.Account = account;
  lord.State = StarterCity::Make(account, world.GameData().Bundle(), world.Now());
  StarterCity::FurnishLord(*lord.State, world.GameData().Bundle(), world.Now());
  lord.State->CityName = std::string(account.Name);
  lord.State->CityLocation->X = kPlayed[static_cast<std::size_t>(index)].X;
  lord.State->CityLocation->Y = kPlayed[static_cast<std::size_t>(index)].Y;
  if (lord.State->UserInfo) {
    lord.State->UserInfo->UserName = std::string(account.Name);
    lord.State->UserInfo->UserLocation = lord.State->CityLocation;
  }
  // Enough marches for every turn at once.
  for (const auto& boost : lord.State->Boosts ? lord.State->Boosts->Boosts : std::vector<Ref<BoostValueWithProvider>>{})
    if (boost && boost->BoostWithProvider && boost->BoostWithProvider->BoostKind == BoostKind::MarchesNumberValue)
      boost->Value = 100;
  Dress(lord, who);
  world.Kingdom().NoteCity(lord);
  world.FindPlayer(id);
  return lord;
}

// The players that a lord may turn to: those with an account and a city in the first kingdom.
std::vector<Player*> Players(SandboxWorld& world) {
  std::vector<Player*> players;
  for (const auto& account : world.Accounts().Accounts()) {
    auto* player = world.FindPlayer(account.Id);
    if (player && player->State && player->State->CityLocation &&
        (player->State->MyKingdom <= 0 || player->State->MyKingdom == StarterCity::Kingdom))
      players.push_back(player);
  }
  return players;
}

bool IsLord(std::int64_t id) { return id >= kFirstLord && id < kFirstLord + kLords; }

bool Allied(SandboxWorld& world, std::int64_t one, std::int64_t other) {
  const auto* alliance = world.Alliances().OfMember(one);
  return alliance && alliance == world.Alliances().OfMember(other);
}

// The lord's standing in the alliance (none for none), which his card, his city on the map and the alliance's
// members see.
void Stand(SandboxWorld& world, int index, const AllianceBook::Alliance* alliance) {
  auto& lord = LordAt(world, index);
  Outbox own;  // the lord reads none of its pushes
  AllianceBook::SetStanding(lord, alliance ? alliance->Info : nullptr,
                            alliance ? AllianceMemberRank::Rookie : AllianceMemberRank::NotAMember, {}, own);
  world.Kingdom().NoteCity(lord);
  if (!alliance) return;
  for (const auto account : alliance->Members)
    if (!IsLord(account))
      world.PushTo<push::MyAllianceInfoUpdated>(lord.Account.Id, own, account, MyAllianceInfoUpdatedNotification{});
}

// Every player in an alliance has a lord among its members, so that a friend's reinforcement comes now and then: a
// free lord joins the alliance of a player who has none. A lord whose alliance no player is left in, or whose
// alliance is gone, is free again.
void StandByPlayers(SandboxWorld& world, const std::vector<Player*>& players) {
  auto& book = world.Alliances();
  for (int i = 0; i < kLords; ++i) {
    const auto* alliance = book.OfMember(kFirstLord + i);
    if (alliance && std::ranges::any_of(alliance->Members, [](std::int64_t member) { return !IsLord(member); }))
      continue;
    if (alliance) book.RemoveMember(kFirstLord + i);
    const auto& user = LordAt(world, i).State->UserInfo;
    if (alliance || (user && user->AllianceInfo)) Stand(world, i, nullptr);
  }
  for (auto* player : players) {
    auto* alliance = book.OfMember(player->Account.Id);
    if (!alliance || alliance->Info->MembersCount >= AllianceBook::kMembersCap ||
        std::ranges::any_of(alliance->Members, IsLord))
      continue;
    for (int i = 0; i < kLords; ++i) {
      if (book.OfMember(kFirstLord + i)) continue;
      book.AddMember(*alliance, kFirstLord + i);
      Stand(world, i, alliance);
      break;
    }
  }
}

void Take(SandboxWorld& world, Player& lord, Player& player, Turn turn) {
  std::optional<Account> signedIn = lord.Account;
  Outbox own;  // the lord reads none of its pushes
  CallContext call(world, signedIn, own);
  world.KingdomOf(player).NoteCity(player);
  auto chars = MakeRef<MarchArmyCharacteristics>();
  chars->Destination = MakeRef<KingdomLocation>(*player.State->CityLocation);
  chars->Army = MakeRef<ArmyState>();
  const auto& home = lord.State->UserArmy ? lord.State->UserArmy->CityTroops : std::vector<Ref<Troop>>{};
  for (const auto& troop : home) {
    if (!troop || troop->Amount == 0) continue;
    auto sent = MakeRef<Troop>(*troop);
    sent->Amount = std::min<std::uint64_t>(troop->Amount, turn == Turn::Attack ? 60 : 30);
    chars->Army->Troops.push_back(sent);
    break;
  }
  switch (turn) {
    case Turn::Attack: StartMarch(call, MarchKind::ArmyMarch, chars); break;
    case Turn::Reinforce: StartMarch(call, MarchKind::ReinforcingMarch, chars); break;
    case Turn::SendResources: {
      auto cargo = MakeRef<LootBag>();
      for (const char* resource : {"Food", "Wood"}) {
        auto item = MakeRef<InventoryItem>();
        item->Itemid = std::string(resource);
        item->Count = 500;
        cargo->Items.push_back(item);
      }
      chars->Army = MakeRef<ArmyState>();
      StartMarch(call, MarchKind::TradeConvoyMarch, chars, cargo);
      break;
    }
    case Turn::Gather: {
      // The food field that lies beside every city where it was founded.
      if (const auto field =
              world.KingdomOf(player).OwnPlacement(player.Account.Id, KingdomCellObjectType::ResourceGenerator)) {
        *chars->Destination = *field;
      } else {
        chars->Destination->X += KingdomMap::AroundCity().front().Dx;
        chars->Destination->Y += KingdomMap::AroundCity().front().Dy;
      }
      StartMarch(call, MarchKind::ArmyMarch, chars);
      break;
    }
  }
}

// A lord's reinforcement stands in the city it went to for the schedule's mean wait from its arrival; then the lord
// calls it home. His army waiting in a city for a joint attack stays until the attack sets off.
void CallReinforcementsHome(SandboxWorld& world, const Schedule& schedule) {
  std::vector<std::pair<std::int64_t, Ref<MarchId>>> due;
  for (const auto& flight : world.Kingdom().Flights()) {
    if (flight.Owner < kFirstLord || flight.Owner >= kFirstLord + kLords || !flight.Info->MarchId ||
        flight.Info->MarchKind != static_cast<std::int32_t>(MarchKind::ReinforcingMarch) ||
        flight.Info->MarchState != static_cast<std::int32_t>(MarchState::Reinforcing) || !flight.Visual ||
        !flight.Visual->TimerInfo)
      continue;
    if (world.Now().Ticks() >= flight.Visual->TimerInfo->FinishTime + schedule.Every.Ticks())
      due.emplace_back(flight.Owner, flight.Info->MarchId);
  }
  for (const auto& [owner, march] : due) {
    Outbox own;  // the lord reads none of its pushes
    if (auto* lord = world.FindPlayer(owner)) marching::Recall(world, *lord, own, *march);
  }
}

// The troops of the unit the lord has, at home and out of the city.
std::uint64_t Held(const UserArmyState& army, const CombatUnitType& unit) {
  std::uint64_t held = 0;
  for (const auto* troops : {&army.CityTroops, &army.OutOfCityTroops})
    for (const auto& troop : *troops)
      if (troop && troop->CombatUnitType && *troop->CombatUnitType == unit) held += troop->Amount;
  return held;
}

// A lord's army grows back as a player's does: while his barracks stand idle and his fighting troops together are
// fewer than his city began with, he orders the row (the first unit of its kind) furthest short of its full count, as
// many as his barracks train at once and his stores pay for, through a player's own order; the troops join his city
// when the training ends. A lord who holds more than he began with, in any rows, trains none.
void TrainTroops(SandboxWorld& world) {
  const auto& data = world.GameData().Bundle();
  for (int i = 0; i < kLords; ++i) {
    auto& lord = LordAt(world, i);
    auto& army = ArmyOf(lord);
    if (!army.TrainQueue.empty()) continue;
    const CombatUnitDescriptor* shortest = nullptr;
    std::uint64_t least = kFullRow;
    std::uint64_t total = 0;
    for (const auto kind : kFightingKinds) {
      const auto unit = std::ranges::find_if(data.CombatUnitRequirements, [&](const auto& descriptor) {
        return descriptor && descriptor->UnitType && descriptor->UnitType->Kind == kind;
      });
      if (unit == data.CombatUnitRequirements.end() || !PrerequisitesMet(*lord.State, (*unit)->Requirements)) continue;
      const auto held = Held(army, *(*unit)->UnitType);
      total += held;
      if (held < least) {
        least = held;
        shortest = unit->Get();
      }
    }
    const auto full = kFullRow * kFightingKinds.size();
    if (!shortest || total >= full) continue;
    auto amount = std::min({kFullRow - least, full - total, TrainCapacity(lord, data, *shortest)});
    for (const auto& requirement : shortest->Requirements) {
      if (!requirement || requirement->RequirementType != RequirementType::InventoryRequirement ||
          requirement->InventoryCount == 0)
        continue;
      auto item = InventoryEntry(*lord.State, requirement->InventoryId, true);
      Settle(*item, world.Now());
      amount = std::min(amount, item->Count / requirement->InventoryCount);
    }
    if (amount == 0) continue;
    TrainRequest request;
    request.UnitType = MakeRef<CombatUnitType>(*shortest->UnitType);
    request.Amount = amount;
    std::optional<Account> signedIn = lord.Account;
    Outbox own;  // the lord reads none of its pushes
    CallContext call(world, signedIn, own);
    TrainUnits(call, request);
  }
}

// Half of each row of fighting troops the lord has at home (no spies, no beasts): his army for a joint attack.
Ref<ArmyState> HalfAtHome(const Player& lord) {
  auto army = MakeRef<ArmyState>();
  if (!lord.State->UserArmy) return army;
  for (const auto& troop : lord.State->UserArmy->CityTroops) {
    if (!troop || troop->Amount == 0 || !troop->CombatUnitType) continue;
    if (std::ranges::find(kFightingKinds, troop->CombatUnitType->Kind) == kFightingKinds.end()) continue;
    auto sent = MakeRef<Troop>(*troop);
    sent->Amount = (troop->Amount + 1) / 2;
    army->Troops.push_back(sent);
  }
  return army;
}

// A lord joins, with half his troops, every joint attack of his alliance still open to him once it has been prepared
// for a tenth of the schedule's mean wait (2 minutes at 20), while his march has time to reach the rally.
void JoinJointAttacks(SandboxWorld& world, const Schedule& schedule) {
  for (int i = 0; i < kLords; ++i) {
    auto& lord = LordAt(world, i);
    for (const auto& id : marching::JointAttacksOpenTo(world, lord.Account.Id)) {
      const auto* initiator = id->UserId ? world.FindPlayer(id->UserId->Id) : nullptr;
      const auto& timer = initiator ? initiator->JointAttack->TimerInfo : nullptr;
      const auto now = world.Now().Ticks();
      if (!timer || now - timer->StartTime < schedule.Every.Ticks() / 10 ||
          timer->FinishTime - now < kLeastToJoin.Ticks())
        continue;
      JointAttackParticipantCharacteristics join;
      join.JointAttackId = id;
      join.Army = HalfAtHome(lord);
      if (join.Army->Troops.empty()) continue;
      std::optional<Account> signedIn = lord.Account;
      Outbox own;  // the lord reads none of its pushes
      CallContext call(world, signedIn, own);
      marching::JoinJointAttack(call, join);
    }
  }
}

// Now and then a lord in a player's alliance prepares a joint attack that the player may join, on a schedule of its
// own (the mean wait twice the turns'): on the city of a lord outside his alliance (the kingdom's citadel, far off in
// the middle of the map, when every lord is his ally), to set off in 10 or 20 minutes. A lord prepares one at a time.
void PrepareJointAttack(SandboxWorld& world, const Schedule& schedule, const std::vector<Player*>& players) {
  const auto mean = TimeSpan::FromTicks(schedule.Every.Ticks() * 2);
  auto& next = world.Counter(kNextJointAttack);
  auto& turns = world.Counter(kJointAttacks);
  if (next == 0) next = (world.Now() + WaitBefore(schedule, turns + 1, mean, 5)).Ticks();
  if (world.Now().Ticks() < next) return;
  const auto n = static_cast<std::uint64_t>(++turns);
  next = (world.Now() + WaitBefore(schedule, static_cast<std::int64_t>(n) + 1, mean, 5)).Ticks();
  std::vector<int> initiators;
  for (int i = 0; i < kLords; ++i) {
    const auto* alliance = world.Alliances().OfMember(kFirstLord + i);
    const bool withPlayer = alliance && std::ranges::any_of(players, [&](const Player* player) {
                              return world.Alliances().OfMember(player->Account.Id) == alliance;
                            });
    if (withPlayer && !LordAt(world, i).JointAttack) initiators.push_back(i);
  }
  if (initiators.empty()) return;
  auto& lord = LordAt(world, initiators[Mix(schedule.Seed, n, 6) % initiators.size()]);
  std::vector<KingdomLocation> targets;
  for (int i = 0; i < kLords; ++i) {
    if (kFirstLord + i == lord.Account.Id || Allied(world, lord.Account.Id, kFirstLord + i)) continue;
    targets.push_back(*LordAt(world, i).State->CityLocation);
  }
  if (targets.empty()) {
    KingdomLocation citadel;
    citadel.X = KingdomFill::CitadelX;
    citadel.Y = KingdomFill::CitadelY;
    targets.push_back(citadel);
  }
  JointAttackRequest request;
  request.Army = HalfAtHome(lord);
  if (request.Army->Troops.empty()) return;
  request.Destination = MakeRef<KingdomLocation>(targets[Mix(schedule.Seed, n, 7) % targets.size()]);
  request.StartIn =
      Mix(schedule.Seed, n, 8) % 2 ? JointAttackStartSpan::In20Minutes : JointAttackStartSpan::In10Minutes;
  std::optional<Account> signedIn = lord.Account;
  Outbox own;  // the lord reads none of its pushes
  CallContext call(world, signedIn, own);
  marching::InitiateJointAttack(call, request);
}

}  // namespace

Turn TurnOf(const Schedule& schedule, std::int64_t n) {
  return static_cast<Turn>(Mix(schedule.Seed, static_cast<std::uint64_t>(n), 2) % 4);
}

void Play(SandboxWorld& world, const Schedule& schedule) {
  for (int i = 0; i < kLords; ++i) LordAt(world, i);
  CallReinforcementsHome(world, schedule);
  TrainTroops(world);
  const auto players = Players(world);
  StandByPlayers(world, players);
  JoinJointAttacks(world, schedule);
  PrepareJointAttack(world, schedule, players);
  auto& next = world.Counter(kNextTurn);
  auto& turns = world.Counter(kTurns);
  if (next == 0) next = (world.Now() + WaitBefore(schedule, turns + 1, schedule.Every, 1)).Ticks();
  if (world.Now().Ticks() < next) return;
  const auto n = ++turns;
  next = (world.Now() + WaitBefore(schedule, n + 1, schedule.Every, 1)).Ticks();
  if (players.empty()) return;
  auto& player = *players[Mix(schedule.Seed, static_cast<std::uint64_t>(n), 4) % players.size()];
  // A lord reinforces only a player of his own alliance and marches only on a player of another: when the lord drawn
  // may not, the next who may takes the turn, and a reinforcement that no ally can send gives way to resources.
  Turn turn = TurnOf(schedule, n);
  const int drawn = static_cast<int>(Mix(schedule.Seed, static_cast<std::uint64_t>(n), 3) % kLords);
  const auto may = [&](int index) {
    const bool allied = Allied(world, kFirstLord + index, player.Account.Id);
    return turn == Turn::Reinforce ? allied : turn != Turn::Attack || !allied;
  };
  int taker = -1;
  for (int k = 0; k < kLords && taker < 0; ++k)
    if (may((drawn + k) % kLords)) taker = (drawn + k) % kLords;
  if (taker < 0) {
    if (turn != Turn::Reinforce) return;
    turn = Turn::SendResources;
    taker = drawn;
  }
  Take(world, LordAt(world, taker), player, turn);
}

}  // namespace orbisk::sandbox::PlayedLords
