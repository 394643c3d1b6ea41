// Where each kind of battle report keeps its records: what the report accessors read before they answer.
#pragma once

#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::report_records {

using Kind = ReportKind;

inline Kind KindOf(const ReportWrapper& report) { return static_cast<Kind>(report.ReportKind); }

// The two kinds with a field of their own read it, and the field of the record type's first kind when the server
// left theirs empty; every other kind reads its own field alone.
inline Ref<JointAttackReport> Joint(const ReportWrapper& report) {
  if (KindOf(report) == Kind::NpcCitadelJointAttackBattleReport && report.NpcCitadelJointAttackReport) {
    return report.NpcCitadelJointAttackReport;
  }
  return report.JointAttackReport;
}

inline Ref<RuinSiegeBattleReport> RuinSiege(const ReportWrapper& report) {
  if (KindOf(report) == Kind::NpcRuinSiegeReportKind && report.NpcRuinSiegeReport) return report.NpcRuinSiegeReport;
  return report.RuinSiegeBattleReport;
}

// Kinds 10 and 14 carry the espionage record itself, kind 22 inside its deposit record.
inline Ref<EspionageReport> Espionage(const ReportWrapper& report) {
  if (KindOf(report) == Kind::ResourceDepositEspionageReportKind) {
    return report.EspionageResourceDepositReport ? report.EspionageResourceDepositReport->ReportBase
                                                 : Ref<EspionageReport>();
  }
  return report.EspionageReport;
}

inline Ref<UserReportInfo> UserOf(const Ref<ReportInfoContainer>& info) {
  return info ? info->UserReportInfo : nullptr;
}

inline const std::vector<Ref<InventoryItem>>& ItemsOf(const Ref<LootBag>& bag) {
  static const std::vector<Ref<InventoryItem>> none;
  return bag ? bag->Items : none;
}

}  // namespace orbisk::report_records
