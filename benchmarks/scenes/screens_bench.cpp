// Opening heavy screens of the city: our work in the worst frame while a screen opens, the first time and again.
// The building's window (its levels, costs and boosts) and the construction window (every building that fits the
// plate) are the heaviest that the city opens from a tap.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/client_loop.h"
#include "engine/input/pointer_event.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "scenes/scene_figures.h"

namespace orbisk::bench {
namespace {

using journeys::Player;

constexpr int kFarm = 26;
constexpr int kFreeField = 31;

class Screens : public journeys::Journey {};

// The worst frame, in ms of the main thread's processor time, from the tap on the place until its window has
// settled; then the window is closed again.
double OpenPlace(Player& player, int place, std::string_view shows) {
  journeys::TapPlace(player, place);
  double worst = player.LastStep().cpuSeconds;
  for (int i = 0; i < 60; ++i) {
    player.Frame();
    worst = std::max(worst, player.LastStep().cpuSeconds);
  }
  EXPECT_TRUE(player.Sees(shows)) << "the window did not open";
  player.Press(engine::keys::kEscape);
  player.Frames(30);
  return worst * 1000;
}

TEST_F(Screens, TheHeaviestScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.Loop().drawing = true;
  player.Frames(30);
  const double firstBuilding = OpenPlace(player, kFarm, "Level 3 of 25");
  const double firstConstruction = OpenPlace(player, kFreeField, "Choose what to build here.");
  double againBuilding = 0, againConstruction = 0;
  for (int i = 0; i < 3; ++i) {
    againBuilding = std::max(againBuilding, OpenPlace(player, kFarm, "Level 3 of 25"));
    againConstruction = std::max(againConstruction, OpenPlace(player, kFreeField, "Choose what to build here."));
  }
  auto& figures = SceneFigures();
  figures.AtMost("our work in the worst frame while a heavy screen opens, first time",
                 std::max(firstBuilding, firstConstruction), kFrameMs, "ms");
  figures.AtMost("the same, opened again", std::max(againBuilding, againConstruction), kFrameMs / 4, "ms");
  figures.Note("building's window, first and again", firstBuilding, "ms");
  figures.Note("", againBuilding, "ms");
  figures.Note("construction window, first and again", firstConstruction, "ms");
  figures.Note("", againConstruction, "ms");
}

}  // namespace
}  // namespace orbisk::bench
