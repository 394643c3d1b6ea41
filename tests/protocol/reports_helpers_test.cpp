// Report envelopes, sides, outcomes and pages.
#include <gtest/gtest.h>

#include <limits>

#include "core/errors.h"
#include "protocol/our_serializer.h"
#include "protocol/reports_shop/report_outcomes.h"
#include "protocol/reports_shop/report_ranges.h"
#include "protocol/reports_shop/report_sides.h"
#include "protocol/reports_shop/report_wrappers.h"
#include "wire_test_support.h"

namespace orbisk {
namespace {

// Covers the helpers that hide how reports vary: which sub-report a kind selects, how older fields
// stand in for newer containers, who won and by what figures, and how a page number becomes a
// range. The side helpers change the report they are given, while the id helpers only look. Much
// of the checking is about absent data, which mostly gives null or zero and throws only where a
// result cannot be formed. Each test builds its own reports and shares no state.
TEST(ReportsWrapper, EachKindReadsItsOwnField) {
  ReportWrapper report;
  report.SiegeBattleReport = MakeRef<SiegeBattleReport>();
  report.JointAttackReport = MakeRef<JointAttackReport>();
  // The two joint reports have the same type but are separate objects, so comparing identity shows
  // which field was read.
  report.NpcCitadelJointAttackReport = MakeRef<JointAttackReport>();
  struct Case {
    ReportKind Kind;
    bool Siege;
    // Points at the field the kind should select; null means that no joint report is expected.
    const Ref<JointAttackReport>* Joint;
  };
  const Case cases[] = {
      {ReportKind::SiegeReportKind, true, nullptr},
      {ReportKind::AllianceHallSiegeReportKind, true, nullptr},
      {ReportKind::JointAttackReportKind, false, &report.JointAttackReport},
      {ReportKind::AllianceHallJointAttackReportKind, false, &report.JointAttackReport},
      {ReportKind::NpcCitadelJointAttackBattleReport, false, &report.NpcCitadelJointAttackReport},
      {ReportKind::FieldReportKind, false, nullptr},
      {static_cast<ReportKind>(9999), false, nullptr},
  };
  for (const auto& c : cases) {
    // The kind is stored as an integer, so a number that no kind has, such as 9999, can be put in.
    // It must select nothing rather than throw.
    report.ReportKind = static_cast<std::int32_t>(c.Kind);
    SCOPED_TRACE(report.ReportKind);
    EXPECT_EQ(static_cast<bool>(ReportWrappers::SubReport<SiegeBattleReport>(report)), c.Siege);
    const auto joint = ReportWrappers::SubReport<JointAttackReport>(report);
    EXPECT_TRUE(c.Joint ? Same(joint, *c.Joint) : !joint);
    // The kind names a field that is empty here.
    EXPECT_FALSE(ReportWrappers::SubReport<FieldBattleReport>(report));
  }
  // The line between player and system reports runs somewhere above 999 and no higher than 1001.
  EXPECT_FALSE(ReportWrappers::IsSystemReport(22));
  EXPECT_FALSE(ReportWrappers::IsSystemReport(999));
  EXPECT_TRUE(ReportWrappers::IsSystemReport(1001));
}

// The experience value serves as a mark that tells one player from another after a round trip.
Ref<UserReportInfo> Player(std::uint64_t experience) {
  auto info = MakeRef<UserReportInfo>();
  info->HeroExperienceBefore = experience;
  return info;
}

TEST(ReportsSides, ObsoleteRecordsAreBroughtUpForBothSidesAndKept) {
  SiegeBattleReport siege;
  siege.BattleResult = BattleResult::DefenderWon;  // no default: an unset winner cannot be written
  siege.ObsoleteAttackerInfo = Player(1);
  siege.ObsoleteDefenderInfo = Player(2);
  // Asking for one side upgrades both: the attacker's container is checked below without having
  // been requested. The report is changed by this call, so it cannot be const.
  const auto defender = ReportSides::DefenderInfo(siege);
  EXPECT_EQ(defender->ReportInfoKind, 1);
  // The container refers to the old record itself and not to a copy of it.
  EXPECT_TRUE(Same(defender->UserReportInfo, siege.ObsoleteDefenderInfo));
  ASSERT_TRUE(siege.AttackerInfo);
  EXPECT_TRUE(Same(siege.AttackerInfo->UserReportInfo, siege.ObsoleteAttackerInfo));
  // A second call finds the container already there and returns the same one, so repeated calls
  // are harmless.
  EXPECT_TRUE(Same(ReportSides::DefenderInfo(siege), defender));

  // The upgraded containers travel with the report when it is written back.
  const auto copy = OurSerializer::Deserialize<SiegeBattleReport>(OurSerializer::Serialize(siege));
  ASSERT_TRUE(copy->AttackerInfo);
  EXPECT_EQ(copy->AttackerInfo->UserReportInfo->HeroExperienceBefore, 1u);

  // A container that is there is never replaced; a side with nothing is a player without details.
  TradeConvoyReport trade;
  trade.SenderInfo = MakeRef<ReportInfoContainer>();
  trade.SenderInfo->ReportInfoKind = 2;
  trade.ObsoleteSenderInfo = Player(3);
  const auto sender = trade.SenderInfo;
  EXPECT_TRUE(Same(ReportSides::SenderInfo(trade), sender));
  const auto receiver = ReportSides::ReceiverInfo(trade);
  EXPECT_EQ(receiver->ReportInfoKind, 1);
  EXPECT_FALSE(receiver->UserReportInfo);

  MonsterBattleReport monster;
  monster.ObsoletePlayerInfo = Player(4);
  EXPECT_TRUE(Same(ReportSides::PlayerInfo(monster)->UserReportInfo, monster.ObsoletePlayerInfo));
}

TEST(ReportsSides, IdsComeFromContainersElseTheObsoleteFields) {
  const auto user = [](std::int64_t id) {
    auto u = MakeRef<UserId>();
    u->Id = id;
    return u;
  };
  FieldBattleReport field;
  field.ObsoleteAttacker = user(1);
  field.ObsoleteDefender = user(2);
  // A container that is present wins even when it holds no user id. The defender is then null, and
  // the obsolete id 2 is not used in its place.
  field.DefenderId = MakeRef<ReportIdContainer>();
  field.DefenderId->AllianceHallId = MakeRef<AllianceHallId>();
  EXPECT_EQ(ReportSides::AttackerUserId(field)->Id, 1);
  EXPECT_FALSE(ReportSides::DefenderUserId(field));  // an alliance hall has no user id
  field.DefenderId->UserId = user(7);
  EXPECT_EQ(ReportSides::DefenderUserId(field)->Id, 7);
  // Looking up an id does not fill in the missing container, unlike the side helpers above.
  EXPECT_FALSE(field.AttackerId);

  EspionageReport espionage;
  espionage.ObsoleteDefenderId = user(9);
  EXPECT_EQ(ReportSides::DefenderUserId(espionage)->Id, 9);
  // With neither a container nor an obsolete id, the answer is null, so callers must test it
  // before reading Id.
  EXPECT_FALSE(ReportSides::AttackerUserId(espionage));
}

TEST(ReportsOutcomes, WinnersSpansAndMonsterFigures) {
  SiegeBattleReport siege;
  siege.BattleResult = BattleResult::AttackerWon;
  EXPECT_TRUE(ReportOutcomes::AttackerWon(siege));
  siege.BattleResult = BattleResult::DefenderWon;
  EXPECT_FALSE(ReportOutcomes::AttackerWon(siege));

  EspionageResourceDepositReport deposit;
  // A deposit report has no result of its own: the outcome comes from the success flag of its base
  // report, and without that base there is nothing to read, hence the exception below.
  deposit.ReportBase = MakeRef<EspionageReport>();
  deposit.ReportBase->Succeeded = true;
  EXPECT_EQ(ReportOutcomes::Outcome(deposit), BattleResult::AttackerWon);
  EXPECT_TRUE(ReportOutcomes::AttackerWon(*deposit.ReportBase));
  EXPECT_THROW(ReportOutcomes::Outcome(EspionageResourceDepositReport{}), NullReferenceError);

  EspionageReport espionage;
  // A report without a timer has a span of zero seconds.
  EXPECT_EQ(ReportOutcomes::FoundResourcesSpanSeconds(espionage), 0);
  espionage.TimerInfo = MakeRef<TimerInfo>();
  // There are ten million ticks in a second. Exact halves go to the even second: 2.5 becomes 2 and
  // 3.5 becomes 4, so neither truncation nor plain rounding up would pass both.
  for (const auto& [ticks, seconds] : {std::pair{25'000'000ll, 2ll}, {35'000'000ll, 4ll}, {36'000'000'000ll, 3600ll}}) {
    // A start other than zero makes sure that the span is the difference of the two times and not
    // just the finish.
    espionage.TimerInfo->StartTime = 1'000;
    espionage.TimerInfo->FinishTime = 1'000 + ticks;
    EXPECT_EQ(ReportOutcomes::FoundResourcesSpanSeconds(espionage), seconds) << ticks;
  }

  MonsterBattleReport monster;
  monster.MonsterHealthBeforeHit = 100;
  // 100 less 99 leaves 1 and the monster lives; a delta of 100 leaves 0 and counts as killed.
  monster.MonsterHealthDelta = 99;
  monster.Energy = 50;
  EXPECT_EQ(ReportOutcomes::MonsterHealthAfter(monster), 1);
  EXPECT_FALSE(ReportOutcomes::MonsterKilled(monster));
  monster.MonsterHealthDelta = 100;
  EXPECT_TRUE(ReportOutcomes::MonsterKilled(monster));
  // Without an energy delta the hero keeps the 50 he had.
  EXPECT_EQ(ReportOutcomes::HeroEnergyAfter(monster), 50);
  monster.EnergyDelta = MakeRef<HeroEnergyDelta>();
  // The delta is signed and is added: 50 and -20 give 30.
  monster.EnergyDelta->Delta = -20;
  EXPECT_EQ(ReportOutcomes::HeroEnergyAfter(monster), 30);
  // The lowest 64-bit number must come through without being clamped to zero. Energy is set to 0
  // so that the sum still fits.
  monster.EnergyDelta->Delta = std::numeric_limits<std::int64_t>::min();
  monster.Energy = 0;
  EXPECT_EQ(ReportOutcomes::HeroEnergyAfter(monster), std::numeric_limits<std::int64_t>::min());
}

TEST(ReportsRanges, PagesCountFromOneAndTheFirstSendsNoOffset) {
  const auto first = ReportRanges::ForPage(1, 20);
  EXPECT_EQ(first->StartOffset, 0);
  // Only field 2, the limit of 20 (hex 14), is on the wire; an offset of zero is left out.
  EXPECT_EQ(WireOf(*first), "10 14");
  // Two full pages come before page 3, so the offset is 2 times 20.
  EXPECT_EQ(ReportRanges::ForPage(3, 20)->StartOffset, 40);
  EXPECT_THROW(ReportRanges::ForPage(0, 20), ArgumentOutOfRangeError);
  EXPECT_THROW(ReportRanges::ForPage(1, 0), ArgumentOutOfRangeError);
  // The offset would be nearly 43 billion, far beyond 32 bits, so the page is refused instead of
  // wrapping round to a wrong offset.
  EXPECT_THROW(ReportRanges::ForPage(std::numeric_limits<std::int32_t>::max(), 20), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace orbisk
