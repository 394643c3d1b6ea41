// TownTopQuestsPart: the quests' side of the HUD's top panel (template Hud/Parts/QuestLine): the quest line (the
// recommended quest, now and then the campaign's task) with its counters and flag, the daily quests and the
// campaign's changes, and the buttons that open them.
#pragma once

#include <memory>
#include <string>

#include "core/random.h"
#include "screens/hud/hud_part.h"
#include "screens/hud/town_top_quest_flag.h"

namespace orbisk {

enum class QuestType : int32_t { Campaign = 0, SuggestedQuest = 1 };
ORBISK_ENUM_NAMES(QuestType, Campaign, SuggestedQuest)

class TownTopQuestsPart : public HudPart {
 public:
  static void Describe(engine::Members<TownTopQuestsPart>& members);

  int32_t LastQuestTabIndex = 0;

  int CountTotalDailyQuestsNumber() const;
  int CountFinishedDailyQuestsNumber() const;
  std::string TimerDailyQuests() const;
  int FinishedQuestsNumber() const;
  int CountQuestsNumber() const;
  bool ShowQuestFlag() const { return _flagPanel && _flagPanel->ShowQuestFlag(); }
  std::string RecommendedQuestIcon() const;
  bool ShowDefaultQuestIcon() const { return RecommendedQuestIcon().empty(); }
  // Chosen anew at each read: the recommended quest, or now and then the campaign's task.
  std::string LastQuest();
  QuestType CurrentQuestActive() const noexcept { return _activeQuestType; }
  // What the line's heading names: the recommended quest or the campaign's task, as the last read chose.
  std::string QuestLineHeading() const;
  bool IsActCompleted() const;
  bool ShowCampaignChanges() const;
  std::string CampaignChangesCount() const;

  void OpenQuests();
  void OpenActiveQuest();
  void OpenDailyQuests();
  void OpenCampaign();

  TownTopQuestFlag* QuestFlag() const { return _flagPanel.get(); }
  // The randomness of the quest line; the part's own generator by default.
  void SetRandom(IRandom& random) { _random = &random; }

 protected:
  void Listen(PlayerState& state, const Lifetime& part) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnDailyQuestsChanged();
  void OnCampaignChanged();
  void RebindeSummaryQuestsInfo();
  void ValidateQuestFlag();
  bool CampaignTutorial() const;
  std::string CampaignText() const;
  int CurrentChapterIndex() const;

  QuestType _activeQuestType = QuestType::SuggestedQuest;
  Random _ownRandom{0x70b5u};
  IRandom* _random = &_ownRandom;
  std::unique_ptr<TownTopQuestFlag> _flagPanel;
  // A top window (the hero's or the VIP's level-up) was opened and has not asked to close: it stands over the HUD
  // outside the screens' history, and holds the flag as an open window does. Only its own close ends one; a second
  // one opened meanwhile takes its place.
  bool _topWindowOpen = false;
};

}  // namespace orbisk
