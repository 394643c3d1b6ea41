// What the alliance's lists and statistics make of a reply: the five rank groups, the hand-over candidates, the ranks
// the rank editor offers, and the statistics' rows with their ratio and the records a reply lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "model/format/data_format_ex.h"
#include "protocol/messages.h"
#include "screens/alliance/alliance_management.h"
#include "screens/alliance/alliance_member_popups.h"
#include "screens/alliance/alliance_members_tab.h"
#include "screens/alliance/alliance_statistics_tab.h"

namespace orbisk {
namespace {

// The id is made but left unfilled: these tests tell members apart by name.
Ref<UserInfoCropped> Member(const std::string& name, AllianceMemberRank rank, std::int64_t influence) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserId = MakeRef<UserId>();
  user->UserName = name;
  user->Rank = rank;
  user->Influence = influence;
  return user;
}

Ref<UserInfoOnlineStatus> Online(const Ref<UserInfoCropped>& user) {
  auto status = MakeRef<UserInfoOnlineStatus>();
  status->MembersInfo = user;
  return status;
}

// Headers as their rank's name, members by name.
std::vector<std::string> Names(const std::map<int, Alliance_MembershipTab::Entry>& listed) {
  std::vector<std::string> names;
  // The map walks its indices in ascending order, so the names come out in the order the rows
  // stand in the list.
  for (const auto& [index, entry] : listed) {
    if (const auto* rank = std::get_if<AllianceMemberRank>(&entry)) {
      names.emplace_back(EnumName(*rank));
    } else {
      // An entry is either a rank or a member; std::get would throw if it were neither expected
      // kind.
      names.emplace_back(std::get<Ref<UserInfoOnlineStatus>>(entry)->MembersInfo->UserName.Value());
    }
  }
  return names;
}

TEST(AllianceLists, MembersStandInFiveRankGroupsByInfluenceTheWarriorsAmongThem) {
  // Given out of order on purpose. The result has eleven rows: five headers and six members.
  // General is empty but keeps its header, High with 900 comes before Low and Same with 500 each,
  // and Gone, who is not a member, is left out.
  const std::vector<Ref<UserInfoOnlineStatus>> members = {
      Online(Member("Rook", AllianceMemberRank::Rookie, 10)),
      Online(Member("Low", AllianceMemberRank::Ensign, 500)),
      Online(Member("War", AllianceMemberRank::Warrior, 50)),
      Online(Member("High", AllianceMemberRank::Ensign, 900)),
      Online(Member("Same", AllianceMemberRank::Ensign, 500)),
      Online(Member("Boss", AllianceMemberRank::Chief, 1)),
      Online(Member("Gone", AllianceMemberRank::NotAMember, 7)),
  };
  EXPECT_EQ(Names(Alliance_MembershipTab::Listed(members)),
            (std::vector<std::string>{"Chief", "Boss", "General", "Ensign", "High", "Low", "Same", "Warrior", "War",
                                      "Rookie", "Rook"}))
      << "empty groups keep their header; equal influence keeps the given order";
}

TEST(AllianceLists, TheLeadershipGoesToAnyoneButTheChiefLowestRankFirst) {
  // All have the same influence, so rank alone decides the order. The two rookies keep the order
  // they were given in, and a list holding only the chief leaves no candidate.
  const auto candidates = Alliance_TransferPowerTab::Candidates({
      Member("Gen", AllianceMemberRank::General, 1),
      Member("Boss", AllianceMemberRank::Chief, 1),
      Member("Rook", AllianceMemberRank::Rookie, 1),
      Member("War", AllianceMemberRank::Warrior, 1),
      Member("Rook2", AllianceMemberRank::Rookie, 1),
  });
  std::vector<std::string> names;
  for (const auto& member : candidates) names.emplace_back(member->UserName.Value());
  EXPECT_EQ(names, (std::vector<std::string>{"Rook", "Rook2", "War", "Gen"}));
  EXPECT_TRUE(Alliance_TransferPowerTab::Candidates({Member("Boss", AllianceMemberRank::Chief, 1)}).empty());
}

TEST(AllianceLists, TheRankEditorOffersTheRanksBelowThePlayersOwn) {
  using R = AllianceMemberRank;
  // Strictly below the player's own rank and highest first: a chief gets four choices, a general
  // three. A rookie has nobody below, and someone outside the alliance gets none either.
  EXPECT_EQ(AllianceChangeMemberRankContent::Offered(R::Chief),
            (std::vector<R>{R::General, R::Ensign, R::Warrior, R::Rookie}));
  EXPECT_EQ(AllianceChangeMemberRankContent::Offered(R::General), (std::vector<R>{R::Ensign, R::Warrior, R::Rookie}));
  EXPECT_TRUE(AllianceChangeMemberRankContent::Offered(R::Rookie).empty());
  EXPECT_TRUE(AllianceChangeMemberRankContent::Offered(R::NotAMember).empty());
}

TEST(AllianceLists, TheHelpRatioHasTwoDecimalsAndADashWhileNoneWasAsked) {
  struct Case {
    std::int32_t asked, provided;
    std::string shown;
  };
  // The ratio is provided over asked: 3 for 2 is 1.5, and 2 for 3 is 0.666..., rounded to 0.67.
  // Trailing zeros are dropped, so 4 for 4 is "1". With nothing asked there is nothing to divide
  // by: help given then shows a dash, and no help at all shows "0".
  for (const auto& [asked, provided, shown] :
       {Case{0, 0, "0"}, Case{2, 3, "1.5"}, Case{3, 2, "0.67"}, Case{0, 4, "–"}, Case{4, 4, "1"}}) {
    EXPECT_EQ(Alliance_StatisticTab::HelpRatio(asked, provided), shown) << provided << " for " << asked;
  }
}

TEST(AllianceLists, StatisticsReadAMissingRecordAsZerosAndAddJointRowsOnlyWhenPresent) {
  // None of the nested records is set here, so the rows must be built without reading through a
  // null reference.
  MyAllianceStatistics bare;
  const auto rows = Alliance_StatisticTab::StatToCollection(bare);
  ASSERT_EQ(rows.size(), 33u) << "every row but the convoys' and the joint attacks'";
  EXPECT_EQ(rows.front().Title, "AlStat_AskedHelps");
  EXPECT_EQ(rows.front().Value, "0");
  EXPECT_EQ(rows.back().Title, "AlStat_ArmyHealed");

  MyAllianceStatistics full;
  // Four records are filled in. The military one changes a value in a row that exists anyway; the
  // joint attack and convoy ones bring rows of their own.
  full.TotalMilitaryStatistics = MakeRef<MilitaryStatistics>();
  full.TotalMilitaryStatistics->TroopsKilled = 1'234'567;
  full.TotalJointAttackOffensiveStatistics = MakeRef<AttackStatistics>();
  full.TotalJointAttackDefensiveStatistics = MakeRef<DefenseStatistics>();
  full.TradeConvoyStats = MakeRef<ResourceExchangeByKindStatisticList>();
  auto food = MakeRef<ResourceExchangeByKindStatistics>();
  food->ItemId = MakeRef<InventoryItemId>();
  food->ItemId->Id = std::string("Food");
  food->Received = 300;
  full.TradeConvoyStats->List.push_back(food);
  const auto all = Alliance_StatisticTab::StatToCollection(full);
  // Seven rows more than the 33 of the bare reply. The convoy's row stands near the front, at
  // index 3, and the joint ones close the list, so the last row is no longer "AlStat_ArmyHealed".
  ASSERT_EQ(all.size(), 40u);
  EXPECT_EQ(all[3].Title, "AlStat_FoodInConvoys");
  EXPECT_EQ(all.back().Title, "AlStat_JointDefensesFailed");
  // Looked up by title through a projection, so the check doesn't depend on where the row stands.
  const auto killed =
      std::ranges::find(all, std::string("AlStat_ArmyTroopsKilled"), &Alliance_StatisticTab::StatElement::Title);
  // Stops the test when the row is missing, since the end iterator must not be dereferenced below.
  ASSERT_NE(killed, all.end());
  // The expected text comes from the formatter itself, so the test ties the row to that format
  // without spelling out its separators.
  EXPECT_EQ(killed->Value, DataFormatEx::ToCommaString(std::uint64_t{1234567}));
}

}  // namespace
}  // namespace orbisk
