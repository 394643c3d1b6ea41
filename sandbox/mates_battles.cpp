#include "sandbox/mates_battles.h"

namespace orbisk::sandbox::MatesBattles {
namespace {

// Battles of each member the sandbox plays.
constexpr int kPerMember = 4;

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

Ref<ReportWrapper> Siege(const Ref<UserInfoCropped>& attacker, const Ref<UserInfoCropped>& defender, bool won) {
  auto report = MakeRef<ReportWrapper>();
  report->ReportKind = static_cast<std::int32_t>(ReportKind::SiegeReportKind);
  auto& siege = report->SiegeBattleReport = MakeRef<SiegeBattleReport>();
  siege->BattleResult = won ? BattleResult::AttackerWon : BattleResult::DefenderWon;
  siege->StolenLoot = MakeRef<LootBag>();
  siege->SurvivedAttackerArmy = MakeRef<ArmyState>();
  siege->AttackerLosses = MakeRef<ArmyDelta>();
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
                                         const std::vector<AllianceBook::Alliance*>& others, DateTime now) {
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
    Ref<ReportWrapper> report;
    switch (i % 5) {
      case 0: report = Siege(member, enemy, true); break;
      case 1: report = Siege(enemy, member, true); break;
      case 2: report = Siege(member, enemy, false); break;
      case 3: report = Siege(member, Unaligned(), false); break;
      default: report = Siege(enemy, member, false); break;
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
