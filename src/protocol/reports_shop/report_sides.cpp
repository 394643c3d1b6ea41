/*
 * Gives access to a report's sides whether they are stored in containers or in the obsolete
 * fields. The container readers go through BringUp, which fills an empty container field in the
 * report itself, and then return the field asked for. The user id readers go through IdOf, which
 * picks a source and leaves the report as it was. Two macros stamp out the same body for each pair
 * of report type and side.
 */
#include "protocol/reports_shop/report_sides.h"

namespace orbisk {
namespace {

// Writes through the reference into the report's own field, so the first read of a side can be a
// write and must not run alongside another access to that report. An absent obsolete record still
// yields a container, one whose UserReportInfo is empty, so the caller gets a container either
// way.
void BringUp(Ref<ReportInfoContainer>& container, const Ref<UserReportInfo>& obsolete) {
  if (!container) container = ReportInfoContainers::FromUserInfo(obsolete);
}

// Both sides before either is read, whichever is asked for.
template <class Report>
void BringUpAttackerAndDefender(Report& report) {
  BringUp(report.AttackerInfo, report.ObsoleteAttackerInfo);
  BringUp(report.DefenderInfo, report.ObsoleteDefenderInfo);
}

// The same for reports that name their sides sender and receiver; the field names differ, so the
// attacker template cannot serve them.
template <class Report>
void BringUpSenderAndReceiver(Report& report) {
  BringUp(report.SenderInfo, report.ObsoleteSenderInfo);
  BringUp(report.ReceiverInfo, report.ObsoleteReceiverInfo);
}

// The choice rests on the container and not on the id inside it: a container with an absent UserId
// gives an absent id, even when the obsolete field holds one.
Ref<UserId> IdOf(const Ref<ReportIdContainer>& container, const Ref<UserId>& obsolete) {
  return container ? container->UserId : obsolete;
}

}  // namespace

Ref<ReportInfoContainer> ReportInfoContainers::FromUserInfo(const Ref<UserReportInfo>& userInfo) {
  auto container = MakeRef<ReportInfoContainer>();
  // The record keeps its kind as a plain int32, hence the cast from the enum.
  container->ReportInfoKind = static_cast<std::int32_t>(ReportInfoKind::UserReportInfoKind);
  container->UserReportInfo = userInfo;
  return container;
}

// Report is a type and Side a declared name and a member, which no parentheses can enclose.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ORBISK_SIDE(Report, Side, BringUpBoth)                 \
  Ref<ReportInfoContainer> ReportSides::Side(Report& report) { \
    BringUpBoth(report);                                       \
    return report.Side;                                        \
  }
// NOLINTEND(bugprone-macro-parentheses)
ORBISK_SIDE(FieldBattleReport, AttackerInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(FieldBattleReport, DefenderInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(SiegeBattleReport, AttackerInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(SiegeBattleReport, DefenderInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(JointAttackReport, AttackerInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(JointAttackReport, DefenderInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(EspionageReport, AttackerInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(EspionageReport, DefenderInfo, BringUpAttackerAndDefender)
ORBISK_SIDE(ReinforcementReport, SenderInfo, BringUpSenderAndReceiver)
ORBISK_SIDE(ReinforcementReport, ReceiverInfo, BringUpSenderAndReceiver)
ORBISK_SIDE(TradeConvoyReport, SenderInfo, BringUpSenderAndReceiver)
ORBISK_SIDE(TradeConvoyReport, ReceiverInfo, BringUpSenderAndReceiver)
#undef ORBISK_SIDE

Ref<ReportInfoContainer> ReportSides::PlayerInfo(MonsterBattleReport& report) {
  // This report has one player side, so there is no second container to bring up with it.
  BringUp(report.PlayerInfo, report.ObsoletePlayerInfo);
  return report.PlayerInfo;
}

// Takes the report as const, unlike the container readers, because nothing is stored. Container
// and Obsolete are field names pasted into the member accesses, so a wrong pairing of the two
// sides would still compile.
#define ORBISK_USER_ID(Report, Side, Container, Obsolete) \
  Ref<UserId> ReportSides::Side(const Report& report) { return IdOf(report.Container, report.Obsolete); }
// The field report named its obsolete ids without the "Id" suffix.
ORBISK_USER_ID(FieldBattleReport, AttackerUserId, AttackerId, ObsoleteAttacker)
ORBISK_USER_ID(FieldBattleReport, DefenderUserId, DefenderId, ObsoleteDefender)
ORBISK_USER_ID(SiegeBattleReport, AttackerUserId, AttackerId, ObsoleteAttackerId)
ORBISK_USER_ID(SiegeBattleReport, DefenderUserId, DefenderId, ObsoleteDefenderId)
ORBISK_USER_ID(JointAttackReport, AttackerUserId, AttackerId, ObsoleteAttackerId)
ORBISK_USER_ID(JointAttackReport, DefenderUserId, DefenderId, ObsoleteDefenderId)
ORBISK_USER_ID(EspionageReport, AttackerUserId, AttackerId, ObsoleteAttackerId)
ORBISK_USER_ID(EspionageReport, DefenderUserId, DefenderId, ObsoleteDefenderId)
#undef ORBISK_USER_ID

}  // namespace orbisk
