// The debug settings tab on the test scene: the account line, the debug login switch, and a cheat that finds no
// connection to go to.
#include <filesystem>
#include <memory>
#include <random>

#include "engine/input/pointer_event.h"
#include "engine/prefs/preference_store.h"
#include "game/game.h"
#include "game/quality_manager.h"
#include "game/settings_manager.h"
#include "journeys/support/journey.h"
#include "screens/debug/debug_settings_tab.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

class DebugSettingsJourney : public Journey {
 protected:
  DebugSettingsJourney()
      : folder(std::filesystem::temp_directory_path() / ("orbisk-debug-" + std::to_string(std::random_device{}()))),
        prefs(std::make_unique<engine::PreferenceStore>(folder)) {
    Game::Internal::SetSettings(std::make_shared<SettingsManager>(Lifetime::Eternal(), *prefs, QualityLevel::High));
  }
  ~DebugSettingsJourney() override {
    Game::Internal::SetSettings(nullptr);
    prefs.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  std::unique_ptr<engine::PreferenceStore> prefs;
};

TEST_P(DebugSettingsJourney, TheTabNamesTheServerSwitchesTheDebugLoginAndStoresItWhenClosed) {
  Player player = OpenTestScene(GetParam());
  player.Screens()->GetTab(WindowId::DebugSettings, 0)->Open();
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Debug settings"));
  EXPECT_TRUE(player.Sees("Server: "));
  EXPECT_TRUE(player.Sees("; ID: Id: 0; K: 0"));
  EXPECT_TRUE(player.Sees("Build city to tier"));

  player.Tap("Off");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("On"));
  EXPECT_FALSE(player.Sees("Off"));
  EXPECT_TRUE(Game::Settings().ShowDebugLoginWnd);

  // What is typed in the fields is what the cheats take.
  auto* tab = dynamic_cast<DebugSettingsTab*>(player.Screens()->GetTab(WindowId::DebugSettings, 0).Get());
  ASSERT_NE(tab, nullptr);
  player.Tap("DebugCityTier");
  player.Type("12");
  player.Tap("DebugCommand");
  player.Type("help");
  player.Frames(2);
  EXPECT_EQ(tab->CityTier, "12");
  EXPECT_EQ(tab->ConsoleCommand, "help");

  // Without a connection a cheat goes nowhere; the tab says so in the log and stays.
  player.Tap("50M resources");
  player.Frames(2);
  EXPECT_TRUE(player.Sees("Clear resources"));

  player.Press(engine::keys::kEscape);
  player.Frames(12);
  EXPECT_TRUE(player.Screens()->History().empty());
  // Closing the tab saved the switch: a fresh reading of the store has it on.
  SettingsManager reread(Lifetime::Eternal(), *prefs, QualityLevel::High);
  EXPECT_TRUE(reread.ShowDebugLoginWnd);
}

ORBISK_JOURNEY_KINDS(DebugSettingsJourney);

}  // namespace
}  // namespace orbisk::journeys
