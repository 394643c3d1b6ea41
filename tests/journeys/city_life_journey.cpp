// The city lives: walkers go along its roads over a few seconds of the clock, the counselor wanders the square with
// his bubble over him, the pennants sway on the towers, the banner-bearer raises his banner and then lets it sway,
// the chest's colours drift, and the animation setting switches it all off.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/motion/skeleton.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/scene/vector_math.h"
#include "engine/world/world_sprite.h"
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

// The chest by the square drifts through its colours: its material's shader mixes the two of the moment.
TEST_P(CityLifeJourney, TheChestsColoursDriftThroughItsMix) {
  Player player = Enter();
  auto chest = player.Stage().FindObject("CityRoot/Life/Chest");
  ASSERT_TRUE(chest);
  auto sprite = chest->GetComponent<engine::WorldSprite>();
  ASSERT_TRUE(sprite);
  const engine::Material& material = sprite->GetMaterial();
  EXPECT_EQ(material.shader, engine::MaterialShader::Mix);
  ASSERT_TRUE(material.Has("_Color_01") && material.Has("_Color_02") && material.Has("_Ratio"));
  const engine::Color before = material.DrawTint();
  EXPECT_NE(before, engine::Color::White()) << "the chest is tinted";
  player.Wait(5s);
  const engine::Color after = material.DrawTint();
  EXPECT_NE(before, after) << "five seconds on, its colour has moved";
  player.Picture("CityChest");
}

// The pennant's cloth sways to and fro in the picture, by some degrees each way, over a few seconds.
TEST_P(CityLifeJourney, ThePennantsSwayOnTheTowers) {
  Player player = Enter();
  auto cloth = player.Stage().FindObject("CityRoot/Life/Pennant/Cloth");
  ASSERT_TRUE(cloth);
  auto sprite = cloth->GetComponent<engine::WorldSprite>();
  ASSERT_TRUE(sprite);
  float least = sprite->Rotation(), most = sprite->Rotation();
  for (int frame = 0; frame < 90; ++frame) {
    player.Frame();
    least = std::min(least, sprite->Rotation());
    most = std::max(most, sprite->Rotation());
  }
  EXPECT_LT(least, -6.0f);
  EXPECT_GT(most, 6.0f);

  // Each pole stands on one of the walls' towers: its foot is a tower's, so that the cloth flies from the tower's
  // top and not over a building inside the walls.
  auto life = player.Stage().FindObject("CityRoot/Life");
  auto scenery = player.Stage().FindObject("CityRoot/Scenery");
  ASSERT_TRUE(life && scenery);
  int pennants = 0;
  for (size_t i = 0; i < life->ChildCount(); ++i) {
    const engine::SceneObject& pennant = life->ChildAt(i);
    if (pennant.Name() != "Pennant") continue;
    ++pennants;
    const Vector3 foot = pennant.Transform().WorldPosition();
    bool onTower = false;
    for (size_t j = 0; j < scenery->ChildCount() && !onTower; ++j) {
      const engine::SceneObject& piece = scenery->ChildAt(j);
      const Vector3 at = piece.Transform().WorldPosition();
      onTower = piece.Name() == "wall_tower" && std::abs(at.x - foot.x) < 0.01f && std::abs(at.y - foot.y) < 0.01f;
    }
    EXPECT_TRUE(onTower) << "a pennant stands at " << foot.x << ", " << foot.y << ", on no tower";
  }
  EXPECT_EQ(pennants, 4);
}

// The banner-bearer raises his banner twice, then the banner sways on its pole from then on.
TEST_P(CityLifeJourney, TheBannerBearerRaisesHisBannerThenLetsItSway) {
  Player player = Enter();
  auto bearer = player.Stage().FindObject("CityRoot/Life/BannerBearer");
  ASSERT_TRUE(bearer);
  auto skeleton = bearer->GetComponent<engine::Skeleton>();
  ASSERT_TRUE(skeleton);
  auto banner = skeleton->Slot("banner");
  ASSERT_TRUE(banner && banner->Attachment());
  EXPECT_TRUE(banner->Attachment()->sprite.texture) << "the banner's picture is the kit's";
  // Entering the city takes some seconds of the clock: the raises may be over already.
  const std::string first = skeleton->CurrentAnimation();
  EXPECT_TRUE(first == "raise" || first == "idle") << first;
  player.Wait(5s);
  EXPECT_EQ(skeleton->CurrentAnimation(), "idle");
  player.Picture("BannerBearer");
  auto pole = skeleton->Bone("banner");
  float least = 90, most = -90;
  for (int frame = 0; frame < 90; ++frame) {
    player.Frame();
    const auto turn = pole->Transform().LocalRotation();  // about z alone
    const float angle = 2 * std::atan2(turn.z, turn.w) * 180 / std::numbers::pi_v<float>;
    least = std::min(least, angle);
    most = std::max(most, angle);
  }
  EXPECT_LT(least, 2.0f);
  EXPECT_GT(most, 6.0f);
}

ORBISK_JOURNEY_KINDS(CityLifeJourney);

}  // namespace
}  // namespace orbisk::journeys
