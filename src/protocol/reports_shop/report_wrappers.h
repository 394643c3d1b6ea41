// The sub-report that a report's kind names. The envelope carries one sub-report in a field chosen by its kind;
// a reader looks only there, so a kind that names no field, or a field left empty, gives no sub-report.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::ReportWrappers {

// Reports above 999 are system reports, the others personal (battle) reports.
constexpr bool IsSystemReport(std::int32_t reportKind) noexcept { return reportKind > 999; }

// The sub-report of the wrapper's kind when it is a T, else an empty handle. Several kinds share a record type
// (sieges of cities and of alliance halls), and two fields share one too: each kind reads its own field.
template <class T>
Ref<T> SubReport(const ReportWrapper& report);

template <>
Ref<FieldBattleReport> SubReport<FieldBattleReport>(const ReportWrapper& report);
template <>
Ref<SiegeBattleReport> SubReport<SiegeBattleReport>(const ReportWrapper& report);
template <>
Ref<MonsterBattleReport> SubReport<MonsterBattleReport>(const ReportWrapper& report);
template <>
Ref<ReinforcementReport> SubReport<ReinforcementReport>(const ReportWrapper& report);
template <>
Ref<ResourceYieldReport> SubReport<ResourceYieldReport>(const ReportWrapper& report);
template <>
Ref<TradeConvoyReport> SubReport<TradeConvoyReport>(const ReportWrapper& report);
template <>
Ref<MarchPurposeMismatchReport> SubReport<MarchPurposeMismatchReport>(const ReportWrapper& report);
template <>
Ref<EspionageReport> SubReport<EspionageReport>(const ReportWrapper& report);
template <>
Ref<JointAttackReport> SubReport<JointAttackReport>(const ReportWrapper& report);
template <>
Ref<LadderEventGoalReport> SubReport<LadderEventGoalReport>(const ReportWrapper& report);
template <>
Ref<LadderEventWinReport> SubReport<LadderEventWinReport>(const ReportWrapper& report);
template <>
Ref<AllianceInvitationReport> SubReport<AllianceInvitationReport>(const ReportWrapper& report);
template <>
Ref<AllianceJoinedReport> SubReport<AllianceJoinedReport>(const ReportWrapper& report);
template <>
Ref<AllianceMembersMessageReport> SubReport<AllianceMembersMessageReport>(const ReportWrapper& report);
template <>
Ref<AllianceWallMessageReport> SubReport<AllianceWallMessageReport>(const ReportWrapper& report);
template <>
Ref<AllianceRankChangedReport> SubReport<AllianceRankChangedReport>(const ReportWrapper& report);
template <>
Ref<AllianceDisbandReport> SubReport<AllianceDisbandReport>(const ReportWrapper& report);
template <>
Ref<AllianceLeftReport> SubReport<AllianceLeftReport>(const ReportWrapper& report);
template <>
Ref<AllianceChiefChangedReport> SubReport<AllianceChiefChangedReport>(const ReportWrapper& report);
template <>
Ref<AllianceExpelledFromReport> SubReport<AllianceExpelledFromReport>(const ReportWrapper& report);
template <>
Ref<AllianceMembershipChangeReportForChief> SubReport<AllianceMembershipChangeReportForChief>(
    const ReportWrapper& report);
template <>
Ref<AllianceHallOwnerChangedReport> SubReport<AllianceHallOwnerChangedReport>(const ReportWrapper& report);
template <>
Ref<NPCSiegeBattleReport> SubReport<NPCSiegeBattleReport>(const ReportWrapper& report);
template <>
Ref<NPCEspionageBattleReport> SubReport<NPCEspionageBattleReport>(const ReportWrapper& report);
template <>
Ref<SatelliteBrokeFreeReport> SubReport<SatelliteBrokeFreeReport>(const ReportWrapper& report);
template <>
Ref<SatelliteCapturedByEnemyReport> SubReport<SatelliteCapturedByEnemyReport>(const ReportWrapper& report);
template <>
Ref<SatelliteCapturedReport> SubReport<SatelliteCapturedReport>(const ReportWrapper& report);
template <>
Ref<SatelliteBattleReport> SubReport<SatelliteBattleReport>(const ReportWrapper& report);
template <>
Ref<RuinSiegeBattleReport> SubReport<RuinSiegeBattleReport>(const ReportWrapper& report);
template <>
Ref<RuinEspionageBattleReport> SubReport<RuinEspionageBattleReport>(const ReportWrapper& report);
template <>
Ref<WelcomeBackReport> SubReport<WelcomeBackReport>(const ReportWrapper& report);
template <>
Ref<ChatRoleBanReport> SubReport<ChatRoleBanReport>(const ReportWrapper& report);
template <>
Ref<EspionageResourceDepositReport> SubReport<EspionageResourceDepositReport>(const ReportWrapper& report);

}  // namespace orbisk::ReportWrappers
