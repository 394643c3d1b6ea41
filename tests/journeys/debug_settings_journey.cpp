// The debug settings tab on the test scene: the account line, the debug login switch, and a cheat that finds no
// connection to go to. Signed in to a sandbox that grants cheats, the tier cheats build the city and train an army.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/prefs/preference_store.h"
#include "game/game.h"
#include "game/quality_manager.h"
#include "game/settings_manager.h"
#include "gamedata/city_manager.h"
#include "journeys/support/journey.h"
#include "protocol/city/army_state_values.h"
#include "sandbox/sandbox_world.h"
#include "screens/debug/debug_settings_tab.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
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

class DebugCheatsJourney : public Journey {
 protected:
  static void TypeAndRun(Player& player, const std::string& field, const std::string& tier, const std::string& cheat) {
    player.Tap(field);
    player.Type(tier);
    player.Tap(cheat);
    player.Frames(12);
  }
  // The lowest level of the city's standing buildings.
  static std::int32_t LowestLevel() {
    std::int32_t lowest = 1000;
    for (const auto& cell : Game::State().City().GetAllBuildings())
      if (cell && cell->Building && cell->State == BuildingCellState::Normal)
        lowest = std::min(lowest, cell->Building->Level);
    return lowest;
  }
  // How many troops of the tier stand in the city.
  static std::uint64_t TroopsOfTier(std::int32_t tier) {
    std::uint64_t count = 0;
    for (const auto& troop : Game::State().UserArmy().CityArmy())
      if (troop && troop->CombatUnitType && ArmyStates::GetTier(*troop->CombatUnitType) == tier) count += troop->Amount;
    return count;
  }
};

// A tester raises the city to the third tier, every building at least at its third level, and trains an army of the
// second tier, a thousand of each kind of troop; the sandbox pushes both, so the city and the army show them at once.
TEST_P(DebugCheatsJourney, TheTierCheatsBuildTheCityAndTrainAnArmy) {
  Server().Run([](sandbox::SandboxWorld& world) { world.SetGrantsCheats(true); });
  Player player = Enter();
  ASSERT_LT(LowestLevel(), 3) << "the starter city has buildings below the third level";
  ASSERT_EQ(TroopsOfTier(2), 0u);
  player.Tap("Menu");
  player.Frames(12);
  player.Tap("ShowDebugSettings");
  player.Frames(12);

  TypeAndRun(player, "DebugCityTier", "3", "Build city to tier");
  EXPECT_EQ(player.CallsOf("Cheat_BuildCity"), 1);
  EXPECT_TRUE(player.WaitUntil([] { return LowestLevel() >= 3; }, std::chrono::seconds(5)))
      << "the lowest building stands at level " << LowestLevel();

  TypeAndRun(player, "DebugArmyTier", "2", "Train army of tier");
  EXPECT_EQ(player.CallsOf("Cheat_TrainArmy"), 1);
  EXPECT_TRUE(player.WaitUntil([] { return TroopsOfTier(2) >= 4'000; }, std::chrono::seconds(5)))
      << TroopsOfTier(2) << " troops of the second tier";
  player.Picture("DebugSettingsTierCheats");
}

ORBISK_JOURNEY_KINDS(DebugCheatsJourney);

}  // namespace
}  // namespace orbisk::journeys
