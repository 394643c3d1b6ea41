#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "screens/profile/pvp_ranking_tabs.h"
#include "screens/profile/ranking_tabs.h"

namespace orbisk {
namespace {

std::any Row(int place, std::int64_t score) {
  auto user = MakeRef<UserInfoCropped>();
  user->PVPRanking = score;
  return PVPUserInfoCropped{.pvpRankingPosition = place, .baseInfo = user};
}

// The list as leagues of its headers and places of its rows: "L7", "3".
std::vector<std::string> Shape(const std::vector<std::any>& items) {
  std::vector<std::string> shape;
  for (const auto& entry : items) {
    if (const auto* header = std::any_cast<PVPLeagueInfoItem::PVPLeagueInfoData>(&entry)) {
      shape.push_back("L" + std::to_string(header->league));
    } else if (const auto* row = std::any_cast<PVPUserInfoCropped>(&entry)) {
      shape.push_back(std::to_string(row->pvpRankingPosition));
    }
  }
  return shape;
}

TEST(PvpRankingTest, LeagueHeadersStandAboveTheFirstRowOfEachLeagueEmptyOnesIncluded) {
  const struct {
    std::vector<std::any> items;
    std::vector<std::string> shape;
  } cases[] = {
      // Leagues 7 and 4 side by side: the headers of 6, 5 and 4 between them, highest first.
      {{Row(8, 3'200), Row(9, 1'800)}, {"8", "L6", "L5", "L4", "9"}},
      {{Row(8, 3'200), Row(9, 3'100)}, {"8", "9"}},
      // The first place, in league 3: every league from 20 down to 3 above it.
      {{Row(1, 1'200)},
       {"L20", "L19", "L18", "L17", "L16", "L15", "L14", "L13", "L12", "L11", "L10", "L9", "L8", "L7", "L6", "L5", "L4",
        "L3", "1"}},
      // Not the first place: no headers above the first row.
      {{Row(2, 1'200), Row(3, 400)}, {"2", "L2", "L1", "3"}},
  };
  for (auto [items, shape] : cases) {
    PVPRankingKingdomUsersTab::InsertLeagueHeaders(items);
    EXPECT_EQ(Shape(items), shape);
  }
}

TEST(PvpRankingTest, PlacesPastTenThousandAndTheLeaguesEdgesAreWrittenShort) {
  EXPECT_EQ(PVPRankingUsersTabItem::PositionText(10'000), "10000");
  EXPECT_EQ(PVPRankingUsersTabItem::PositionText(10'001), "9999+");
  EXPECT_EQ(PVPUserInfoCropped{}.pvpLeague(), 0) << "no record";
  EXPECT_EQ(std::any_cast<PVPUserInfoCropped>(Row(1, 499)).pvpLeague(), 1);
  EXPECT_EQ(std::any_cast<PVPUserInfoCropped>(Row(1, 500)).pvpLeague(), 2);
  EXPECT_EQ(std::any_cast<PVPUserInfoCropped>(Row(1, 40'000)).pvpLeague(), 20);
}

TEST(InfluenceRankingTest, AnUnrankedPlayerReadsAsNineHundredNinetyNinePlus) {
  EXPECT_EQ(ARankingUsersTab::PositionText(-1), "999+");
  EXPECT_EQ(ARankingUsersTab::PositionText(0), "1");
  EXPECT_EQ(ARankingUsersTab::PositionText(41), "42");
}

}  // namespace
}  // namespace orbisk
