/*
 * Feeds the quest side of the top panel: the counters, the single quest line with its heading, and
 * the flag beside it. Listen builds the flag and ties the daily quests, the quests, the campaign
 * and the window manager to handlers that raise property names. The counters are computed from the
 * managers at each read. The quest line is different: reading LastQuest picks between the
 * recommended quest and the campaign and records the choice in _activeQuestType, which the heading
 * and the click on the line then use. During the campaign's tutorial the campaign takes precedence
 * in the counters, the line and the clicks.
 */
#include "screens/hud/town_top_quests_part.h"

#include <algorithm>
#include <any>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/progression/campaign_texts.h"
#include "screens/hud/hud_game.h"
#include "screens/hud/quest_line_text.h"
#include "state/player_state.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// LastQuest is bound through a const_cast because reading it records the chosen quest type and
// raises other names. Whoever raises "LastQuest" therefore also causes a new choice.
void TownTopQuestsPart::Describe(engine::Members<TownTopQuestsPart>& members) {
  using Self = TownTopQuestsPart;
  members.Base<HudPart>()
      .Property("LastQuestTabIndex", &Self::LastQuestTabIndex)
      .ForCode()
      .Property("CountTotalDailyQuests", [](const Self& s) { return Count(s.CountTotalDailyQuestsNumber()); })
      .Property("ShowCountTotalDailyQuests", [](const Self& s) { return s.CountTotalDailyQuestsNumber() > 0; })
      .Property("CountFinishedDailyQuests", [](const Self& s) { return Count(s.CountFinishedDailyQuestsNumber()); })
      .Property("ShowCountFinishedDailyQuests", [](const Self& s) { return s.CountFinishedDailyQuestsNumber() > 0; })
      .Property("TimerDailyQuests", &Self::TimerDailyQuests)
      .ForCode()
      .Property("FinishedQuestsNumber", &Self::FinishedQuestsNumber)
      .ForCode()
      .Property("CountQuestsNumber", &Self::CountQuestsNumber)
      .ForCode()
      .Property("CountQuests", [](const Self& s) { return Count(s.CountQuestsNumber()); })
      .Property("CountFinishedQuests", [](const Self& s) { return Count(s.FinishedQuestsNumber()); })
      .ForCode()
      .Property("ShowCountQuests", [](const Self& s) { return s.CountQuestsNumber() > 0; })
      .Property("ShowCountFinishedQuests", [](const Self& s) { return s.FinishedQuestsNumber() > 0; })
      .ForCode()
      .Property("ShowQuestFlag", &Self::ShowQuestFlag)
      .Property("RecommendedQuestIcon", &Self::RecommendedQuestIcon)
      .ForCode()
      .Property("ShowDefaultQuestIcon", &Self::ShowDefaultQuestIcon)
      .ForCode()
      .Property("LastQuest", [](const Self& s) { return const_cast<Self&>(s).LastQuest(); })
      .Property("CurrentQuestActive", &Self::CurrentQuestActive)
      .ForCode()
      .Property("QuestLineHeading", &Self::QuestLineHeading)
      .Property("IsActCompleted", &Self::IsActCompleted)
      .ForCode()
      .Property("ShowCampaignChanges", &Self::ShowCampaignChanges)
      .ForCode()
      .Property("CampaignChangesCount", &Self::CampaignChangesCount)
      .ForCode()
      .Action("OpenQuests", &Self::OpenQuests)
      .ForCode()
      .Action("OpenActiveQuest", &Self::OpenActiveQuest)
      .Action("OpenDailyQuests", &Self::OpenDailyQuests)
      .Action("OpenCampaign", &Self::OpenCampaign)
      .ForCode();
}

void TownTopQuestsPart::Listen(PlayerState& state, const Lifetime& part) {
  TownTopQuestFlag::Sources sources{
      .recommendedQuest = [&state] { return state.Quests().RecommendedQuest(); },
      .controllerActive =
          [this] {
            UIManager* screens = HudGame::Screens();
            // A top window is tracked by its own flag beside the manager's history, and either one
            // keeps the quest flag folded. Without a window manager only the tracked flag counts.
            return _topWindowOpen || (screens && !screens->History().empty());
          },
      .research = &state.ResearchLab(),
      .army = &state.UserArmy(),
      .city = &state.City(),
  };
  _flagPanel = std::make_unique<TownTopQuestFlag>(part, engine::HandleOf<engine::Component>(*this), sources);
  // The flag object starts out as shown, and a check would then take the branch that only looks
  // for reasons to fold. Hiding it first lets the check at the end of Listen start an attempt.
  _flagPanel->HideFlag();
  _flagPanel->SubscribeOnChanged(part, Raising({"ShowQuestFlag"}));
  using Self = TownTopQuestsPart;
  state.DailyQuests().ListenQuestsListRefreshed(part, On<Self>(*this, [](Self& p) { p.OnDailyQuestsChanged(); }));
  state.DailyQuests().ListenQuestStatusChange(part, On<Self>(*this, [](Self& p) { p.OnDailyQuestsChanged(); }));
  state.Quests().ListenCompletedCountChanged(part, On<Self>(*this, [](Self& p) {
                                               p.ValidateQuestFlag();
                                               p.RaisePropertyChanged("CountFinishedQuests");
                                               p.RaisePropertyChanged("ShowCountFinishedQuests");
                                               p.RebindeSummaryQuestsInfo();
                                             }));
  // The flag is checked against the new quest before the line is raised. A flag already shown
  // stays up if the new quest is valid too, and folds if it is not.
  state.Quests().ListenRecommendedQuestChanged(part, On<Self>(*this, [](Self& p) {
                                                 p.ValidateQuestFlag();
                                                 p.RaisePropertyChanged("LastQuest");
                                                 p.RaisePropertyChanged("RecommendedQuestIcon");
                                                 p.RaisePropertyChanged("ShowDefaultQuestIcon");
                                                 p.RebindeSummaryQuestsInfo();
                                               }));
  // Without a window manager these subscriptions are left out, and the flag is checked on quest
  // changes and on showing the part.
  if (UIManager* screens = HudGame::Screens()) {
    auto validate = On<Self>(*this, [](Self& p) { p.ValidateQuestFlag(); });
    screens->OnOpen().Subscribe(part, validate);
    screens->OnClose().Subscribe(part, validate);
    // A top window's close is asked for before its fade ends: the flag may unfold once it has asked.
    screens->SubscribeOnUIAction(part, [self = engine::HandleOf(*this)](UIActionKind kind, const auto&) {
      if (!self || (kind != UIActionKind::TopWindowOpened && kind != UIActionKind::TopWindowClosed)) return;
      // Stored before the check, because controllerActive reads it from within ValidateQuestFlag.
      self->_topWindowOpen = kind == UIActionKind::TopWindowOpened;
      self->ValidateQuestFlag();
    });
  }
  // The line names the act as the manager now holds it. The next act is handed on while the previous one is still
  // held, and the whole state asked for then holds the new one: both raise the line.
  auto campaignChanged = On<Self>(*this, [](Self& p) { p.OnCampaignChanged(); });
  state.Campaign().SubscribeOnActChanged(part, campaignChanged);
  state.Campaign().SubscribeOnStateChanged(part, campaignChanged);
  // The first check comes last, when the flag, its subscriber and the window state it reads are
  // all in place.
  ValidateQuestFlag();
}

void TownTopQuestsPart::OnEnabled() {
  if (!_flagPanel) return;
  // Hiding the part ended the attempt, so showing it again needs a fresh check, with the full
  // delay before the flag unfolds.
  ValidateQuestFlag();
  HudPart::OnEnabled();
}

void TownTopQuestsPart::OnDisabled() {
  // This also ends the pending attempt, so the flag cannot unfold while the part is hidden.
  if (_flagPanel) _flagPanel->HideFlag();
}

void TownTopQuestsPart::ValidateQuestFlag() {
  if (_flagPanel) _flagPanel->ValidateQuestFlag();
}

void TownTopQuestsPart::OnDailyQuestsChanged() {
  for (const char* name : {"CountTotalDailyQuests", "CountFinishedDailyQuests", "ShowCountTotalDailyQuests",
                           "ShowCountFinishedDailyQuests"}) {
    RaisePropertyChanged(name);
  }
  // The daily quests are part of the overall counters as well, so those are raised after the daily
  // ones.
  RebindeSummaryQuestsInfo();
}

void TownTopQuestsPart::OnCampaignChanged() {
  // "LastQuest" is enough for the heading: reading the line raises the heading and the active type
  // itself, once the new choice is made.
  for (const char* name : {"CampaignChangesCount", "ShowCampaignChanges", "LastQuest", "IsActCompleted"}) {
    RaisePropertyChanged(name);
  }
  RebindeSummaryQuestsInfo();
}

// These totals mix the campaign, the quests and the daily quests, so a handler for a change in any
// of the three has to end here.
void TownTopQuestsPart::RebindeSummaryQuestsInfo() {
  for (const char* name : {"CountQuests", "CountFinishedQuests", "ShowCountQuests", "ShowCountFinishedQuests"}) {
    RaisePropertyChanged(name);
  }
}

// While this is true, the totals count the campaign alone, and a click on the quests or on the
// line opens the campaign window.
bool TownTopQuestsPart::CampaignTutorial() const { return State().Campaign().IsTutorialEnabled(); }

int TownTopQuestsPart::CountTotalDailyQuestsNumber() const { return State().DailyQuests().TotalCountQuests(); }

int TownTopQuestsPart::CountFinishedDailyQuestsNumber() const {
  return State().DailyQuests().TotalCountCompletedQuests();
}

std::string TownTopQuestsPart::TimerDailyQuests() const { return State().DailyQuests().ActiveTimer(); }

// With 2 completed campaign quests, 3 completed quests and 1 finished daily quest the total is 6;
// in the tutorial it is 2.
int TownTopQuestsPart::FinishedQuestsNumber() const {
  int count = State().Campaign().GetCompletedQuestsCount();
  if (!CampaignTutorial()) count += State().Quests().CompletedQuestsCount() + CountFinishedDailyQuestsNumber();
  return count;
}

// Counts active campaign quests and the daily total: 2 and 5 give 7, or 2 in the tutorial. Unlike
// the finished total, it takes nothing from Quests().
int TownTopQuestsPart::CountQuestsNumber() const {
  int count = State().Campaign().GetActiveQuestsCount();
  if (!CampaignTutorial()) count += CountTotalDailyQuestsNumber();
  return count;
}

std::string TownTopQuestsPart::RecommendedQuestIcon() const {
  const auto& quest = State().Quests().RecommendedQuest();
  return quest ? NameOf(WidgetServices::Icons().LoadIcon(*quest)) : std::string();
}

std::string TownTopQuestsPart::CampaignText() const {
  const auto& act = State().Campaign().CurrentAct();
  // A claimed act has nothing left to do, so it gives no text, just like a missing one.
  if (!act || act->Status == CampaignItemStatus::CI_Claimed) return {};
  // The act's short task, else the task of its first active quest.
  std::string result = CampaignActStateEx::GetShortTask(*act).Markup();
  // The fallback needs a first quest that is not null and loaded game data; otherwise the text
  // stays empty and LastQuest decides what to show.
  if (result.empty() && !act->ActiveQuests.empty() && act->ActiveQuests.front() && Game::HasData())
    result = CampaignQuestStateEx::GetTask(Game::Data(), *act->ActiveQuests.front()).Markup();
  return result;
}

// Chooses the line anew at each call. It starts from the recommended quest, with spaces that do
// not break, and lets the campaign replace it under the conditions below. _activeQuestType is
// reset first, so that an earlier campaign choice does not outlive its text.
std::string TownTopQuestsPart::LastQuest() {
  const auto& quest = State().Quests().RecommendedQuest();
  std::string text = quest ? DataFormatEx::ToNoBreakSpaces(HudQuestText(*quest)) : std::string();
  _activeQuestType = QuestType::SuggestedQuest;
  const int r = _random->Range(0, 9);
  const bool tutorial = CampaignTutorial();
  const auto& act = State().Campaign().CurrentAct();
  // An even draw offers the line to the campaign; an odd one does so only if there is no
  // recommended text or the tutorial runs. With a draw of 4 an unclaimed act may take the line,
  // with 5 an existing recommended quest keeps it.
  if ((r % 2 == 0 || text.empty() || tutorial) && act && act->Status != CampaignItemStatus::CI_Claimed) {
    std::string campaign = CampaignText();
    // Outside the tutorial an empty campaign text leaves the recommended quest in place. In the
    // tutorial the campaign takes the line even when its text is empty.
    if (!campaign.empty() || tutorial) {
      _activeQuestType = QuestType::Campaign;
      text = campaign;
    }
  }
  // Raised only now that the type is final, because the heading is derived from it; raised
  // earlier, it could name the wrong source for the text.
  RaisePropertyChanged("CurrentQuestActive");
  RaisePropertyChanged("QuestLineHeading");
  return text;
}

std::string TownTopQuestsPart::QuestLineHeading() const {
  return LocalizationTerms::Get(_activeQuestType == QuestType::Campaign ? "Hud_CampaignTask" : "Hud_Recommended");
}

bool TownTopQuestsPart::IsActCompleted() const {
  const auto& act = State().Campaign().CurrentAct();
  // True only between completion and claiming: a claimed act has another status and no longer
  // counts.
  return act && act->Status == CampaignItemStatus::CI_Completed;
}

bool TownTopQuestsPart::ShowCampaignChanges() const { return State().Campaign().GetCompletedQuestsCount() > 0; }

std::string TownTopQuestsPart::CampaignChangesCount() const {
  return Count(State().Campaign().GetCompletedQuestsCount());
}

int TownTopQuestsPart::CurrentChapterIndex() const { return State().Campaign().CurrentChapterIndex(); }

// Picks the tab in order of preference: the one kept in the window's storage, then tab 1 if the
// campaign is completed, else tab 0.
void TownTopQuestsPart::OpenQuests() {
  if (CampaignTutorial()) return Open(WindowId::Campaign, 0);
  size_t tab = 0;
  if (UIManager* screens = HudGame::Screens()) {
    const std::any stored = screens->GetDataFromWindowStorage(WindowId::Quests);
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing, so both fall through to the campaign check.
    if (const int* index = std::any_cast<int>(&stored)) {
      // A negative index is raised to 0 before the cast, as -1 would turn into a huge size_t.
      tab = static_cast<size_t>(std::max(0, *index));
    } else if (State().Campaign().IsCompleted()) {
      tab = 1;
    }
  }
  Open(WindowId::Quests, tab, CurrentChapterIndex());
}

void TownTopQuestsPart::OpenActiveQuest() {
  if (CampaignTutorial()) return Open(WindowId::Campaign, 0);
  // The quest type's number serves directly as the tab, so the values of QuestType and the order
  // of the window's tabs must stay in step. The type is the one recorded when the line was last
  // read, so the click leads to the kind of quest on display.
  Open(WindowId::Quests, static_cast<size_t>(_activeQuestType), CurrentChapterIndex());
}

void TownTopQuestsPart::OpenDailyQuests() { Open(WindowId::DailyQuests, 0); }
void TownTopQuestsPart::OpenCampaign() { Open(WindowId::Campaign, 0); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TownTopQuestsPart)
