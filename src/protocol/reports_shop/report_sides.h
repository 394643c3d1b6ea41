// The sides of a report: who each is and what the report shows of it.
//
// Older reports stored a side as a player record and a user id in fields now kept only as obsolete ones; newer
// reports carry containers. Reading a side first brings both sides of the report up to containers (a missing one
// made from its obsolete record and stored into the report, so later reads and a write-back find it), then reads
// the side asked for. A container that is there is never replaced. Ids are read without storing anything.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

namespace ReportInfoContainers {
// A player side: kind 1 with the record given, which may be absent.
Ref<ReportInfoContainer> FromUserInfo(const Ref<UserReportInfo>& userInfo);
}  // namespace ReportInfoContainers

namespace ReportSides {

// The attacker's and defender's containers, brought up as above.
Ref<ReportInfoContainer> AttackerInfo(FieldBattleReport& report);
Ref<ReportInfoContainer> DefenderInfo(FieldBattleReport& report);
Ref<ReportInfoContainer> AttackerInfo(SiegeBattleReport& report);
Ref<ReportInfoContainer> DefenderInfo(SiegeBattleReport& report);
Ref<ReportInfoContainer> AttackerInfo(JointAttackReport& report);
Ref<ReportInfoContainer> DefenderInfo(JointAttackReport& report);
Ref<ReportInfoContainer> AttackerInfo(EspionageReport& report);
Ref<ReportInfoContainer> DefenderInfo(EspionageReport& report);
// Sender and receiver of troops or a convoy.
Ref<ReportInfoContainer> SenderInfo(ReinforcementReport& report);
Ref<ReportInfoContainer> ReceiverInfo(ReinforcementReport& report);
Ref<ReportInfoContainer> SenderInfo(TradeConvoyReport& report);
Ref<ReportInfoContainer> ReceiverInfo(TradeConvoyReport& report);
// The one player side of a monster hunt.
Ref<ReportInfoContainer> PlayerInfo(MonsterBattleReport& report);

// The user id of a side: the id container's (absent for an alliance hall) when there is one, else the obsolete id.
Ref<UserId> AttackerUserId(const FieldBattleReport& report);
Ref<UserId> DefenderUserId(const FieldBattleReport& report);
Ref<UserId> AttackerUserId(const SiegeBattleReport& report);
Ref<UserId> DefenderUserId(const SiegeBattleReport& report);
Ref<UserId> AttackerUserId(const JointAttackReport& report);
Ref<UserId> DefenderUserId(const JointAttackReport& report);
Ref<UserId> AttackerUserId(const EspionageReport& report);
Ref<UserId> DefenderUserId(const EspionageReport& report);

}  // namespace ReportSides
}  // namespace orbisk
