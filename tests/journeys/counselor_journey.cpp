// The counselor's popup from the game menu: the tasks open now, and a task's button that closes the popup and opens
// the screen where the task is done.
#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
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

ORBISK_JOURNEY_KINDS(CounselorJourney);

}  // namespace
}  // namespace orbisk::journeys
