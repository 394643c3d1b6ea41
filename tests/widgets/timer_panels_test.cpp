// The HUD's timer panels over the game's timer table: which timers get a row and when, rows that go with their
// timers, and the folded panel's summary of the timer that ends first.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.h"
#include "screens/hud_panels/timers_ui_panel.h"
#include "screens/hud_panels/top_timers_ui_panel.h"
#include "timer_state_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct TimerPanelsTest : TimerStateTest {
  engine::Handle<engine::SceneObject> root = engine::SceneObject::CreateRect("Panel");
  engine::Handle<TopTimersUIPanel> panel;

  TimerPanelsTest() {
    auto rowTemplate = engine::SceneObject::CreateRect("Row", root);
    rowTemplate->SetActive(false);
    rowTemplate->AddComponent<TimerWidget>();
    auto summary = engine::SceneObject::CreateRect("Summary", root);
    panel = root->AddComponent<TopTimersUIPanel>();
    panel->timerTemplate = rowTemplate->GetComponent<TimerWidget>();
    panel->timersContainer = engine::SceneObject::CreateRect("Rows", root);
    panel->scrollArea = engine::SceneObject::CreateRect("Scroll", root);
    panel->summaryRow = summary;
    panel->summaryTemplate = summary->AddComponent<TimerWidget>();
    panel->summaryText = engine::SceneObject::CreateRect("Count", root)->AddComponent<engine::ui::Text>();
    panel->itemHeight = 100;
    panel->maxHeight = 300;
  }
  // `left` seconds to go once the speed-ups granted are taken off.
  void RunningBoosted(const std::string& id, TimerKind kind, std::int64_t left, std::uint64_t boost) {
    auto timer = Running(id, kind, left);
    timer->FinishTime += static_cast<std::int64_t>(boost) * kSecond;
    timer->BoostSeconds = boost;
  }
  size_t Rows() const { return panel->Rows() ? panel->Rows()->Count() : 0; }
};

TEST_F(TimerPanelsTest, ARowComesOnceItsCellIsKnownAndGoesWithItsTimer) {
  Frame();
  Running("build", TimerKind::BuildTimer, 500);
  Running("daily", TimerKind::DailyQuestTimer, 500);
  Running("vip", TimerKind::Vip, 500);
  EXPECT_EQ(panel->Rows()->Waiting(), 1u) << "the daily and VIP timers never get a row, so never wait for one";
  Frames(2);
  EXPECT_EQ(Rows(), 0u) << "no cell holds the construction yet";
  EXPECT_EQ(panel->Rows()->Waiting(), 1u);
  Cell(7, BuildingType::Farm, 3, BuildingCellState::Deconstructing, "build");
  Frame();
  ASSERT_EQ(Rows(), 1u);
  auto row = panel->Rows()->Rows().at("build");
  EXPECT_TRUE(row->Inverse()) << "a demolition runs backwards";
  EXPECT_FLOAT_EQ(panel->ScrollHeight(), 100);

  timers->RemoveTimer(*Id("build"));
  Frame();
  EXPECT_EQ(Rows(), 0u);
  EXPECT_FALSE(row);
}

TEST_F(TimerPanelsTest, FoldsIntoTheTimerThatEndsFirstAndCountsThem) {
  Frame();
  for (int i = 0; i < 4; ++i) Running("r" + std::to_string(i), TimerKind::ResearchTimer, 400 + i);
  // 300 s to the server's finish, 250 of them sped up: it ends first, in 50 s.
  RunningBoosted("sped", TimerKind::CraftTimer, 50, 250);
  Frame();
  ASSERT_EQ(Rows(), 5u);
  EXPECT_FLOAT_EQ(panel->ScrollHeight(), 300) << "five rows of 100, at most 300";
  panel->HidePanel();
  Frames(10);  // 0.33 s: still folding
  EXPECT_TRUE(panel->IsRestored());
  Frames(6);
  EXPECT_FALSE(panel->IsRestored());
  EXPECT_FLOAT_EQ(panel->ScrollHeight(), 100);
  ASSERT_TRUE(panel->summaryTemplate->BoundTimer());
  EXPECT_EQ(panel->summaryTemplate->BoundTimer()->Id.Value(), "sped");
  EXPECT_EQ(panel->summaryText->GetText(), texts->Get("ActiveLadder_Category") + ":5");
  panel->ShowPanel();
  EXPECT_TRUE(panel->IsRestored());
}

}  // namespace
}  // namespace orbisk::widgets_test
