// Training troops in the barracks: a count typed and stepped, the busy queue, a speed-up and the troops that join
// the army when the training ends; and dismissing troops.
#include <algorithm>
#include <iostream>

#include "engine/input/pointer_event.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// The starter city's barracks.
constexpr int kBarracks = 3;

class ArmyTrainingJourney : public Journey {
 protected:
  static long Count(const Player& player, std::string_view method) {
    return std::ranges::count(player.Calls(), method);
  }
  static void Dump(const Player& player) {
    for (const auto& line : player.Screen()) std::cerr << "| " << line << "\n";
  }
  Player Enter() {
    Player player = SignIn(GetParam());
    player.Frames(30);
    return player;
  }
  // The barracks' troop list (on a PC the troops tab with the troop information beside it).
  static void OpenTroops(Player& player) {
    TapPlace(player, kBarracks);
    player.Wait(2s);
    player.Tap("Troops");
    player.Frames(12);
  }
  // An order of a unit's row: "Train" or "Dismiss".
  static void OpenUnit(Player& player, std::string_view unit, std::string_view order) {
    player.Tap(std::string(unit) + "." + std::string(order));
    player.Frames(12);
  }
  // Replaces the count in the chooser's field.
  static void TypeAmount(Player& player, const std::string& amount) {
    player.Tap("Amount");
    player.Press('a', engine::kModCtrl);
    player.Type(amount);
    player.Press(engine::keys::kReturn);
    player.Frames(4);
  }
  bool IsPc() const { return GetParam() == BuildKind::Pc; }
};

TEST_P(ArmyTrainingJourney, TrainsACountTypedAndSteppedThatJoinsTheArmy) {
  Player player = Enter();
  OpenTroops(player);
  OpenUnit(player, "Infantry1", "Train");
  ASSERT_TRUE(player.Sees("Militia"));
  EXPECT_TRUE(player.Sees("8m 20s"));  // the most the barracks and the stock allow: 500
  TypeAmount(player, "20");
  EXPECT_TRUE(player.Sees("20s"));
  player.Tap("+");
  player.Frames(4);
  EXPECT_TRUE(player.Sees("21s"));
  player.Picture("TrainingChosen");

  player.Tap("TrainTroops");
  player.Frames(12);
  EXPECT_EQ(Count(player, "TrainUnits"), 1);
  ASSERT_TRUE(player.Sees("These troops are being trained."));
  player.Picture("TrainingRunning");

  player.Wait(25s);
  EXPECT_FALSE(player.Sees("These troops are being trained."));
  EXPECT_TRUE(player.Sees("221"));
  Dump(player);
}

ORBISK_JOURNEY_KINDS(ArmyTrainingJourney);

}  // namespace
}  // namespace orbisk::journeys
