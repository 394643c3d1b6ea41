// The game menu from the HUD's menu button: every entry whose screen is built opens it, the PvP rankings' entry
// waits for a citadel past level 6, and the developer's entry comes with the server's grant, also while the menu
// is shown.
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "game/server_info.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "sandbox/sandbox_world.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class MenuJourney : public Journey {
 protected:
  Player OpenMenu() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    return player;
  }

  static void Back(Player& player) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
};

TEST_P(MenuJourney, EachBuiltEntryOpensItsScreenAndBackReturnsToTheMenu) {
  Player player = OpenMenu();
  EXPECT_TRUE(player.Sees("Profile"));
  EXPECT_TRUE(player.Sees("Settings"));
  EXPECT_FALSE(player.Sees("PvP rankings")) << "a citadel of level 5";
  EXPECT_FALSE(player.Sees("Developer")) << "the sandbox grants no cheats here";
  player.Picture("MenuTab");

  // Entry, and a text that its screen shows.
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"ShowHowToPlay", "How to play"}, {"ShowMarches", "Marches"},       {"ShowAcademy", "Academy"},
      {"ShowLandmarks", "Bookmarks"},   {"ShowSatellites", "Satellites"}, {"ShowAccount", "Accounts"},
      {"OpenInforation", "Game rules"}};
  for (const auto& [entry, shown] : entries) {
    SCOPED_TRACE(entry);
    player.Tap(entry);
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Fortune chest")) << "the menu is covered";
    EXPECT_TRUE(player.Sees(shown));
    Back(player);
    EXPECT_TRUE(player.Sees("Fortune chest")) << "back on the menu";
  }
}

TEST_P(MenuJourney, ThePvpEntryShowsPastCitadelSix) {
  Player player = SignIn(GetParam());
  Server().Run([](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    for (const auto& entry : owner->State->Buildings->Buildings)
      if (entry->Cell->Building->BuildingType == BuildingType::Citadel) entry->Cell->Building->Level = 7;
  });
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  player.Tap("Menu");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("PvP rankings"));
}

TEST_P(MenuJourney, TheDeveloperEntryAppearsOnAGrantWhileTheMenuIsOpen) {
  Player player = OpenMenu();
  EXPECT_FALSE(player.Sees("Developer"));
  ServerVersion granted;
  granted.Capabilities.push_back("CHEATS");
  Game::ServerInfo().Init(granted);
  player.Frames(2);
  EXPECT_TRUE(player.Sees("Developer"));
  player.Tap("ShowDebugSettings");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Debug settings"));
  Game::ServerInfo().Init(ServerVersion{});
}

ORBISK_JOURNEY_KINDS(MenuJourney);

}  // namespace
}  // namespace orbisk::journeys
