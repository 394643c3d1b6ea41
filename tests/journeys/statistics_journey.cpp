// The city's statistics from the profile: eighteen statistics under four headers, food with the army's upkeep,
// silver that no store house protects, the attacks' ratio from the server's record, no research learnt, and a
// statistic of the record opened before the record has come.
#include <string>

#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class StatisticsJourney : public Journey {
 protected:
  Player OpenStatistics() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowProfile");
    player.Frames(kSettle);
    player.Tap("Statistics");
    player.Frames(kSettle);
    return player;
  }

  static void Open(Player& player, const std::string& statistic) {
    player.Tap(statistic);
    player.Frames(kSettle);
  }

  static void Back(Player& player) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
};

TEST_P(StatisticsJourney, TheListShowsItsGroupsAndEachResourceOpensItsDetail) {
  Player player = OpenStatistics();
  for (const char* header : {"Resources", "Military", "Bonuses"}) EXPECT_TRUE(player.Sees(header)) << header;
  EXPECT_TRUE(player.Sees("an hour"));
  EXPECT_EQ(player.CallsOf("GetMyStatistics"), 1);
  player.Picture("CitadelStaticticsTab");

  Open(player, "Food");
  EXPECT_TRUE(player.Sees("Statistics: Food"));
  EXPECT_TRUE(player.Sees("Eaten by the army an hour"));
  EXPECT_TRUE(player.Sees("Upkeep"));
  player.Picture("CitadelStatInfoTab");
  Back(player);

  Open(player, "Silver");
  EXPECT_TRUE(player.Sees("Safe in the store houses"));
  EXPECT_EQ(player.TextBeside("Safe in the store houses", [](const std::string& text) { return text == "0"; }), "0");
  Back(player);

  Open(player, "Attack");
  EXPECT_TRUE(player.Sees("Won to lost"));
  EXPECT_TRUE(player.Sees("1.4")) << "7 won to 5 lost";
  Back(player);

  Open(player, "Knowledge");
  EXPECT_TRUE(player.Sees("No research learnt yet."));
  Back(player);
  EXPECT_EQ(player.CallsOf("GetMyStatistics"), 1) << "coming back asks nothing";
}

TEST_P(StatisticsJourney, AStatisticOpenedBeforeTheRecordShowsThatItHasNotCome) {
  Server().Delay("GetMyStatistics");
  Player player = OpenStatistics();
  Open(player, "Reinfocement");
  EXPECT_TRUE(player.Sees("The statistics have not come yet."));
  Back(player);
  Server().Release("GetMyStatistics");
  player.Frames(2);
  Open(player, "Reinfocement");
  EXPECT_TRUE(player.Sees("Battles joined"));
}

ORBISK_JOURNEY_KINDS(StatisticsJourney);

}  // namespace
}  // namespace orbisk::journeys
