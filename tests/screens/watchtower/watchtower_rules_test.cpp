// The watchtower search's rules that need no screen: what each kind asks the server for, the level range of each
// entry of the level lists, the order of a page, and the level bands a watchtower reaches.
#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "screens/watchtower/watchtower_items.h"
#include "screens/watchtower/watchtower_tabs.h"
#include "ui/navigation/watchtower_navigation.h"

namespace orbisk {
namespace {

using O = KingdomCellObjectType;
using G = KingdomCellGeneratorType;

// A lair asks for the same object type as the gathering fields, but with EmptyGenerator and the
// hideout flag set. Row kinds are 0 for towns, 1 for invaders and 2 for everything else in the
// table.
TEST(WatchtowerRules, EachKindAsksForItsObjectsAndShowsItsRow) {
  struct Case {
    ELocationType type;
    O object;
    G generator;
    bool lair;
    int row;
  };
  const Case cases[] = {
      {ELocationType::Town, O::UserCity, G::EmptyGenerator, false, 0},
      {ELocationType::Farmlands, O::ResourceGenerator, G::FoodGenerator, false, 2},
      {ELocationType::GoldFields, O::ResourceGenerator, G::GoldGenerator, false, 2},
      {ELocationType::HewersCamp, O::ResourceGenerator, G::StoneGenerator, false, 2},
      {ELocationType::Invader, O::Monster, G::EmptyGenerator, false, 1},
      {ELocationType::InvadersLair, O::ResourceGenerator, G::EmptyGenerator, true, 2},
      {ELocationType::Ruins, O::PassiveRuins, G::EmptyGenerator, false, 2},
      {ELocationType::RuinResource, O::RuinResourceGenerator, G::EmptyGenerator, false, 2},
  };
  for (const auto& c : cases) {
    const auto query = QueryOf(c.type);
    EXPECT_EQ(query.objectType, c.object) << EnumName(c.type);
    EXPECT_EQ(query.generatorKind, c.generator) << EnumName(c.type);
    EXPECT_EQ(query.monsterHideout, c.lair) << EnumName(c.type);
    EXPECT_EQ(RowKindOf(c.type), c.row) << EnumName(c.type);
  }
}

// Index 0 is the whole range. For towns index n covers 5(n-1)+1 to 5n, so 5 gives 21 to 25; for
// the other kinds index n is level n itself, so 3 gives 3 to 3.
TEST(WatchtowerRules, TownsGoByBandsOfFiveLevelsAndOtherKindsByOneLevel) {
  struct Case {
    ELocationType type;
    int index, min, max;
  };
  const Case cases[] = {
      {ELocationType::Town, 0, 1, 25},     {ELocationType::Town, 1, 1, 5},      {ELocationType::Town, 5, 21, 25},
      {ELocationType::Farmlands, 0, 1, 6}, {ELocationType::Farmlands, 3, 3, 3}, {ELocationType::Invader, 6, 6, 6},
  };
  for (const auto& c : cases) {
    const auto range = LevelRangeOf(c.type, c.index);
    EXPECT_EQ(range.MinimalLevel, c.min) << EnumName(c.type) << " " << c.index;
    EXPECT_EQ(range.MaximalLevel, c.max) << EnumName(c.type) << " " << c.index;
  }
}

TEST(WatchtowerRules, APageGoesNearestFirstAndKeepsTheServersOrderAmongEqualDistances) {
  // The level plays no part in the distance and serves as a tag to recognise each entry after
  // sorting.
  const auto at = [](int x, int y, int level) {
    auto obj = MakeRef<WatchTowerObject>();
    obj->Location = MakeRef<KingdomLocation>();
    obj->Location->X = x;
    obj->Location->Y = y;
    obj->ObjectLevel = level;
    return obj;
  };
  // Seen from (10, 10) the distances are 10, 3, 3 and 3, and the last entry has no location at
  // all.
  std::vector<Ref<WatchTowerObject>> page = {at(20, 10, 1), at(13, 10, 2), at(10, 13, 3), at(7, 10, 4),
                                             MakeRef<WatchTowerObject>()};
  KingdomLocation city;
  city.X = 10;
  city.Y = 10;
  // The sort has to be stable: tags 2, 3 and 4 are equally far and must stay in the order they
  // came in.
  SortByDistance(page, city);
  std::vector<int> levels;
  levels.reserve(page.size());
  for (const auto& obj : page) levels.push_back(obj->ObjectLevel);
  EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 1, 0})) << "three at distance 3 in the reply's order, none last";
}

// Band i covers levels 2i+1 and 2i+2, so level 4 reaches band 0 (1-2) and band 1 (3-4) but not
// band 2, which starts at 5. The last of the eleven bands, index 10, holds level 21 alone.
TEST(WatchtowerRules, AWatchtowerOfLevelFourReachesTheFirstTwoBands) {
  const auto bands = WatchtowerBonuses(4);
  ASSERT_EQ(bands.size(), 11u);
  EXPECT_TRUE(bands[0].isReached);
  EXPECT_TRUE(bands[1].isReached);
  EXPECT_FALSE(bands[2].isReached);
  EXPECT_FALSE(bands[10].isReached);
  EXPECT_EQ(bands[1].levels, "3-4");
  EXPECT_EQ(bands[9].levels, "19-20");
  EXPECT_EQ(bands[10].levels, "21");
  EXPECT_EQ(bands[10].localeId, "WatchtowerBonusDescription21");
}

TEST(WatchtowerRules, AnInvasionsCountdownTicksEverySecondInItsLastWeekOnly) {
  // A day in ticks of 100 nanoseconds, ten million to the second.
  constexpr std::int64_t kDay = 24LL * 3600 * 10'000'000;
  // The argument is the time left in ticks, the result a period in seconds: 60 with eight days
  // left, 1 with six.
  EXPECT_EQ(WatchtowerItemMonster::RemindPeriodSeconds(8 * kDay), 60);
  EXPECT_EQ(WatchtowerItemMonster::RemindPeriodSeconds(6 * kDay), 1);
}

}  // namespace
}  // namespace orbisk
