#include "sandbox/mates_battles.h"

#include <array>
#include <cstdint>

#include "sandbox/areas/march_steps.h"

namespace orbisk::sandbox::MatesBattles {
namespace {

// Battles of each member the sandbox plays.
constexpr int kPerMember = 4;
// The kinds of troops each side brings, and how many of each for the smallest army; the battles' armies grow by
// `kGrowth` from one to the next, over four steps.
constexpr std::array kKinds = {CombatUnitKind::Infantry, CombatUnitKind::Cavalry, CombatUnitKind::Archers};
constexpr std::uint64_t kSmallest = 600, kGrowth = 250;

// A side's army after the battle and its losses, `amount` of each kind of the game data's first units.
struct Fought {
  Ref<ArmyState> Survived = MakeRef<ArmyState>();
  Ref<ArmyDelta> Losses = MakeRef<ArmyDelta>();
};

Fought Army(const GDBundle& data, std::uint64_t amount, bool won) {
  Fought side;
  for (const CombatUnitKind kind : kKinds) {
    for (const auto& unit : data.CombatUnitRequirements) {
      if (!unit || !unit->UnitType || unit->UnitType->Kind != kind) continue;
      const std::uint64_t fallen = marching::Fallen(amount, won);
      auto left = MakeRef<Troop>();
      left->CombatUnitType = MakeRef<CombatUnitType>(*unit->UnitType);
      left->Amount = amount - fallen;
      side.Survived->Troops.push_back(std::move(left));
      side.Losses->Troops.push_back(DeltaOf(*unit->UnitType, -static_cast<std::int64_t>(fallen)));
      break;
    }
  }
  return side;
}

// A side as the report keeps it; a played member is known by his city too, which the book leaves unnamed.
Ref<ReportInfoContainer> SideOf(const Ref<UserInfoCropped>& user) {
  auto side = MakeRef<ReportInfoContainer>();
  side->ReportInfoKind = 1;
  side->UserReportInfo = MakeRef<UserReportInfo>();
  auto shown = MakeRef<UserInfoCropped>(*user);
  if (shown->CityName.Value().empty()) shown->CityName = std::string(shown->UserName.Value()) + "'s Hold";
  side->UserReportInfo->UserInfo = shown;
  return side;
}

Ref<ReportIdContainer> IdOf(const Ref<UserInfoCropped>& user) {
  auto id = MakeRef<ReportIdContainer>();
  id->UserId = user->UserId;
  return id;
}

Ref<ReportWrapper> Siege(const Ref<UserInfoCropped>& attacker, const Ref<UserInfoCropped>& defender, bool won,
                         const GDBundle& data, std::uint64_t amount) {
  auto report = MakeRef<ReportWrapper>();
  report->ReportKind = static_cast<std::int32_t>(ReportKind::SiegeReportKind);
  auto& siege = report->SiegeBattleReport = MakeRef<SiegeBattleReport>();
  siege->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
  siege->StolenLoot = MakeRef<LootBag>();
  auto attack = Army(data, amount, won);
  siege->SurvivedAttackerArmy = attack.Survived;
  siege->AttackerLosses = attack.Losses;
  // The defence stood with a little more than the attack brought.
  auto defence = Army(data, amount + kGrowth / 2, !won);
  siege->SurvivedDefenderArmy = defence.Survived;
  siege->DefenderLosses = defence.Losses;
  siege->AttackerId = IdOf(attacker);
  siege->AttackerInfo = SideOf(attacker);
  siege->DefenderId = IdOf(defender);
  siege->DefenderInfo = SideOf(defender);
  return report;
}

// A lord of no alliance, known by his city.
Ref<UserInfoCropped> Unaligned() {
  auto lord = MakeRef<UserInfoCropped>();
  lord->UserId = MakeRef<UserId>();
  lord->UserId->Id = 9'200'001;
  lord->UserName = std::string("Aldric the Lone");
  lord->CityName = std::string("Greyford");
  lord->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  lord->UserAvatarInfo->Avatar = 3;
  return lord;
}

}  // namespace

std::vector<Ref<ReportWrapperWithId>> Of(const AllianceBook::Alliance& alliance,
                                         const std::vector<AllianceBook::Alliance*>& others, DateTime now,
                                         const GDBundle& data) {
  std::vector<Ref<UserInfoCropped>> enemies;
  for (const auto* other : others)
    if (other && other != &alliance && !other->Played.empty()) enemies.push_back(other->Played.front());
  std::vector<Ref<ReportWrapperWithId>> battles;
  if (alliance.Played.empty() || enemies.empty()) return battles;
  // Within a day the same battles at the same times.
  const std::int64_t day = TimeSpan::FromDays(1).Ticks();
  const DateTime midnight(now.Ticks() - now.Ticks() % day);
  const int count = static_cast<int>(alliance.Played.size()) * kPerMember;
  for (int i = 0; i < count; ++i) {
    const auto& member = alliance.Played[static_cast<std::size_t>(i) % alliance.Played.size()];
    const auto& enemy = enemies[static_cast<std::size_t>(i) % enemies.size()];
    const std::uint64_t amount = kSmallest + kGrowth * static_cast<std::uint64_t>(i % 4);
    Ref<ReportWrapper> report;
    switch (i % 5) {
      case 0: report = Siege(member, enemy, true, data, amount); break;
      case 1: report = Siege(enemy, member, true, data, amount); break;
      case 2: report = Siege(member, enemy, false, data, amount); break;
      case 3: report = Siege(member, Unaligned(), false, data, amount); break;
      default: report = Siege(enemy, member, false, data, amount); break;
    }
    report->UtcTicks = (midnight - TimeSpan::FromHours(count - i)).Ticks();
    auto stored = MakeRef<ReportWrapperWithId>();
    stored->ReportId = kFirstId + static_cast<std::uint64_t>(i);
    stored->IsRead = true;
    stored->Report = report;
    battles.push_back(stored);
  }
  return battles;
}

}  // namespace orbisk::sandbox::MatesBattles
