// Floods of pushes that each open a window, as a server in a hurry (or a hostile one) sends them: a thousand of the
// hero's level changes, and a thousand states of a few prize chests. The game is the player's again within a few
// frames: one level-up window names the newest level with what every level crossed grants, and the chests come one
// popup at a time, each once, each claimed as its popup closes; then the menu opens at a tap.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "sandbox/free_rewards.h"
#include "sandbox/methods.h"
#include "screens/profile/event_info_tabs.h"
#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kFlood = 1000;
// The frames in which the screens may take no taps after a flood: a window's show and its animation.
constexpr int kSettle = 12;

class PushFloodJourney : public Journey {
 protected:
  // The menu opens at a tap: the screens take input again.
  static void ExpectTheMenuOpens(Player& player) {
    player.Tap("Menu");
    player.Frames(kSettle);
    EXPECT_TRUE(player.Sees("Fortune chest")) << "the menu does not open after the flood";
  }
};

TEST_P(PushFloodJourney, ALevelUpFloodShowsOneWindowWithTheNewestLevel) {
  Player player = Enter();
  const std::uint32_t start = Game::State().Hero().HeroInfo()->Level;
  constexpr std::int32_t kTop = 21;
  for (int i = 0; i < kFlood; ++i) {
    HeroLevelInfo level;
    // Each level from the next one to the top, pushed again and again.
    level.NewLevel = static_cast<std::int32_t>(start) + 1 + i * (kTop - static_cast<std::int32_t>(start)) / kFlood;
    Server().Push<sandbox::push::HeroLevelChanged>(level);
  }
  player.Frames(kSettle);
  EXPECT_FALSE(player.Screens()->IsInputBlocked()) << "the flood's windows hold the input";
  ASSERT_TRUE(player.Sees("Level up!"));
  const auto window = engine::HandleCast<LevelUpWindow>(player.Screens()->GetTopWindow(WindowId::LevelUp));
  ASSERT_TRUE(window);
  EXPECT_EQ(window->NewLevel(), std::to_string(kTop));
  std::int64_t points = 0;
  for (std::uint32_t level = start + 1; level <= static_cast<std::uint32_t>(kTop); ++level)
    points += Game::Data().GetHeroDescriptorByLevel(level)->MainSkillPoints;
  EXPECT_EQ(window->MainSkillPoints(), "+" + std::to_string(points)) << "the grants of every level crossed";
  player.Picture("LevelUpAfterAFlood");
  player.Tap("CloseLevelUp");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Level up!")) << "another level-up window follows the first";
  ExpectTheMenuOpens(player);
}

TEST_P(PushFloodJourney, APrizeFloodShowsEachChestOnceAndClaimsEach) {
  Player player = Enter();
  constexpr int kChests = 4;
  const auto wood = Game::State().Inventory().Get("CardWood_10K");
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    for (int chest = 0; chest < kChests; ++chest) sandbox::GiveRegistrationBonus(self, world.Now());
    const std::vector<Ref<CustomPrizeChest>> prizes = self.State->CustomPrizes->Prizes;
    for (int i = 0; i < kFlood; ++i) {
      CustomPrizeChestStateChangedNotification changed;
      changed.NewState = prizes[prizes.size() - kChests + i % kChests];
      changed.Id = changed.NewState->Uid;
      pushes.Push<sandbox::push::CustomPrizeChestStateChanged>(changed);
    }
  });
  player.Frames(kSettle);
  EXPECT_FALSE(player.Screens()->IsInputBlocked()) << "the flood's popups hold the input";
  for (int chest = 0; chest < kChests; ++chest) {
    // Each opens once the popup before it has gone.
    player.WaitUntil([&] { return player.Sees("A gift for you"); }, std::chrono::seconds(3));
    ASSERT_TRUE(player.Sees("A gift for you")) << "chest " << chest;
    player.Tap("TakeCustomPrize");
    player.Frames(kSettle);
    EXPECT_EQ(player.CallsOf("ClaimCustomPrizeChest"), chest + 1);
  }
  EXPECT_FALSE(player.Sees("A gift for you")) << "a chest is shown more than once";
  EXPECT_TRUE(player.Screens()->History().empty());
  player.WaitUntil([&] { return Game::State().Inventory().Get("CardWood_10K") == wood + 2 * kChests; });
  EXPECT_EQ(Game::State().Inventory().Get("CardWood_10K"), wood + 2 * kChests) << "every chest's items";
  ExpectTheMenuOpens(player);
}

ORBISK_JOURNEY_KINDS(PushFloodJourney);

}  // namespace
}  // namespace orbisk::journeys
