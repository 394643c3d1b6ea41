// The quests' guided tours: a build quest's start leads the arrow to a free place, then to the building's entry of
// the build menu and to the build button of its information, and ends when the player builds; tapping another place
// leads off the tour, which then shows nothing more. A training quest's tour points at the barracks and its troops, and
// a research quest's at the Academy and its categories.
#include <string>

#include "city/scene/place_component.h"
#include "engine/input/input_injector.h"
#include "engine/ui/ui_context.h"
#include "game/game.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "protocol/messages.h"
#include "screens/hud/quest_line_text.h"
#include "state/client_quests_manager.h"
#include "state/player_state.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/widgets/game/build_tab_item.h"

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
    player.Tap(DataFormatEx::ToNoBreakSpaces(HudQuestText(*recommended)));
    player.Frames(kSettle);
    player.Tap("StartRecommended");
    player.Wait(2s);
    return recommended;
  }
  static engine::Handle<TutorialArrow> Arrow() { return TutorialArrow::GetInstance(); }
  // The place the arrow points at, or none.
  static const PlaceComponent* ArrowPlace() {
    auto arrow = Arrow();
    return arrow && arrow->IsVisible() && arrow->Target() ? arrow->Target()->GetComponent<PlaceComponent>().Get()
                                                          : nullptr;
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
  auto entry = arrow->Target()->GetComponent<BuildTabItem>();
  ASSERT_TRUE(entry) << "then at the build menu's entry";
  EXPECT_EQ(entry->Building(), quest->TriggerBuilding->BuildingType);
  EXPECT_EQ(arrow->Direction(), ArrowDirection::ToUp);
  player.Picture("QuestTourBuildMenu");
  // Where the list is too short for the entry (the PC's), the arrow waits at its lower edge until the player scrolls.
  engine::InputInjector wheel(player.Stage());
  const Vector2 middle = engine::ui::UiContext::Of(player.Stage()).Viewport() * 0.5f;
  for (int i = 0; i < 6; ++i) {
    wheel.Wheel(middle, {0, -3});
    player.Frame();
  }
  player.Wait(1s);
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

ORBISK_JOURNEY_KINDS(QuestToursJourney);

}  // namespace
}  // namespace orbisk::journeys
