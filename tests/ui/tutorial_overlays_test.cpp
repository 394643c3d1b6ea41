// The tutorial's overlays over a real interface in both layouts: the small popup's ways in and out and its growth,
// the popups' front (hiding before a big message, the callback once per popup shown), the typed text, the arrow
// following a control inside a list and turning, the input lock, and the arrow utilities' finding of anchors and
// rows. Pictures of the overlays go to the screens' folder.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/templates/template_instantiator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "kit_fixture.h"
#include "support/build_kind_print.h"
#include "support/build_paths.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "tutorial/overlays/tutorial_lock_image.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/tutorial/tutorial_marche_line.h"
#include "ui/tutorial/tutorial_scroll_locker.h"
#include "ui/tutorial/tutorial_typed_text.h"
#include "ui/tutorial/tutorial_value_object.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;
using engine::SceneObject;

struct Row final : engine::Component, ITutorialValueObject {
  std::any value;
  std::any GetTutorialValue() const override { return value; }
};

// The layouts by build kind (another fixture of this program names its own type Layout).
const Layout& LayoutOf(BuildKind kind) { return kind == BuildKind::Pc ? kPc : kPhone; }

class Overlays : public KitTest, public ::testing::WithParamInterface<BuildKind> {
 protected:
  Handle<UIRoot> ui;
  std::vector<std::any> actions;

  Overlays() {
    UseLayout(LayoutOf(GetParam()));
    engine::TemplateInstantiator::ServeBuiltIns(stage, library);
    ui = FullCanvasUi(GetParam());
    Frames(2);
    ui->Manager().OnTutorialAction().Subscribe(test.Lifetime(),
                                               [this](const std::any& action) { actions.push_back(action); });
  }
  static float PanelY(const TutorialSmallPopup& popup) {
    return popup.tutorialObject->Transform().AnchoredPosition().y;
  }
  float ScreenHeight() const { return canvas->Scale().size.y; }
  int ButtonsShown(const TutorialBigPopup& popup) const {
    int count = 0;
    for (auto& child : popup.buttonsContainer->Children()) count += child->ActiveSelf() ? 1 : 0;
    return count;
  }
  void Save(const std::string& name) {
    KitTest::Save(Draw(LayoutOf(GetParam())), LayoutOf(GetParam()), name, test_paths::ScreensRoot());
  }
};

TEST_P(Overlays, TheSmallPopupComesInFromItsSideGoesOutTheSameWayAndGrowsWithItsText) {
  auto popup = TutorialSmallPopup::GetInstance();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->popupPosition(), PopupPosition::HideUpper);
  EXPECT_FALSE(popup->IsVisible());
  const float h = ScreenHeight();

  struct Case {
    PopupPosition to, enteredFrom, leftTo;
  };
  for (const Case& c : {Case{PopupPosition::Upper, PopupPosition::HideUpper, PopupPosition::HideUpper},
                        Case{PopupPosition::Midle, PopupPosition::HideBottom, PopupPosition::HideBottom},
                        Case{PopupPosition::Bottom, PopupPosition::HideBottom, PopupPosition::HideBottom}}) {
    SCOPED_TRACE(std::string(EnumName(c.to)));
    popup->Show("Tap the farm.", c.to);
    EXPECT_EQ(popup->popupPosition(), c.to) << "the position changes when the move starts";
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_FLOAT_EQ(popup->offsetTargetHeightPos, 0) << "a short text keeps the base size";
    Frames(1);
    const float start = PanelY(*popup);
    EXPECT_EQ(start > 0, c.enteredFrom == PopupPosition::HideUpper) << start;
    Frames(20);
    const float panel = popup->tutorialObject->Transform().Size().y;
    if (GetParam() == BuildKind::Pc) {
      // Between the HUD's top bar and its bottom bar, where neither the resources nor the buttons are covered.
      EXPECT_LE(PanelY(*popup) + panel / 2, h / 2 - TutorialSmallPopup::kPcTopBar + 0.5f);
      EXPECT_GE(PanelY(*popup) - panel / 2, -h / 2 + TutorialSmallPopup::kPcBottomBar - 0.5f);
      EXPECT_NEAR(PanelY(*popup),
                  TutorialSmallPopup::ClearOfPcBars(TutorialSmallPopup::PositionY(c.to, h, 0), panel, h), 0.5f);
    } else {
      EXPECT_NEAR(PanelY(*popup), TutorialSmallPopup::PositionY(c.to, h, 0), 0.5f);
    }
    bool hidden = false;
    popup->Hide([&] { hidden = true; });
    EXPECT_EQ(popup->popupPosition(), c.leftTo);
    Frames(20);
    EXPECT_TRUE(hidden);
    EXPECT_NEAR(PanelY(*popup), TutorialSmallPopup::PositionY(c.leftTo, h, 0), 0.5f);
  }
  EXPECT_FLOAT_EQ(TutorialSmallPopup::PositionY(PopupPosition::Upper, 1000, 0), 380);
  EXPECT_FLOAT_EQ(TutorialSmallPopup::PositionY(PopupPosition::HideBottom, 1000, 0), -760);

  // A long text grows the panel: its upper edge stays at Upper, its lower edge at Bottom.
  std::string longText;
  for (int i = 0; i < 12; ++i) longText += "Every line of this message makes the panel a little taller. ";
  const Vector2 base = popup->baseSizeWindow;
  popup->Show(longText, PopupPosition::Upper);
  const float grown = popup->tutorialObject->Transform().SizeDelta().y;
  EXPECT_GT(grown, base.y);
  EXPECT_FLOAT_EQ(popup->offsetTargetHeightPos, -(grown - base.y) / 2);
  Frames(20);
  Save("TutorialSmallPopup");
  popup->Show(longText, PopupPosition::Bottom);
  EXPECT_FLOAT_EQ(popup->offsetTargetHeightPos, (grown - base.y) / 2);
  ExpectNothingMissing();
}

// The panel keeps its place where it covers nothing kept clear, and otherwise takes the nearest clear place beside,
// above or below what it would cover, within its bounds; with no clear place, the place over the least of the page's
// parts that covers none of the firm ones (the title, the arrow and its target), and the wanted one without that.
TEST(SmallPopupPlace, StandsAtTheNearestPlaceThatCoversNothingKeptClear) {
  constexpr float g = TutorialSmallPopup::kClearGap;
  const Vector2 panel{400, 200};
  const Rect screen{200, 100, 600, 800};  // where the panel's centre may go: a screen 1000 wide and high
  const Rect title{0, 880, 1000, 120}, list{0, 300, 560, 500}, places{0, 150, 1000, 100};
  struct Case {
    const char* what;
    Vector2 wanted;
    std::vector<Rect> kept;
    Vector2 place;
    std::size_t firm = SIZE_MAX;
  };
  for (const Case& c : {
           Case{"nothing in the way", {500, 500}, {title}, {500, 500}},
           Case{"under the title", {500, 900}, {title}, {500, 880 - g - 100}},
           Case{"beside the list, below the title", {500, 900}, {title, list}, {560 + g + 200, 880 - g - 100}},
           Case{"a rectangle beside the panel counts for nothing", {800, 500}, {list}, {800, 500}},
           Case{"no room at all", {500, 500}, {{0, 0, 1000, 1000}}, {500, 500}},
           // The page's two columns fill the window, the left one ending 40 above the bounds' foot: the panel lies
           // over the least of them in the corner below the left one, clear of the title.
           Case{"no clear room on the page",
                {500, 500},
                {title, {0, 140, 560, 740}, {560 + g, 0, 440 - g, 880}},
                {560 - 200, 100},
                1},
           Case{"over a page that fills the window, below the title",
                {500, 900},
                {title, {0, 0, 1000, 880}},
                {500, 880 - g - 100},
                1},
       }) {
    SCOPED_TRACE(c.what);
    const Vector2 place = TutorialSmallPopup::ClearOf(c.wanted, panel, c.kept, screen, c.firm);
    EXPECT_FLOAT_EQ(place.x, c.place.x);
    EXPECT_FLOAT_EQ(place.y, c.place.y);
  }
  // Below the places there is no room within the bounds: above them, over the list, is the one clear place.
  const Vector2 place = TutorialSmallPopup::ClearOf({500, 180}, panel, {places}, screen);
  EXPECT_FLOAT_EQ(place.y, 250 + g + 100);
}

TEST_P(Overlays, TheFrontHidesWhatShowsBeforeABigMessageAndCallsBackOncePerPopup) {
  TutorialPopupsManager front;
  int called = 0;
  front.Hide([&] { ++called; });
  EXPECT_EQ(called, 1) << "nothing shows: at once";

  front.ShowBigText("Welcome, my lord. Your city waits for you.");
  Frames(2);
  auto big = TutorialPopupsManager::big();
  ASSERT_TRUE(big);
  EXPECT_TRUE(big->IsVisible());
  EXPECT_TRUE(front.PopupIsVisible());
  EXPECT_EQ(ButtonsShown(*big), 1) << "without actions one Continue";

  // A second big message hides the first (telling the steps) and shows with its own buttons.
  actions.clear();
  bool started = false;
  front.ShowBigText("The second message.",
                    {{TutorialPopupAction::Continue, {}}, {TutorialPopupAction::Start, [&] { started = true; }}});
  Frames(2);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_TRUE(std::any_cast<Handle<TutorialBigPopup>>(&actions.front()));
  EXPECT_EQ(big->typedText->typedText, "The second message.");
  ASSERT_EQ(ButtonsShown(*big), 2);
  auto buttons = big->buttonsContainer->GetComponentsInChildren<KitButton>();
  std::vector<std::string> labels;
  for (auto& button : buttons) labels.push_back(button->LabelText());
  EXPECT_EQ(labels, (std::vector<std::string>{"Continue", "Start"}));
  Save("TutorialBigPopup");
  buttons.back()->onClick.Fire();
  EXPECT_TRUE(started);
  EXPECT_TRUE(big->IsVisible()) << "a callback of its own decides";
  buttons.front()->onClick.Fire();
  EXPECT_FALSE(big->IsVisible()) << "an action without a callback hides it";

  // Both showing: the callback runs twice.
  big->Show("Big", {});
  EXPECT_EQ(ButtonsShown(*big), 0) << "the popup itself makes no button without actions";
  front.ShowSmall("Small", PopupPosition::Midle);
  called = 0;
  front.Hide([&] { ++called; });
  Frames(20);
  EXPECT_EQ(called, 2);
  EXPECT_FALSE(front.PopupIsVisible());
  ExpectNothingMissing();
}

TEST_P(Overlays, TheMessageTypesItselfAndATapShowsTheRest) {
  EXPECT_EQ(TutorialTypedText::Typed("Añb", 2), "Añ<color=#ffffff00>b</color>") << "by characters";
  auto big = TutorialPopupsManager::big();
  big->Show("Build a farm", {});
  auto& typed = *big->typedText;
  EXPECT_EQ(typed.totalCount, 12);
  Frames(3);
  EXPECT_GT(typed.currentPosition, 0);
  EXPECT_TRUE(typed.IsTyping());
  typed.SkipTextAnimation();
  EXPECT_EQ(big->text->GetText(), "Build a farm");
  Frames(30);
  EXPECT_EQ(big->text->GetText(), "Build a farm") << "typing stopped";
  typed.SetTextMessage("<b>Go</b>");
  Frames(30);
  EXPECT_FALSE(typed.IsTyping());
  const std::string shown = big->text->GetText();
  typed.SkipTextAnimation();
  EXPECT_EQ(big->text->GetText(), shown) << "after typing, a skip changes nothing";
  EXPECT_NE(shown.find("Go"), std::string::npos);
}

TEST_P(Overlays, TheArrowFollowsAControlWithinItsListAndTurnsByItsPlace) {
  auto arrow = TutorialArrow::GetInstance();
  ASSERT_TRUE(arrow);
  EXPECT_FALSE(arrow->IsVisible());
  arrow->Show({}, {}, ArrowDirection::ToDown, false);
  EXPECT_FALSE(arrow->IsVisible()) << "no target hides it";

  // A list whose viewport stands in the middle of the screen, with a row far below it.
  auto list = SceneObject::CreateRect("List", ui->ObjectHandle());
  list->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  list->Transform().SetSizeDelta({400, 400});
  auto row = SceneObject::CreateRect("Row", list);
  row->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  row->Transform().SetAnchoredPosition({0, -3000});
  Frames(1);
  arrow->Show(row, list, ArrowDirection::ToUp, false);
  Frames(1);
  EXPECT_TRUE(arrow->IsVisible());
  const Vector3 at = arrow->_arrowObject->Transform().WorldPosition();
  const auto corners = list->Transform().WorldCorners();
  EXPECT_NEAR(at.y, corners[0].y, 0.5f) << "held at the list's lower edge";
  EXPECT_NEAR(at.x, row->Transform().WorldPosition().x, 0.5f);
  EXPECT_EQ(arrow->Direction(), ArrowDirection::ToUp);

  // Auto-rotation: below the middle it points down... toward its target below it, and turns up above the middle.
  row->Transform().SetAnchoredPosition({0, 0});
  row->SetParent(ui->ObjectHandle());
  row->Transform().SetAnchoredPosition({0, ScreenHeight() / 4});
  arrow->Show(row, {}, ArrowDirection::ToDown, true);
  Frames(20);
  EXPECT_EQ(arrow->Direction(), ArrowDirection::ToUp);
  row->Transform().SetAnchoredPosition({0, -ScreenHeight() / 4});
  Frames(20);
  EXPECT_EQ(arrow->Direction(), ArrowDirection::ToDown);
  Save("TutorialArrow");
  arrow->Hide(false);
  EXPECT_FALSE(arrow->IsVisible());
  EXPECT_FALSE(arrow->Target());
}

TEST_P(Overlays, TheLockTakesEveryTapUntilHidden) {
  auto button = SceneObject::CreateRect("Button", ui->ObjectHandle());
  button->Transform().SetSizeDelta({400, 200});
  button->AddComponent<engine::ui::Image>();
  int pressed = 0, taken = 0;
  button->AddComponent<engine::ui::Button>()->AddClickListener(test.Lifetime(), [&] { ++pressed; });
  Frames(1);
  auto lock = TutorialLockImage::GetInstance();
  ASSERT_TRUE(lock);
  lock->OnClickLictener = [&](engine::PointerEvent&) { ++taken; };
  Frames(1);
  input.Tap(CentreOf(*button));
  EXPECT_EQ(pressed, 1) << "hidden, it lets taps through";
  lock->Lock();
  Frames(1);
  input.Tap(CentreOf(*button));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(taken, 1);
  lock->Hide();
  Frames(1);
  input.Tap(CentreOf(*button));
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(taken, 1);
}

TEST_P(Overlays, AnOverlayIsMadeAgainOnceItsObjectIsGone) {
  auto first = TutorialArrow::GetInstance();
  EXPECT_EQ(TutorialArrow::GetInstance(), first);
  EXPECT_TRUE(first->Object().IsChildOf(*ui->ObjectHandle()));
  first->Object().Destroy();
  Frames(1);
  auto second = TutorialArrow::GetInstance();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
}

TEST_P(Overlays, TheArrowUtilitiesFindAnchorsAndRowsOrChangeNothing) {
  auto arrow = TutorialUtils::arrow();
  auto anchored = SceneObject::CreateRect("Claim", ui->ObjectHandle());
  anchored->AddComponent<engine::ui::Button>();
  anchored->AddComponent<TutorialAnchor>()->anchorKind = TutorialAnchorKind::ButtonCampaignClaim;
  EXPECT_FALSE(TutorialUtils::TryFindButton({}, TutorialAnchorKind::ButtonBuild, ArrowDirection::ToDown, false));
  EXPECT_FALSE(arrow->IsVisible()) << "nothing found leaves the arrow";
  EXPECT_TRUE(TutorialUtils::TryFindButton({}, TutorialAnchorKind::ButtonCampaignClaim, ArrowDirection::ToUp, false));
  EXPECT_EQ(arrow->Target(), anchored);

  auto tab = SceneObject::CreateRect("Tab", ui->ObjectHandle());
  auto scroll = tab->AddComponent<engine::ui::ScrollView>();
  scroll->viewport = SceneObject::CreateRect("Viewport", tab);
  auto row = SceneObject::CreateRect("Row", scroll->viewport);
  row->AddComponent<Row>()->value = std::string("Tech101");
  EXPECT_FALSE(TutorialUtils::SetArrowToTabItemTarget(*tab, std::string("Tech102")));
  EXPECT_EQ(arrow->Target(), anchored);
  EXPECT_TRUE(TutorialUtils::SetArrowToTabItemTarget(*tab, std::string("Tech101")));
  EXPECT_EQ(arrow->Target(), row);
  EXPECT_EQ(arrow->Direction(), ArrowDirection::ToUp);
}

TEST_P(Overlays, AMarchLineLaysAMarkPerStepAndTheScrollLockerGivesTheListBack) {
  EXPECT_EQ(TutorialMarcheLine::MarkCount(0.29f, 0.3f), 0) << "shorter than a step";
  EXPECT_EQ(TutorialMarcheLine::MarkCount(1.0f, 0.3f), 3);
  EXPECT_EQ(TutorialMarcheLine::MarkCount(1.0f, 0), 0);

  auto line = SceneObject::CreateRect("Line", ui->ObjectHandle());
  line->SetActive(false);
  auto from = SceneObject::CreateRect("From", ui->ObjectHandle());
  auto to = SceneObject::CreateRect("To", ui->ObjectHandle());
  to->Transform().SetAnchoredPosition({100, 0});
  auto mark = SceneObject::CreateRect("Mark", ui->ObjectHandle());
  mark->SetActive(false);
  auto marks = line->AddComponent<TutorialMarcheLine>();
  marks->_size = 30;
  marks->_arrowTemplate = mark;
  marks->_from = from;
  marks->_to = to;
  line->SetActive(true);
  EXPECT_EQ(line->ChildCount(), 3u);

  auto list = SceneObject::CreateRect("List", ui->ObjectHandle());
  auto scroll = list->AddComponent<engine::ui::ScrollView>();
  auto locker = list->AddComponent<TutorialScrollLocker>();
  EXPECT_FALSE(scroll->Enabled());
  locker->SetEnabled(false);
  EXPECT_TRUE(scroll->Enabled());
  Frames(1);
  EXPECT_FALSE(list->GetComponent<TutorialScrollLocker>()) << "it removes itself";
}

INSTANTIATE_TEST_SUITE_P(Layouts, Overlays, ::testing::Values(BuildKind::Phone, BuildKind::Pc),
                         [](const auto& info) { return std::string(LayoutOf(info.param).name); });

}  // namespace
}  // namespace orbisk::ui_test
