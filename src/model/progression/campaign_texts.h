// The texts of the campaign's acts and quests, and of the suggested quests. The game data describe a quest only by
// a kind and a few parameters, so every text is built from terms keyed by the kind's name ("Q_TrainTroops_Name")
// with the parameters filled in. Terms without text give empty texts. The texts carry our own markup (the coloured
// progress and reward), so they are RichText; names from the game data fill them escaped.
#pragma once

#include <cstdint>
#include <string>

#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"

namespace orbisk {

class GameDataStorage;

namespace CampaignActStateEx {

// "Chapter<chapter>_Act<act>_Task", with the goal filled in for the kinds that show it.
RichText GetTask(const CampaignActState& act);
// The same for the town's top panel ("…_Task_Short").
RichText GetShortTask(const CampaignActState& act);
RichText GetActionButtonText(const CampaignActState& act);
// The act id as a number; 0 when it is none.
int GetId(const CampaignActState& act);
// The zero-based chapter; -1 when the chapter id is no number.
int GetChapterIndex(const CampaignActState& act);
// Points over goal in single precision, not clamped; 0 without points or goal.
float GetProgress(const CampaignActState& act);

}  // namespace CampaignActStateEx

namespace CampaignQuestStateEx {

// The quest's line in the act's list, and its description; the game data name researches and items.
RichText GetTask(const GameDataStorage& data, const CampaignQuestState& quest);
RichText GetDetailedTask(const GameDataStorage& data, const CampaignQuestState& quest);
RichText GetRewardText(const CampaignQuestState& quest);
RichText GetActionButtonText(const CampaignQuestState& quest);
// Null when the art has no such picture, except for the kinds pictured by number, which fall back to the army
// bonus's picture.
IconPreloader::Sprite GetIcon(const IconPreloader& icons, const CampaignQuestState& quest);
// The name of that picture as asked for first, before the loader's conversion.
std::string GetIconName(const CampaignQuestState& quest);
// The quest id narrowed to 32 bits.
int GetId(const CampaignQuestState& quest);

}  // namespace CampaignQuestStateEx

namespace QuestDescriptorEx {

// The term keys of the building and research quests, which the quest information screen's template sets.
struct Templates {
  std::string BuildName, BuildDesc, UpgradeName, UpgradeDesc, ResearchName, ResearchDesc;
};

// ArgumentOutOfRangeError for a trigger outside build, train and research.
RichText GetLocalizedName(const GameDataStorage& data, const Templates& templates, const QuestDescriptor& quest);
RichText GetLocalizedDescription(const GameDataStorage& data, const Templates& templates, const QuestDescriptor& quest);

}  // namespace QuestDescriptorEx
}  // namespace orbisk
