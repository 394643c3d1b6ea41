#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/large_blocks.h"
#include "engine/input/input_injector.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/frames/tab_marker.h"
#include "ui/generic_window.h"
#include "ui/ok_content.h"
#include "ui/popup_content.h"
#include "ui/tab.h"
#include "ui/top_window.h"
#include "ui/ui_manager.h"
#include "ui/yes_no_content.h"
#include "ui_fixture.h"

namespace orbisk::ui_test {

// A tab that subscribes to the fixture's signal on each activation, as real tabs subscribe to their managers.
struct SubscribingTab : Tab {
  static void Describe(engine::Members<SubscribingTab>& members) { members.Base<Tab>(); }
  static inline Signal<>* source = nullptr;
  int activations = 0;
  std::vector<bool> forward;

 protected:
  void ActivateCore(const std::any&) override {
    ++activations;
    forward.push_back(HistoryMovingForward());
    source->Subscribe(Activation(), [] {});
  }
};

// A tab that records itself as its window's tab to come back to whenever it is left, as tabs hosting other tabs do.
struct RememberedTab : Tab {
  static void Describe(engine::Members<RememberedTab>& members) { members.Base<Tab>(); }

 protected:
  void DeactivateCore() override {
    if (GenericWindow* window = ParentWindow())
      if (UIManager* manager = window->Manager()) manager->SaveCurrentTabToHistory(*this);
  }
};

// A tab that counts its marches under way and picks its marker icon as it goes.
struct CountingTab : Tab {
  static void Describe(engine::Members<CountingTab>& members) { members.Base<Tab>(); }
  uint32_t underWay = 0;
  std::string chosenIcon;
  uint32_t GetCompletedNotificationsCount() const override { return underWay; }
  std::string GetIconKey() const override { return chosenIcon; }
};

// A popup with nothing to fill: it shows whatever it is given.
struct PlainPopup : PopupContent {
  static void Describe(engine::Members<PlainPopup>& members) { members.Base<PopupContent>(); }
};

}  // namespace orbisk::ui_test

ORBISK_REGISTER_COMPONENT(orbisk::ui_test::PlainPopup)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::SubscribingTab)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::RememberedTab)
ORBISK_REGISTER_COMPONENT(orbisk::ui_test::CountingTab)

namespace orbisk::ui_test {
namespace {

using engine::Handle;

struct Screens : UiTest {
  LifetimeDefinition test = Lifetimes::Define(Lifetime::Eternal());
  Signal<> source{test.Lifetime()};
  engine::TemplateLibrary library{"/nonexistent"};
  Handle<UIManager> manager;

  Screens() {
    SubscribingTab::source = &source;
    library.AddSource("Windows/Academy", R"(<GenericWindow titleKey="Academy"/>)");
    library.AddSource("Windows/Help", R"(<GenericWindow/>)");
    library.AddSource("Tabs/GeneralInfoTab", R"(<SubscribingTab/>)");
    library.AddSource("Tabs/Academy/ResearchCategoriesTab", R"(<SubscribingTab/>)");
    library.AddSource("Tabs/Help/HelpTab", R"(<SubscribingTab/>)");
    library.AddSource("Popups/YesNoDialogPopUp", R"(<YesNoContent/>)");
    library.AddSource("Popups/OkDialogPopUp", R"(<OkContent/>)");
    library.AddSource("TopWindows/LevelUpWindow", R"(<TopWindow/>)");
    library.AddSource("Popups/ExitGamePopup", R"(<PlainPopup/>)");
    UnbuiltScreens unbuilt;
    unbuilt.popups = {PopupId::RateApp};
    manager = engine::SceneObject::CreateRect("UI")->AddComponent<UIManager>(
        ScreenCatalogue(BuildKind::Phone, std::move(unbuilt)), library);
    Frame();
  }
  ~Screens() override {
    test.Terminate();
    SubscribingTab::source = nullptr;
  }

  Handle<SubscribingTab> TabOf(WindowId id, size_t index) {
    return engine::HandleCast<SubscribingTab>(manager->GetTab(id, index));
  }
  void Settle() { Frames(6); }
};

TEST_F(Screens, ThereAndBackAgainLeavesNoSubscription) {
  manager->OnOpen().Subscribe(
      test.Lifetime(), [this](const Handle<UIController>& screen) { source.Subscribe(screen->Showing(), [] {}); });
  auto general = TabOf(WindowId::Academy, 0);
  auto research = TabOf(WindowId::Academy, 1);
  general->Open();
  Settle();
  auto academy = engine::HandleOf(*general->ParentWindow());
  EXPECT_TRUE(general->IsActive());
  EXPECT_FALSE(manager->IsHudVisible());

  academy->SwitchTo(*research);
  EXPECT_FALSE(general->IsActive());
  EXPECT_TRUE(research->IsActive());

  auto help = TabOf(WindowId::Help, 0);
  help->Open();
  Settle();
  EXPECT_FALSE(academy->IsShowing());
  EXPECT_FALSE(research->IsActive());

  manager->OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = "Sure?"});
  manager->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Done"});
  Settle();
  ASSERT_EQ(manager->History().size(), 4u);
  EXPECT_FALSE(help->IsActive());  // a popup ends the tab beneath it
  EXPECT_TRUE(help->Object().ActiveInHierarchy());

  manager->Back();  // the OK dialog
  Settle();
  manager->Back();  // the yes/no dialog: the help tab is active again
  Settle();
  EXPECT_TRUE(help->IsActive());
  EXPECT_EQ(help->activations, 2);

  manager->Back();  // the help window: the academy comes back on the tab last seen
  Settle();
  EXPECT_TRUE(research->IsActive());
  EXPECT_EQ(research->forward, (std::vector<bool>{true, false}));
  EXPECT_EQ(general->activations, 1);

  manager->Back();
  Settle();
  EXPECT_TRUE(manager->History().empty());
  EXPECT_TRUE(manager->IsHudVisible());
  EXPECT_FALSE(academy->IsShowing());
  EXPECT_TRUE(source.IsEmpty());
}

// Back closes the top window after its entry has left the history: a tab that records itself as it is left must not
// land in the page beneath, which would then be shown on a tab it does not have.
TEST_F(Screens, ATabLeftOnBackIsNotRecordedInThePageBeneath) {
  library.AddSource("Tabs/Help/HelpTab", R"(<RememberedTab/>)");
  auto research = TabOf(WindowId::Academy, 1);
  research->Open();
  Settle();
  manager->GetTab(WindowId::Help, 0)->Open();
  Settle();
  manager->Back();
  Settle();
  ASSERT_EQ(manager->History().size(), 1u);
  EXPECT_TRUE(research->IsActive());  // and no "does not exist in tabs" logged
}

TEST_F(Screens, ADoubleTapOnYesRunsTheActionOnceAndASecondCloseLeavesThePageBeneath) {
  TabOf(WindowId::Help, 0)->Open();
  Settle();
  int accepted = 0;
  manager->OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.acceptEvent = [&] { ++accepted; }});
  Settle();
  auto dialog = engine::HandleCast<YesNoContent>(engine::HandleOf(*manager->GetCurrentController()));
  EXPECT_TRUE(engine::ui::CanvasGroup::AllowsInteraction(dialog->Object()));
  dialog->Accept();
  EXPECT_FALSE(engine::ui::CanvasGroup::AllowsInteraction(dialog->Object()));  // the controls are off meanwhile
  dialog->Accept();
  dialog->CloseSelf();
  Frame();
  dialog->Accept();
  dialog->CloseSelf();
  Settle();
  EXPECT_EQ(accepted, 1);
  ASSERT_EQ(manager->History().size(), 1u);
  EXPECT_TRUE(manager->GetCurrentController()->IsShowing());
  // Closed, it is left alone; opened again, it takes taps again.
  dialog->CloseSelf();
  Settle();
  EXPECT_EQ(manager->History().size(), 1u);
  manager->OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.acceptEvent = [&] { ++accepted; }});
  Settle();
  dialog->Accept();
  Settle();
  EXPECT_EQ(accepted, 2);
}

TEST_F(Screens, ClosingAllPopupsFromTheTopLandsOnThePageAndAnInsertedPageIsWalkedBack) {
  auto help = TabOf(WindowId::Help, 0);
  manager->InsertHistoryObject(WindowId::Academy, 1, std::string("trail"));
  help->Open();
  Settle();
  manager->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{});
  manager->OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{});
  Settle();
  auto top = engine::HandleCast<PopupContent>(engine::HandleOf(*manager->GetCurrentController()));
  manager->CloseAllPopups(*top);
  Settle();
  ASSERT_EQ(manager->History().size(), 2u);
  EXPECT_TRUE(help->IsActive());
  manager->Back();
  Settle();
  auto research = TabOf(WindowId::Academy, 1);
  EXPECT_TRUE(research->IsActive());  // the trail's window, at the tab it named
  EXPECT_FALSE(manager->IsHudVisible());
}

TEST_F(Screens, TwoClosesOfTheTopWindowCloseItOnce) {
  auto top = manager->GetTopWindow(WindowId::LevelUp);
  ASSERT_TRUE(top);
  top->Open();
  Settle();
  EXPECT_TRUE(top->IsShowing());
  manager->CloseTopWindow();
  manager->CloseTopWindow();
  top->CloseSelf();
  Settle();
  EXPECT_FALSE(top->IsShowing());
  top->Open();
  Settle();
  EXPECT_TRUE(top->IsShowing());
}

TEST_F(Screens, AScreenNotBuiltYetWarnsAndAnyOtherMissingTemplateIsAnError) {
  manager->OpenPopup(PopupId::RateApp);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(log.Errors().empty());
  log.ExpectErrors(1);
  manager->OpenPopup(PopupId::Survey);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Popups/SurveyPopUp"), std::string::npos);
  Settle();
  EXPECT_TRUE(manager->History().empty());
}

TEST_F(Screens, TheBackKeyClosesTheCurrentScreenButNotWhileAnOperationIsQueued) {
  engine::InputInjector input(stage);
  input.PressKey(engine::keys::kEscape);  // nothing is shown: nothing to close
  Settle();
  EXPECT_TRUE(manager->History().empty());
  TabOf(WindowId::Help, 0)->Open();
  Settle();
  manager->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Done"});
  input.PressKey(engine::keys::kEscape);  // the popup's show still queued: ignored, not kept for later
  Settle();
  ASSERT_EQ(manager->History().size(), 2u);
  input.PressKey(engine::keys::kEscape);
  Settle();
  ASSERT_EQ(manager->History().size(), 1u);  // the popup went; the page stays
  input.PressKey(engine::keys::kEscape);
  Settle();
  EXPECT_TRUE(manager->History().empty());
}

// Loading holds the tab's bindings and hides its marked parts; however often it is set, one clear brings them back,
// and leaving the tab clears it.
TEST_F(Screens, ALoadingTabHidesItsPartsUntilItIsClearedOrLeft) {
  auto help = TabOf(WindowId::Help, 0);
  help->Open();
  Settle();
  auto part = engine::SceneObject::CreateRect("list", help->ObjectHandle());
  help->hiddenDuringLoad = {part};
  help->SetLoading(true);
  help->SetLoading(true);
  EXPECT_FALSE(part->ActiveSelf());
  EXPECT_FALSE(help->ReadyForBind());
  help->SetLoading(false);
  EXPECT_TRUE(part->ActiveSelf());
  EXPECT_TRUE(help->ReadyForBind());

  help->SetLoading(true);
  help->Deactivate();
  EXPECT_FALSE(help->Loading());
  EXPECT_TRUE(part->ActiveSelf());
}

TEST_F(Screens, AWindowFindsItsTabsByPlaceAndClassAndNamesAMissingTitle) {
  auto general = TabOf(WindowId::Academy, 0);
  general->Open();
  Settle();
  GenericWindow& academy = *general->ParentWindow();
  EXPECT_EQ(academy.TitleKey(), "Academy");
  EXPECT_EQ(academy.GetTab<SubscribingTab>(), general);
  EXPECT_FALSE(academy.GetTab<RememberedTab>());
  log.ExpectErrors(1);
  EXPECT_EQ(academy.GetTab(5), general);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Wrong tab index in generic window!"), std::string::npos);

  auto help = TabOf(WindowId::Help, 0);
  EXPECT_TRUE(help->ParentWindow()->TitleKey().starts_with("no key for "));
}

// A window's first opening makes the contents of the tab it shows; another tab stays its element alone, which its
// marker can read, until the player switches to it, and a close passes over it.
TEST_F(Screens, AWindowMakesATabsContentsWhenTheTabIsFirstShown) {
  library.AddSource("Tabs/GeneralInfoTab",
                    R"(<SubscribingTab titleKey="General"><SceneObject id="body"/></SubscribingTab>)");
  library.AddSource(
      "Tabs/Academy/ResearchCategoriesTab",
      R"(<SubscribingTab titleKey="Research" hiddenDuringLoad="#list"><SceneObject id="list"/></SubscribingTab>)");
  std::vector<engine::Component*> closed;
  manager->OnUIAction().Subscribe(test.Lifetime(), [&](UIActionKind kind, const Handle<engine::Component>& source) {
    if (kind == UIActionKind::TabClosed) closed.push_back(source.Get());
  });
  auto general = TabOf(WindowId::Academy, 0);
  general->Open();
  Settle();
  GenericWindow& academy = *general->ParentWindow();
  auto research = engine::HandleCast<SubscribingTab>(academy.GetAllTabs().at(1));
  EXPECT_EQ(general->Object().ChildCount(), 1u);
  EXPECT_FALSE(research->ContentsMade());
  EXPECT_EQ(research->Object().ChildCount(), 0u);
  EXPECT_EQ(research->TitleKey(), "Research");
  EXPECT_TRUE(research->hiddenDuringLoad.empty());

  manager->Back();
  Settle();
  EXPECT_EQ(closed, std::vector<engine::Component*>{general.Get()});

  general->Open();
  Settle();
  academy.SwitchTo(*research);
  EXPECT_TRUE(research->ContentsMade());
  ASSERT_EQ(research->hiddenDuringLoad.size(), 1u);
  EXPECT_EQ(research->hiddenDuringLoad[0]->Parent().Get(), &research->Object());
  EXPECT_EQ(research->Object().Parent().Get(), &academy.Object());
  EXPECT_TRUE(research->IsActive());
  EXPECT_TRUE(research->Object().ActiveInHierarchy());
  EXPECT_EQ(research->activations, 1);
}

// A tab embedded in another's place belongs to that window, keeps its place on screen when asked, and is reported
// opened at the end of the frame it was switched on in, once laid out.
TEST_F(Screens, AnEmbeddedTabJoinsItsHostsWindowAndIsReportedOpenedAtTheFrameEnd) {
  auto general = TabOf(WindowId::Academy, 0);
  general->Open();
  Settle();
  GenericWindow& academy = *general->ParentWindow();
  std::vector<engine::Component*> opened;
  manager->OnUIAction().Subscribe(test.Lifetime(), [&](UIActionKind kind, const Handle<engine::Component>& source) {
    if (kind == UIActionKind::TabOpened) opened.push_back(source.Get());
  });

  auto help = TabOf(WindowId::Help, 0);
  help->Activate(academy, general->Object());
  EXPECT_EQ(help->ParentWindow(), &academy);
  EXPECT_EQ(help->Object().Parent().Get(), &general->Object());
  EXPECT_TRUE(help->IsActive());
  EXPECT_TRUE(opened.empty());
  Frame();
  EXPECT_EQ(opened, std::vector<engine::Component*>{help.Get()});

  // Filling it again from data alone runs no activation's steps: nothing more is reported.
  const int activations = help->activations;
  help->Show(std::any(3));
  EXPECT_EQ(help->activations, activations + 1);
  Frame();
  EXPECT_EQ(opened.size(), 1u);

  auto shelf = engine::SceneObject::CreateRect("shelf", academy.ObjectHandle());
  shelf->Transform().SetAnchoredPosition({40.0f, 25.0f});
  help->Object().Transform().SetWorldPosition({10.0f, 20.0f, 0.0f});
  help->SetParentWindow(academy, *shelf, true);
  EXPECT_EQ(help->Object().Transform().WorldPosition().x, 10.0f);
  EXPECT_EQ(help->Object().Transform().WorldPosition().y, 20.0f);
}

// With no screen open, the back step asks whether to leave the game; a page, or a popup straight over one, counts as
// a window showing, and the history finds a window's record and a popup by its class.
TEST_F(Screens, WithNothingOpenTheBackStepAsksWhetherToLeave) {
  EXPECT_FALSE(manager->HasActiveController());
  EXPECT_FALSE(manager->HasWindowActiveController());
  manager->TryCloseCurrentUIController();
  Settle();
  ASSERT_TRUE(manager->HasActiveController());
  EXPECT_TRUE(manager->HistoryHasPopupType<PlainPopup>());
  EXPECT_FALSE(manager->HistoryHasPopupType<OkContent>());
  EXPECT_FALSE(manager->HasWindowActiveController()) << "a popup over no page";
  manager->TryCloseCurrentUIController();
  Settle();
  EXPECT_TRUE(manager->History().empty());

  auto general = TabOf(WindowId::Academy, 0);
  general->Open(std::any(7));
  Settle();
  EXPECT_TRUE(manager->HasWindowActiveController());
  EXPECT_FALSE(manager->GetWindowHistory(WindowId::Help));
  manager->OpenPopup(PopupId::ExitGamePopup);
  Settle();
  EXPECT_TRUE(manager->HasWindowActiveController()) << "a popup straight over a page";
  auto record = manager->GetWindowHistory(WindowId::Academy);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->current.Get(), general.Get());
  EXPECT_EQ(std::any_cast<int>(record->data), 7);
}

// A closed screen not shown again for the pool's idle time goes at a later close, with its tab, unless it is among the
// last shown; its next opening makes it again.
TEST_F(Screens, AScreenNotShownForAWhileIsLetGoAtALaterCloseAndMadeAgainWhenOpened) {
  manager->poolIdleSeconds = 60;
  manager->poolKeptScreens = 1;
  TakeAskToGiveFreePagesBack();
  auto help = TabOf(WindowId::Help, 0);
  help->Open();
  Settle();
  const Handle<GenericWindow> helpWindow = engine::HandleOf(*help->ParentWindow());
  manager->Back();
  Settle();
  Frame(50);
  manager->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Done"});
  Settle();
  const auto ok = engine::HandleOf(*manager->GetCurrentController());
  manager->Back();
  Settle();
  EXPECT_FALSE(TakeAskToGiveFreePagesBack()) << "nothing was let go";
  Frame(20);
  manager->OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{});
  Settle();
  manager->Back();  // the help window, 70 seconds unseen, goes; the OK dialog, 20, stays
  Settle();
  EXPECT_FALSE(helpWindow);
  EXPECT_FALSE(help);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(TakeAskToGiveFreePagesBack()) << "the pages of what it held are asked back";

  auto again = TabOf(WindowId::Help, 0);
  again->Open();
  Settle();
  EXPECT_TRUE(again->IsActive());
  EXPECT_EQ(again->activations, 1);
  Frame(100);
  manager->poolKeptScreens = 2;
  manager->Back();  // both dialogs are long unseen: the OK dialog goes, the yes/no dialog is among the last two shown
  Settle();
  EXPECT_FALSE(ok);
  EXPECT_TRUE(again);
  manager->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{.content = "Again"});
  Settle();
  ASSERT_EQ(manager->History().size(), 1u);
  EXPECT_TRUE(manager->GetCurrentController()->IsShowing());
}

// A window in the history stays pooled, and so does one holding a tab that a window in the history lists: that window
// would show an empty place in its tab bar. Once nothing stands on it, it goes; the tab, taken back by the window that
// showed again, stays with that one.
TEST_F(Screens, NoScreenGoesWhileAWindowInTheHistoryStandsOnItOrOnItsTabs) {
  library.AddSource("Windows/GeneralInformation", R"(<GenericWindow/>)");
  manager->poolIdleSeconds = 60;
  manager->poolKeptScreens = 0;
  auto research = TabOf(WindowId::Academy, 1);
  research->Open();
  Settle();
  // Asked for while the academy shows, the information window takes the general tab, which the academy lists too.
  const auto information = manager->GetGenericWindow(WindowId::GeneralInformation);
  const auto general = TabOf(WindowId::GeneralInformation, 0);
  ASSERT_TRUE(general->Object().IsChildOf(information->Object()));
  Frame(61);
  manager->OpenPopup(PopupId::OkDialogPopUp, OkContent::Data{});
  Settle();
  manager->Back();
  Settle();
  EXPECT_TRUE(research);
  EXPECT_TRUE(information);
  EXPECT_TRUE(general);

  GenericWindow& academy = *research->ParentWindow();
  EXPECT_TRUE(general->Object().IsChildOf(academy.Object()));  // shown again once the popup closed

  manager->Back();  // the academy closes, and nothing stands on the information window any longer
  Settle();
  EXPECT_FALSE(information);
  ASSERT_TRUE(general);
  research->Open();
  Settle();
  academy.SwitchTo(*general);
  EXPECT_TRUE(general->IsActive());
}

// The marker pulls both counts and the icon from its tab when it is given it; a tab without icon hides the icon.
TEST_F(Screens, ATabMarkerShowsTheCountsAndIconItsTabChooses) {
  auto tab = engine::SceneObject::CreateRect("tab")->AddComponent<CountingTab>();
  auto markerObject = engine::SceneObject::CreateRect("marker");
  auto marker = markerObject->AddComponent<TabMarker>();
  marker->iconObject = engine::SceneObject::CreateRect("icon", markerObject);
  marker->SetTab(*tab);
  EXPECT_FALSE(marker->ShowNotification());
  EXPECT_FALSE(marker->ShowCompletedNotification());
  EXPECT_FALSE(marker->iconObject->ActiveSelf());

  tab->underWay = 7;
  tab->chosenIcon = "icon_march";
  tab->iconName = "icon_news";
  marker->SetTab(*tab);
  EXPECT_TRUE(marker->ShowCompletedNotification());
  EXPECT_EQ(marker->CompletedNotificationCount(), "7");
  EXPECT_EQ(marker->NotificationCount(), "0");
  EXPECT_EQ(marker->Icon(), "icon_march");
  EXPECT_TRUE(marker->iconObject->ActiveSelf());
  tab->chosenIcon.clear();
  EXPECT_EQ(marker->Icon(), "icon_news");
}

// The marker's light draws with a material of its own, told the marker's height over its width after each frame.
TEST_F(Screens, EachTabMarkerTellsItsOwnLightItsShape) {
  auto shared = std::make_shared<engine::Material>(engine::Material::Parse("shader=Glow"));
  std::vector<engine::Handle<TabMarker>> markers;
  for (Vector2 size : {Vector2{160, 40}, Vector2{100, 50}}) {
    auto object = engine::SceneObject::CreateRect("marker");
    object->Transform().SetSize(size);
    auto glow = object->AddComponent<engine::ui::Image>();
    glow->SetMaterial(shared);
    object->SetActive(false);
    auto marker = object->AddComponent<TabMarker>();
    marker->vfx = glow;
    object->SetActive(true);
    markers.push_back(marker);
  }
  Frame();
  for (auto [marker, ratio] : {std::pair{markers[0], 0.25f}, {markers[1], 0.5f}}) {
    ASSERT_TRUE(marker->VfxMaterial());
    EXPECT_NE(marker->VfxMaterial(), shared);
    EXPECT_EQ(marker->vfx->GetMaterial(), marker->VfxMaterial().get());
    EXPECT_FLOAT_EQ(marker->VfxMaterial()->Number("_Ratio").value_or(-1), ratio);
  }
  EXPECT_FALSE(shared->Has("_Ratio"));
}

}  // namespace
}  // namespace orbisk::ui_test
