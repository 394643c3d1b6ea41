/*
 * Turns failed requirements into a message and a step the player can take. Both functions
 * recognise the requirement's kind with dynamic_cast, and Explain hands the closure made by Action
 * to its dialog as the accept event, so city and navigation are touched only when the player
 * agrees.
 */
#include "screens/city/requirement_go.h"

#include "core/text_format.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/city/city_ui.h"
#include "screens/city/city_windows.h"
#include "state/player_state.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/quest_navigation.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

// The quest that builds a missing building opens; without one every window closes.
void OpenQuestForBuildingRequirement(BuildingType type) {
  if (!OpenQuestThatBuilds(type)) CityUi::CloseAll();
}

}  // namespace

// A null requirement fails both casts and gives an empty function, like an unsupported kind.
std::function<void()> RequirementGo::Action(const RequirementPtr& requirement) {
  if (const auto* building = dynamic_cast<const BuildingRequirement*>(requirement.get())) {
    // Type and level are captured by value, so the closure stays valid after the requirement is
    // gone.
    return [type = building->Type, required = building->Level] {
      // Looked up when the step runs, not when it is created, so a building raised in between is
      // found. With two of the type at levels 3 and 7, the level 7 one opens.
      const auto cell = Game::State().City().GetCellIdOfMaxLevelBuilding(type);
      if (!cell) {
        OpenQuestForBuildingRequirement(type);
        return;
      }
      WidgetServices::OpenTab(CityWindows::GetBuildingWindow(type), 0,
                              TabUpgradeData{.id = cell, .requirementObjectLevel = required});
    };
  }
  if (const auto* research = dynamic_cast<const ResearchRequirement*>(requirement.get())) {
    auto id = MakeRef<ResearchId>();
    id->Id = research->ResearchId;
    return [id, required = research->Level] {
      WidgetServices::OpenTab(WindowId::GeneralInformation, 0,
                              TabUpgradeData{.id = id, .requirementObjectLevel = required});
    };
  }
  return {};
}

bool RequirementGo::Explain(const ValidationResult& result) {
  // The order of the failures decides which one is named; other kinds, such as a beast limit, are
  // skipped.
  for (const auto& failed : result.FailedRequirements()) {
    std::string name;
    std::int32_t level = 0;
    if (const auto* building = dynamic_cast<const BuildingRequirement*>(failed.get())) {
      name = LocalizationExt::GetLocalizedName(building->Type);
      level = building->Level;
    } else if (const auto* research = dynamic_cast<const ResearchRequirement*>(failed.get())) {
      name = LocalizationExt::GetLocalizedName(Game::Data().GetDescriptorForResearch(research->ResearchId));
      level = research->Level;
    } else {
      continue;
    }
    // The level text is formatted first and then inserted after the name in the outer sentence.
    WidgetServices::OpenPopup(
        PopupId::YesNoDialogPopUp,
        YesNoContent::Data{.content = Format(LocalizationTerms::Get("Requirement_Needed"), name,
                                             Format(LocalizationTerms::Get("LevelWithNum"), level)),
                           .title = LocalizationTerms::Get("Requirement_Title"),
                           .yesText = LocalizationTerms::Get("City_GoTo"),
                           .noText = LocalizationTerms::Get("Close"),
                           .acceptEvent = Action(failed)});
    // Stopping here keeps it to one dialog, however many requirements failed.
    return true;
  }
  return false;
}

}  // namespace orbisk
