/*
 * Leads the player from the Academy through the research tabs to one research's start button. The
 * constructor looks up the research's visual group, which later selects both the category button
 * to point at and the category tap that keeps the tour going. OnUIAction places the next arrow
 * according to the kind of tab that opened, while OnTutorialAction ends the tour on a tap outside
 * the expected path.
 */
#include "tutorial/quests/quest_research.h"

#include <array>
#include <utility>

#include "city/scene/building_component.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/messages.h"
#include "screens/city/general_info_tab.h"
#include "screens/research/research_categories_tab.h"
#include "screens/research/research_tree_tab.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/generic_window.h"

namespace orbisk {
namespace {

constexpr std::array<std::pair<ResearchVisualGroup, TutorialAnchorKind>, 5> kCategories{{
    {ResearchVisualGroup::Economy, TutorialAnchorKind::AcademyEconomic},
    {ResearchVisualGroup::Espionage, TutorialAnchorKind::AcademySpy},
    {ResearchVisualGroup::Military, TutorialAnchorKind::AcademyMilitary},
    {ResearchVisualGroup::Research, TutorialAnchorKind::AcademyLearning},
    {ResearchVisualGroup::Invaders, TutorialAnchorKind::AcademyInviders},
}};

}  // namespace

// Linear search of kCategories; a group missing from the table yields none, which OnTutorialAction
// tests for before comparing anchors.
TutorialAnchorKind QuestResearch::GetCategoryTarget(ResearchVisualGroup group) {
  for (auto [visual, anchor] : kCategories)
    if (visual == group) return anchor;
  return TutorialAnchorKind::none;
}

QuestResearch::QuestResearch(Ref<ResearchWithLevel> research, const Lifetime& lifetime,
                             engine::IRoutineProvider& routines)
    : QuestTutorialStep(lifetime, routines), _research(std::move(research)) {
  if (!_research || !Game::HasData()) return;
  // A failed lookup is only logged: _visualGroup keeps its value-initialised state and the step is
  // still constructed.
  try {
    if (auto descriptor = Game::Data().GetDescriptorForResearch(ResearchId())) _visualGroup = descriptor->VisualGroup;
  } catch (const std::exception& error) {
    Log::Warning(error.what());
  }
}

std::string QuestResearch::ResearchId() const { return _research ? _research->ResearchId.Value() : std::string(); }

void QuestResearch::Start() { StartAtBuilding(BuildingType::Academy); }

// Works as a list of taps to let through: the quest's own start button, an Academy building and
// the matching category. Everything else reaches Finish, including the research's start button, so
// success and straying end the tour the same way.
void QuestResearch::OnTutorialAction(const std::any& action) {
  if (TutorialUtils::IsAnchor(action, TutorialAnchorKind::ButtonStartQuestInfo)) return;
  if (const auto* building = ActionAs<BuildingComponent>(action);
      building && building->buildingType == BuildingType::Academy)
    return;
  const auto category = GetCategoryTarget(_visualGroup);
  if (category != TutorialAnchorKind::none && TutorialUtils::IsAnchor(action, category)) return;
  Finish();
}

void QuestResearch::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (!TabOpening(kind, true)) return;
  // The same tab type serves both the Academy's own page and a research's page, so the content
  // type tells them apart. A page for another building or another research ends the tour.
  if (auto* info = SourceAs<GeneralInfoTab>(source)) {
    if (info->GetContentType() == ContentType::Upgrade && info->GetBuildingType() == BuildingType::Academy) {
      if (auto* window = info->ParentWindow()) ArrowUpAt(TabButtonOf<ResearchCategoriesTab>(*window));
      return;
    }
    if (info->GetContentType() == ContentType::Research && info->GetResearchId() == ResearchId()) {
      // Research already under way gets the progress popup, since there is no start to point at.
      if (info->GetWindowState() == WindowState::Upgrading) {
        ShowProgressPopup();
      } else {
        TutorialUtils::TryFindButton(info->ObjectHandle(), TutorialAnchorKind::ButtonBuild, ArrowDirection::ToUp,
                                     false);
      }
      return;
    }
    Finish();
    return;
  }
  if (auto* categories = SourceAs<ResearchCategoriesTab>(source)) {
    TutorialUtils::TryFindButton(categories->ObjectHandle(), GetCategoryTarget(_visualGroup), ArrowDirection::ToDown,
                                 false);
    return;
  }
  if (auto* tree = SourceAs<ResearchTreeTab>(source)) {
    auto treeObject = tree->ObjectHandle();
    // The callbacks may run after this handler has returned, so they capture the handle and the id
    // by value rather than the raw tab pointer. The condition tests the handle each time because
    // the tab can be gone by then.
    const std::string id = ResearchId();
    // The wait is the step's own: it ends with the tour rather than raising an arrow later.
    WaitForTrueThenAction([treeObject, id] { return treeObject && TutorialUtils::FindTabItemTarget(*treeObject, id); },
                          [treeObject, id] {
                            // Relies on the condition having found the card, as the result is used
                            // without a test. The arrow is given the scroll view's viewport where
                            // there is one, otherwise the whole tree tab.
                            auto card = TutorialUtils::FindTabItemTarget(*treeObject, id);
                            auto scroll = card->GetComponentInParent<engine::ui::ScrollView>(engine::Inactive::Include);
                            if (auto shown = TutorialUtils::arrow())
                              shown->Show(card, scroll && scroll->viewport ? scroll->viewport : treeObject,
                                          ArrowDirection::ToUp, true);
                          });
    return;
  }
  Finish();
}

}  // namespace orbisk
