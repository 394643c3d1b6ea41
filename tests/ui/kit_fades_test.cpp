// Sliding panels, the scene-swap cover, the stepping panels, the lock of change handlers and the state roots.
#include <gtest/gtest.h>

#include "engine/motion/animator.h"
#include "engine/motion/animator_controller.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui/fades/fade_control.h"
#include "ui/fades/locker.h"
#include "ui/fades/panel_tweeners.h"
#include "ui/fades/swap_scene_screen.h"
#include "ui/root_base.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

// A root type that adds nothing to RootBase except being a different type. The last test sets it
// beside a plain RootBase: after Activate this one's own object is inactive while its child is on,
// whereas the plain root's own object is active.
struct CityRootProbe : RootBase {
  static void Describe(engine::Members<CityRootProbe>& members) { members.Base<RootBase>(); }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::CityRootProbe)

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

// Panels and covers hang under one shared canvas, made anew for each test along with the fixture.
struct Fades : UiTest {
  Handle<SceneObject> canvas = SceneObject::CreateRect("Canvas");

  // The rest position of (100, 50) is the base of the positions expected in the tests that use
  // this helper: a slide adds or subtracts `size` along one axis. Alignment and size are set
  // before the first frame runs.
  Handle<FadeControl> Panel(BorderAlignment align, float size) {
    auto object = SceneObject::CreateRect("panel", canvas);
    object->Transform().SetAnchoredPosition({100, 50});
    auto fade = object->AddComponent<FadeControl>();
    fade->align = align;
    fade->size = size;
    Frame();
    return fade;
  }
};

// Left moves the panel by minus its size: 100 - 200 = -100. FadePosition is 1 when out and 0 when
// in.
TEST_F(Fades, APanelSlidesOutAcrossItsBorderAndBack) {
  auto fade = Panel(BorderAlignment::Left, 200);
  std::vector<float> steps;
  fade->SetParralelAction([&](float value) { steps.push_back(value); });
  fade->FadeOut();
  Frames(60);
  EXPECT_EQ(fade->FadePosition(), 1);
  EXPECT_NEAR(fade->Object().Transform().AnchoredPosition().x, -100, 1);
  ASSERT_GE(steps.size(), 2u);
  // Checked before FadeIn, because the action keeps appending to the same vector and values on the
  // way back need not rise. Equal neighbours pass as sorted.
  EXPECT_TRUE(std::ranges::is_sorted(steps));
  fade->FadeIn();
  Frames(60);
  EXPECT_EQ(fade->FadePosition(), 0);
  EXPECT_NEAR(fade->Object().Transform().AnchoredPosition().x, 100, 1);
}

// A panel in a row: each new layout of the row put it back at its place, and the map's side buttons never slid.
TEST_F(Fades, APanelInARowStaysSlidThroughTheRowsLayoutAndSlidesFromItsNewPlace) {
  using engine::ui::LayoutElement;
  auto row = SceneObject::CreateRect("row", canvas);
  row->Transform().SetSizeDelta({400, 100});
  // With no forced expansion the row's spare width is not shared out, so widening the first
  // element by 50 moves the panel by just 50.
  row->AddComponent<engine::ui::HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
  auto before = SceneObject::CreateRect("before", row);
  auto width = before->AddComponent<LayoutElement>();
  width->SetPreferredWidth(100);
  auto object = SceneObject::CreateRect("panel", row);
  object->AddComponent<LayoutElement>()->SetPreferredWidth(50);
  auto fade = object->AddComponent<FadeControl>();
  fade->align = BorderAlignment::Right;
  fade->size = 80;
  // Pending layout runs after every frame step, so a layout that overwrote the slide would show in
  // the next reading of x.
  const auto frame = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Frame();
      engine::ui::LayoutRebuilder::RunPending(stage);
    }
  };
  frame(1);
  const auto x = [&] { return object->Transform().AnchoredPosition().x; };
  // Read only after the first layout has placed the panel; the later expectations are offsets from
  // this value.
  const float in = x();
  fade->FadeOut();
  frame(60);
  ASSERT_NEAR(x(), in + 80, 1);
  engine::ui::LayoutRebuilder::MarkDirty(*row);
  frame(1);
  EXPECT_NEAR(x(), in + 80, 1) << "a new layout of the row keeps the panel out";
  // The first element grows from 100 to 150, so the panel's place in the row shifts by 50. Still
  // out by 80, it stands at in + 50 + 80 = in + 130, and sliding back must end at in + 50, not at
  // the old place.
  width->SetPreferredWidth(150);
  frame(1);
  EXPECT_NEAR(x(), in + 130, 1) << "out from its new place";
  fade->FadeIn();
  frame(60);
  EXPECT_NEAR(x(), in + 50, 1) << "back at its new place";
}

// Top adds the size to y, 50 + 80 = 130, and Bottom subtracts it, 50 - 80 = -30. Both are compared
// exactly, since the panel is put at its end point rather than eased towards it.
TEST_F(Fades, AnInactivePanelMovesAtOnceAndADisabledOneLandsAtTheEnd) {
  auto hidden = Panel(BorderAlignment::Top, 80);
  hidden->Object().SetActive(false);
  hidden->FadeOut();
  EXPECT_FALSE(hidden->IsSliding());
  EXPECT_EQ(hidden->FadePosition(), 1);
  EXPECT_EQ(hidden->Object().Transform().AnchoredPosition().y, 130);

  auto sliding = Panel(BorderAlignment::Bottom, 80);
  sliding->FadeOut();
  Frame();
  ASSERT_TRUE(sliding->IsSliding());
  sliding->Object().SetActive(false);
  EXPECT_FALSE(sliding->IsSliding());
  EXPECT_EQ(sliding->Object().Transform().AnchoredPosition().y, -30);
  // Both panels are inactive by now, yet still exist. The lists belong to the class, so these
  // counts also rely on no panel from another test being alive.
  EXPECT_EQ(FadeControl::ActiveList().size(), 0u);
  EXPECT_EQ(FadeControl::AllList().size(), 2u);
}

// Two of the three contents are active, so the states run 0 to 2 and the third press wraps to 0.
// Counting the inactive one would give 3 there. CanOpen is false just at state 2, where both
// active contents are used up.
TEST_F(Fades, TheDependentPanelCountsOnlyItsActiveContents) {
  auto panel = SceneObject::CreateRect("panel", canvas);
  auto tweener = panel->AddComponent<UIPanelDependsTweener>();
  for (int i = 0; i < 3; ++i) {
    auto content = SceneObject::CreateRect("content", canvas);
    content->Transform().SetSizeDelta({40, 10});
    if (i == 1) content->SetActive(false);
    tweener->contents.push_back(content);
  }
  std::vector<int> states;
  std::vector<bool> canOpen;
  for (int press = 0; press < 3; ++press) {
    tweener->PlayNextState();
    states.push_back(tweener->CurrentState());
    canOpen.push_back(tweener->CanOpen());
  }
  EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(canOpen, (std::vector<bool>{true, false, true}));
}

TEST_F(Fades, ThePanelOfStatesWithoutStatesSaysSo) {
  // The expected error is announced before anything runs; the press then leaves the state at 0.
  log.ExpectErrors(1);
  auto tweener = SceneObject::CreateRect("panel", canvas)->AddComponent<UIPanelStateTweener>();
  Frame();
  tweener->PlayNextState();
  EXPECT_EQ(tweener->CurrentState(), 0u);
}

TEST_F(Fades, TheSwapCoverCallsBackOnceCoveredAndAtOnceWhenItAlreadyIs) {
  auto coverObject = SceneObject::CreateRect("cover", canvas);
  // Its animator hears "Idle" once the screen is covered and "Open" when it begins to uncover.
  auto animator = coverObject->AddComponent<engine::Animator>();
  {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters = {{"Idle", engine::ParameterType::Trigger}, {"Open", engine::ParameterType::Trigger}};
    controller->states = {{.name = "Covering"}, {.name = "Covered"}, {.name = "Opening"}};
    controller->transitions = {{"Covering", "Covered", {{"Idle", engine::ConditionMode::If, 0}}, std::nullopt},
                               {"Covered", "Opening", {{"Open", engine::ConditionMode::If, 0}}, std::nullopt}};
    animator->SetController(controller);
  }
  auto cover = coverObject->AddComponent<SwapSceneScreen>();
  int covered = 0, uncovered = 0, heard = 0;
  SwapSceneScreen::AddCustomOnAnimationFinished(cover->Existence(), [&] { ++heard; });
  cover->FadeIn([&] { ++covered; });
  EXPECT_EQ(covered, 0);
  Frames(20);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(cover->State(), SwapSceneState::closed);
  // One more frame lets the animator act on the trigger before its state is read.
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Covered");
  // The cover is already closed, so the callback runs inside this call and the count is 2 with no
  // frame in between.
  cover->FadeIn([&] { ++covered; });
  EXPECT_EQ(covered, 2);
  cover->FadeOut([&] { ++uncovered; });
  Frames(1);
  EXPECT_EQ(animator->CurrentState(), "Opening");
  Frames(19);
  EXPECT_EQ(uncovered, 1);
  EXPECT_FALSE(cover->Object().ActiveSelf());
  // Three requests ran their own callbacks, but the class-wide listener heard only two endings.
  EXPECT_EQ(heard, 2);
}

// Once closed, the cover asks what to wait on. A fade-out keeps it whole while the answer holds, for holdSeconds at
// most; a new switch asked meanwhile finds it closed at once and asks anew.
TEST_F(Fades, TheSwapCoverStaysWholeWhileWhatItWaitsOnIsComing) {
  auto cover = SceneObject::CreateRect("cover", canvas)->AddComponent<SwapSceneScreen>();
  cover->holdSeconds = 1;
  bool coming = true;
  int asked = 0, uncovered = 0;
  // The outer function is called once per closing and counted; the one it returns is the condition
  // to wait on. It captures `coming` by reference, so changing the local releases the cover.
  cover->hold = [&] {
    ++asked;
    return std::function<bool()>([&] { return coming; });
  };
  const auto alpha = [&] { return cover->GetComponent<engine::ui::CanvasGroup>()->Alpha(); };
  cover->FadeIn({});
  Frames(20);
  EXPECT_EQ(asked, 1);
  cover->FadeOut([&] { ++uncovered; });
  Frames(20);
  EXPECT_EQ(alpha(), 1.0f);
  coming = false;
  Frames(20);
  EXPECT_EQ(uncovered, 1);
  EXPECT_FALSE(cover->Object().ActiveSelf());

  coming = true;
  cover->FadeIn({});
  Frames(20);
  cover->FadeOut([&] { ++uncovered; });
  // `coming` stays true here, so only the time limit can end the wait: the cover is still whole
  // after 25 frames and gone by 45.
  Frames(25);
  EXPECT_EQ(alpha(), 1.0f);
  Frames(20);
  EXPECT_EQ(uncovered, 2) << "what never comes keeps the cover for holdSeconds";

  cover->FadeIn({});
  Frames(20);
  cover->FadeOut([&] { ++uncovered; });
  // Three frames in, the fade-out is still held, so the new FadeIn finds the cover closed and
  // calls back at once. It also cancels that fade-out: its callback never runs, and `uncovered`
  // stays at 2.
  Frames(3);
  int covered = 0;
  cover->FadeIn([&] { ++covered; });
  EXPECT_EQ(covered, 1);
  // One question for each of the three full closings, plus one for the FadeIn that interrupted the
  // held fade-out.
  EXPECT_EQ(asked, 4);
  // Longer than the 45 frames that sufficed to uncover above, so a fade-out left running would
  // show.
  Frames(60);
  EXPECT_EQ(uncovered, 2);
  EXPECT_TRUE(cover->Object().ActiveSelf());
  EXPECT_EQ(alpha(), 1.0f);
}

TEST(LockerGuard, LocksForTheBlockOnly) {
  Locker locker;
  {
    // The guard needs a name: an unnamed result would be destroyed at the end of the statement and
    // unlock before the check.
    auto guard = locker.Setup();
    EXPECT_TRUE(locker.Locked());
  }
  EXPECT_FALSE(locker.Locked());
}

TEST_F(Fades, ARootOfAStateSwitchesItsChildRootsAndAPlainOneItselfToo) {
  auto city = RootBase::CreateRoot<CityRootProbe>("City");
  auto plain = RootBase::CreateRoot<RootBase>("Login");
  auto child = SceneObject::Create("Hud");
  child->SetActive(false);
  city->AddChild(child);
  // An empty handle among the children must not upset Activate or Deactivate, which both run
  // afterwards.
  city->AddChild({});
  city->Activate();
  plain->Activate();
  EXPECT_FALSE(city->Object().ActiveSelf());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_TRUE(plain->Object().ActiveSelf());
  city->Deactivate();
  EXPECT_FALSE(child->ActiveSelf());
}

}  // namespace
}  // namespace orbisk::ui_test
