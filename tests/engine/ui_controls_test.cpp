// Toggles, sliders, scroll bars and scroll views driven by real pointer events.
#include <functional>
#include <vector>

#include "core/errors.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "ui_fixture.h"

namespace orbisk::engine::ui::testing {
namespace {

TEST(UiEvents, ListenersEndWithTheirLifetimeAndMayChangeTheListWhileItFires) {
  LogCapture log;
  UiEvent<int> event;
  auto first = Lifetimes::Define(Lifetime::Eternal()), second = Lifetimes::Define(Lifetime::Eternal());
  std::string seen;
  uint64_t added = 0;
  event.AddPersistentListener(Lifetime::Eternal(), [&](const int& v) { seen += "p" + std::to_string(v) + " "; });
  event.AddListener(first.Lifetime(), [&](const int& v) {
    seen += "a" + std::to_string(v) + " ";
    second.Terminate();  // ends a listener later in the same fire: it is skipped
    added = event.AddListener(Lifetime::Eternal(), [&](const int& w) { seen += "n" + std::to_string(w) + " "; });
  });
  event.AddListener(second.Lifetime(), [&](const int&) { seen += "b "; });
  event.AddListener(Lifetime::Eternal(), [](const int&) { throw ArgumentError("bad listener"); });
  log.ExpectErrors(1);
  event.Fire(1);
  EXPECT_EQ(seen, "p1 a1 ");
  first.Terminate();
  event.RemoveListener(added);
  event.RemoveRuntimeListeners();  // the template's listener stays
  seen.clear();
  event.Fire(2);
  EXPECT_EQ(seen, "p2 ");
}

TEST_F(UiTest, TogglesInAGroupKeepOneOnAndReportEveryChange) {
  auto groupObject = Box(root, "Group", {0, 0, 300, 100});
  auto group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Handle<Toggle>> toggles;
  std::string changes;
  for (int i = 0; i < 3; ++i) {
    auto image = Panel(groupObject, "t" + std::to_string(i), {float(i) * 100.0f, 0, 100, 100}, Color::White());
    auto toggle = image->Object().AddComponent<Toggle>();
    toggle->checkGraphic = Panel(image->ObjectHandle(), "check", {25, 25, 50, 50}, Color::White());
    toggle->SetGroup(group);
    toggle->onValueChanged.AddListener(
        toggle->Existence(), [&changes, i](const bool& on) { changes += std::to_string(i) + (on ? "+" : "-") + " "; });
    toggles.push_back(toggle);
  }
  toggles[0]->SetIsOn(true);  // by code: fires too
  EXPECT_EQ(changes, "0+ ");
  input.Tap({150, 50});
  EXPECT_EQ(changes, "0+ 0- 1+ ");
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_FALSE(toggles[0]->checkGraphic->Enabled());
  EXPECT_TRUE(toggles[1]->checkGraphic->Enabled());
  input.Tap({150, 50});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  group->allowSwitchOff = true;
  input.Tap({150, 50});
  EXPECT_EQ(group->ActiveToggle(), nullptr);
  changes.clear();
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes, "");
}

// A button looks at the groups above it again after each change to the tree and keeps the list of them between
// changes to what is live in its own tree: every change to a group's flags, to which groups count and to where the
// button hangs shows in the next frame, as the full walk says, also when it moves into another tree and back.
TEST_F(UiTest, AButtonFollowsTheGroupsAboveItThroughEveryKindOfChange) {
  auto outer = Box(root, "outer", {0, 0, 400, 400});
  auto inner = Box(outer, "inner", {0, 0, 200, 200});
  auto outerGroup = outer->AddComponent<CanvasGroup>();
  auto innerGroup = inner->AddComponent<CanvasGroup>();
  auto button = Panel(inner, "button", {0, 0, 100, 100}, Color::White())->Object().AddComponent<Button>();
  Handle<CanvasGroup> ownGroup;
  auto other = SceneObject::CreateRect("Other");
  MakeCanvas(other, 1000);
  auto otherGroup = other->AddComponent<CanvasGroup>();
  otherGroup->SetInteractable(false);
  auto otherInner = Box(other, "otherInner", {0, 0, 200, 200});
  struct Step {
    const char* what;
    std::function<void()> change;
    bool interactable;
  } steps[] = {
      {"no group says no", [] {}, true},
      {"the outer group's flag", [&] { outerGroup->SetInteractable(false); }, false},
      {"the inner group ignores the outer", [&] { innerGroup->SetIgnoreParentGroups(true); }, true},
      {"an ignoring group still counts itself", [&] { innerGroup->SetInteractable(false); }, false},
      {"the inner group disabled: the outer counts again", [&] { innerGroup->SetEnabled(false); }, false},
      {"the outer group allows", [&] { outerGroup->SetInteractable(true); }, true},
      {"the inner group enabled again", [&] { innerGroup->SetEnabled(true); }, false},
      {"the button moved out from under both", [&] { button->Object().SetParent(root); }, true},
      {"and back under the outer one", [&] { button->Object().SetParent(outer); }, true},
      {"the outer group says no again", [&] { outerGroup->SetInteractable(false); }, false},
      {"a group added on the button that ignores the rest",
       [&] {
         ownGroup = button->Object().AddComponent<CanvasGroup>();
         ownGroup->SetIgnoreParentGroups(true);
       },
       true},
      {"that group destroyed", [&] { ownGroup->Destroy(); }, false},
      {"the button hidden, moved under the inner group and shown",
       [&] {
         button->Object().SetActive(false);
         button->Object().SetParent(inner);
         button->Object().SetActive(true);
       },
       false},
      {"the inner group destroyed, the outer allows",
       [&] {
         button->Object().SetParent(outer);
         innerGroup->Object().Destroy();
         outerGroup->SetInteractable(true);
       },
       true},
      {"the button moved into another tree, whose group says no", [&] { button->Object().SetParent(other); }, false},
      {"that group allows, the first tree's says no",
       [&] {
         otherGroup->SetInteractable(true);
         outerGroup->SetInteractable(false);
       },
       true},
      {"a group added in the first tree meanwhile", [&] { root->AddComponent<CanvasGroup>(); }, true},
      {"the button hidden, moved back under the outer group and shown",
       [&] {
         button->Object().SetActive(false);
         button->Object().SetParent(outer);
         button->Object().SetActive(true);
       },
       false},
      {"moved into the other tree below an object whose new group says no",
       [&] {
         otherInner->AddComponent<CanvasGroup>()->SetInteractable(false);
         button->Object().SetParent(otherInner);
       },
       false},
      {"that object moved to the first tree's top, whose groups allow",
       [&] {
         outerGroup->SetInteractable(true);
         otherInner->SetParent(root);
         otherInner->GetComponent<CanvasGroup>()->SetInteractable(true);
       },
       true},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();  // destruction comes at the end of this one
    Frame();
    EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
    EXPECT_EQ(button->IsInteractable(), CanvasGroup::AllowsInteraction(button->Object())) << step.what;
    EXPECT_EQ(button->State() == SelectionState::Disabled, !step.interactable) << step.what;
  }
  // An inactive button is answered by the walk itself.
  button->Object().SetParent(outer);
  button->Object().SetActive(false);
  outerGroup->SetInteractable(false);
  EXPECT_FALSE(button->IsInteractable());
}

// The groups a control gathers are found by the objects that hold a live group: an object counts from its first live
// group until its last stops, through every way a group starts or stops being live.
TEST_F(UiTest, AnObjectHoldsALiveGroupExactlyWhileOneOfItsGroupsIsLive) {
  auto holder = Box(root, "holder", {0, 0, 100, 100});
  auto child = Box(holder, "child", {0, 0, 50, 50});
  Handle<CanvasGroup> first, second;
  struct Step {
    const char* what;
    std::function<void()> change;
    bool holderLive, childLive;
  } steps[] = {
      {"no group", [] {}, false, false},
      {"a group added", [&] { first = holder->AddComponent<CanvasGroup>(); }, true, false},
      {"a second beside it", [&] { second = holder->AddComponent<CanvasGroup>(); }, true, false},
      {"the first disabled, the second still live", [&] { first->SetEnabled(false); }, true, false},
      {"the second disabled too", [&] { second->SetEnabled(false); }, false, false},
      {"the first enabled again", [&] { first->SetEnabled(true); }, true, false},
      {"the object hidden", [&] { holder->SetActive(false); }, false, false},
      {"and shown", [&] { holder->SetActive(true); }, true, false},
      {"a group on the child under a hidden parent",
       [&] {
         holder->SetActive(false);
         child->AddComponent<CanvasGroup>();
       },
       false, false},
      {"the parent shown", [&] { holder->SetActive(true); }, true, true},
      {"the first group destroyed", [&] { first->Destroy(); }, false, true},
      {"the child destroyed", [&] { child->Destroy(); }, false, false},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();  // destruction comes at the end of it
    EXPECT_EQ(CanvasGroup::LiveOn(*holder), step.holderLive) << step.what;
    if (child) EXPECT_EQ(CanvasGroup::LiveOn(*child), step.childLive) << step.what;
  }
}

TEST_F(UiTest, SliderFollowsThePointerAlongItsDirection) {
  auto track = Panel(root, "track", {100, 100, 400, 40}, Color::White());
  auto slider = track->Object().AddComponent<Slider>();
  auto fillArea = Box(track->ObjectHandle(), "fillArea", {0, 0, 400, 40});
  slider->fillRect = Box(fillArea, "fill", {0, 0, 0, 0});
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> seen;
  slider->onValueChanged.AddListener(slider->Existence(), [&](const float& v) { seen.push_back(v); });

  input.Tap({400, 120});  // three quarters along
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  EXPECT_FLOAT_EQ(slider->fillRect->Transform().AnchorMax().x, 0.75f);
  slider->SetWholeNumbers(true);
  EXPECT_FLOAT_EQ(slider->Value(), 8);
  input.Drag({400, 120}, {900, 120});  // past the end: clamped
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  slider->SetDirection(SliderDirection::RightToLeft);
  input.Tap({200, 120});
  EXPECT_FLOAT_EQ(slider->Value(), 8);
  slider->SetValue(8);  // no change, no event
  slider->SetValue(3);  // by code
  EXPECT_EQ(seen, (std::vector<float>{7.5f, 8, 9, 10, 8, 3}));
}

struct ScrollFixture : UiTest {
  Handle<ScrollView> view;
  Handle<SceneObject> content;
  Handle<Scrollbar> bar;
  Handle<Button> button;
  int clicks = 0;

  void SetUp() override {
    auto viewport = Panel(root, "viewport", {100, 100, 200, 200}, Color::White());
    view = viewport->Object().AddComponent<ScrollView>();
    view->horizontal = false;
    // Content 1000 high, its top at the viewport's top.
    content = SceneObject::CreateRect("content", viewport->ObjectHandle());
    content->Transform().SetAnchors({0, 1}, {1, 1});
    content->Transform().SetPivot({0, 1});
    content->Transform().SetSizeDelta({0, 1000});
    auto item = Panel(content, "item", {0, 0, 200, 1000}, Color::White());
    button = item->Object().AddComponent<Button>();
    button->AddClickListener(button->Existence(), [this] { ++clicks; });
    auto barImage = Panel(root, "bar", {300, 100, 20, 200}, Color::White());
    bar = barImage->Object().AddComponent<Scrollbar>();
    bar->SetDirection(SliderDirection::BottomToTop);
    bar->handleRect = Box(barImage->ObjectHandle(), "handle", {0, 0, 0, 0});
    view->verticalScrollbar = bar;
    view->content = content;
    // The scroll bars are taken up when the view is enabled.
    view->SetEnabled(false);
    view->SetEnabled(true);
    Frame();
  }
  float Y() const { return content->Transform().AnchoredPosition().y; }
};

TEST_F(ScrollFixture, ADragScrollsWithoutClickingAndInertiaCarriesOn) {
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1);
  // Upwards by 100 in 5 frames: the content follows the finger from where the drag began (the first move, past the
  // threshold), and the button under it gets no click.
  input.Drag({200, 150}, {200, 250}, 5, 0, 1.0 / 60);
  EXPECT_NEAR(Y(), 80, 0.01);
  EXPECT_EQ(clicks, 0);
  float released = Y();
  Frame();
  Frame();
  EXPECT_GT(Y(), released + 5) << "inertia moves it on after the release";
  for (int i = 0; i < 300; ++i) Frame();
  float rest = Y();
  Frame();
  EXPECT_FLOAT_EQ(Y(), rest) << "and comes to rest";
  EXPECT_GT(view->Velocity().y, -1);
  EXPECT_NEAR(bar->Value(), view->VerticalNormalizedPosition(), 1e-4);
  EXPECT_NEAR(bar->Size(), 0.2f, 1e-4);

  input.Tap({200, 200});
  EXPECT_EQ(clicks, 1) << "a tap is still a click";
}

TEST_F(ScrollFixture, PulledPastTheEdgeItSpringsBackElastically) {
  std::vector<Vector2> changes;
  view->onValueChanged.AddListener(view->Existence(), [&](const Vector2& v) { changes.push_back(v); });
  // Down by 200 at the top: the edge gives, but less than the finger moves.
  input.Drag({200, 250}, {200, 50}, 4, 0, 1.0 / 60);
  float pulled = Y();
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -(200 - EventSystem::Of(stage).dragThreshold));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_GT(Y(), pulled) << "springing back";
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(Y(), 0, 0.01) << "back at the edge";
  EXPECT_FALSE(changes.empty());

  // Clamped: never past the edge.
  view->movementType = MovementType::Clamped;
  input.Drag({200, 250}, {200, 50}, 4, 0, 1.0 / 60);
  EXPECT_FLOAT_EQ(Y(), 0);
}

// Scrolled past its end, the content springs back; when it grows long enough to fill the view before the spring is
// done, it stays where it is: the spring's speed does not carry it on as though it had been flung.
TEST_F(ScrollFixture, ASpringCutShortByTheContentGrowingLeavesItWhereItIs) {
  content->Transform().SetAnchoredPosition({0, 900});  // its bottom 100 above the view's
  Frame();
  const float sprung = Y();
  EXPECT_LT(sprung, 900) << "springing back";
  content->Transform().SetSizeDelta({0, 1300});
  Frame();
  const float grown = Y();
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(Y(), grown, 0.5) << "from " << sprung;
  EXPECT_EQ(view->Velocity().y, 0);

  // Flung, it still coasts once its spring has brought it back.
  input.Drag({200, 150}, {200, 250}, 5, 0, 1.0 / 60);
  const float released = Y();
  Frame();
  Frame();
  EXPECT_GT(Y(), released + 5);
}

// Moving by itself, coasting after a fling or springing back from past its edge, the view asks for each next frame:
// a loop that sleeps steps only the frames asked for, and with no other input the movement runs to its end in them.
// At rest it asks for none.
TEST_F(ScrollFixture, MovingByItselfItAsksForEachNextFrameUntilItRests) {
  // Steps the frames asked for at the frame rate, as the loop does once nothing else comes.
  const auto asked = [&] {
    int frames = 0;
    for (auto wake = stage.NextWake(); wake && *wake < 1.0 / 30 && frames < 600; wake = stage.NextWake()) {
      Frame();
      ++frames;
    }
    return frames;
  };
  const auto expectAtItsEnd = [&](const char* what) {
    const float end = Y();
    Frame();
    EXPECT_FALSE(stage.NextWake()) << what << ": at rest it asks for no frame";
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(Y(), end, 0.5) << what << ": it ran to its end in the frames it asked for";
  };

  input.Drag({200, 150}, {200, 250}, 5, 0, 1.0 / 60);
  const float released = Y();
  Frame();
  EXPECT_GT(asked(), 10) << "a fling coasts at the frame rate";
  EXPECT_GT(Y(), released + 50);
  expectAtItsEnd("the coast");

  content->Transform().SetAnchoredPosition({0, -150});  // its top 150 below the view's
  Frame();
  EXPECT_GT(asked(), 5) << "springing back at the frame rate";
  EXPECT_NEAR(Y(), 0, 0.5) << "back at the edge";
  expectAtItsEnd("the spring");
}

// At rest the view sleeps until its content or its own place changes: what does is still followed in the frame
// after, the scroll bar's size and the spring alike.
TEST_F(ScrollFixture, AtRestItStillFollowsWhatChangesBelowItsView) {
  const auto viewport = view->ObjectHandle();
  struct Step {
    const char* what;
    std::function<void()> change;
    float barSize, y;
  };
  const std::vector<Step> steps = {
      {"resting", nullptr, 0.2f, 0},
      {"the content grown",
       [&] {
         content->Transform().SetSizeDelta({0, 2000});
       },
       0.1f, 0},
      {"the view's parent moved",
       [&] {
         root->Transform().SetAnchoredPosition({30, 40});
       },
       0.1f, 0},
      {"the view grown",
       [&] {
         viewport->Transform().SetSizeDelta({200, 400});
       },
       0.2f, 0},
      {"the content moved past its end",
       [&] {
         content->Transform().SetAnchoredPosition({0, 1800});
       },
       0.2f, 1600},
      {"the content shrunk below the view",
       [&] {
         content->Transform().SetSizeDelta({0, 100});
       },
       1, 0},
  };
  for (const auto& step : steps) {
    if (step.change) step.change();
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(bar->Size(), step.barSize, 1e-3) << step.what;
    EXPECT_NEAR(Y(), step.y, 0.5) << step.what;
    EXPECT_TRUE(view->IsSleeping()) << step.what << ": at rest again";
  }
}

TEST_F(ScrollFixture, WheelScrollbarAndCodeMoveIt) {
  // Two notches towards the user, down the list: the one row, 1000 high, is longer than the view, so each notch moves
  // half of the 200 that the view shows.
  input.Wheel({200, 200}, {0, -2});
  EXPECT_FLOAT_EQ(Y(), 200);
  Frame();
  view->SetVerticalNormalizedPosition(0);  // the bottom
  EXPECT_NEAR(Y(), 800, 0.01);
  Frame();
  EXPECT_NEAR(bar->Value(), 0, 1e-4);
  bar->SetValue(0.5f);  // the bar moves the view
  EXPECT_NEAR(Y(), 400, 0.01);
  EXPECT_NEAR(view->VerticalNormalizedPosition(), 0.5f, 1e-4);
}

// A notch moves about three rows, so that a long list is crossed in a few turns: three times the rows' usual length,
// never more than half the view, and the sensitivity where the content has no rows.
TEST_F(ScrollFixture, AWheelNotchMovesAboutThreeRowsAndAtMostHalfTheView) {
  struct Case {
    std::vector<float> rows;
    float moved;
  };
  for (const auto& [rows, moved] : {Case{{20, 20, 50, 20}, 60}, Case{{40, 10, 40, 40}, 100}, Case{{}, 30}}) {
    content->Child(0)->SetActive(false);
    for (size_t i = 1; i < content->ChildCount(); ++i) content->Child(i)->Destroy();
    Frame();
    for (const float row : rows) Box(content, "row", {0, 0, 200, row});
    view->SetVerticalNormalizedPosition(1);
    Frame();
    input.Wheel({200, 200}, {0, -1});
    EXPECT_FLOAT_EQ(Y(), moved) << rows.size() << " rows";
  }
}

// The wheel over a slider of the list moves the slider, a twentieth of its range a notch and at least one for whole
// numbers, within its ends, and leaves the list where it is; over a slider that takes no input it scrolls the list.
TEST_F(ScrollFixture, TheWheelOverASliderMovesItAndOverOneThatTakesNoInputScrollsTheList) {
  auto slider = button->Object().AddComponent<Slider>();
  slider->fillRect = Box(button->ObjectHandle(), "fill", {0, 0, 0, 0});
  slider->SetMaxValue(200);
  slider->SetWholeNumbers(true);
  input.Wheel({200, 200}, {0, 1});
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  input.Wheel({200, 200}, {0, -3});
  EXPECT_FLOAT_EQ(slider->Value(), 0) << "held at its foot";
  slider->SetMaxValue(5);
  input.Wheel({200, 200}, {1, 0});
  EXPECT_FLOAT_EQ(slider->Value(), 1) << "one at least";
  EXPECT_FLOAT_EQ(Y(), 0) << "the list scrolled under the slider";
  slider->SetInteractable(false);
  input.Wheel({200, 200}, {0, -1});
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_GT(Y(), 0) << "the list did not scroll under a slider that takes no input";
}

}  // namespace
}  // namespace orbisk::engine::ui::testing
