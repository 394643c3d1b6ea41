// A player comes back: a city that built, trained, fought a monster and started an upgrade is found again after the
// sandbox stopped (as on SIGTERM) and started over the same folder, with the upgrade finished once its time passed,
// the army, the report and the hospital where they were left.
#include <algorithm>
#include <string>

#include "game/game.h"
#include "journeys/army_journey.h"
#include "journeys/march_helpers.h"
#include "journeys/support/city_sight.h"
#include "sandbox/sandbox_world.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "state/user_army_manager.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kFarm = 26;
constexpr int kFreeField = 31;
constexpr int kBarracks = 3;

std::uint64_t Sum(const std::vector<Ref<Troop>>& troops) {
  std::uint64_t sum = 0;
  for (const auto& troop : troops) sum += troop ? troop->Amount : 0;
  return sum;
}

class WorldKeptJourney : public ArmyJourney {
 protected:
  // Closes the windows over the city, one Escape at a time, until `title` is no longer shown.
  static void CloseAll(Player& player, std::string_view title) {
    for (int i = 0; i < 4 && player.Sees(title); ++i) {
      player.Press(engine::keys::kEscape);
      player.Frames(12);
    }
  }
  static void OpenBuilding(Player& player, int place) {
    TapPlace(player, place);
    player.Wait(2s);
  }
};

TEST_P(WorldKeptJourney, TheCityIsFoundAgainAfterTheSandboxStopsAndStarts) {
  KeepWorldOnDisk();
  Player player = Enter();

  // A farm on an empty plate.
  TapPlace(player, kFreeField);
  player.Wait(2s);
  player.Tap("Farm");
  player.Frames(12);
  player.Tap("Build");
  player.Wait(8s);
  ASSERT_EQ(SeesBuildingAt(player, kFreeField)->level, 1);

  // Twenty militia.
  TapPlace(player, kBarracks);
  player.Wait(2s);
  player.Tap("Troops");
  player.Frames(12);
  OpenUnit(player, "Infantry1", "Train");
  TypeAmount(player, "20");
  player.Tap("TrainTroops");
  player.Frames(12);
  player.Wait(25s);
  CloseAll(player, "Militia");
  const auto trained = Sum(Game::State().UserArmy().CityArmy());

  // A fight with the monster beside the city, lost by the small army: wounded come home and a report comes.
  KingdomLocation city;
  Server().Run([&](sandbox::SandboxWorld& world) {
    city = *world.FindPlayer(world.Accounts().Accounts().front().Id)->State->CityLocation;
  });
  auto army = MakeRef<ArmyState>();
  auto troop = MakeRef<Troop>(*Game::State().UserArmy().CityArmy().front());
  troop->Amount = 40;
  army->Troops.push_back(troop);
  auto monster = MakeRef<KingdomLocation>(city);
  monster->X += 4;
  monster->Y += 3;
  Game::State().MapManager().Context().UserMarches().StartMarch(MarchKind::ArmyMarch, army, monster, false, {});
  player.Frames(3);
  ASSERT_TRUE(WaitUntilHome(player));
  ASSERT_GT(Game::State().ReportsManager().UnreadReports(), 0u);
  const auto reports = Game::State().ReportsManager().UnreadReports();
  const auto atHome = Sum(Game::State().UserArmy().CityArmy());
  const auto wounded = Sum(Game::State().UserArmy().WoundedArmy()) + Sum(Game::State().UserArmy().HealingArmy());
  const auto dead = Sum(Game::State().UserArmy().DeadArmy());

  // An upgrade that outlasts the stop.
  OpenBuilding(player, kFarm);
  player.Tap("Upgrade");
  player.Frames(12);
  ASSERT_EQ(player.CallsOf("Upgrade"), 1);
  const auto level = SeesBuildingAt(player, kFarm)->level;

  player.Stop();
  RestartServer();
  Clock().Advance(TimeSpan::FromHours(2).Ticks());
  Player again = Enter();
  EXPECT_EQ(SeesBuildingAt(again, kFreeField)->level, 1) << "the farm built before";
  EXPECT_EQ(SeesBuildingAt(again, kFarm)->level, level + 1) << "the upgrade ended while the sandbox was down";
  EXPECT_FALSE(SeesBuildingAt(again, kFarm)->hammer);
  EXPECT_EQ(Game::State().ReportsManager().UnreadReports(), reports);
  EXPECT_GE(Sum(Game::State().UserArmy().CityArmy()), atHome);
  EXPECT_GT(trained, 0u);
  EXPECT_EQ(Sum(Game::State().UserArmy().DeadArmy()), dead);
  EXPECT_EQ(Sum(Game::State().UserArmy().WoundedArmy()) + Sum(Game::State().UserArmy().HealingArmy()) +
                Sum(Game::State().UserArmy().CityArmy()),
            wounded + atHome)
      << "the wounded are where they were left";
  again.Picture("CityAfterRestart");
}

ORBISK_JOURNEY_KINDS(WorldKeptJourney);

}  // namespace
}  // namespace orbisk::journeys
