// The counselor's popup from the game menu: the tasks open now, and a task's button that closes the popup and opens
// the screen where the task is done. In the city a tap on the counselor or on his bubble opens them too, at any zoom,
// and a tap beside them reaches the town.
#include <string>
#include <vector>

#include "city/life/city_counselor_controller.h"
#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "engine/input/input_injector.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "state/client_counselor_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class CounselorJourney : public Journey {};

TEST_P(CounselorJourney, TheResearchTaskOpensTheAcademysCategories) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(kSettle);
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowCounselorPopup");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Your counselor suggests what to do next."));
  player.Picture("CounselorTasksPopup");
  // Every task's button is as wide as the others, the gold one too, whatever the length of its task's words.
  std::vector<float> widths;
  for (const auto& target : ScreenReader(player.Stage()).Controls()) {
    if (target.control->Name() != "Go") continue;
    const auto corners = target.control->Transform().WorldCorners();
    widths.push_back(corners[2].x - corners[0].x);
  }
  ASSERT_GE(widths.size(), 3u) << "the alliance's, the academy's and the barracks' tasks lead somewhere";
  for (const float width : widths) EXPECT_NEAR(width, widths.front(), 1.0f) << "a Go button's width";
  const auto& tasks = Game::State().CounselorManager().ActiveTasksList();
  ASSERT_NE(std::ranges::find(tasks, CounselorTaskKind::Research), tasks.end()) << "a new city's academy is idle";
  EXPECT_TRUE(player.Sees("The academy is idle: start a research."));
  player.TapBeside("The academy is idle: start a research.", "Go");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Your counselor suggests what to do next.")) << "the popup closed";
  EXPECT_TRUE(player.Sees("Academy"));
  // The academy's window shows its research categories, not another of its tabs.
  auto* window = dynamic_cast<GenericWindow*>(player.Screens()->GetCurrentController());
  ASSERT_TRUE(window) << "a window is shown";
  const auto tab = window->GetCurrentTab();
  ASSERT_TRUE(tab);
  EXPECT_NE(tab->ClassName().find("ResearchCategoriesTab"), std::string::npos) << tab->ClassName();
  EXPECT_TRUE(player.Sees("Economy")) << "a research category";
  player.Picture("CounselorResearchCategories");
}

// Taps the city at a point of a picture drawn there (fractions of its width and height from its foot), the camera
// first brought over it at the size given. The figure walks, so the point is read in the frame of the tap.
void TapPicture(Player& player, CityRoot& city, float size, const engine::WorldSprite& picture, Vector2 at) {
  city.Viewport->SetSize(size);
  const Vector3 near = picture.Transform().WorldPosition();
  city.Viewport->SetPosition({near.x, near.y, city.Viewport->Position().z});
  player.Frame();
  const Vector3 foot = picture.Transform().WorldPosition();
  const Vector2 drawn = picture.Size();
  const auto screen = city.Viewport->Camera().WorldToScreen({foot.x + at.x * drawn.x, foot.y + at.y * drawn.y, 0});
  ASSERT_TRUE(screen);
  engine::InputInjector(player.Stage()).Tap({screen->x, screen->y});
  player.Frames(kSettle);
}

TEST_P(CounselorJourney, TheCounselorAndHisBubbleOpenHisTasksWhereTheyAreDrawn) {
  Player player = SignIn(GetParam());
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  ASSERT_EQ(Game::State().CounselorManager().CurrentState(), CounselorState::Enabled);
  player.Frames(kSettle);
  auto city = player.Stage().FindObjectOfType<CityRoot>();
  auto figure = player.Stage().FindObject("CityRoot/Life/Counselor");
  auto bubble = player.Stage().FindObject("CityRoot/Life/CounselorBubble");
  ASSERT_TRUE(city && city->Viewport && figure && bubble);
  const auto bubbleSprite = bubble->GetComponent<engine::WorldSprite>();
  ASSERT_TRUE(bubbleSprite);

  // Where on each the finger comes down: fractions of the drawn picture's width and height from its foot.
  struct Case {
    const char* what;
    bool onBubble;
    float size;
    Vector2 at;
    bool opens;
  };
  const Case cases[] = {
      {"the figure's body", false, 8, {0, 0.5f}, true},
      {"the bubble's middle", true, 8, {0, 0.5f}, true},
      {"the bubble's top, zoomed out", true, 16.38f, {0, 0.92f}, true},
      {"beside the bubble, zoomed out", true, 16.38f, {0.9f, 0.5f}, false},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const auto sprite = test.onBubble ? bubbleSprite : figure->GetComponent<engine::WorldSprite>();
    ASSERT_TRUE(sprite);
    TapPicture(player, *city, test.size, *sprite, test.at);
    EXPECT_EQ(player.Sees("Your counselor suggests what to do next."), test.opens);
    if (player.Sees("Your counselor suggests what to do next.")) {
      if (test.size > 10) player.Picture("CounselorTasksFromTheBubble");
      player.Press(engine::keys::kEscape);
      player.Frames(kSettle);
    }
  }
  // Zoomed out, the bubble is drawn larger, by the scale that it follows (a wide window zooms out less far).
  const float far = bubbleSprite->Size().x, farthest = city->Viewport->Size();
  ASSERT_GT(farthest, 11);
  city->Viewport->SetSize(8);
  player.Frame();
  EXPECT_NEAR(far / bubbleSprite->Size().x, CityCounselorController::BubbleScale(farthest), 0.01f);
}

ORBISK_JOURNEY_KINDS(CounselorJourney);

}  // namespace
}  // namespace orbisk::journeys
