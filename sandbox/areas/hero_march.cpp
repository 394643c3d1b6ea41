// The hero's hunt: the hero alone marches on a monster for the energy of its hits (one, or a series of as many as
// the energy pays for, at least two), takes a quarter of the monster's full health with each hit, brings home the
// loot of the hits (and of the kill), experience for the health taken and a report, and is back in the city when the
// march is home.
#include <algorithm>

#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "sandbox/areas/march_steps.h"
#include "sandbox/call_context.h"
#include "sandbox/events_calendar.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {

namespace marching {
namespace {

// A hit takes this share of the monster's full health.
constexpr std::int64_t kHitsToKill = 4;

void PushHero(Player& player, Outbox& pushes) {
  if (player.State->Hero) pushes.Push<push::HeroChanged>(*player.State->Hero);
}

}  // namespace

const MonsterDescriptor* MonsterOf(const GDBundle& data, std::int32_t kind, std::int32_t level) {
  for (const auto& monster : data.MonsterDescriptors) {
    if (monster && monster->MonsterKindId == kind && monster->Level == level) return monster.Get();
  }
  return nullptr;
}

void HeroHunt(SandboxWorld& world, Player& owner, Outbox& pushes, Flight& flight, const KingdomCellObjectRpc& target) {
  const auto& at = *flight.Info->DestinationLocation;
  const auto level = std::max(1, target.ObjectLevel);
  const auto* monster = MonsterOf(world.GameData().Bundle(), target.MonsterKindId, level);
  const auto full = static_cast<std::int64_t>(monster ? monster->Health : 1000ull * static_cast<std::uint64_t>(level));
  const auto before = std::clamp(static_cast<std::int64_t>(target.MonsterHealth), std::int64_t{1}, full);
  const auto taken = std::min(before, flight.HeroHits * ((full + kHitsToKill - 1) / kHitsToKill));
  const bool killed = taken == before;

  const auto perLevel = static_cast<std::uint64_t>(level);
  flight.Loot = MakeRef<LootBag>();
  const auto loot = [&](const char* id, std::uint64_t count) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = count;
    flight.Loot->Items.push_back(item);
  };
  loot("Food", 200 * perLevel * static_cast<std::uint64_t>(flight.HeroHits));
  if (killed) loot("Silver", 200 * perLevel);

  EarnLadderPoints(world, owner, CreepDamageTask(level), static_cast<std::uint64_t>(taken));
  auto& kingdom = world.KingdomOf(owner);
  if (killed) {
    kingdom.Fall(at.X, at.Y, world.Now() + KingdomMap::MonsterReturn);
  } else {
    auto left = MakeRef<KingdomCellObjectRpc>(target);
    left->MonsterHealth = static_cast<std::uint64_t>(before - taken);
    kingdom.SetObject(at.X, at.Y, left);
  }
  PushCell(world, kingdom, owner.Account.Id, pushes, at.X, at.Y);

  // The hero learns by the health the hits took, as much per point as the monster is worth.
  const auto experienceBefore = InventoryCount(owner, "XP");
  const auto heroBefore = owner.State->Hero ? MakeRef<HeroInfo>(*owner.State->Hero) : nullptr;
  const auto gained = static_cast<std::uint64_t>(taken) * static_cast<std::uint64_t>(monster ? monster->XpPerHp : 0);
  InventoryItems learned;
  AddHeroExperience(owner, world.GameData().Bundle(), gained, world.Now(), learned, pushes);
  if (!learned.Items.empty()) pushes.Push<push::InventoryChanged>(learned);

  ReportWrapper report;
  report.UtcTicks = world.Now().Ticks();
  report.ReportKind = 3;
  auto& hunt = report.MonsterBattleReport = MakeRef<MonsterBattleReport>();
  hunt->MonsterKindId = target.MonsterKindId;
  hunt->MonsterLevel = level;
  hunt->Rewards = MakeRef<LootBag>(*flight.Loot);
  hunt->MonsterLocation = MakeRef<KingdomLocation>(at);
  hunt->CityLocation = flight.Info->SourceLocation;
  hunt->MonsterHealthBeforeHit = before;
  hunt->MonsterHealthDelta = taken;
  hunt->NormalHits = flight.HeroHits;
  hunt->TotalHeroEnergy = static_cast<std::int64_t>(InventoryCountAt(owner, ItemIds::Energy().Str(), world.Now()));
  // The energy the hits took, paid when the hero set off, from what the hero had then: what grew back on the way
  // is no part of it (a flight kept from before the sandbox noted that has only the energy now to go by).
  const auto spent =
      static_cast<std::int64_t>(flight.HeroHits) * (monster ? std::max<std::int64_t>(1, monster->HitEnergy) : 1);
  hunt->Energy = flight.HeroEnergy > 0 ? flight.HeroEnergy : hunt->TotalHeroEnergy + spent;
  hunt->EnergyDelta = MakeRef<HeroEnergyDelta>();
  hunt->EnergyDelta->Delta = -spent;
  hunt->PlayerInfo = MakeRef<ReportInfoContainer>();
  hunt->PlayerInfo->ReportInfoKind = 1;
  hunt->PlayerInfo->UserReportInfo = MakeRef<UserReportInfo>();
  hunt->PlayerInfo->UserReportInfo->UserInfo = InfoOf(owner);
  hunt->PlayerInfo->UserReportInfo->HeroInfo = heroBefore;
  hunt->PlayerInfo->UserReportInfo->HeroExperienceBefore = experienceBefore;
  hunt->PlayerInfo->UserReportInfo->GainedHeroExperience = gained;
  hunt->PlayerInfo->UserReportInfo->IsMarchWithHero = true;
  hunt->Boosts = BoostsOf(&owner);
  ReportStore::Add(owner, report, pushes);
}

void HeroAway(Player& owner, const Ref<MarchId>& march, Outbox& pushes) {
  if (!owner.State->Hero) return;
  owner.State->Hero->InMarch = march;
  owner.State->HeroInCity = false;
  PushHero(owner, pushes);
}

void HeroHome(Player& owner, const MarchId& march, Outbox& pushes) {
  if (!owner.State->Hero) return;
  const auto& away = owner.State->Hero->InMarch;
  if (away && !(*away == march)) return;
  owner.State->Hero->InMarch = nullptr;
  owner.State->HeroInCity = true;
  PushHero(owner, pushes);
}

}  // namespace marching

using namespace marching;

ORBISK_SANDBOX_HANDLERS(HeroMarch) {
  table.On<rpc::StartHeroMarch>([](CallContext& call, const StartHeroMarchRequest& request) {
    auto& player = call.CurrentPlayer();
    if (!request.Destination || !player.State->Hero) return Ack(false, ErrorMessageId::InvalidMarchRequest);
    const auto& at = *request.Destination;
    call.World().Kingdom().NoteCity(player);
    const auto target = call.World().Kingdom().ObjectAt(at.X, at.Y);
    if (!target || target->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::Monster)) {
      return Ack(false, ErrorMessageId::InvalidMarchRequest);
    }
    // The hero hunts monsters up to the level that the player's researches open, as the monster's popup says.
    if (player.State->Hero->InMarch ||
        BoostValue(player, BoostKind::MonsterAttackLevelValue) < static_cast<std::uint64_t>(target->ObjectLevel)) {
      return Ack(false, ErrorMessageId::MarchPrerequisitesNotSatisfied);
    }
    const auto* monster = MonsterOf(call.World().GameData().Bundle(), target->MonsterKindId, target->ObjectLevel);
    const auto cost = monster ? std::max<std::int64_t>(1, monster->HitEnergy) : 1;
    const auto energy = static_cast<std::int64_t>(InventoryCountAt(player, ItemIds::Energy().Str(), call.Now()));
    const auto hits = request.HeroAttackType == HeroAttackType::SerialAttack ? std::max<std::int64_t>(2, energy / cost)
                                                                             : std::int64_t{1};
    if (energy < hits * cost) return Ack(false, ErrorMessageId::NotEnoughHeroEnergy);

    auto chars = MakeRef<MarchArmyCharacteristics>();
    chars->Army = MakeRef<ArmyState>();
    chars->Destination = MakeRef<KingdomLocation>(at);
    chars->WithHero = true;
    auto ack = StartMarch(call, MarchKind::HeroMarch, chars);
    if (!ack.Result) return ack;
    const auto& march = player.State->Marches.back();
    if (auto* flight = FindFlight(call.World(), *march->MarchId)) {
      flight->HeroHits = static_cast<std::int32_t>(hits);
      flight->HeroEnergy = energy;
    }
    InventoryItems changed;
    ChangeInventory(player, ItemIds::Energy().Str(), -hits * cost, call.Now(), changed);
    call.Push<push::InventoryChanged>(changed);
    HeroAway(player, march->MarchId, call.Pushes());
    return ack;
  });
}

}  // namespace orbisk::sandbox
