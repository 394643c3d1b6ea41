/*
 * Turns a quest's trigger into one line of localized text. The trigger picks a term, which is
 * filled with a name, a count or a level; a missing name leads to a plainer term, and a missing
 * building or tech, or another trigger, to the general line.
 */
#include "screens/hud/quest_line_text.h"

#include "core/enum_names.h"
#include "core/text_format.h"
#include "model/localization/localization_terms.h"

namespace orbisk {

namespace {

std::string Term(std::string_view key) { return LocalizationTerms::Get(key); }

// The building's common name, else the HUD's own.
std::string BuildingName(BuildingType type) {
  const std::string name(EnumName(type));
  // For a type named Farm, "Farm_Name" is tried first, then "HudQuest_Building/Farm".
  if (auto common = LocalizationTerms::TryGet(name + "_Name")) return *common;
  return Term("HudQuest_Building/" + name);
}

}  // namespace

std::string HudQuestText(const QuestDescriptor& quest) {
  switch (quest.TriggerAction) {
    case QuestTrigger::BuildTrigger: {
      if (!quest.TriggerBuilding) break;
      const auto& building = *quest.TriggerBuilding;
      const std::string name = BuildingName(building.BuildingType);
      // Level 1 or lower asks to build; level 8 asks to upgrade and names the 8.
      return building.Level <= 1 ? Format(Term("HudQuest_Build"), name)
                                 : Format(Term("HudQuest_Upgrade"), name, building.Level);
    }
    case QuestTrigger::TrainTrigger: {
      const auto name = LocalizationTerms::TryGet(quest.TriggerUnitId + "_Name");
      // The count goes in before the name, while the research term below takes its name first.
      return name ? Format(Term("HudQuest_TrainUnits"), quest.TriggerCount, *name)
                  : Format(Term("HudQuest_Train"), quest.TriggerCount);
    }
    case QuestTrigger::ResearchTrigger: {
      if (!quest.TriggerTech) break;
      const auto name = LocalizationTerms::TryGet(quest.TriggerTech->ResearchId.Value() + "_Name");
      return name ? Format(Term("HudQuest_ResearchNamed"), *name, quest.TriggerTech->Level)
                  : Format(Term("HudQuest_Research"), quest.TriggerTech->Level);
    }
  }
  return Term("HudQuest_Any");
}

}  // namespace orbisk
