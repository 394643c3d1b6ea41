// The armies, the hero, the boosts and the loot that a battle report tells of, for either side: the part of
// ReportWrapperEx that reads what was fought with and what came of it.
#include "model/reports/report_records.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/reports_shop/report_sides.h"

namespace orbisk {

using namespace report_records;

// Dispatches on the report kind, since each kind stores its armies in a record of its own. The
// result is null when the kind has no case here, when the kind's record is missing, or when the
// field itself is unset, so callers have to test it.
Ref<ArmyState> ReportWrapperEx::GetArmySurvived(ReportWrapper& report, bool initiator) const {
  // Generic over the record type, so one lambda serves unrelated report structs. The caller passes
  // both member pointers and the side is chosen here once; the record is tested before the
  // dereference, so a report whose kind and records disagree gives null.
  const auto survived = [initiator](const auto& record, auto attacker, auto defender) -> Ref<ArmyState> {
    return record ? (*record).*(initiator ? attacker : defender) : nullptr;
  };
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
      return survived(report.FieldBattleReport, &FieldBattleReport::SurvivedAttackerArmy,
                      &FieldBattleReport::SurvivedDefenderArmy);
    case Kind::SiegeReportKind:
      return survived(report.SiegeBattleReport, &SiegeBattleReport::SurvivedAttackerArmy,
                      &SiegeBattleReport::SurvivedDefenderArmy);
    case Kind::ResourceGatheringReportKind:
      // Gathering is read from a single army, so `initiator` plays no part and both sides get the
      // same answer.
      return report.ResourceYieldReport ? report.ResourceYieldReport->SurvivedArmy : nullptr;
    case Kind::ReinforcementReportKind:
      // The reinforcement counts as surviving whole, for either side. GetArmyLosses has no case
      // for this kind and gives null.
      return report.ReinforcementReport ? report.ReinforcementReport->Reinforcement : nullptr;
    case Kind::JointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport:
      // Joint() supplies the record for both joint kinds. The attacking side reads a Total field
      // while the defending side reads a plain one, so the two member names differ in form here.
      return survived(Joint(report), &JointAttackReport::TotalSurvivedAttackerArmy,
                      &JointAttackReport::SurvivedDefenderArmy);
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind:
      // For espionage the survivors are spies, on both sides. The army that the spies found is
      // reached through GetArmy instead.
      return survived(Espionage(report), &EspionageReport::SurvivedAttackerSpies,
                      &EspionageReport::SurvivedDefenderSpies);
    case Kind::RuinEspionageReportKind:
      return survived(report.RuinEspionageReport, &RuinEspionageBattleReport::SurvivedAttackerSpies,
                      &RuinEspionageBattleReport::SurvivedDefenderSpies);
    case Kind::RuinSiegeReportKind:
      return survived(report.RuinSiegeBattleReport, &RuinSiegeBattleReport::SurvivedAttackerArmy,
                      &RuinSiegeBattleReport::SurvivedDefenderArmy);
    case Kind::SatelliteBattleReportKind:
      return survived(report.BattleForSatelliteSiegeCampReport, &SatelliteBattleReport::SurvivedAttackerArmy,
                      &SatelliteBattleReport::SurvivedDefenderArmy);
    default: return {};
  }
}

// Follows GetArmySurvived kind by kind, apart from reinforcement, which has no case here. A new
// battle kind needs a case in both methods, otherwise one of the two stays null for it.
Ref<ArmyDelta> ReportWrapperEx::GetArmyLosses(ReportWrapper& report, bool initiator) const {
  const auto lost = [initiator](const auto& record, auto attacker, auto defender) -> Ref<ArmyDelta> {
    return record ? (*record).*(initiator ? attacker : defender) : nullptr;
  };
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
      return lost(report.FieldBattleReport, &FieldBattleReport::AttackerLosses, &FieldBattleReport::DefenderLosses);
    case Kind::SiegeReportKind:
      return lost(report.SiegeBattleReport, &SiegeBattleReport::AttackerLosses, &SiegeBattleReport::DefenderLosses);
    case Kind::ResourceGatheringReportKind:
      // One loss record for the whole report, given for either side, in step with the single
      // surviving army of this kind.
      return report.ResourceYieldReport ? report.ResourceYieldReport->Losses : nullptr;
    case Kind::JointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport:
      return lost(Joint(report), &JointAttackReport::TotalAttackerLosses, &JointAttackReport::DefenderLosses);
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind:
      return lost(Espionage(report), &EspionageReport::AttackerLosses, &EspionageReport::DefenderLosses);
    case Kind::RuinEspionageReportKind:
      return lost(report.RuinEspionageReport, &RuinEspionageBattleReport::AttackerLosses,
                  &RuinEspionageBattleReport::DefenderLosses);
    case Kind::RuinSiegeReportKind:
      return lost(report.RuinSiegeBattleReport, &RuinSiegeBattleReport::AttackerLosses,
                  &RuinSiegeBattleReport::DefenderLosses);
    case Kind::SatelliteBattleReportKind:
      return lost(report.BattleForSatelliteSiegeCampReport, &SatelliteBattleReport::AttackerLosses,
                  &SatelliteBattleReport::DefenderLosses);
    default: return {};
  }
}

// Takes no side because the kind decides it: an espionage report shows the army of the defender
// who was spied on, while other kinds fall back to what the attacker had left.
Ref<ArmyState> ReportWrapperEx::GetArmy(ReportWrapper& report) const {
  switch (KindOf(report)) {
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind: {
      const auto spies = Espionage(report);
      // This is the defender's army, not the spies; GetArmySurvived(report, false) would give the
      // defender's surviving spies for the same report.
      return spies ? spies->DefenderArmy : nullptr;
    }
    default: return GetArmySurvived(report, true);
  }
}

// Goes through GetUserInfo for kinds with two player sides, which can rewrite the sides stored in
// an older report; that is why `report` is not const. A side without a user record, or a user
// without a hero, gives null.
Ref<HeroInfo> ReportWrapperEx::GetHeroInfo(ReportWrapper& report, bool initiator) const {
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
    case Kind::SiegeReportKind:
    case Kind::ReinforcementReportKind:
    case Kind::TradeReportKind:
    case Kind::JointAttackReportKind:
    case Kind::EspionageReportKind:
    case Kind::RuinSiegeReportKind:
    case Kind::SatelliteBattleReportKind:
    case Kind::NpcCitadelJointAttackBattleReport:
    case Kind::ResourceDepositEspionageReportKind: {
      const auto user = GetUserInfo(report, initiator);
      return user ? user->HeroInfo : nullptr;
    }
    case Kind::MonsterReportKind: {
      // The player is the attacker in a monster battle, so the defending side has no hero to give.
      // The record has to be checked before PlayerInfo, which takes it by reference.
      if (!initiator || !report.MonsterBattleReport) return {};
      const auto user = UserOf(ReportSides::PlayerInfo(*report.MonsterBattleReport));
      return user ? user->HeroInfo : nullptr;
    }
    default: return {};
  }
}

// A monster report has just the player's hero, and GetHeroInfo gives null for its defending side,
// so `initiator` is forced to true for that kind. Asking with false for a hero of level 12 thus
// gives 12, not 0. For other kinds the side is passed on as asked.
std::uint32_t ReportWrapperEx::GetHeroStartLevel(ReportWrapper& report, bool initiator) const {
  const auto hero = GetHeroInfo(report, KindOf(report) == Kind::MonsterReportKind || initiator);
  return hero ? hero->Level : 0;
}

// The switch only finds the user record; the experience is read in one place at the end.
// Reinforcement and trade reports give 0 here even though GetHeroInfo can find a hero in them.
std::int64_t ReportWrapperEx::GetHeroXpDelta(ReportWrapper& report, bool initiator) const {
  Ref<UserReportInfo> user;
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
    case Kind::SiegeReportKind:
    case Kind::JointAttackReportKind:
    case Kind::NpcCitadelJointAttackBattleReport:
    case Kind::EspionageReportKind:
    case Kind::SatelliteBattleReportKind:
    case Kind::ResourceDepositEspionageReportKind: user = GetUserInfo(report, initiator); break;
    case Kind::MonsterReportKind:
      // Unlike GetHeroInfo, this ignores the side: the player's gain is given for true and false
      // alike.
      if (report.MonsterBattleReport) user = UserOf(ReportSides::PlayerInfo(*report.MonsterBattleReport));
      break;
    case Kind::RuinEspionageReportKind:
      if (report.RuinEspionageReport) user = UserOf(report.RuinEspionageReport->AttackerInfo);
      break;
    case Kind::RuinSiegeReportKind:
      if (report.RuinSiegeBattleReport) user = UserOf(report.RuinSiegeBattleReport->AttackerInfo);
      break;
    default: break;
  }
  // A result of 0 means either that nothing was gained or that no user record was found; the two
  // cannot be told apart here.
  return user ? static_cast<std::int64_t>(user->GainedHeroExperience) : 0;
}

// The side is unnamed because monster reports, the one kind served, hold a single hero. The value
// excludes the gain of this battle: with 1200 before and 300 gained, this gives 1200 and
// GetHeroXpDelta gives 300.
std::uint64_t ReportWrapperEx::GetTotalHeroXp(ReportWrapper& report, bool) {
  if (KindOf(report) != Kind::MonsterReportKind || !report.MonsterBattleReport) return 0;
  const auto user = UserOf(ReportSides::PlayerInfo(*report.MonsterBattleReport));
  return user ? user->HeroExperienceBefore : 0;
}

// Reads the boosts straight from the battle record and not through GetUserInfo, so the report can
// stay const and its sides are left as they are. Joint attacks have no case and give null.
Ref<ExtendedBoostList> ReportWrapperEx::GetBoosters(const ReportWrapper& report, bool initiator) {
  const auto boosts = [initiator](const auto& record, auto attacker, auto defender) -> Ref<ExtendedBoostList> {
    return record ? (*record).*(initiator ? attacker : defender) : nullptr;
  };
  // For records where just the attacker's boosts are read. The condition groups as (record &&
  // initiator), so a missing record and the defending side both give null.
  const auto attackerOnly = [initiator](const auto& record) -> Ref<ExtendedBoostList> {
    return record && initiator ? record->AttackerBoosts : nullptr;
  };
  switch (KindOf(report)) {
    case Kind::FieldReportKind:
      return boosts(report.FieldBattleReport, &FieldBattleReport::AttackerBoosts, &FieldBattleReport::DefenderBoosts);
    case Kind::SiegeReportKind:
      return boosts(report.SiegeBattleReport, &SiegeBattleReport::AttackerBoosts, &SiegeBattleReport::DefenderBoosts);
    case Kind::MonsterReportKind:
      return report.MonsterBattleReport && initiator ? report.MonsterBattleReport->Boosts : nullptr;
    // A new empty list on each call, not null and not part of the report: changes made to it are
    // lost.
    case Kind::ResourceGatheringReportKind: return MakeRef<ExtendedBoostList>();
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind:
      return boosts(Espionage(report), &EspionageReport::AttackerBoosts, &EspionageReport::DefenderBoosts);
    case Kind::RuinEspionageReportKind: return attackerOnly(report.RuinEspionageReport);
    case Kind::RuinSiegeReportKind: return attackerOnly(report.RuinSiegeBattleReport);
    case Kind::SatelliteBattleReportKind:
      return boosts(report.BattleForSatelliteSiegeCampReport, &SatelliteBattleReport::AttackerBoosts,
                    &SatelliteBattleReport::DefenderBoosts);
    default: return {};
  }
}

// Null and an empty list both count as no boosts, which covers the null of unserved kinds as well
// as the empty list of gathering reports.
bool ReportWrapperEx::AnyBoosters(const ReportWrapper& report, bool initiator) {
  const auto boosts = GetBoosters(report, initiator);
  return boosts && !boosts->Boosts.empty();
}

bool ReportWrapperEx::AnyBoosters(const ReportWrapper& report) {
  return AnyBoosters(report, true) || AnyBoosters(report, false);
}

// Returns a reference into the report's own bag, so it holds only while the report keeps that bag;
// copy the list to keep it longer. The lambda turns a missing record into a null bag, and
// ItemsOf(nullptr) stands for the empty list.
const std::vector<Ref<InventoryItem>>& ReportWrapperEx::GetRewards(const ReportWrapper& report) {
  const auto bag = [](const auto& record, auto field) { return record ? (*record).*field : nullptr; };
  switch (KindOf(report)) {
    case Kind::SiegeReportKind: return ItemsOf(bag(report.SiegeBattleReport, &SiegeBattleReport::StolenLoot));
    case Kind::MonsterReportKind: return ItemsOf(bag(report.MonsterBattleReport, &MonsterBattleReport::Rewards));
    case Kind::ResourceGatheringReportKind:
      return ItemsOf(bag(report.ResourceYieldReport, &ResourceYieldReport::ResourceYield));
    case Kind::TradeReportKind: return ItemsOf(bag(report.TradeConvoyReport, &TradeConvoyReport::ReceivedResources));
    case Kind::EspionageReportKind:
    case Kind::ResourceDepositEspionageReportKind:
      // For espionage the list is what the defender was seen to hold, not something that was
      // taken.
      return ItemsOf(bag(Espionage(report), &EspionageReport::DefenderResources));
    case Kind::RuinEspionageReportKind:
      return ItemsOf(bag(report.RuinEspionageReport, &RuinEspionageBattleReport::DefenderResources));
    case Kind::RuinSiegeReportKind:
      return ItemsOf(bag(report.RuinSiegeBattleReport, &RuinSiegeBattleReport::StolenLoot));
    default: return ItemsOf(nullptr);
  }
}

}  // namespace orbisk
