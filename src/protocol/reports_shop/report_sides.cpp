#include "protocol/reports_shop/report_sides.h"

namespace orbisk {
namespace {

void BringUp(Ref<ReportInfoContainer>& container, const Ref<UserReportInfo>& obsolete) {
  if (!container) container = ReportInfoContainers::FromUserInfo(obsolete);
}

// Both sides before either is read, whichever is asked for.
template <class Report>
void BringUpAttackerAndDefender(Report& report) {
  BringUp(report.AttackerInfo, report.ObsoleteAttackerInfo);
  BringUp(report.DefenderInfo, report.ObsoleteDefenderInfo);
}

template <class Report>
void BringUpSenderAndReceiver(Report& report) {
  BringUp(report.SenderInfo, report.ObsoleteSenderInfo);
  BringUp(report.ReceiverInfo, report.ObsoleteReceiverInfo);
}

Ref<UserId> IdOf(const Ref<ReportIdContainer>& container, const Ref<UserId>& obsolete) {
  return container ? container->UserId : obsolete;
}

}  // namespace

Ref<ReportInfoContainer> ReportInfoContainers::FromUserInfo(const Ref<UserReportInfo>& userInfo) {
  auto container = MakeRef<ReportInfoContainer>();
  container->ReportInfoKind = static_cast<std::int32_t>(ReportInfoKind::UserReportInfoKind);
  container->UserReportInfo = userInfo;
  return container;
}

#define ORBISK_SIDE(Report, Side, BringUpBoth)                 \
  Ref<ReportInfoContainer> ReportSides::Side(Report& report) { \
    BringUpBoth(report);                                       \
    return report.Side;                                        \
  }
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
  BringUp(report.PlayerInfo, report.ObsoletePlayerInfo);
  return report.PlayerInfo;
}

// The field report named its obsolete ids without the "Id" suffix.
Ref<UserId> ReportSides::AttackerUserId(const FieldBattleReport& report) {
  return IdOf(report.AttackerId, report.ObsoleteAttacker);
}
Ref<UserId> ReportSides::DefenderUserId(const FieldBattleReport& report) {
  return IdOf(report.DefenderId, report.ObsoleteDefender);
}
Ref<UserId> ReportSides::AttackerUserId(const SiegeBattleReport& report) {
  return IdOf(report.AttackerId, report.ObsoleteAttackerId);
}
Ref<UserId> ReportSides::DefenderUserId(const SiegeBattleReport& report) {
  return IdOf(report.DefenderId, report.ObsoleteDefenderId);
}
Ref<UserId> ReportSides::AttackerUserId(const JointAttackReport& report) {
  return IdOf(report.AttackerId, report.ObsoleteAttackerId);
}
Ref<UserId> ReportSides::DefenderUserId(const JointAttackReport& report) {
  return IdOf(report.DefenderId, report.ObsoleteDefenderId);
}
Ref<UserId> ReportSides::AttackerUserId(const EspionageReport& report) {
  return IdOf(report.AttackerId, report.ObsoleteAttackerId);
}
Ref<UserId> ReportSides::DefenderUserId(const EspionageReport& report) {
  return IdOf(report.DefenderId, report.ObsoleteDefenderId);
}

}  // namespace orbisk
