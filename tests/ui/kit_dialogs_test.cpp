// The shared dialogs as the player meets them: the real templates in the UI root's frame, tapped where they are
// laid out. A second tap while a dialog goes acts no more, neither on it nor on the screen below; Escape goes back.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"

#include "engine/input/event_system.h"
#include "engine/input/pointer_event.h"
#include "engine/templates/component_members.h"
#include "engine/ui/text.h"
#include "kit_fixture.h"
#include "ui/frames/popup_windows.h"
#include "ui/frames/ui_root.h"
#include "ui/frames/window_shell.h"
#include "ui/ok_content.h"
#include "ui/tab.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"
#include "ui/yes_no_content.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;

class KitDialogs : public KitTest {
 protected:
  Handle<UIRoot> ui;

  KitDialogs() {
    ui = FullCanvasUi(BuildKind::Phone);
    Settle();
  }
  void Settle() { Frames(12); }
  UIManager& Manager() { return ui->Manager(); }

  // The button of the current popup (or of the frame) whose label reads `label`.
  Handle<KitButton> ButtonReading(const std::string& label) {
    for (auto& button : ui->ObjectHandle()->GetComponentsInChildren<KitButton>()) {
      if (button->label && button->label->GetText() == label) return button;
    }
    return {};
  }
  void Tap(const engine::SceneObject& object) { input.Tap(CentreOf(object)); }
};

TEST_F(KitDialogs, ASecondTapOnYesNeverRunsTheActionTwice) {
  int accepted = 0;
  Manager().OpenPopup(PopupId::YesNoDialogPopUp,
                      YesNoContent::Data{.content = "Demolish the farm?", .acceptEvent = [&] { ++accepted; }});
  Settle();
  auto yes = ButtonReading("Yes");
  ASSERT_TRUE(yes);
  EXPECT_TRUE(ButtonReading("No"));
  EXPECT_EQ(ui->Popups().Title, "Are you sure?");
  Tap(yes->Object());
  Tap(yes->Object());
  Frames(1);
  Tap(yes->Object());
  Settle();
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(Manager().History().empty());
  EXPECT_FALSE(ui->Popups().Object().ActiveSelf());
}

TEST_F(KitDialogs, ASecondTapOnCloseNeverClosesThePopupBeneath) {
  Manager().OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = "Leave the alliance?"});
  Manager().OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Saved.", .disableCloseButton = false});
  Settle();
  ASSERT_EQ(Manager().History().size(), 2u);
  EXPECT_EQ(ui->Popups().OpenedCount(), 1);
  auto close = ui->Popups().closeButton;
  ASSERT_TRUE(close && close->ActiveInHierarchy());
  Tap(*close);
  Tap(*close);
  Settle();
  ASSERT_EQ(Manager().History().size(), 1u);
  EXPECT_TRUE(ui->Popups().Object().ActiveSelf());
  EXPECT_EQ(ui->Popups().Title, "Are you sure?");
}

TEST_F(KitDialogs, AnOkDialogLeftAtItsDefaultsShowsTheOkTermAndNoCloseButton) {
  int done = 0;
  Manager().OpenPopup(PopupId::OkDialogPopUp,
                      OkContent::Data{.content = "The march has arrived.", .acceptEvent = [&] { ++done; }});
  Settle();
  auto ok = ButtonReading("Ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->Tone(), "green");
  EXPECT_FALSE(ui->Popups().closeButton->ActiveSelf());
  EXPECT_EQ(ui->Popups().Title, "Notice");
  Tap(ok->Object());
  Settle();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(Manager().History().empty());
}

TEST_F(KitDialogs, EscapeGoesBackOneScreenAtATime) {
  Manager().OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = "First?"});
  Manager().OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Second."});
  Settle();
  input.PressKey(engine::keys::kEscape);
  input.PressKey(engine::keys::kEscape);
  Settle();
  ASSERT_EQ(Manager().History().size(), 1u);
  input.PressKey(engine::keys::kEscape);
  Settle();
  EXPECT_TRUE(Manager().History().empty());
  input.PressKey(engine::keys::kEscape);
  Settle();
  EXPECT_TRUE(Manager().History().empty());
}

TEST_F(KitDialogs, TheFrameCountsItsContentsAndGoesDownWithTheLast) {
  Manager().OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = "One"});
  Settle();
  EXPECT_EQ(ui->Popups().OpenedCount(), 1);
  Manager().OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Two", .title = "Two"});
  Settle();
  EXPECT_EQ(ui->Popups().OpenedCount(), 1);  // the lower one left, the upper one came
  EXPECT_EQ(ui->Popups().Title, "Two");
  Manager().Back();
  Settle();
  EXPECT_EQ(ui->Popups().OpenedCount(), 1);
  EXPECT_EQ(ui->Popups().Title, "Are you sure?");  // no stale title
  EXPECT_TRUE(ui->Popups().Object().ActiveSelf());
  Manager().Back();
  Settle();
  EXPECT_EQ(ui->Popups().OpenedCount(), 0);
  EXPECT_FALSE(ui->Popups().Object().ActiveSelf());
}

TEST(UIRootRarity, NoneIsClearAndOutsideValuesThrow) {
  EXPECT_EQ(UIRoot::GetRarityColor(ItemRarityKind::None).a, 0);
  EXPECT_EQ(UIRoot::GetRarityColor(ItemRarityKind::Legendary).a, 1);
  EXPECT_THROW(UIRoot::GetRarityColor(static_cast<ItemRarityKind>(7)), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace orbisk::ui_test

namespace orbisk::ui_test {

// A tab with nothing of its own, for the windows of these tests.
struct PlainTab : Tab {
  static void Describe(engine::Members<PlainTab>& members) { members.Base<Tab>(); }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::PlainTab)

namespace orbisk::ui_test {
namespace {

// A window of two tabs and one of one, in the shared window frame.
class KitWindows : public KitTest {
 protected:
  Handle<UIRoot> ui;

  KitWindows() {
    library.AddSource("Windows/Academy", R"(<GenericWindow titleKey="Message_Title" stretch="true"/>)");
    library.AddSource("Windows/Help", R"(<GenericWindow titleKey="Dialog_Title" stretch="true"/>)");
    library.AddSource("Tabs/GeneralInfoTab", R"(<PlainTab titleKey="Yes" below="216"/>)");
    library.AddSource("Tabs/Academy/ResearchCategoriesTab", R"(<PlainTab titleKey="No" below="216"/>)");
    library.AddSource("Tabs/Help/HelpTab", R"(<PlainTab titleKey="Close" below="216"/>)");
    library.AddSource("Windows/ChooseArmy", R"(<GenericWindow titleKey="Dialog_Title" stretch="true"/>)");
    library.AddSource("Tabs/ChooseArmy/ChooseArmyTab", R"(<PlainTab titleKey="Ok" below="120"/>)");
    ui = FullCanvasUi(BuildKind::Phone, UnbuiltScreens{});
    Frames(2);
  }
  void Settle() { Frames(12); }
  WindowShell& Shell() { return *ui->Manager().windowShell; }
};

TEST_F(KitWindows, TheTabBarShowsAMarkerPerTabAndATapSwitchesAndIsRecorded) {
  auto first = ui->GetTab(WindowId::Academy, 0);
  auto second = ui->GetTab(WindowId::Academy, 1);
  first->Open();
  Settle();
  ASSERT_TRUE(Shell().Object().ActiveSelf());
  EXPECT_EQ(Shell().Title(), "Notice");
  ASSERT_EQ(Shell().tabs->MarkerCount(), 2u);
  EXPECT_TRUE(first->IsActive());
  auto marker = Shell().tabs->MarkerOf(*second);
  EXPECT_EQ(marker->Caption(), "No");
  input.Tap(CentreOf(marker->Object()));
  Settle();
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(second->IsActive());
  const auto* record = std::any_cast<TabWindowHistoryData>(&ui->Manager().History().back().Data);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->current.Get(), second.Get());
  EXPECT_EQ(Shell().GetTabByIndex(2), Handle<engine::SceneObject>());
}

TEST_F(KitWindows, AOneTabWindowHasNoTabBarAndTheFrameGoesDownWithTheLastPage) {
  ui->GetTab(WindowId::Academy, 0)->Open();
  Settle();
  auto help = ui->GetTab(WindowId::Help, 0);
  help->Open();
  Settle();
  EXPECT_TRUE(help->IsActive());
  EXPECT_FALSE(Shell().tabs->Object().ActiveSelf());
  EXPECT_EQ(Shell().Title(), "Are you sure?");
  // The lone page takes the bar's room, right under the title bar; the academy's pages stay below the bar.
  const auto topOf = [](const Tab& tab) { return tab.Transform().WorldRect().Top(); };
  auto academy = ui->GetTab(WindowId::Academy, 0);
  EXPECT_NEAR(topOf(*help) - topOf(*academy), 96, 0.5f);
  help->Open();
  Settle();
  EXPECT_NEAR(topOf(*help) - topOf(*academy), 96, 0.5f) << "a page shown again is raised once";
  // A lone page made to stand under the title alone keeps its place there.
  const float underTheTitle = topOf(*help);
  auto march = ui->GetTab(WindowId::ChooseArmy, 0);
  march->Open();
  Settle();
  EXPECT_NEAR(topOf(*march), underTheTitle, 0.5f);
  ui->Manager().Back();
  Settle();
  ui->Manager().Back();
  Settle();
  ui->Manager().Back();
  Settle();
  EXPECT_TRUE(Shell().Object().ActiveSelf());  // the academy is still a page
  EXPECT_TRUE(Shell().tabs->Object().ActiveSelf());
  EXPECT_NEAR(topOf(*academy), topOf(*ui->GetTab(WindowId::Academy, 1)), 0.5f);
  ui->Manager().Back();
  Settle();
  EXPECT_FALSE(Shell().Object().ActiveSelf());
}

TEST_F(KitWindows, AWindowUpTakesOneFingerAtATimeAndATutorialKeepsItSo) {
  auto& events = engine::EventSystem::Of(stage);
  // Two fingers down, then up: how many the screen holds while both are on it.
  const auto fingersTaken = [&] {
    input.Down({100, 100}, 0);
    input.Down({300, 300}, 1);
    input.Move({320, 320}, 1);
    const int taken = events.TouchCount();
    input.Up({320, 320}, 1);
    input.Up({100, 100}, 0);
    return taken;
  };
  ASSERT_EQ(fingersTaken(), 2);
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "under a tutorial" : "no tutorial");
    ui->tutorialInProgress = [tutorial] { return tutorial; };
    ui->GetTab(WindowId::Academy, 0)->Open();
    Settle();
    ASSERT_TRUE(Shell().Object().ActiveSelf());
    EXPECT_EQ(fingersTaken(), 1) << "the second finger was taken under a window";
    EXPECT_EQ(events.TouchCount(), 0) << "the ignored finger's lift was lost";
    Shell().CloseAll();
    Settle();
    ASSERT_FALSE(Shell().Object().ActiveSelf());
    EXPECT_EQ(fingersTaken(), tutorial ? 1 : 2);
    ui->tutorialInProgress = nullptr;
    events.multiTouchEnabled = true;
  }
}

TEST_F(KitWindows, TheCloseButtonTakesDownTheFrameWithEveryPageEvenOneStillOpening) {
  // Two pages: the X closes all, the frame (the title bar with it) goes too.
  ui->GetTab(WindowId::Academy, 0)->Open();
  Settle();
  ui->GetTab(WindowId::Help, 0)->Open();
  // While the second page opens the screens take no taps, but the X does.
  ASSERT_TRUE(ui->Manager().IsInputBlocked());
  ASSERT_TRUE(Shell().close);
  EXPECT_TRUE(engine::ui::CanvasGroup::AllowsInteraction(*Shell().close));
  EXPECT_FALSE(engine::ui::CanvasGroup::AllowsInteraction(Shell().Object()));
  Settle();
  ASSERT_TRUE(Shell().Object().ActiveSelf());
  Shell().CloseAll();
  Settle();
  EXPECT_TRUE(ui->Manager().History().empty());
  EXPECT_FALSE(Shell().Object().ActiveSelf()) << "the title bar stayed over the city";
  EXPECT_TRUE(ui->Manager().IsHudVisible());

  // The X pressed while the window is still opening closes it once it is open, rather than being lost.
  auto academy = ui->GetTab(WindowId::Academy, 0);
  academy->Open();
  Frames(1);
  Shell().CloseAll();
  Settle();
  EXPECT_FALSE(academy->IsActive());
  EXPECT_TRUE(ui->Manager().History().empty());
  EXPECT_FALSE(Shell().Object().ActiveSelf());
}

}  // namespace
}  // namespace orbisk::ui_test
