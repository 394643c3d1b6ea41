/*
 * Shows a ladder event in two tabs, one with its tasks, rewards and progress bar and one with its
 * ranking, and tells the player of a new hero level in a separate window. Both tabs take the
 * ladder as activation data and share the helpers for timers, titles and participant kinds. The
 * ranking tab keeps the pages of each league in a cache keyed by a filter from 0 to 5; choosing a
 * league either shows its cached entries or requests a page, and the scroll list then asks the tab
 * for its rows. A click on a row goes back to the tab, which decides which row is open. The level
 * window reads the grants of its level whenever that level changes, and its texts come from the
 * result.
 */
#include "screens/profile/event_info_tabs.h"

#include <algorithm>

#include "core/text_format.h"
#include "core/time_between.h"
#include "core/time_span.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_ex.h"
#include "net/action_service_client.h"
#include "screens/profile/player_info_tab.h"
#include "state/alliances_manager.h"
#include "state/client_hero_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/lists/page_loader.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The number of checkpoints the bar can hold; the task tab binds exactly this many sets of
// checkpoint properties.
constexpr int kCheckpoints = 3;
// Leagues are numbered from 1 to 6, while the filter of the ranking tab runs from 0 to 5.
// Conversions between the two add or subtract one.
constexpr int kLeagues = 6;

std::string Term(const std::string& key) { return LocalizationTerms::Get(key); }

// The remaining time is worked out from the UTC wall clock on each call, so the text moves on only
// when the binding reads it again.
std::string TimerTo(std::int64_t ticks, const PlayerState& state) {
  const std::int64_t now = state.WallClock().UtcNow().Ticks();
  return DataFormatEx::ToTimerStr(TimeLeftUntil(ticks, now), true);
}

LadderTimeKind TimeKindOf(const LadderLeagueInfo& ladder) { return static_cast<LadderTimeKind>(ladder.TimeKind); }

// Every link on the way may be missing, and callers get null for each such case. The pointer is
// borrowed from the ladder and must not outlive it.
const LadderDescriptorId* DescriptorOf(const Ref<MyLadderLeagueInfo>& ladder) {
  if (!ladder || !ladder->LadderInfo || !ladder->LadderInfo->ParentLadderId) return nullptr;
  return ladder->LadderInfo->ParentLadderId->DescriptorId.Get();
}

// The name of the goal is the stem of localization keys and of the preview path, so renaming an
// enum value also changes which texts and images are looked up.
std::string GoalName(const Ref<MyLadderLeagueInfo>& ladder) {
  const auto* descriptor = DescriptorOf(ladder);
  return descriptor ? std::string(EnumName(descriptor->GoalKind)) : std::string();
}

// Every kind other than a player counts as an alliance. A ladder without a descriptor counts as a
// personal one.
bool IsAlliance(const Ref<MyLadderLeagueInfo>& ladder) {
  const auto* descriptor = DescriptorOf(ladder);
  return descriptor && descriptor->ParticipantKind != LadderParticipantKind::UserParticipantKind;
}

// The timer texts that both tabs show.
std::string TimerInfoOf(const Ref<MyLadderLeagueInfo>& ladder) {
  if (!ladder || !ladder->LadderInfo) return {};
  return Term(std::string(EnumName(TimeKindOf(*ladder->LadderInfo))) + "_Timer");
}

// An upcoming ladder counts down to its start and an active one to its end; an ended one has no time to show.
bool ShowTimerOf(const Ref<MyLadderLeagueInfo>& ladder) {
  if (!ladder || !ladder->LadderInfo) return false;
  const LadderTimeKind kind = TimeKindOf(*ladder->LadderInfo);
  return kind == LadderTimeKind::UpcomingLadder || kind == LadderTimeKind::ActiveLadder;
}

std::string TimerTextOf(const Ref<MyLadderLeagueInfo>& ladder, const PlayerState& state) {
  if (!ladder || !ladder->LadderInfo) return {};
  switch (TimeKindOf(*ladder->LadderInfo)) {
    case LadderTimeKind::UpcomingLadder: return TimerTo(ladder->LadderInfo->UTCStartTicks, state);
    case LadderTimeKind::ActiveLadder: return TimerTo(ladder->LadderInfo->UTCEndTicks, state);
    default: return {};
  }
}

// The title belongs to the window, not to the tab, so each tab sets it again when it becomes
// active. A tab without a parent window does nothing here.
void SetTitle(Tab& tab, const Ref<MyLadderLeagueInfo>& ladder) {
  if (GenericWindow* window = tab.ParentWindow()) window->SetLocalizedTitle(Term(GoalName(ladder) + "_Name"));
}

}  // namespace

// ---- The bar

std::vector<std::uint64_t> LadderText::Checkpoints(const LadderLeagueInfo& ladder) {
  // Takes the first three rewards in their given order. A null reward keeps its place as 0, so the
  // index of a checkpoint still matches that of its reward.
  std::vector<std::uint64_t> points;
  for (const auto& reward : ladder.Rewards) {
    if (points.size() == kCheckpoints) break;
    points.push_back(reward ? reward->ReachPoints : 0);
  }
  return points;
}

// Each checkpoint gets an equal share of the bar, whatever its points, and the fill is linear
// inside a share. With checkpoints 100, 300 and 1000, 200 points lie halfway through the second
// share: 1/3 + 0.5/3 gives 0.5. No checkpoints give 0, and points beyond the last one give 1.
float LadderText::Progress(std::uint64_t points, const std::vector<std::uint64_t>& checkpoints) {
  const int steps = static_cast<int>(std::min<std::size_t>(checkpoints.size(), kCheckpoints));
  if (steps == 0) return 0;
  const float step = 1.0f / static_cast<float>(steps);
  std::uint64_t lower = 0;
  for (int k = 0; k < steps; ++k) {
    const std::uint64_t upper = checkpoints[static_cast<std::size_t>(k)];
    if (points <= upper) {
      // A step of no width (a checkpoint of 0, or two equal ones) is reached.
      const float part = upper <= lower
                             ? 1.0f
                             : static_cast<float>(points - std::min(points, lower)) / static_cast<float>(upper - lower);
      return static_cast<float>(k) * step + part * step;
    }
    // The lower bound never falls, even if a checkpoint is smaller than the one before. With 100,
    // 50 and 200, 150 points are measured from 100 in the last share, which gives 2/3 + 0.5/3,
    // about 0.83.
    lower = std::max(lower, upper);
  }
  return 1;
}

// ---- LadderItemWidget

void LadderItemWidget::Describe(engine::Members<LadderItemWidget>& members) {
  members.Field("_banner", &LadderItemWidget::_banner)
      .Property("LadderType", &LadderItemWidget::LadderType)
      .Property("UserShortInfo", &LadderItemWidget::UserShortInfo)
      .ForCode()
      .Property("Banner", &LadderItemWidget::Banner)
      .ForCode()
      .Property("Name", &LadderItemWidget::Name)
      .Property("PlayerName", &LadderItemWidget::PlayerName)
      .Property("AllianceName", &LadderItemWidget::AllianceName)
      .Property("ShowAllianceInfo", &LadderItemWidget::ShowAllianceInfo)
      .Property("Kingdom", &LadderItemWidget::Kingdom)
      .Property("ShowKingdom", &LadderItemWidget::ShowKingdom)
      .Property("Points", &LadderItemWidget::Points)
      .Property("Position", &LadderItemWidget::Position)
      .Property("ItsMeOrMyAlliance", &LadderItemWidget::ItsMeOrMyAlliance)
      .Property("Reward", &LadderItemWidget::Reward)
      .Property("HasReward", &LadderItemWidget::HasReward)
      .ForCode()
      .Property("RewardIsVisible", &LadderItemWidget::GetRewardIsVisible)
      .Action("OnItemClick", &LadderItemWidget::OnItemClick)
      .Action("OnClick_ShowUserInfo", &LadderItemWidget::OnClick_ShowUserInfo)
      .Action("OnClick_ShowAllianceInfo", &LadderItemWidget::OnClick_ShowAllianceInfo);
}

// The ranking list calls this for new and for reused rows alike, so everything the row shows must
// be replaced here. The position counts from 1. The fields are set first because the banner and
// the rebind below read them.
void LadderItemWidget::Init(const Ref<LadderParticipantInfo>& participant, int position, LadderParticipantKind kind,
                            bool rewardVisible) {
  _participant = participant;
  _position = position;
  _kind = kind;
  RewardIsVisible = rewardVisible;
  Object().SetActive(true);
  // Passed on even when it is null, so that a reused row doesn't go on with the banner of its
  // former participant.
  if (_banner) _banner->SetBanner(Banner());
  MakeBindReadyAndRebindAll();
}

Ref<UserShortInfo> LadderItemWidget::UserShortInfo() const {
  return _participant ? _participant->UserShortInfo : nullptr;
}

// An alliance, when there is one, gives the name even in a ladder of players; the player's own
// name is then available through PlayerName. Only a player without an alliance is named here by
// the user name.
std::string LadderItemWidget::Name() const {
  if (!_participant) return {};
  const auto& alliance = _participant->AllianceShortInfo;
  if (_kind == LadderParticipantKind::UserParticipantKind && _participant->UserShortInfo && !alliance) {
    return std::string(_participant->UserShortInfo->UserName.Value());
  }
  return alliance ? AllianceEx::GetNameWithTag(alliance) : std::string();
}

std::string LadderItemWidget::PlayerName() const {
  return _participant && _participant->UserShortInfo ? std::string(_participant->UserShortInfo->UserName.Value())
                                                     : std::string();
}

std::string LadderItemWidget::AllianceName() const {
  return _participant && _participant->AllianceShortInfo ? AllianceEx::GetNameWithTag(_participant->AllianceShortInfo)
                                                         : std::string();
}

// True only in a ladder of players, where the alliance is additional information. In an alliance
// ladder the alliance is the participant itself.
bool LadderItemWidget::ShowAllianceInfo() const {
  return _kind == LadderParticipantKind::UserParticipantKind && _participant && _participant->AllianceShortInfo;
}

Ref<AllianceBanner> LadderItemWidget::Banner() const {
  return _participant && _participant->AllianceShortInfo ? _participant->AllianceShortInfo->AllianceBanner : nullptr;
}

// The player's kingdom comes first; the alliance's actual kingdom is used only when the row has no
// player.
std::string LadderItemWidget::Kingdom() const {
  if (!_participant) return {};
  if (_participant->UserShortInfo)
    return LocalizationExt::GetKingdomLocalizedName(_participant->UserShortInfo->KingdomId);
  if (_participant->AllianceShortInfo)
    return LocalizationExt::GetKingdomLocalizedName(_participant->AllianceShortInfo->ActualKingdom);
  return {};
}

std::string LadderItemWidget::Points() const {
  return _participant ? DataFormatEx::ToCommaString(_participant->Points) : std::string();
}

// The alliance is compared first and without regard to the kind of ladder, so in a ladder of
// players the rows of fellow members match as well as the player's own. Ids are compared, not
// references, since the participant and the local state hold separate objects.
bool LadderItemWidget::ItsMeOrMyAlliance() const {
  if (!_participant) return false;
  auto& state = State();
  const auto mine = state.AlliancesManager().UserAllianceId();
  const auto& alliance = _participant->AllianceShortInfo;
  if (mine && alliance && alliance->AllianceId && alliance->AllianceId->Id == mine->Id) return true;
  const auto& me = state.StartUserInfo();
  const auto& user = _participant->UserShortInfo;
  return me && me->UserId && user && user->UserId && user->UserId->Id == me->UserId->Id;
}

std::string LadderItemWidget::Reward() const {
  return _participant ? "+" + DataFormatEx::ToCommaString(_participant->RewardInGold) : std::string();
}

// The row switches its own reward first and then reports its position. The list's callback may
// fill this same row again through Init, which then sets the visibility from the list's record of
// the open row. A row without a reward ignores the click.
void LadderItemWidget::OnItemClick() {
  if (!HasReward()) return;
  RewardIsVisible = !RewardIsVisible;
  RebindAll();
  if (OnClickAction) OnClickAction(_position);
}

void LadderItemWidget::OnClick_ShowUserInfo() {
  if (_participant && _participant->UserShortInfo && _participant->UserShortInfo->UserId)
    PlayerInfoTab::Open(_participant->UserShortInfo->UserId);
}

void LadderItemWidget::OnClick_ShowAllianceInfo() {
  if (_participant && _participant->AllianceShortInfo)
    GenericAllianceBannerWidget::OpenAllianceInfo(Existence(), _participant->AllianceShortInfo->AllianceId);
}

// ---- Events_TaskInfoTab

void Events_TaskInfoTab::Describe(engine::Members<Events_TaskInfoTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_taskTemplate", &Events_TaskInfoTab::_taskTemplate)
      .Field("_rewardGroupTemplate", &Events_TaskInfoTab::_rewardGroupTemplate)
      .Field("_rewardTemplate", &Events_TaskInfoTab::_rewardTemplate)
      .Field("_tasksContainer", &Events_TaskInfoTab::_tasksContainer)
      .Field("_rewardsContainer", &Events_TaskInfoTab::_rewardsContainer)
      .Property("TaskIcon", &Events_TaskInfoTab::TaskIcon)
      .ForCode()
      .Property("TimerInfoText", &Events_TaskInfoTab::TimerInfoText)
      .Property("ShowTimer", &Events_TaskInfoTab::ShowTimer)
      .Property("TimerText", &Events_TaskInfoTab::TimerText)
      .Property("EventBigPreview", &Events_TaskInfoTab::EventBigPreview)
      .Property("CheckPointValue1", [](const Events_TaskInfoTab& tab) { return tab.CheckPointValue(0); })
      .Property("CheckPointValue2", [](const Events_TaskInfoTab& tab) { return tab.CheckPointValue(1); })
      .Property("CheckPointValue3", [](const Events_TaskInfoTab& tab) { return tab.CheckPointValue(2); })
      .Property("CheckPointFinished1", [](const Events_TaskInfoTab& tab) { return tab.CheckPointFinished(0); })
      .Property("CheckPointFinished2", [](const Events_TaskInfoTab& tab) { return tab.CheckPointFinished(1); })
      .Property("CheckPointFinished3", [](const Events_TaskInfoTab& tab) { return tab.CheckPointFinished(2); })
      .Property("HasCheckPoint1", [](const Events_TaskInfoTab& tab) { return tab.HasCheckPoint(0); })
      .Property("HasCheckPoint2", [](const Events_TaskInfoTab& tab) { return tab.HasCheckPoint(1); })
      .Property("HasCheckPoint3", [](const Events_TaskInfoTab& tab) { return tab.HasCheckPoint(2); })
      .Property("TaskProgress", &Events_TaskInfoTab::TaskProgress)
      .Property("ShowShortDescription", &Events_TaskInfoTab::IsAllianceLadder)
      .Property("ShowInfoButton", &Events_TaskInfoTab::IsAllianceLadder)
      .Property("AchievementsText", &Events_TaskInfoTab::AchievementsText)
      .Property("PointsDescription", &Events_TaskInfoTab::PointsDescription)
      .Property("LeagueIcon", &Events_TaskInfoTab::LeagueIcon)
      .Property("YouLeagueText", &Events_TaskInfoTab::YouLeagueText)
      .Property("LadderIsLocked", &Events_TaskInfoTab::LadderIsLocked)
      .Property("HideProgressAndShowAllianceButton", &Events_TaskInfoTab::HideProgressAndShowAllianceButton)
      .Property("YouPointsText", &Events_TaskInfoTab::YouPointsText)
      .Property("FullDescription", &Events_TaskInfoTab::FullDescription)
      .Property("ShortDescription", &Events_TaskInfoTab::ShortDescription)
      .Action("ShowAllianceRanking", &Events_TaskInfoTab::ShowAllianceRanking)
      .Action("OpenAlliances", &Events_TaskInfoTab::OpenAlliances);
}

// The ladder travels as std::any, and ActivateCore looks for exactly this reference type. Data of
// another type would be ignored there without an error.
void Events_TaskInfoTab::Open(const Ref<MyLadderLeagueInfo>& ladder) {
  WidgetServices::OpenTab(WindowId::EventInfo, 0, ladder);
}

// Without a ladder in the data, the tab keeps the one it had and only refreshes it. The scroll
// position is reset only for a ladder that arrives on the way forward, so going back returns to
// the place the player left.
void Events_TaskInfoTab::ActivateCore(const std::any& data) {
  if (const auto* ladder = std::any_cast<Ref<MyLadderLeagueInfo>>(&data); ladder && *ladder) {
    _ladder = *ladder;
    if (HistoryMovingForward()) ResetScrollPosition(true);
  }
  SetTitle(*this, _ladder);
  Fill();
  MakeBindReadyAndRebindAll();
}

// Both containers are emptied before the ladder is checked, so entries of an earlier ladder don't
// remain when there is nothing to show.
void Events_TaskInfoTab::Fill() {
  if (_tasksContainer) AnItemsPanel::ClearContainer(_tasksContainer);
  if (_rewardsContainer) AnItemsPanel::ClearContainer(_rewardsContainer);
  if (_itemsContainer) AnItemsPanel::PinToTop(_itemsContainer);
  if (!_ladder || !_ladder->LadderInfo) return;
  if (_tasksContainer && _taskTemplate) {
    for (const auto& task : _ladder->LadderInfo->Tasks) {
      if (!task) continue;
      auto line = AnItemsPanel::SpawnWidget(_tasksContainer, _taskTemplate, true);
      if (!line) continue;
      line->SetValue("TaskName", Term(std::string(EnumName(static_cast<TaskType>(task->TaskType))) + "_Name"));
      line->SetValue("Points", DataFormatEx::ToCommaString(task->AwardedPoints));
      line->MakeBindReadyAndRebindAll();
    }
  }
  // Tasks and rewards have separate checks, so a missing reward template doesn't prevent the tasks
  // above from being listed.
  if (!_rewardsContainer || !_rewardGroupTemplate || !_rewardTemplate) return;
  // Headings and item lines go into the same container as siblings. Only the order of spawning
  // puts the items below the heading of their reward, so the heading must come first.
  for (const auto& reward : _ladder->LadderInfo->Rewards) {
    if (!reward) continue;
    if (auto group = AnItemsPanel::SpawnWidget(_rewardsContainer, _rewardGroupTemplate, true)) {
      group->SetValue("Points", DataFormatEx::ToCommaString(reward->ReachPoints));
      // Reaching the number exactly is enough, by the same comparison as in CheckPointFinished.
      // The value is written once per fill, so a later change of points needs another Fill.
      group->SetValue("Complete", _ladder->MyPoints >= reward->ReachPoints);
      group->MakeBindReadyAndRebindAll();
    }
    // A reward without contents still keeps the heading with its points.
    if (!reward->Reward) continue;
    for (const auto& item : reward->Reward->Items) {
      if (!item) continue;
      auto line = AnItemsPanel::SpawnWidget(_rewardsContainer, _rewardTemplate, true);
      if (!line) continue;
      const ItemId id(std::string(item->Itemid.Value()));
      // Without game data the name stays empty, while the icon and the count are still filled in.
      line->SetValue("Name", Game::HasData() ? ItemIdEx::GetLocalizedName(Game::Data(), id) : std::string());
      line->SetValue("Icon", WidgetServices::Icons().LoadIcon(*item));
      line->SetValue("Count", "x" + DataFormatEx::ToCommaString(item->Count));
      line->MakeBindReadyAndRebindAll();
    }
  }
}

std::string Events_TaskInfoTab::TimerInfoText() const { return TimerInfoOf(_ladder); }
bool Events_TaskInfoTab::ShowTimer() const { return ShowTimerOf(_ladder); }
std::string Events_TaskInfoTab::TimerText() const { return TimerTextOf(_ladder, State()); }

IconPreloader::Sprite Events_TaskInfoTab::EventBigPreview() const {
  return _ladder ? WidgetServices::Icons().LoadPreview("Events/Big/" + GoalName(_ladder) + "Big") : nullptr;
}

// The index counts from 0, although the bound property names count from 1. CheckPointValue and
// CheckPointFinished rely on this test both for the range and for the ladder and its info being
// set, so it has to come before their access.
bool Events_TaskInfoTab::HasCheckPoint(int index) const {
  return _ladder && _ladder->LadderInfo &&
         index < static_cast<int>(LadderText::Checkpoints(*_ladder->LadderInfo).size());
}

std::string Events_TaskInfoTab::CheckPointValue(int index) const {
  if (!HasCheckPoint(index)) return {};
  return DataFormatEx::ToCommaString(LadderText::Checkpoints(*_ladder->LadderInfo)[static_cast<std::size_t>(index)]);
}

// Inclusive, in agreement with the bar: with a first checkpoint of 100 out of three, 100 points
// finish it and fill exactly one third.
bool Events_TaskInfoTab::CheckPointFinished(int index) const {
  return HasCheckPoint(index) &&
         _ladder->MyPoints >= LadderText::Checkpoints(*_ladder->LadderInfo)[static_cast<std::size_t>(index)];
}

float Events_TaskInfoTab::TaskProgress() const {
  if (!_ladder || !_ladder->LadderInfo) return 0;
  return LadderText::Progress(_ladder->MyPoints, LadderText::Checkpoints(*_ladder->LadderInfo));
}

bool Events_TaskInfoTab::IsAllianceLadder() const { return IsAlliance(_ladder); }

std::string Events_TaskInfoTab::AchievementsText() const {
  return Term(IsAlliance(_ladder) ? "AllianceAchievements" : "Achievements");
}

std::string Events_TaskInfoTab::PointsDescription() const {
  return Term(IsAlliance(_ladder) ? "PointsDescriptionAlliance" : "PointsDescriptionPersonal");
}

IconPreloader::Sprite Events_TaskInfoTab::LeagueIcon() const {
  if (!_ladder || !_ladder->LadderInfo) return nullptr;
  // The clamp keeps the number to a single digit, which the fixed \"0\" in the path depends on. A
  // value of 0 shows the icon of league 1, and 9 that of league 7.
  const int league = std::clamp(_ladder->LadderInfo->TypeOfTheLeague, 1, 7);
  return WidgetServices::Icons().LoadPreview("leagues/League0" + std::to_string(league));
}

std::string Events_TaskInfoTab::YouLeagueText() const {
  if (!_ladder || !_ladder->LadderInfo) return {};
  return Term(std::string(EnumName(static_cast<LeagueType>(_ladder->LadderInfo->TypeOfTheLeague))));
}

// Without a ladder or its info the answer is false, so the progress stays in view until a ladder
// states that its league is undefined.
bool Events_TaskInfoTab::HideProgressAndShowAllianceButton() const {
  return _ladder && _ladder->LadderInfo &&
         _ladder->LadderInfo->TypeOfTheLeague == static_cast<std::int32_t>(LeagueType::UndefinedLeague);
}

std::string Events_TaskInfoTab::YouPointsText() const {
  if (!_ladder) return {};
  return Format(Term(IsAlliance(_ladder) ? "AlliancePoints" : "YouPoints"),
                DataFormatEx::ToCommaString(_ladder->MyPoints));
}

// Three paragraphs with a blank line between them. Their keys differ only in the number, after the
// goal name and the word for alliance or personal ladders.
std::string Events_TaskInfoTab::FullDescription() const {
  if (!_ladder) return {};
  const std::string base = GoalName(_ladder) + (IsAlliance(_ladder) ? "Alliance" : "Personal");
  return Term(base + "1_Desc") + "\n\n" + Term(base + "2_Desc") + "\n\n" + Term(base + "3_Desc");
}

std::string Events_TaskInfoTab::ShortDescription() const { return Term("LadderAllianceShortDescription"); }

void Events_TaskInfoTab::ShowAllianceRanking() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_ladder || !_ladder->LadderInfo || !_ladder->LadderInfo->ParentLadderId) return;
  // The reply handler captures nothing of the tab; the contributors it receives are passed on as
  // the data of the window it opens. An empty reply opens nothing.
  rpc->GetAllianceLadderContributors(_ladder->LadderInfo->ParentLadderId)
      ->Then(Activation(), [](const Ref<AllianceLadderContributorsList>& reply) {
        if (reply) WidgetServices::OpenTab(WindowId::AllianceMembersRanking, 0, reply);
      });
}

void Events_TaskInfoTab::OpenAlliances() { WidgetServices::OpenTab(WindowId::AllianceCreate, 0, {}); }

// ---- Events_RankingTab

void Events_RankingTab::Describe(engine::Members<Events_RankingTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Events_RankingTab::_infiniteScroll)
      .Field("_rowTemplate", &Events_RankingTab::_rowTemplate)
      .Field("_loaderTemplate", &Events_RankingTab::_loaderTemplate)
      .Field("_pageLoader", &Events_RankingTab::_pageLoader)
      .ForCode()
      .Property("SelectedLeague", &Events_RankingTab::SelectedLeague)
      .Property("TimerInfoText", &Events_RankingTab::TimerInfoText)
      .Property("ShowTimer", &Events_RankingTab::ShowTimer)
      .Property("TimerText", &Events_RankingTab::TimerText)
      .Property("Points", &Events_RankingTab::Points)
      .Property("RankingPosition", &Events_RankingTab::RankingPosition)
      .Property("Filter", &Events_RankingTab::Filter, &Events_RankingTab::SetFilter)
      .ForCode()
      .Property("CanGoLower", &Events_RankingTab::CanGoLower)
      .Property("CanGoHigher", &Events_RankingTab::CanGoHigher)
      .Property("ShowLoading", &Events_RankingTab::ShowLoading)
      .Property("ShowEmpty", &Events_RankingTab::ShowEmpty)
      .Action("PreviousLeague", &Events_RankingTab::PreviousLeague)
      .Action("NextLeague", &Events_RankingTab::NextLeague)
      .Action("LoadNextPage", &Events_RankingTab::LoadNextPage)
      .ForCode();
}

// The filter counts from 0 and the term keys from 1, so filter 2 reads \"League3\". Before a
// league is chosen the filter is -1 and the text is empty.
std::string Events_RankingTab::SelectedLeague() const {
  return _filter < 0 ? std::string() : Term("League" + std::to_string(_filter + 1));
}
std::string Events_RankingTab::TimerInfoText() const { return TimerInfoOf(_ladder); }
bool Events_RankingTab::ShowTimer() const { return ShowTimerOf(_ladder); }
std::string Events_RankingTab::TimerText() const { return TimerTextOf(_ladder, State()); }

std::string Events_RankingTab::Points() const {
  return _ladder ? DataFormatEx::ToCommaString(_ladder->MyPoints) : std::string();
}

// A rank is shown only while the player's own league is selected: a league type of 3 matches
// filter 2, and with other filters the text is a dash. The dash also stands until a page reply has
// brought the player's position and the total.
std::string Events_RankingTab::RankingPosition() const {
  if (!_ladder || !_ladder->LadderInfo || _ladder->LadderInfo->TypeOfTheLeague != _filter + 1) return "-";
  const int position = _myLadderInfo ? _myLadderInfo->MyPosition : 0;
  const int total = _myLadderInfo ? _myLadderInfo->TotalParticipants : 0;
  if (position == 0 || total == 0) return "-";
  return Format(Term("RankingPositionOverAll"), std::to_string(position), std::to_string(total));
}

// The leagues run from League1 at the top; "lower" is the next number.
void Events_RankingTab::PreviousLeague() {
  if (CanGoHigher()) SetFilter(_filter - 1);
}

void Events_RankingTab::NextLeague() {
  if (CanGoLower()) SetFilter(_filter + 1);
}

// True only while the shown league has no entries yet. When further pages are on their way, the
// loader row at the end of the list shows that instead.
bool Events_RankingTab::ShowLoading() const {
  const auto* entries = Entries();
  return _loading.contains(_filter) && (!entries || entries->empty());
}

// Excludes a league that is still loading, so this and ShowLoading are never true together. An
// unset filter is not reported as empty.
bool Events_RankingTab::ShowEmpty() const {
  const auto* entries = Entries();
  return _filter >= 0 && !_loading.contains(_filter) && (!entries || entries->empty());
}

// Uses find, not the index operator, because a lookup must not create an entry: SetFilter takes
// the presence of one to mean that the league needs no first request. The pointer is lost when the
// cache is cleared, so callers fetch it anew each time.
const std::vector<std::any>* Events_RankingTab::Entries() const {
  const auto found = _participantCache.find(_filter);
  return found == _participantCache.end() ? nullptr : &found->second.CacheList;
}

void Events_RankingTab::SetWindowTitle() { SetTitle(*this, _ladder); }

void Events_RankingTab::ActivateCore(const std::any& data) {
  if (UIManager* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr) {
    if (!HistoryMovingForward()) {
      manager->backCallback = nullptr;
    } else if (_ladder) {
      // The manager keeps this callback and may run it after the tab is gone, so it captures a
      // handle and tests it rather than capturing the tab itself.
      manager->backCallback = [self = engine::HandleOf(*this)] {
        if (self) self->SetWindowTitle();
        return false;
      };
    }
  }
  _position = 0;
  _total = 0;
  // With -1 here, the later SetFilter can't take the chosen league for the one already shown and
  // return early. Together with the emptied cache this makes every activation with a ladder start
  // from a fresh request.
  _filter = -1;
  _expanded = -1;
  _participantCache.clear();
  _loading.clear();
  _myLadderInfo = nullptr;
  // Runs after the cache is emptied, so the list counts no items and drops its rows. This comes
  // before the data is checked and therefore also covers an activation without a ladder.
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
  const auto* ladder = std::any_cast<Ref<MyLadderLeagueInfo>>(&data);
  if (!ladder || !*ladder || !(*ladder)->LadderInfo) {
    MakeBindReadyAndRebindAll();
    return;
  }
  _ladder = *ladder;
  if (_itemsContainer) AnItemsPanel::ClearContainer(_itemsContainer);
  int league = _ladder->LadderInfo->TypeOfTheLeague;
  // A ladder without a league opens on League6, the last in the order. The clamp then keeps other
  // values within 1 to 6, so that the filter set below lies between 0 and 5.
  if (league == static_cast<int>(LeagueType::UndefinedLeague)) league = static_cast<int>(LeagueType::League6);
  _selectedLeague = static_cast<LeagueType>(std::clamp(league, 1, kLeagues));
  SetWindowTitle();
  // Must follow the assignment of the ladder, because LoadNextPage, which this reaches, returns at
  // once without one. League type 3 becomes filter 2.
  SetFilter(static_cast<int>(_selectedLeague) - 1);
  MakeBindReadyAndRebindAll();
}

void Events_RankingTab::OnClose() {
  Clear();
  AnItemsTab::OnClose();
}

// The cache goes first and the list is rebuilt afterwards, so the list asks for its item count
// when no entries remain.
void Events_RankingTab::Clear() {
  _participantCache.clear();
  _loading.clear();
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
}

// Gives 1 at the top and 0 at the bottom. A content of 1000 in a viewport of 400 leaves 600 to
// scroll; with 150 above the view the result is 1 - 150/600, or 0.75. Content that fits entirely
// counts as being at the top, which also avoids a division by zero.
float Events_RankingTab::ListPosition() const {
  if (!_infiniteScroll) return 1;
  const float room = _infiniteScroll->ContentSize() - _infiniteScroll->ViewportSize();
  if (room <= 0) return 1;
  return std::clamp(1 - _infiniteScroll->SpaceAbove() / room, 0.0f, 1.0f);
}

// The inverse of ListPosition: 0.75 with 600 to scroll sets the content to -150. The room is
// measured anew, since the list may have grown or shrunk after the position was taken.
void Events_RankingTab::ScrollList(float position) {
  if (!_infiniteScroll) return;
  const float room = _infiniteScroll->ContentSize() - _infiniteScroll->ViewportSize();
  _infiniteScroll->SetContentPosition(room <= 0 ? 0 : -(1 - position) * room);
}

// Changes the shown league. The value is clamped before it is compared, so a request beyond either
// end while that end is showing does nothing.
void Events_RankingTab::SetFilter(int filter) {
  filter = std::clamp(filter, 0, kLeagues - 1);
  if (filter == _filter) return;
  // The position must be saved before the filter changes, while the list still shows the old
  // league. The unset filter -1 has no cache entry and is skipped.
  if (auto found = _participantCache.find(_filter); found != _participantCache.end())
    found->second.ScrollPosition = ListPosition();
  _filter = filter;
  _selectedLeague = static_cast<LeagueType>(filter + 1);
  // The open row is remembered by its position alone, which would point to a different participant
  // in another league.
  _expanded = -1;
  // A league visited before is shown from its cache without a request, even if its first page is
  // still under way.
  if (_participantCache.contains(filter)) {
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
    MakeBindReadyAndRebindAll();
  } else {
    LoadNextPage();
    // The list shows the new league's entries (none yet) until its page comes.
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
  }
  // Comes after the refresh, because the offset is computed from the size of the content now
  // shown. A league shown for the first time uses the initial position of its new cache entry.
  ScrollList(_participantCache[filter].ScrollPosition);
}

// Reached from a change of league, from a click on the loader row and from the bound action. The
// cache entry is created here, before any reply, which marks the league as visited for SetFilter.
void Events_RankingTab::LoadNextPage() {
  if (!_ladder || !_ladder->LadderInfo || _filter < 0) return;
  auto& league = _participantCache[_filter];
  // An upcoming ladder sends no request. Removing the loader entry leaves no row that offers
  // further pages, and with nothing loading the tab can report an empty list.
  if (TimeKindOf(*_ladder->LadderInfo) == LadderTimeKind::UpcomingLadder) {
    std::erase_if(league.CacheList,
                  [](const std::any& entry) { return entry.type() == typeid(PageLoader::PageLoaderData); });
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
    MakeBindReadyAndRebindAll();
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  // One request per league at a time: a second one would ask for the same offset and append the
  // same participants twice. Other leagues are tracked separately and can load meanwhile.
  if (!rpc || _loading.contains(_filter)) return;
  if (_pageLoader) _pageLoader->SetLoadingState(true);
  _loading.insert(_filter);
  auto request = MakeRef<LadderParticipantsRangeRequest>();
  request->LadderId = _ladder->LadderInfo->ParentLadderId;
  request->LeagueType = _selectedLeague;
  request->Limit = ItemsPerPage();
  // CurrentPage is the page still to be fetched, counted from 1. With page 3 and, say, 20 items
  // per page, the offset is 40.
  request->StartOffset = (league.CurrentPage - 1) * ItemsPerPage();
  // The page belongs to the league it was asked for, whichever league shows when it comes.
  const int asked = _filter;
  rpc->GetLadderParticipants(request)->Then(Activation(), [this, asked](const Ref<LadderRankingInfo>& reply) {
    // Cleared before the reply is checked, so an empty reply doesn't block the league. The page
    // number isn't advanced in that case, and the next attempt asks for the same page again.
    _loading.erase(asked);
    if (_pageLoader) _pageLoader->SetLoadingState(false);
    if (!reply) return;
    // A reply without the player's own standing leaves the last known one in place.
    if (reply->MyLadderInfo) _myLadderInfo = reply->MyLadderInfo;
    auto& cache = _participantCache[asked];
    // The loader entry stands at the end of the list. It has to go before the new participants are
    // appended, or it would remain between two pages and shift the positions after it.
    std::erase_if(cache.CacheList,
                  [](const std::any& entry) { return entry.type() == typeid(PageLoader::PageLoaderData); });
    for (const auto& participant : reply->Participants) cache.CacheList.emplace_back(participant);
    ++cache.CurrentPage;
    // A full page suggests that more may follow, a shorter one is the last. With 20 per page, 20
    // participants add a loader entry and 13 don't. If the final page happens to be full, the next
    // request brings none and the loader entry is removed.
    if (static_cast<int>(reply->Participants.size()) == ItemsPerPage())
      cache.CacheList.emplace_back(PageLoader::PageLoaderData{});
    // A page for a league no longer shown only goes into its cache; SetFilter displays it when the
    // player returns to that league.
    if (asked == _filter && _infiniteScroll) _infiniteScroll->RefreshContent();
    MakeBindReadyAndRebindAll();
  });
  // Rebinds while the request is under way, so that the loading state appears without waiting for
  // the reply.
  MakeBindReadyAndRebindAll();
}

int Events_RankingTab::GetItemCount() {
  const auto* entries = Entries();
  return entries ? static_cast<int>(entries->size()) : 0;
}

// 0 is a participant, 1 the loader entry and -1 an index outside the list. GetListItem chooses the
// template by these numbers and expects a reused view to carry the component of its type, so the
// two must change together.
int Events_RankingTab::GetItemType(int index) {
  const auto* entries = Entries();
  if (!entries || index < 0 || index >= static_cast<int>(entries->size())) return -1;
  return (*entries)[static_cast<std::size_t>(index)].type() == typeid(PageLoader::PageLoaderData) ? 1 : 0;
}

// Fills the view it is given, or clones one from the template of the type if there is none. Since
// views are reused, size, callbacks and contents are set on every call. An index outside the list
// hands the view back unchanged.
engine::Handle<engine::SceneObject> Events_RankingTab::GetListItem(int index, int itemType,
                                                                   const engine::Handle<engine::SceneObject>& view) {
  const auto* entries = Entries();
  if (!entries || index < 0 || index >= static_cast<int>(entries->size())) return view;
  if (itemType == 1 && _loaderTemplate) {
    auto made = view ? view : engine::SceneCloner::Clone(_loaderTemplate->Object(), _itemsContainer);
    auto loader = made->GetComponent<PageLoader>();
    loader->Transform().SetSizeDelta({0, kRowHeight});
    loader->OnClick = [this] { LoadNextPage(); };
    loader->InitForce();
    // Set from the shown league's own state, because the same loader view may have served another
    // league before.
    loader->SetLoadingState(_loading.contains(_filter));
    return made;
  }
  if (itemType != 0 || !_rowTemplate) return view;
  auto made = view ? view : engine::SceneCloner::Clone(_rowTemplate->Object(), _itemsContainer);
  auto row = made->GetComponent<LadderItemWidget>();
  // The pointer form of any_cast gives null for an entry of another type; the row is then
  // initialized without a participant and shows empty texts.
  const auto* participant = std::any_cast<Ref<LadderParticipantInfo>>(&(*entries)[static_cast<std::size_t>(index)]);
  // The list starts at the first participant, so index plus one is the place in the ranking. As
  // positions begin at 1, the value -1 in _expanded matches no row.
  const int position = index + 1;
  const auto kind =
      DescriptorOf(_ladder) ? DescriptorOf(_ladder)->ParticipantKind : LadderParticipantKind::UserParticipantKind;
  row->OnClickAction = [this](int clicked) {
    // At most one row is open. With row 4 open, a click on row 2 stores 2, and the refresh closes
    // row 4 and opens row 2; another click on row 2 stores -1. The refresh is needed because the
    // heights of both rows change.
    _expanded = _expanded == clicked ? -1 : clicked;
    if (_infiniteScroll) _infiniteScroll->RefreshContent();
  };
  // Height and reward visibility follow the same comparison and have to stay in step, or an opened
  // reward would lie in a row of closed height.
  row->Transform().SetSizeDelta({0, position == _expanded ? kOpenRowHeight : kRowHeight});
  row->Init(participant ? *participant : nullptr, position, kind, position == _expanded);
  return made;
}

// ---- LevelUpWindow

void LevelUpWindow::Describe(engine::Members<LevelUpWindow>& members) {
  members.Base<TopWindow>()
      .Property("HeroName", &LevelUpWindow::HeroName)
      .Property("HeroSkin", &LevelUpWindow::HeroSkin)
      .Property("NewLevel", &LevelUpWindow::NewLevel)
      .Property("GrantsHeading", &LevelUpWindow::GrantsHeading)
      .Property("MainSkillPoints", &LevelUpWindow::MainSkillPoints)
      .Property("InvaderSkillPoints", &LevelUpWindow::InvaderSkillPoints)
      .Property("Influence", &LevelUpWindow::Influence)
      .Property("Gold", &LevelUpWindow::Gold)
      .Action("CloseWindow", &LevelUpWindow::CloseWindow);
}

void LevelUpWindow::Show(const std::any& data) {
  // Shown again without data (a top window above it closed), it keeps its levels.
  if (const auto levels = LevelsOf(data)) {
    _level = levels->level;
    _before = levels->before;
  }
  // Read again on each showing, even when the levels were kept, and before the rebind at the end,
  // since the bound texts come from the grants.
  ReadGrants();
  if (UIManager* manager = Manager()) manager->NotifyOnTutorialAction(engine::HandleOf(*this));
  TopWindow::Show(data);
  MakeBindReadyAndRebindAll();
}

// The window still to show names the newer level, from the level before the first.
bool LevelUpWindow::TakeIntoWaitingShow(std::any& waiting, const std::any& newer) {
  const auto first = LevelsOf(waiting), next = LevelsOf(newer);
  // If either value carries no levels, the waiting data stays as it was and the caller learns that
  // nothing was merged.
  if (!first || !next) return false;
  // Waiting from level 4 to 5, with news of 5 to 6, becomes 4 to 6, so one window covers both
  // gains.
  waiting = Levels{.level = next->level, .before = first->before};
  return true;
}

// Shown, it names the newer level and keeps the level it was opened from.
bool LevelUpWindow::TakeWhileShown(const std::any& newer) {
  const auto next = LevelsOf(newer);
  if (!next) return false;
  // The level before is deliberately left alone: opened for 4 to 5 and told of 6, the window now
  // sums the grants of 5 and 6.
  _level = next->level;
  ReadGrants();
  MakeBindReadyAndRebindAll();
  return true;
}

// Accepts the window's own pair of levels or a bare level number. For a bare number the level
// before comes from the hero state; without a state it is 0, which ReadGrants treats as unknown.
// Other data gives no levels.
std::optional<LevelUpWindow::Levels> LevelUpWindow::LevelsOf(const std::any& data) const {
  if (const auto* levels = std::any_cast<Levels>(&data)) return *levels;
  if (const auto* level = std::any_cast<std::int32_t>(&data))
    return Levels{.level = *level, .before = Game::HasState() ? State().Hero().LevelBeforeChange() : 0};
  return std::nullopt;
}

void LevelUpWindow::ReadGrants() {
  // Without a positive level or without game data there is no descriptor, and the grant texts are
  // empty.
  _descriptor = _level > 0 && Game::HasData()
                    ? Game::Data().TryGetHeroDescriptorByLevel(static_cast<std::uint32_t>(_level))
                    : nullptr;
  // What every level crossed grants, from the one after the hero's level before the change: a gain of several levels
  // brought the points of each.
  _grants = _descriptor;
  // Sums only when more than one level was crossed. From 4 to 7 it starts with the grants of 7 and
  // adds those of 5 and 6. From 6 to 7 the test 7 < 7 fails, and the descriptor of 7 is used as it
  // is.
  if (_descriptor && _before > 0 && _before + 1 < static_cast<std::uint32_t>(_level)) {
    // The sums go into a new object, so the descriptor that was looked up keeps its own values.
    // GrantsHeading also depends on this being a different object.
    auto sum = MakeRef<HeroLevelDescriptor>(*_descriptor);
    for (std::uint32_t crossed = _before + 1; crossed < static_cast<std::uint32_t>(_level); ++crossed) {
      const auto each = Game::Data().TryGetHeroDescriptorByLevel(crossed);
      // A level without a descriptor adds nothing, and the remaining levels still count.
      if (!each) continue;
      sum->MainSkillPoints += each->MainSkillPoints;
      sum->InvaderSkillPoints += each->InvaderSkillPoints;
      sum->Influence += each->Influence;
      sum->Gold += each->Gold;
    }
    _grants = sum;
  }
}

std::string LevelUpWindow::HeroName() const {
  const auto& hero = State().Hero().HeroInfo();
  return hero && hero->NameInfo ? std::string(hero->NameInfo->Name.Value()) : std::string();
}

IconPreloader::Sprite LevelUpWindow::HeroSkin() const {
  const auto& hero = State().Hero().HeroInfo();
  return hero ? WidgetServices::Icons().LoadHeroAvatar(*hero) : nullptr;
}

std::string LevelUpWindow::NewLevel() const { return _level > 0 ? std::to_string(_level) : std::string(); }

// The grants of several levels crossed at once are the sum of theirs, and the heading says which levels give them.
std::string LevelUpWindow::GrantsHeading() const {
  // Different objects mean that ReadGrants built a sum. From 4 to 7 the heading names levels 5 and
  // 7, the first and last whose grants are included.
  if (_grants && !Same(_grants, _descriptor))
    return Format(Term("LevelUp_GrantsOfLevels"), std::to_string(_before + 1), std::to_string(_level));
  return Term("LevelUp_Grants");
}

std::string LevelUpWindow::MainSkillPoints() const {
  return _grants ? "+" + std::to_string(_grants->MainSkillPoints) : std::string();
}

std::string LevelUpWindow::InvaderSkillPoints() const {
  return _grants ? "+" + std::to_string(_grants->InvaderSkillPoints) : std::string();
}

std::string LevelUpWindow::Influence() const {
  return _grants ? "+" + DataFormatEx::ToCommaString(_grants->Influence) : std::string();
}

std::string LevelUpWindow::Gold() const {
  return _grants ? "+" + DataFormatEx::ToCommaString(_grants->Gold) : std::string();
}

void LevelUpWindow::CloseWindow() {
  if (AcceptsInput()) CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LadderItemWidget)
ORBISK_REGISTER_COMPONENT(orbisk::Events_TaskInfoTab)
ORBISK_REGISTER_COMPONENT(orbisk::Events_RankingTab)
ORBISK_REGISTER_COMPONENT(orbisk::LevelUpWindow)
