// The game menu from the HUD's menu button: every entry whose screen is built opens it (the workshop and the
// navigator once their buildings stand), the PvP rankings' entry waits for a citadel past level 6, and the
// developer's entry comes with the server's grant, also while the menu is shown.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/server_info.h"
#include "journeys/home_city.h"
#include "journeys/support/grid_balance.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/screen_reader.h"
#include "protocol/messages.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/sandbox_world.h"
#include "screens/profile/menu_tab.h"
#include "screens/support/help_tab.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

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

  // The shown entries' pictures of the tab of `Model` that are drawn out of their square, by the entry's name.
  template <class Model>
  static std::vector<std::string> StretchedPictures(Player& player) {
    std::vector<std::string> stretched;
    for (const auto& tab : player.Stage().FindObjectsOfType<Model>()) {
      if (!tab->Object().ActiveInHierarchy()) continue;
      for (const auto& icon : tab->Object().template GetComponentsInChildren<Icon>()) {
        if (!icon->Object().ActiveInHierarchy()) continue;
        const Rect drawn = icon->Object().Transform().WorldRect();
        if (std::abs(drawn.width - drawn.height) > 1.0f) {
          auto entry = icon->Object().Parent();
          while (entry && entry->Parent() && !entry->template GetComponent<KitButton>()) entry = entry->Parent();
          stretched.push_back(entry ? entry->Name() : icon->Object().Name());
        }
      }
    }
    return stretched;
  }
};

TEST_P(MenuJourney, EachBuiltEntryOpensItsScreenAndBackReturnsToTheMenu) {
  Player player = OpenMenu();
  EXPECT_TRUE(player.Sees("Profile"));
  EXPECT_TRUE(player.Sees("Settings"));
  EXPECT_FALSE(player.Sees("PvP rankings")) << "a citadel of level 5";
  EXPECT_FALSE(player.Sees("Developer")) << "the sandbox grants no cheats here";
  // An entry is named as the screen it opens and the rest of the game name it: the map's bookmarks.
  EXPECT_TRUE(player.Sees("Bookmarks"));
  EXPECT_FALSE(player.Sees("Landmarks"));
  player.Picture("MenuTab");
  // Each entry's picture keeps its square, whatever the width of its entry.
  EXPECT_EQ(StretchedPictures<MenuTab>(player), std::vector<std::string>{});
  // The entries stand in the middle of the menu, as much room on their left as on their right.
  EXPECT_TRUE(GridsOffCentre(player.Stage()).empty()) << Describe(GridsOffCentre(player.Stage()));

  // Entry, and a text that its screen shows.
  const std::vector<std::pair<std::string, std::string>> entries = {{"ShowHowToPlay", "How to play"},
                                                                    {"ShowMarches", "Marches"},
                                                                    {"ShowAcademy", "Academy"},
                                                                    {"ShowLandmarks", "Bookmarks"},
                                                                    {"ShowSatellites", "Satellites"},
                                                                    {"ShowAccount", "Accounts"},
                                                                    {"OpenInforation", "Game rules"},
                                                                    {"ShowHero", "Hero's house"},
                                                                    {"ShowQuests", "Chapter 1: The First Walls"},
                                                                    {"ShowMiniMap", "Tap the map to travel there."}};
  for (const auto& [entry, shown] : entries) {
    SCOPED_TRACE(entry);
    player.Tap(entry);
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Fortune chest")) << "the menu is covered";
    EXPECT_TRUE(player.Sees(shown));
    Back(player);
    EXPECT_TRUE(player.Sees("Fortune chest")) << "back on the menu";
  }

  // Help is a popup over the menu.
  player.Tap("ShowHelp");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Talk to other players, or write to the support team."));
  EXPECT_TRUE(player.Sees("Support tickets"));
  player.Picture("MenuHelp");
  Back(player);
  EXPECT_FALSE(player.Sees("Support tickets"));
  EXPECT_TRUE(player.Sees("Fortune chest")) << "back on the menu";
}

// On a small phone's screen every entry's caption is drawn at the small size, as its neighbours' are, where at 360 x
// 740 "Fortune chest" wrapped onto two lines too low for it and shrank below it.
TEST_P(MenuJourney, OnASmallPhoneEveryCaptionKeepsTheSmallSize) {
  if (GetParam() != BuildKind::Phone) GTEST_SKIP() << "the PC's window is not a phone's screen";
  Player player = SignIn(GetParam());
  player.Reshape(360, 740);
  player.Tap("Menu");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Fortune chest"));
  std::vector<std::string> small;
  for (const SizedText& text : ScreenReader(player.Stage()).TextsSmallerThan(30))
    small.push_back(text.text + " at " + std::to_string(text.size));
  EXPECT_EQ(small, std::vector<std::string>{});
  player.Picture("MenuTabSmallPhone");
}

// A help folder opens to its articles and closes again, its row as tall as what it shows each time.
TEST_P(MenuJourney, AHelpFolderOpensToItsArticlesAndClosesToItsHeader) {
  Player player = OpenMenu();
  player.Tap("ShowHowToPlay");
  player.Frames(kSettle);
  auto folders = player.Stage().FindObjectsOfType<HelpFolderItem>();
  auto found = std::ranges::find_if(folders, [](const auto& f) { return !f->Childs().empty(); });
  ASSERT_NE(found, folders.end());
  auto folder = *found;
  const std::string article = folder->Childs().front()->Item.Value();
  auto height = [&] { return folder->Object().Transform().Size().y; };
  const float closed = height();
  EXPECT_GT(closed, 0);
  EXPECT_FALSE(player.Sees(article));

  player.TapBeside(folder->HeaderName(), "Show");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(article));
  const float open = height();
  EXPECT_GT(open, closed + 40) << "the articles below the header";
  player.Picture("HelpFolderOpen");

  player.TapBeside(folder->HeaderName(), "Show");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees(article));
  EXPECT_FLOAT_EQ(height(), closed) << "closed to its header again";
}

// The workshop's and the navigator's entries lead to the buildings' windows once these stand; before the city has a
// watchtower, the navigator's shows the quest that builds one, as the other buildings' entries do.
TEST_P(MenuJourney, TheWorkshopAndTheNavigatorOpenOnceTheirBuildingsStand) {
  Player player = OpenMenu();
  player.Tap("ShowNavigator");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Build the Watchtower")) << "no watchtower: the quest that builds it";
  EXPECT_FALSE(player.Sees("Watchtower levels"));
  Back(player);
  Back(player);

  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
    PlaceBuilding(owner, 7, BuildingType::WatchTower, 4, pushes);
    sandbox::GiveForgeAndWorkshop(owner, world.GameData().Bundle(), world.Now(), pushes);
  });
  player.Frames(kSettle);
  // The toasts of the buildings put up pass before the workshop's picture, which they would cover.
  LetToastsPass(player);
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowWorkShop");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Fortune chest")) << "the menu is covered";
  EXPECT_TRUE(player.Sees("Inlay")) << "the workshop's window";
  EXPECT_FALSE(player.Sees("Build the Workshop"));
  player.Picture("MenuWorkshop");
  Back(player);
  EXPECT_TRUE(player.Sees("Fortune chest")) << "back on the menu";

  player.Tap("ShowNavigator");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Fortune chest")) << "the menu is covered";
  EXPECT_TRUE(player.Sees("Watchtower")) << "the watchtower's window";
  EXPECT_TRUE(player.Sees("Search"));
  player.Picture("MenuNavigator");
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
