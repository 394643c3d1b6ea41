/*
 * Picks the typed report out of a ReportWrapper, which has a separate field for each sort of
 * report and a number saying which sort it carries. Each specialization of SubReport switches on
 * that number, returns the matching field for the kinds it lists, and gives an empty Ref for any
 * other kind. The number decides, not which fields are filled: a filled field under another kind
 * is not returned. A new kind has to be added to the switch of its report type, or asking for that
 * type gives an empty Ref.
 */
#include "protocol/reports_shop/report_wrappers.h"

namespace orbisk {
namespace {

// The wrapper's ReportKind is compared as an int32, so the enum members are converted to match. It
// has to be constexpr, because case labels must be constants.
constexpr std::int32_t Kind(ReportKind kind) noexcept { return static_cast<std::int32_t>(kind); }

}  // namespace

// The pattern that the specializations below follow. An empty result can mean that the kind is a
// different one or that the field itself is empty; the caller cannot tell these apart from the Ref
// alone.
template <>
Ref<FieldBattleReport> ReportWrappers::SubReport<FieldBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::FieldReportKind): return report.FieldBattleReport;
    // Numbers that name no known ReportKind end up here too, so they give an empty Ref and no
    // error.
    default: return {};
  }
}

template <>
Ref<SiegeBattleReport> ReportWrappers::SubReport<SiegeBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // City and alliance hall sieges share one record type and one field. A caller that must tell
    // them apart has to look at the wrapper's ReportKind, as the returned Ref is taken from the
    // same place for both.
    case Kind(ReportKind::SiegeReportKind):
    case Kind(ReportKind::AllianceHallSiegeReportKind): return report.SiegeBattleReport;
    default: return {};
  }
}

template <>
Ref<MonsterBattleReport> ReportWrappers::SubReport<MonsterBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::MonsterReportKind): return report.MonsterBattleReport;
    default: return {};
  }
}

template <>
Ref<ReinforcementReport> ReportWrappers::SubReport<ReinforcementReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::ReinforcementReportKind): return report.ReinforcementReport;
    default: return {};
  }
}

template <>
Ref<ResourceYieldReport> ReportWrappers::SubReport<ResourceYieldReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::ResourceGatheringReportKind): return report.ResourceYieldReport;
    default: return {};
  }
}

template <>
Ref<TradeConvoyReport> ReportWrappers::SubReport<TradeConvoyReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Both trade kinds read the same field, as with sieges.
    case Kind(ReportKind::TradeReportKind):
    case Kind(ReportKind::AllianceHallTradeReportKind): return report.TradeConvoyReport;
    default: return {};
  }
}

template <>
Ref<MarchPurposeMismatchReport> ReportWrappers::SubReport<MarchPurposeMismatchReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // The field's name is shorter than its type's, and the kind's name lacks the usual Report
    // before Kind.
    case Kind(ReportKind::MarchPurposeMismatchKind): return report.PurposeMismatchReport;
    default: return {};
  }
}

template <>
Ref<EspionageReport> ReportWrappers::SubReport<EspionageReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Covers espionage of a city and of an alliance hall. Resource deposits have a kind, a record
    // type and a specialization of their own further down, so asking for an EspionageReport on a
    // deposit's wrapper gives an empty Ref.
    case Kind(ReportKind::EspionageReportKind):
    case Kind(ReportKind::AllianceHallEspionageReportKind): return report.EspionageReport;
    default: return {};
  }
}

template <>
Ref<JointAttackReport> ReportWrappers::SubReport<JointAttackReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // These two kinds share the ordinary joint attack field.
    case Kind(ReportKind::JointAttackReportKind):
    case Kind(ReportKind::AllianceHallJointAttackReportKind): return report.JointAttackReport;
    // Same record type but a field of its own, so this case must not be merged with the two above:
    // it would then read JointAttackReport, a field that this kind does not select.
    case Kind(ReportKind::NpcCitadelJointAttackBattleReport): return report.NpcCitadelJointAttackReport;
    default: return {};
  }
}

template <>
Ref<LadderEventGoalReport> ReportWrappers::SubReport<LadderEventGoalReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Personal and alliance goals share LadderEventReport; the win reports below use another type
    // and another field.
    case Kind(ReportKind::PersonalEventGoalReportKind):
    case Kind(ReportKind::AllianceEventGoalReportKind): return report.LadderEventReport;
    default: return {};
  }
}

template <>
Ref<LadderEventWinReport> ReportWrappers::SubReport<LadderEventWinReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Here too the personal and alliance kinds lead to one field, so the kind is what tells them
    // apart.
    case Kind(ReportKind::PersonalLadderWinReportKind):
    case Kind(ReportKind::AllianceLadderWinReportKind): return report.LadderWinReport;
    default: return {};
  }
}

template <>
Ref<AllianceInvitationReport> ReportWrappers::SubReport<AllianceInvitationReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceInvitationReportKind): return report.AllianceInvitationReport;
    default: return {};
  }
}

template <>
Ref<AllianceJoinedReport> ReportWrappers::SubReport<AllianceJoinedReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Joining, leaving, expulsion and the other alliance events each have their own kind and
    // record type, so a caller must ask for the exact type; there is no common alliance report to
    // fall back on.
    case Kind(ReportKind::AllianceJoinedReportKind): return report.AllianceJoinedReport;
    default: return {};
  }
}

template <>
Ref<AllianceMembersMessageReport> ReportWrappers::SubReport<AllianceMembersMessageReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceMembersMessageReportKind): return report.AllianceMembersMessageReport;
    default: return {};
  }
}

template <>
Ref<AllianceWallMessageReport> ReportWrappers::SubReport<AllianceWallMessageReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceWallMessageReportKind): return report.AllianceWallMessageReport;
    default: return {};
  }
}

template <>
Ref<AllianceRankChangedReport> ReportWrappers::SubReport<AllianceRankChangedReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceRankChangedReportKind): return report.AllianceRankChangedReport;
    default: return {};
  }
}

template <>
Ref<AllianceDisbandReport> ReportWrappers::SubReport<AllianceDisbandReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceDisbandReportKind): return report.AllianceDisbandReport;
    default: return {};
  }
}

template <>
Ref<AllianceLeftReport> ReportWrappers::SubReport<AllianceLeftReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceLeftReportKind): return report.AllianceLeftReport;
    default: return {};
  }
}

template <>
Ref<AllianceChiefChangedReport> ReportWrappers::SubReport<AllianceChiefChangedReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceChiefChangedReportKind): return report.AllianceChiefChangedReport;
    default: return {};
  }
}

template <>
Ref<AllianceExpelledFromReport> ReportWrappers::SubReport<AllianceExpelledFromReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::AllianceExpelledFromReportKind): return report.AllianceExpelledFromReport;
    default: return {};
  }
}

template <>
Ref<AllianceMembershipChangeReportForChief> ReportWrappers::SubReport<AllianceMembershipChangeReportForChief>(
    const ReportWrapper& report) {
  switch (report.ReportKind) {
    // The kind's name puts the chief first and has no Kind suffix, unlike the record and field
    // that it selects.
    case Kind(ReportKind::ChiefReportMembershipChanged): return report.AllianceMembershipChangeReportForChief;
    default: return {};
  }
}

template <>
Ref<AllianceHallOwnerChangedReport> ReportWrappers::SubReport<AllianceHallOwnerChangedReport>(
    const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Losing a hall and conquering one use the same record, so the direction of the change is
    // given by the wrapper's kind.
    case Kind(ReportKind::AllianceHallLostReportKind):
    case Kind(ReportKind::AllianceHallConqueredReportKind): return report.AllianceHallOwnerChangedReport;
    default: return {};
  }
}

template <>
Ref<NPCSiegeBattleReport> ReportWrappers::SubReport<NPCSiegeBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // NPC sieges are kept apart from SiegeBattleReport: asking for that type with this kind gives
    // an empty Ref, and the reverse holds as well.
    case Kind(ReportKind::NPCSiegeReportKind): return report.NPCSiegeReport;
    default: return {};
  }
}

template <>
Ref<NPCEspionageBattleReport> ReportWrappers::SubReport<NPCEspionageBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::NPCEspionageReportKind): return report.NPCEspionageReport;
    default: return {};
  }
}

template <>
Ref<SatelliteBrokeFreeReport> ReportWrappers::SubReport<SatelliteBrokeFreeReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::SatelliteBrokeFreeReportKind): return report.SatelliteBrokeFreeReport;
    default: return {};
  }
}

template <>
Ref<SatelliteCapturedByEnemyReport> ReportWrappers::SubReport<SatelliteCapturedByEnemyReport>(
    const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Captured by an enemy and captured, the next specialization, are separate kinds with separate
    // fields; mixing up the two types gives an empty Ref.
    case Kind(ReportKind::SatelliteCapturedByEnemyReportKind): return report.SatelliteCapturedByEnemyReport;
    default: return {};
  }
}

template <>
Ref<SatelliteCapturedReport> ReportWrappers::SubReport<SatelliteCapturedReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::SatelliteCapturedReportKind): return report.SatelliteCapturedReport;
    default: return {};
  }
}

template <>
Ref<SatelliteBattleReport> ReportWrappers::SubReport<SatelliteBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // The field's name differs from both the kind's and the type's.
    case Kind(ReportKind::SatelliteBattleReportKind): return report.BattleForSatelliteSiegeCampReport;
    default: return {};
  }
}

template <>
Ref<RuinSiegeBattleReport> ReportWrappers::SubReport<RuinSiegeBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // One record type is stored in two fields here, as with joint attacks, so each kind must
    // return its own field.
    case Kind(ReportKind::RuinSiegeReportKind): return report.RuinSiegeBattleReport;
    case Kind(ReportKind::NpcRuinSiegeReportKind): return report.NpcRuinSiegeReport;
    default: return {};
  }
}

template <>
Ref<RuinEspionageBattleReport> ReportWrappers::SubReport<RuinEspionageBattleReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    // Ruin espionage has one kind and one field, without the NPC variant that ruin sieges have.
    case Kind(ReportKind::RuinEspionageReportKind): return report.RuinEspionageReport;
    default: return {};
  }
}

template <>
Ref<WelcomeBackReport> ReportWrappers::SubReport<WelcomeBackReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::WelcomeBackReportKind): return report.WelcomeBackReport;
    default: return {};
  }
}

template <>
Ref<ChatRoleBanReport> ReportWrappers::SubReport<ChatRoleBanReport>(const ReportWrapper& report) {
  switch (report.ReportKind) {
    case Kind(ReportKind::ChatBanReportKind): return report.ChatRoleBanReport;
    default: return {};
  }
}

template <>
Ref<EspionageResourceDepositReport> ReportWrappers::SubReport<EspionageResourceDepositReport>(
    const ReportWrapper& report) {
  switch (report.ReportKind) {
    // The result is the deposit's own record; the espionage mission is nested in it as ReportBase,
    // which ReportOutcomes::Outcome reads.
    case Kind(ReportKind::ResourceDepositEspionageReportKind): return report.EspionageResourceDepositReport;
    default: return {};
  }
}

}  // namespace orbisk
