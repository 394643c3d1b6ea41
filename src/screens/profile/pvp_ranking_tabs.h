// The PvP rankings of the PVPRanking window: the player's own kingdom and all kingdoms by PvP score. The list opens
// on the player's own row and grows 20 rows at a time both ways, divided by headers of the 20 leagues (name, score
// range, reward); a chooser jumps to a league, and a pinned row shows the player's place while the player's row is
// out of view. A first page without the player's row shows the list from its top.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/ranking_pager_tab.h"

namespace orbisk {

namespace engine::ui {
class Text;
}
class GenericAllianceBannerWidget;

// A player row of the list: the place shown (0 until numbered) and the player's record.
struct PVPUserInfoCropped {
  int pvpRankingPosition = 0;
  Ref<UserInfoCropped> baseInfo;
  // The league of the record's score; 0 without a record.
  int pvpLeague() const;
};

// A league's header row: its name, score range and reward.
class PVPLeagueInfoItem : public engine::Component {
 public:
  static void Describe(engine::Members<PVPLeagueInfoItem>& members);
  struct PVPLeagueInfoData {
    int league = 0;
  };

  engine::Handle<engine::ui::Text> _name;
  engine::Handle<engine::ui::Text> _rangeScore;
  engine::Handle<engine::ui::Text> _fragmentsReward;

  void Init(int league);
};

// A loader row at either end of the list; the bottom one grows while the pinned row covers the list's end.
class PVPRankingPageLoader : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PVPRankingPageLoader>& members);
  enum class PageLoaderType : std::int32_t { Down = 0, Top = 1 };
  struct PageLoaderData {
    bool IsLoading = false;
    PageLoaderType type = PageLoaderType::Down;
  };

  PVPRankingPageLoader() = default;
  PVPRankingPageLoader(const PVPRankingPageLoader& other)
      : BindableBehaviour(other), baseSize(other.baseSize), bigSize(other.bigSize) {}

  float baseSize = 120;
  float bigSize = 240;
  std::function<bool()> isCurrentShowMyTab;
  PageLoaderType type = PageLoaderType::Down;
  std::function<void()> OnClick;

  bool IsLoadingState() const noexcept { return _loading; }
  bool IsLoaderTop() const noexcept { return type == PageLoaderType::Top; }
  void OnButtonClick();
  void SetLoadingState(bool loading);

 private:
  bool _loading = false;
};

// A player's row, and the pinned row of the player's own place.
class PVPRankingUsersTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PVPRankingUsersTabItem>& members);

  PVPRankingUsersTabItem() = default;
  PVPRankingUsersTabItem(const PVPRankingUsersTabItem& other);

  engine::Handle<engine::ui::Text> _textName;
  engine::Handle<engine::ui::Text> _textPosition;
  engine::Handle<engine::ui::Text> _textPVPScore;
  engine::Handle<engine::ui::Text> _textAllianceName;
  engine::Handle<engine::ui::Text> _kingdomName;
  engine::Handle<engine::SceneObject> _flag;
  engine::Handle<GenericAllianceBannerWidget> _banner;
  // Runs once when the row's view is disabled (its row scrolled away and recycled).
  std::function<void()> disableAction;

  void Init(const PVPUserInfoCropped& entry, bool itsMe, std::function<void()> disable);
  // The place ("9999+" past 10,000) and the score.
  void SetUserRanking(int position, std::int64_t score);
  void ShowUserInfo();

  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _userInfo; }
  IconPreloader::Sprite Avatar() const;
  Ref<AllianceBanner> AllianceBanner() const;
  bool HasAlliance() const noexcept { return _userInfo && _userInfo->AllianceInfo; }
  bool ItsMe() const noexcept { return _itsMe; }
  bool IsShieldActivated() const noexcept { return _userInfo && _userInfo->IsShielded; }
  std::string LevelCitadel() const;
  bool IsMyKingdom() const noexcept { return _isMyKingdom; }

  static std::string PositionText(int position);

 protected:
  void OnDisabled() override;

 private:
  Ref<UserInfoCropped> _userInfo;
  bool _itsMe = false;
  bool _isMyKingdom = false;
};

class PVPRankingKingdomUsersTab
    : public PVPRankingInfinityPagerTab<PVPRankingUsersTabItem, PVPRankingPageLoader, PVPLeagueInfoItem> {
 public:
  using Base = PVPRankingInfinityPagerTab<PVPRankingUsersTabItem, PVPRankingPageLoader, PVPLeagueInfoItem>;
  static void Describe(engine::Members<PVPRankingKingdomUsersTab>& members);

  PVPRankingKingdomUsersTab() = default;
  PVPRankingKingdomUsersTab(const PVPRankingKingdomUsersTab& other) : Base(other), myTab(other.myTab) {}

  engine::Handle<PVPRankingUsersTabItem> myTab;

  // Opens the PVPRanking window on its first tab.
  static void Open();

  int CurrentLigue() const noexcept { return _currentLeague; }
  void SetCurrentLigue(int league);
  void PreviousLeague() { SetCurrentLigue(std::clamp(_currentLeague - 1, 1, 20)); }
  void NextLeague() { SetCurrentLigue(std::clamp(_currentLeague + 1, 1, 20)); }
  std::string CurrentLeagueName() const;
  bool ShowLoading() const noexcept { return _firstLoading; }
  bool ShowEmpty() const noexcept { return !_firstLoading && _items.empty(); }

  int TopPosition() const noexcept { return currentTopUserPosition; }
  int BottomPosition() const noexcept { return currentBotUserPosition; }
  const PVPUserInfoCropped& MyRankingInfo() const noexcept { return myRankingInfo; }
  bool IsMyTabShow() override;
  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& obj) override;

  // Inserts the league headers between rows of different leagues, and above a first row at place 1.
  static void InsertLeagueHeaders(std::vector<std::any>& items);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void RequestData(bool isDown, bool isFirstLoad) override;
  void InitItem(PVPRankingUsersTabItem& item, int index) override;
  void InitLoaderDown(PVPRankingPageLoader& loader) override;
  void InitLoaderTop(PVPRankingPageLoader& loader) override;
  // The kingdom whose players are listed; 0 for all.
  virtual std::int32_t getKingdomRanking() const;

 private:
  void Received(const RankingRequest& request, const Ref<TopUsersResponse>& reply);
  // A page's rows put below or above those listed, with the league headers among and beside them; the loaders and
  // the headers above the first row made again. What lies between the first and the last row listed is not touched.
  void AddPage(const std::vector<PVPUserInfoCropped>& rows, bool below, bool hasMore);
  void LoadLeague(int league);
  void LeagueReceived(int league, const Ref<TopUsersResponse>& reply);
  void ShowMyTab(bool show);
  void FollowScroll();
  int IndexOfLeague(int league) const;
  void RebuildAt(int index);
  void SetLoaderSize(PVPRankingPageLoader& loader);

  PVPUserInfoCropped myRankingInfo;
  bool _myInfoMade = false;
  int _currentLeague = 0;
  int currentTopUserPosition = 0;
  int currentBotUserPosition = 0;
  bool isSkeepUpdateCurrentLeague = false;
  bool _firstLoading = false;
  bool _myTabShown = false;
  // The row view that shows the player now; the pinned row comes back only when that very view lets go.
  engine::Handle<PVPRankingUsersTabItem> _ownRowView;
  std::uint64_t _leagueRequest = 0;
};

class PVPRankingAllKingdomsUsersTab : public PVPRankingKingdomUsersTab {
 public:
  static void Describe(engine::Members<PVPRankingAllKingdomsUsersTab>& members) {
    members.Base<PVPRankingKingdomUsersTab>();
  }

 protected:
  std::int32_t getKingdomRanking() const override { return 0; }
};

}  // namespace orbisk
