// A ladder as the player sees it, in the EventInfo window: its task tab (description, tasks and their points, the
// rewards of its checkpoints, the bar of the player's points, league and points) and its ranking tab (the
// participants of each league, 20 a page with a loader row, each league kept with its pages and scroll position
// while the window is open). Also the ranking's row and the window that celebrates a new hero level.
//
// A page that arrives after the player switched leagues goes to the league that it was asked for. A ladder with
// fewer than three checkpoints shows those it has, the bar in as many equal steps; a step of no width counts as
// reached.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/top_window.h"

namespace orbisk {

class GenericAllianceBannerWidget;
class GenericBindableWidget;
class InfiniteScroll;
class PageLoader;

namespace LadderText {
// The bar's fill, 0 to 1, for the points over the first three checkpoints: equal steps, one to a checkpoint.
float Progress(std::uint64_t points, const std::vector<std::uint64_t>& checkpoints);
// The first three checkpoints' points of the ladder.
std::vector<std::uint64_t> Checkpoints(const LadderLeagueInfo& ladder);
}  // namespace LadderText

// One participant of a ladder's league: place, name, kingdom, points, and the gold reward that opens below a row.
class LadderItemWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LadderItemWidget>& members);

  LadderItemWidget() = default;
  LadderItemWidget(const LadderItemWidget& other) : BindableBehaviour(other), _banner(other._banner) {}

  engine::Handle<GenericAllianceBannerWidget> _banner;
  bool RewardIsVisible = false;
  std::function<void(int)> OnClickAction;

  void Init(const Ref<LadderParticipantInfo>& participant, int position, LadderParticipantKind kind,
            bool rewardVisible);

  std::int32_t LadderType() const noexcept { return static_cast<std::int32_t>(_kind); }
  Ref<orbisk::UserShortInfo> UserShortInfo() const;
  // The participant's alliance in a player's ladder when the player has one, else the player; the alliance in an
  // alliance ladder.
  std::string Name() const;
  // The participant player's own name, which heads a player's row over the alliance's line; empty without a player.
  std::string PlayerName() const;
  std::string AllianceName() const;
  bool ShowAllianceInfo() const;
  Ref<AllianceBanner> Banner() const;
  std::string Kingdom() const;
  bool ShowKingdom() const { return !Kingdom().empty(); }
  std::string Points() const;
  std::string Position() const { return std::to_string(_position); }
  bool ItsMeOrMyAlliance() const;
  std::string Reward() const;
  bool HasReward() const noexcept { return _participant && _participant->RewardInGold != 0; }
  bool GetRewardIsVisible() const noexcept { return RewardIsVisible; }

  void OnItemClick();
  void OnClick_ShowUserInfo();
  void OnClick_ShowAllianceInfo();

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<LadderParticipantInfo> _participant;
  int _position = 0;
  LadderParticipantKind _kind = LadderParticipantKind::UserParticipantKind;
};

class Events_TaskInfoTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Events_TaskInfoTab>& members);

  Events_TaskInfoTab() = default;
  Events_TaskInfoTab(const Events_TaskInfoTab& other)
      : AnItemsTab(other),
        _taskTemplate(other._taskTemplate),
        _rewardGroupTemplate(other._rewardGroupTemplate),
        _rewardTemplate(other._rewardTemplate),
        _tasksContainer(other._tasksContainer),
        _rewardsContainer(other._rewardsContainer) {}

  engine::Handle<GenericBindableWidget> _taskTemplate;
  engine::Handle<GenericBindableWidget> _rewardGroupTemplate;
  engine::Handle<GenericBindableWidget> _rewardTemplate;
  engine::Handle<engine::SceneObject> _tasksContainer;
  engine::Handle<engine::SceneObject> _rewardsContainer;

  // Opens the EventInfo window on this tab for the player's league in a ladder.
  static void Open(const Ref<MyLadderLeagueInfo>& ladder);

  const Ref<MyLadderLeagueInfo>& Ladder() const noexcept { return _ladder; }
  std::string TimerInfoText() const;
  bool ShowTimer() const;
  std::string TimerText() const;
  IconPreloader::Sprite EventBigPreview() const;
  IconPreloader::Sprite TaskIcon() const noexcept { return nullptr; }
  std::string CheckPointValue(int index) const;
  bool CheckPointFinished(int index) const;
  bool HasCheckPoint(int index) const;
  float TaskProgress() const;
  bool IsAllianceLadder() const;
  std::string AchievementsText() const;
  std::string PointsDescription() const;
  IconPreloader::Sprite LeagueIcon() const;
  std::string YouLeagueText() const;
  bool LadderIsLocked() const { return _ladder && !_ladder->IsParticipating; }
  bool HideProgressAndShowAllianceButton() const;
  std::string YouPointsText() const;
  std::string FullDescription() const;
  std::string ShortDescription() const;

  void ShowAllianceRanking();
  void OpenAlliances();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Fill();

  Ref<MyLadderLeagueInfo> _ladder;
};

class Events_RankingTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Events_RankingTab>& members);

  static constexpr float kRowHeight = 128;
  static constexpr float kOpenRowHeight = 208;

  Events_RankingTab() = default;
  Events_RankingTab(const Events_RankingTab& other)
      : AnItemsTab(other),
        _infiniteScroll(other._infiniteScroll),
        _rowTemplate(other._rowTemplate),
        _loaderTemplate(other._loaderTemplate),
        _pageLoader(other._pageLoader) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<LadderItemWidget> _rowTemplate;
  engine::Handle<PageLoader> _loaderTemplate;
  engine::Handle<PageLoader> _pageLoader;

  struct LadderLeagueCache {
    int CurrentPage = 1;
    float ScrollPosition = 1;
    std::vector<std::any> CacheList;
  };

  virtual int ItemsPerPage() const { return 20; }

  std::string SelectedLeague() const;
  std::string TimerInfoText() const;
  bool ShowTimer() const;
  std::string TimerText() const;
  std::string Points() const;
  std::string RankingPosition() const;
  int Filter() const noexcept { return _filter; }
  void SetFilter(int filter);
  void PreviousLeague();
  void NextLeague();
  bool CanGoLower() const noexcept { return _filter < 5; }
  bool CanGoHigher() const noexcept { return _filter > 0; }
  bool ShowLoading() const;
  bool ShowEmpty() const;
  int ExpandedRow() const noexcept { return _expanded; }
  const std::map<int, LadderLeagueCache>& Cache() const noexcept { return _participantCache; }

  void LoadNextPage();

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override;
  int GetItemType(int index) override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void OnClose() override;

 private:
  const std::vector<std::any>* Entries() const;
  float ListPosition() const;
  void ScrollList(float position);
  void SetWindowTitle();
  void Clear();

  Ref<MyLadderLeagueInfo> _ladder;
  Ref<MyLadderInfo> _myLadderInfo;
  int _filter = -1;
  LeagueType _selectedLeague = LeagueType::League1;
  int _expanded = -1;
  int _position = 0;
  int _total = 0;
  std::map<int, LadderLeagueCache> _participantCache;
  // The leagues whose next page is on its way.
  std::set<int> _loading;
};

// Above everything when the hero reaches a new level: the hero, the level and what it grants. Opened with the level
// (an std::int32_t, reached from the hero's level before its last change) or with Levels. A level reached while the
// window waits to show, or while it shows, joins it: the window names the newest level and grants what every level
// crossed since the first brought, one window for a run of levels rather than one a level.
class LevelUpWindow : public TopWindow {
 public:
  struct Levels {
    std::int32_t level = 0;
    // The hero's level before it.
    std::uint32_t before = 0;
  };

  static void Describe(engine::Members<LevelUpWindow>& members);

  std::string HeroName() const;
  IconPreloader::Sprite HeroSkin() const;
  std::string NewLevel() const;
  std::string GrantsHeading() const;
  std::string MainSkillPoints() const;
  std::string InvaderSkillPoints() const;
  std::string Influence() const;
  std::string Gold() const;
  void CloseWindow();

 protected:
  void Show(const std::any& data) override;
  bool TakeIntoWaitingShow(std::any& waiting, const std::any& newer) override;
  bool TakeWhileShown(const std::any& newer) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  // The levels that `data` opens the window with; none for data of another kind (a showing again without data).
  std::optional<Levels> LevelsOf(const std::any& data) const;
  // The descriptor of the level and the grants of every level crossed from the level before.
  void ReadGrants();

  Ref<HeroLevelDescriptor> _descriptor;
  // The grants shown: the new level's, or the sum over every level crossed.
  Ref<HeroLevelDescriptor> _grants;
  std::int32_t _level = 0;
  std::uint32_t _before = 0;
};

}  // namespace orbisk
