#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "screens/profile/event_info_tabs.h"
#include "screens/profile/events_tab.h"

namespace orbisk {
namespace {

TEST(LadderProgressTest, TheBarFillsAThirdPerCheckpointAndCountsAStepOfNoWidthAsReached) {
  const struct {
    std::uint64_t points;
    std::vector<std::uint64_t> checkpoints;
    float fill;
  } cases[] = {
      {0, {20'000, 50'000, 120'000}, 0.0f},
      {10'000, {20'000, 50'000, 120'000}, 0.5f / 3},
      {20'000, {20'000, 50'000, 120'000}, 1.0f / 3},
      // On the second checkpoint: the sum of two single-precision thirds.
      {50'000, {20'000, 50'000, 120'000}, 0.33333334f + 0.33333334f},
      {85'000, {20'000, 50'000, 120'000}, 2.0f / 3 + 0.5f / 3},
      {120'001, {20'000, 50'000, 120'000}, 1.0f},
      // A first checkpoint of 0, and two equal ones: no division by zero, the step is reached.
      {0, {0, 50'000, 120'000}, 1.0f / 3},
      {50'000, {20'000, 50'000, 50'000}, 2.0f / 3},
      // Fewer than three: the bar in as many steps, full past the last; none leaves it empty.
      {25'000, {50'000}, 0.5f},
      {75'000, {50'000, 100'000}, 0.75f},
      {200'000, {50'000, 100'000}, 1.0f},
      {10, {}, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_FLOAT_EQ(LadderText::Progress(c.points, c.checkpoints), c.fill);
  }
}

TEST(LadderProgressTest, OnlyTheFirstThreeRewardsAreCheckpoints) {
  LadderLeagueInfo ladder;
  for (std::uint64_t points : {10u, 20u, 30u, 40u}) {
    auto reward = MakeRef<LadderRewardInfo>();
    reward->ReachPoints = points;
    ladder.Rewards.push_back(reward);
  }
  EXPECT_EQ(LadderText::Checkpoints(ladder), (std::vector<std::uint64_t>{10, 20, 30}));
}

TEST(EventsTextTest, SpriteNamesTakeTheUnderscoreForm) {
  EXPECT_EQ(EventsText::UnderscoreForm("ah_ShieldsUp_event"), "ah_shields_up_event");
  EXPECT_EQ(EventsText::UnderscoreForm("ResourcesGoal"), "resources_goal");
  EXPECT_EQ(EventsText::UnderscoreForm("Tier2Boost-Big"), "tier2_boost_big");
  EXPECT_EQ(EventsText::UnderscoreForm("ABC"), "abc");
}

}  // namespace
}  // namespace orbisk
