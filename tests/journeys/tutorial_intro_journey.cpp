// The first start of a new player: the intro plays before the city, can be skipped or watched to its end, and is
// never offered again.
#include <algorithm>
#include <string>

#include "journeys/support/journey.h"
#include "sandbox/player.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::journeys {
namespace {

class TutorialIntroJourney : public Journey {
 protected:
  // A client whose new player has seen nothing of the tutorial yet: the snapshot waits until the player is told so.
  Player LaunchNewPlayer() {
    Server().Delay("GetFullState");
    Player player = Launch(GetParam());
    player.WaitUntil([&] { return player.CallsOf("GetFullState") > 0; }, 20s);
    Server().Run([](sandbox::SandboxWorld& world) {
      for (const auto& account : world.Accounts().Accounts())
        world.PlayerOf(account).State->TutorialProgress->Progress = 0;
    });
    Server().Release("GetFullState");
    return player;
  }

  static bool FramesUntilSeen(Player& player, std::string_view text, int limit = 900) {
    for (int i = 0; i < limit && !player.Sees(text); ++i) player.Frame();
    player.Frames(2);
    return player.Sees(text);
  }

  int ServerProgress() {
    int progress = -1;
    Server().Run([&](sandbox::SandboxWorld& world) {
      for (const auto& account : world.Accounts().Accounts())
        progress = world.PlayerOf(account).State->TutorialProgress->Progress;
    });
    return progress;
  }
};

TEST_P(TutorialIntroJourney, ANewPlayerSkipsTheIntroIntoTheCityAndNeverSeesItAgain) {
  Player player = LaunchNewPlayer();
  ASSERT_TRUE(FramesUntilSeen(player, "Skip"));
  EXPECT_TRUE(player.Sees("A young kingdom wakes"));
  EXPECT_EQ(ServerProgress(), 1);
  // Into the fight.
  player.Wait(std::chrono::seconds(4));
  EXPECT_TRUE(player.Sees("Orc raiders strike"));
  player.Picture("TutorialIntro");
  player.Tap("Skip");
  EXPECT_FALSE(player.Sees("Skip"));
  player.FinishSignIn();
  EXPECT_FALSE(player.Sees("Orc raiders strike"));
  player.Picture("TutorialIntroAfter");

  player.Restart();
  EXPECT_EQ(player.CallsOf("SetTutorialProgress"), 1);
  EXPECT_FALSE(player.Sees("Skip"));
  EXPECT_EQ(ServerProgress(), 1);
}

TEST_P(TutorialIntroJourney, TheIntroPlaysToItsEndWithoutATap) {
  Player player = LaunchNewPlayer();
  ASSERT_TRUE(FramesUntilSeen(player, "Skip"));
  player.Wait(std::chrono::seconds(10));
  EXPECT_TRUE(player.Sees("Now your city waits"));
  player.Picture("TutorialIntroEnd");
  player.Wait(std::chrono::seconds(4));
  EXPECT_FALSE(player.Sees("Skip"));
  player.FinishSignIn();
  EXPECT_EQ(player.CallsOf("SetTutorialProgress"), 1);
}

ORBISK_JOURNEY_KINDS(TutorialIntroJourney);

}  // namespace
}  // namespace orbisk::journeys
