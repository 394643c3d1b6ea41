// The VIP screens against the sandbox: points bought in the shop raise the level and open the level-up window,
// VIP time runs its timer on the status, and the list of levels shows each with its bonuses.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "protocol/messages.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/profile/vip_screens.h"
#include "state/client_inventory.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class VipJourney : public Journey {
 protected:
  Player OpenStatus() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    // The VIP button of the city's top panel.
    player.Tap("OpenVip");
    player.Frames(kSettle);
    return player;
  }

  // Whether the shown label of that text has the height its line needs, so that nothing beside it covers a part.
  static bool WhollyShown(Player& player, const std::string& text) {
    for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (!label->Object().ActiveInHierarchy() || label->GetText() != text) continue;
      const auto layout = label->CurrentLayout();
      const Rect box = label->Object().Transform().LocalRect();
      return layout && layout->Extent().y >= -0.5f && layout->Extent().Top() <= box.height + 0.5f;
    }
    return false;
  }
};

TEST_P(VipJourney, PointsFromTheShopRaiseTheLevelAndOpenTheLevelUpWindow) {
  Player player = OpenStatus();
  EXPECT_TRUE(player.Sees("VIP 1"));
  EXPECT_TRUE(player.Sees("Your VIP status is not active"));
  // The level's bonuses are named as a player reads them, the chat's badge among them.
  EXPECT_TRUE(player.Sees("VIP badge in chat"));
  EXPECT_FALSE(player.Sees("+1")) << "the chat's badge is a switch that the level turns on, not a figure to add";
  // The ring marks every level of the game data, and none that the game does not have.
  const auto ringShows = [&](std::uint32_t level) {
    const auto texts = ScreenReader(player.Stage()).Texts();
    return std::ranges::any_of(texts, [&](const ShownText& text) { return text.text == std::to_string(level); });
  };
  const auto levels = Game::Data().GetMaxVipLevel();
  for (std::uint32_t level = 1; level <= levels; ++level) EXPECT_TRUE(ringShows(level)) << "level " << level;
  EXPECT_FALSE(ringShows(levels + 1)) << "the ring shows a level past the game's " << levels;
  player.Picture("VipStatusTab");

  player.Tap("GetPoints");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("points to the next level")) << "the shop's header counts the points still missing";
  EXPECT_TRUE(WhollyShown(player, "0/500")) << "the header's points are squeezed under the bar";
  const auto gold = Game::State().Inventory().Get("Gold");
  // The card of a thousand points, bought with gold as a player buys it.
  player.TapBeside("Adds 1\u2005000 VIP points.", "Buy");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), gold - 100) << "paid for in gold";
  EXPECT_EQ(Game::State().VipStatusManager().GetState()->VipLevel, 2u) << "the points are added as bought";
  EXPECT_TRUE(player.Sees("VIP level 2"));
  EXPECT_TRUE(player.Sees("100 points to the next level")) << "the header counts on from the new level";
  player.Picture("VipLevelUp");
  player.Tap("ShowVipLevelBonuses");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("VIP 2")) << "the status tab shows the new level";
  EXPECT_TRUE(player.Sees("Bonuses of VIP 2"));
}

TEST_P(VipJourney, VipTimeBoughtInTheShopRunsItsTimerAndTheLevelsListShowsEveryLevel) {
  Player player = OpenStatus();
  player.Tap("ActivateVIPStatus");
  player.Frames(kSettle);
  // A day of VIP time, bought with gold in the shop the status opens, as a player buys it: it runs at once.
  const auto gold = Game::State().Inventory().Get("Gold");
  player.TapBeside("run 1 day longer", "Buy");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().Inventory().Get("Gold"), gold - 120) << "paid for in gold";
  EXPECT_TRUE(player.Sees("VIP time: ")) << "the shop's header shows the time bought";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(Game::State().VipStatusManager().VipStatusIsActive());
  EXPECT_TRUE(player.Sees("Active: "));
  EXPECT_FALSE(player.Sees("Your VIP status is not active"));

  player.Tap("ShowVIPLevelBonuses");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("VIP level 1"));
  EXPECT_TRUE(player.Sees("VIP level 2"));
  EXPECT_TRUE(player.Sees("more points to reach it"));
  player.Picture("VipStatusBonusesTab");
}

// The player's own level while no VIP time runs: its row names the level alone in the middle of its height, where a
// blank line of points stood under the name and the timer's "Active" might stand beside it.
TEST_P(VipJourney, TheLevelsListShowsTheOwnLevelAloneWhileVipRestsInactive) {
  Player player = OpenStatus();
  ASSERT_FALSE(Game::State().VipStatusManager().VipStatusIsActive());
  player.Tap("ShowVIPLevelBonuses");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("VIP level 1"));
  EXPECT_FALSE(player.Sees("Active"));
  int reached = 0;
  for (const auto& item : player.Stage().FindObjectsOfType<VipStatus_BonusesTabLevelItem>()) {
    if (!item->Object().ActiveInHierarchy() || !item->NeededPoints().empty()) continue;
    ++reached;
    EXPECT_FALSE(item->VipStatusIsActive()) << "no VIP time runs";
    const Rect row = item->Object().Child(0)->Transform().WorldRect();
    for (const auto& label : item->Object().GetComponentsInChildren<engine::ui::Text>()) {
      if (!label->Object().ActiveInHierarchy() || label->GetText() != item->LevelDescription()) continue;
      EXPECT_NEAR(label->Object().Transform().WorldRect().Center().y, row.Center().y, 4.0f)
          << item->LevelDescription() << " stands off the middle of its row";
    }
  }
  EXPECT_GE(reached, 1) << "the player's own level";
  player.Picture("VipLevelsInactive");
}

// A level reached while VIP time runs: the level-up window counts that time down as the status tab does.
TEST_P(VipJourney, TheLevelUpWindowCountsTheVipTimeDown) {
  Player player = OpenStatus();
  player.Tap("ActivateVIPStatus");
  player.Frames(kSettle);
  player.TapBeside("run 1 day longer", "Buy");
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("GetPoints");
  player.Frames(kSettle);
  player.TapBeside("Adds 1\u2005000 VIP points.", "Buy");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("VIP level 2"));
  const auto timeLeft = [&player] {
    for (const auto& text : player.Screen()) {
      if (text.starts_with("23h ")) return text;
    }
    return std::string();
  };
  const std::string before = timeLeft();
  ASSERT_FALSE(before.empty()) << "the window shows the VIP time left";
  player.Wait(std::chrono::seconds(3));
  const std::string after = timeLeft();
  EXPECT_FALSE(after.empty());
  EXPECT_NE(after, before) << "the time left stands still at " << before;
}

ORBISK_JOURNEY_KINDS(VipJourney);

}  // namespace
}  // namespace orbisk::journeys
