// The quests' guided tours: a build quest's start leads the arrow to a free place, then to the building's entry of
// the build menu and to the build button of its information, and ends when the player builds; tapping another place
// leads off the tour, which then shows nothing more. A training quest's tour points at the barracks and its troops, and
// a research quest's at the Academy and its categories.
#include <string>

#include "city/scene/place_component.h"
#include "engine/input/input_injector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/quest_line.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/tutorial_arrow_sight.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "protocol/messages.h"
#include "screens/hud/quest_line_text.h"
#include "screens/quests/quest_screens.h"
#include "state/client_quests_manager.h"
#include "state/player_state.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "ui/tab.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/build_tab_item.h"
#include "ui/widgets/game/troop_item.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;
// The starter city's first farm and first sawmill, at level 3.
constexpr int kFarm = 26;
constexpr int kSawmill = 28;

class QuestToursJourney : public Journey {
 protected:
  // Opens the quests from the HUD's quest line and starts the recommended quest's tour.
  static Ref<QuestDescriptor> StartRecommended(Player& player) {
    const auto recommended = Game::State().Quests().RecommendedQuest();
    if (!recommended) return nullptr;
    HoldQuestLineOnRecommended(player);
    player.Tap(DataFormatEx::ToNoBreakSpaces(HudQuestText(*recommended)));
    player.Frames(kSettle);
    player.Tap("StartRecommended");
    player.Wait(2s);
    return recommended;
  }
  // Opens the quests and starts the first suggested quest of the trigger from its row.
  static Ref<QuestDescriptor> StartSuggested(Player& player, QuestTrigger trigger) {
    Ref<QuestDescriptor> quest;
    for (const auto& candidate : Game::State().Quests().SuggestedQuest())
      if (candidate && candidate->TriggerAction == trigger && !quest) quest = candidate;
    const auto recommended = Game::State().Quests().RecommendedQuest();
    if (!quest || !recommended) return nullptr;
    HoldQuestLineOnRecommended(player);
    player.Tap(DataFormatEx::ToNoBreakSpaces(HudQuestText(*recommended)));
    player.Frames(kSettle);
    const std::string name = QuestScreens::Name(*quest).Markup();
    // A row below the list's end is scrolled to, as a player would.
    for (int i = 0; i < 12 && !player.Sees(name); ++i) Scroll(player);
    player.Wait(1s);
    EXPECT_TRUE(player.Sees(name)) << name;
    player.TapBeside(name, "Start");
    player.Wait(2s);
    return quest;
  }
  static engine::Handle<TutorialArrow> Arrow() { return TutorialArrow::GetInstance(); }
  // The wheel turned down once over the middle of the screen.
  static void Scroll(Player& player) {
    engine::InputInjector wheel(player.Stage());
    wheel.Wheel(engine::ui::UiContext::Of(player.Stage()).Viewport() * 0.5f, {0, -3});
    player.Frame();
  }
  // The place the arrow points at, or none.
  static const PlaceComponent* ArrowPlace() {
    auto arrow = Arrow();
    return arrow && arrow->IsVisible() && arrow->Target() ? arrow->Target()->GetComponent<PlaceComponent>().Get()
                                                          : nullptr;
  }
  // What the arrow pointed at, move by move.
  static std::string& Trail() {
    static std::string trail;
    return trail;
  }
  // Follows the arrow once: taps the place or the control it points at (a control inside the target, or the one
  // holding it).
  static bool FollowArrow(Player& player) {
    auto arrow = Arrow();
    if (!arrow || !arrow->IsVisible() || !arrow->Target()) return false;
    if (const auto* place = ArrowPlace()) {
      TapPlace(player, place->PlaceID);
      player.Wait(2s);
      return true;
    }
    auto target = arrow->Target();
    Trail() += target->Name() + " > ";
    if (!target->GetComponent<engine::ui::Selectable>()) {
      if (auto inner = target->GetComponentInChildren<engine::ui::Selectable>()) {
        target = inner->ObjectHandle();
      } else if (auto outer = target->GetComponentInParent<engine::ui::Selectable>()) {
        target = outer->ObjectHandle();
      }
    }
    player.TapControl(target);
    player.Frames(kSettle);
    return true;
  }
  // Whether a list's row lies whole within what its list shows.
  static bool InItsListsView(const engine::SceneObject& row) {
    auto scroll = row.GetComponentInParent<engine::ui::ScrollView>();
    if (!scroll) return true;
    const auto view = scroll->viewport ? scroll->viewport : scroll->ObjectHandle();
    const auto shown = view->Transform().WorldRect(), at = row.Transform().WorldRect();
    return at.y >= shown.y - 1 && at.Top() <= shown.Top() + 1;
  }
  static bool ArrowOnAnchor(TutorialAnchorKind kind) {
    auto arrow = Arrow();
    if (!arrow || !arrow->IsVisible() || !arrow->Target()) return false;
    auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>(engine::Inactive::Include);
    return anchor && anchor->anchorKind == kind;
  }
};

TEST_P(QuestToursJourney, ABuildTourLeadsFromThePlaceToTheBuildButtonAndEndsWhenThePlayerBuilds) {
  Player player = Enter();
  const auto quest = StartRecommended(player);
  ASSERT_TRUE(quest);
  ASSERT_EQ(quest->TriggerAction, QuestTrigger::BuildTrigger);
  ASSERT_TRUE(quest->TriggerBuilding);
  EXPECT_FALSE(player.Sees("Recommended next")) << "the screens close";
  const auto* place = ArrowPlace();
  ASSERT_NE(place, nullptr) << "the arrow points at the place";
  const int cell = place->PlaceID;
  player.Picture("QuestTourBuildPlace");

  TapPlace(player, cell);
  player.Wait(2s);
  auto arrow = Arrow();
  ASSERT_TRUE(arrow->IsVisible() && arrow->Target());
  auto entry = arrow->Target()->GetComponentInParent<BuildTabItem>();
  ASSERT_TRUE(entry) << "then at the build menu's entry";
  EXPECT_EQ(entry->Building(), quest->TriggerBuilding->BuildingType);
  // An entry below what the list shows (the PC's list shows six rows, the Watchtower is the seventh) is scrolled
  // into view, so that the arrow points at the row itself and not at the list's edge.
  EXPECT_TRUE(InItsListsView(entry->Object())) << "the tour brings the entry into the list's view";
  player.Frames(kSettle);
  // The rows stand one above another: the arrow leaves the next row's words readable.
  EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "in the build menu";
  player.Picture("QuestTourBuildMenu");
  player.Tap(LocalizationExt::GetLocalizedName(quest->TriggerBuilding->BuildingType));
  player.Wait(2s);
  EXPECT_TRUE(ArrowOnAnchor(TutorialAnchorKind::ButtonBuild)) << "then at the build button";
  player.Picture("QuestTourBuildButton");
  player.Tap("Build");
  player.Wait(1s);
  EXPECT_FALSE(Arrow()->IsVisible()) << "building ends the tour";
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  TapPlace(player, cell);
  player.Wait(2s);
  EXPECT_FALSE(Arrow()->IsVisible()) << "an ended tour shows nothing more";
}

TEST_P(QuestToursJourney, TappingAnotherPlaceLeadsOffTheTour) {
  Player player = Enter();
  ASSERT_TRUE(StartRecommended(player));
  const auto* place = ArrowPlace();
  ASSERT_NE(place, nullptr);
  const int cell = place->PlaceID;
  const int other = cell == kSawmill ? kFarm : kSawmill;
  TapPlace(player, other);
  player.Wait(2s);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  TapPlace(player, cell);
  player.Wait(2s);
  EXPECT_FALSE(Arrow()->IsVisible()) << "the tour has ended";
}

// While the city gives way to the map, no camera shows the place the arrow points at for a frame or two: the arrow
// waits for one rather than logging an error.
TEST_P(QuestToursJourney, AnArrowOnAPlaceWaitsWhileTheCityGivesWayToTheMap) {
  Player player = Enter();
  ASSERT_TRUE(StartRecommended(player));
  ASSERT_NE(ArrowPlace(), nullptr);
  player.ShowKingdom();
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  player.Picture("QuestTourArrowOnTheMap");
}

// A build quest started over the map takes the player to the city and points there at the place, where the city
// showed with no arrow: the tour looked for the place before the city stood. The menu's forge, without a forge,
// offers the quest that builds one; the suggested quests' own start goes the same way.
TEST_P(QuestToursJourney, ABuildTourStartedOverTheMapPointsAtThePlaceOnceTheCityShows) {
  Player player = Enter();
  player.ShowKingdom();
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowForge");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Build the Forge"));
  player.Tap("Start");
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  const auto* place = ArrowPlace();
  ASSERT_NE(place, nullptr) << "the arrow points at a place for the forge";
  player.Picture("QuestTourFromTheMap");
  TapPlace(player, place->PlaceID);
  player.Wait(2s);
  auto arrow = Arrow();
  ASSERT_TRUE(arrow->IsVisible() && arrow->Target());
  const auto entry = arrow->Target()->GetComponentInParent<BuildTabItem>();
  ASSERT_TRUE(entry) << "then at the build menu's entry";
  EXPECT_EQ(entry->Building(), BuildingType::Forge);

  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.ShowKingdom();
  Ref<QuestDescriptor> quest;
  for (const auto& candidate : Game::State().Quests().SuggestedQuest())
    if (candidate && candidate->TriggerAction == QuestTrigger::BuildTrigger && !quest) quest = candidate;
  ASSERT_TRUE(quest) << "the sandbox suggests a build quest";
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowQuests");
  player.Frames(kSettle);
  player.Tap("Suggested");
  player.Wait(1s);
  const std::string name = QuestScreens::Name(*quest).Markup();
  for (int i = 0; i < 12 && !player.Sees(name); ++i) Scroll(player);
  player.Wait(1s);
  player.TapBeside(name, "Start");
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  EXPECT_NE(ArrowPlace(), nullptr) << "the suggested quest's tour points at its place too";
}

TEST_P(QuestToursJourney, ATrainingTourLeadsToTheBarracksAndItsTroops) {
  Player player = Enter();
  ASSERT_TRUE(StartSuggested(player, QuestTrigger::TrainTrigger)) << "the sandbox suggests a training quest";
  const auto* place = ArrowPlace();
  ASSERT_NE(place, nullptr) << "the arrow points at the barracks";
  player.Picture("QuestTourTrainPlace");
  TapPlace(player, place->PlaceID);
  player.Wait(2s);
  EXPECT_TRUE(Arrow()->IsVisible()) << "then at the troops tab's button";
  player.Picture("QuestTourTrainTabButton");
  // Any other screen leads off a training tour.
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("Menu");
  player.Frames(kSettle);
  EXPECT_FALSE(Arrow()->IsVisible());
}

// In the troops the arrow points from below at the row of the unit to train: a tap there, on the row's own face and
// clear of its orders, opens the unit, as it tells the player.
TEST_P(QuestToursJourney, ATrainingToursRowOpensTheUnitWhereTheArrowPoints) {
  if (GetParam() != BuildKind::Phone) GTEST_SKIP() << "the PC lists the barracks' troops in a window of its own";
  Player player = Enter();
  ASSERT_TRUE(StartSuggested(player, QuestTrigger::TrainTrigger)) << "the sandbox suggests a training quest";
  const auto* place = ArrowPlace();
  ASSERT_NE(place, nullptr);
  TapPlace(player, place->PlaceID);
  player.Wait(2s);
  ASSERT_TRUE(FollowArrow(player)) << "the arrow at the troops tab's button";
  player.Wait(1s);
  auto target = Arrow()->IsVisible() ? Arrow()->Target() : engine::Handle<engine::SceneObject>{};
  ASSERT_TRUE(target && target->GetComponent<TroopItem>())
      << "the arrow at a unit's row, not at " << (target ? target->Name() : std::string("nothing"));
  const auto canvas = target->GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  const auto row = target->Transform().WorldRect();
  engine::InputInjector(player.Stage()).Tap(*canvas, {row.Center().x, row.y + row.height * 0.3f});
  player.Frames(kSettle);
  const auto unit = player.Screens()->GetTab(WindowId::CombatUnitInfo, 0);
  EXPECT_TRUE(unit && unit->IsActive()) << "the unit's information opens";
}

TEST_P(QuestToursJourney, AResearchTourLeadsToTheAcademyAndItsCategories) {
  Player player = Enter();
  ASSERT_TRUE(StartSuggested(player, QuestTrigger::ResearchTrigger)) << "the sandbox suggests a research quest";
  const auto* place = ArrowPlace();
  ASSERT_NE(place, nullptr) << "the arrow points at the Academy";
  player.Picture("QuestTourResearchPlace");
  TapPlace(player, place->PlaceID);
  player.Wait(2s);
  EXPECT_TRUE(Arrow()->IsVisible()) << "then at the research categories' tab button";
  player.Picture("QuestTourResearchTabButton");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("Menu");
  player.Frames(kSettle);
  EXPECT_FALSE(Arrow()->IsVisible()) << "another screen leads off the tour";
}

TEST_P(QuestToursJourney, AResearchAlreadyUnderWaySaysSoAndEndsTheTour) {
  Player player = Enter();
  const auto quest = StartSuggested(player, QuestTrigger::ResearchTrigger);
  ASSERT_TRUE(quest && quest->TriggerTech);
  // The arrow leads to the research's button: the player starts it, which ends the tour.
  for (int move = 0; move < 8 && !ArrowOnAnchor(TutorialAnchorKind::ButtonBuild); ++move)
    ASSERT_TRUE(FollowArrow(player)) << "the tour stops short of the research's button";
  ASSERT_TRUE(FollowArrow(player));
  EXPECT_EQ(player.CallsOf("StartResearch"), 1);
  EXPECT_FALSE(Arrow()->IsVisible()) << "starting the research ends the tour";
  for (int back = 0; back < 4 && player.Screens()->HasActiveController(); ++back) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }

  // The same quest's tour again while its research runs: its information says the work is under way.
  ASSERT_TRUE(StartSuggested(player, QuestTrigger::ResearchTrigger));
  const auto bigPopup = [&player] {
    const auto big = player.Stage().FindObjectOfType<TutorialBigPopup>();
    return big && big->IsVisible();
  };
  for (int move = 0; move < 8 && !bigPopup(); ++move)
    ASSERT_TRUE(FollowArrow(player)) << "the tour stops short of the research's information after " << Trail()
                                     << "; seeing:\n"
                                     << ScreenReader(player.Stage()).Describe();
  player.Wait(3s);  // the message types itself out
  ASSERT_TRUE(player.Sees("You are doing this already: finish it first."));
  player.Picture("QuestTourResearchUnderWay");
  player.Tap("Continue");
  player.Wait(1s);
  EXPECT_FALSE(player.Sees("You are doing this already"));
  EXPECT_FALSE(Arrow()->IsVisible()) << "the tour has ended";
  EXPECT_EQ(player.CallsOf("StartResearch"), 1);
}

ORBISK_JOURNEY_KINDS(QuestToursJourney);

}  // namespace
}  // namespace orbisk::journeys
