// The city lives: walkers go along its roads over a few seconds of the clock, the counselor wanders the square with
// his bubble over him, and the animation setting switches it all off.
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "journeys/support/journey.h"
#include "state/client_counselor_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

class CityLifeJourney : public Journey {};

TEST_P(CityLifeJourney, WalkersGoAlongTheRoadsAndTheCounselorStandsWithHisBubble) {
  Player player = Enter();
  auto walker = player.Stage().FindObject("CityRoot/Life/WalkerEast");
  auto counselor = player.Stage().FindObject("CityRoot/Life/Counselor");
  auto bubble = player.Stage().FindObject("CityRoot/Life/CounselorBubble");
  ASSERT_TRUE(walker && counselor && bubble);
  const Vector3 start = walker->Transform().WorldPosition();
  player.Wait(6s);
  const Vector3 later = walker->Transform().WorldPosition();
  EXPECT_NE(start, later) << "the walker has walked";
  EXPECT_NEAR(later.x - start.x, -(later.y - start.y) * 2, 0.05f) << "along the road's line on the grid";
  const bool counselorOn = Game::State().CounselorManager().CurrentState() == CounselorState::Enabled;
  EXPECT_EQ(counselor->ActiveInHierarchy(), counselorOn);
  EXPECT_EQ(bubble->ActiveInHierarchy(), counselorOn);
  player.Picture("CityLife");

  Game::Settings().IsAnimationsOn = false;
  Game::Settings().SaveSettings();
  player.Frame();
  EXPECT_FALSE(walker->ActiveInHierarchy()) << "the life is off with the animation setting";
  Game::Settings().IsAnimationsOn = true;
  Game::Settings().SaveSettings();
  player.Frame();
  EXPECT_TRUE(walker->ActiveInHierarchy());
}

ORBISK_JOURNEY_KINDS(CityLifeJourney);

}  // namespace
}  // namespace orbisk::journeys
