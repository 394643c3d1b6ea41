// The influence rankings of the Ranking window: the players of the player's own kingdom, and of all kingdoms, 20 a
// page from the top with a loader row while more exist, each row opening the player's profile, and the player's own
// place ("999+" while unranked). Each tab starts again from the top at the first activation of every opening and
// keeps its pages while the player switches tabs. The alliances' tab has no window and shows nothing.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/infinity_pager_tab.h"
#include "ui/tab.h"

namespace orbisk {

namespace engine::ui {
class Text;
}
class GenericAllianceBannerWidget;

// One row of an influence ranking: the player's place, picture, name, alliance, kingdom and influence, with a flag
// on the first ten places; a tap opens the player.
class RankingUsersTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<RankingUsersTabItem>& members);

  RankingUsersTabItem() = default;
  RankingUsersTabItem(const RankingUsersTabItem& other);

  engine::Handle<engine::ui::Text> _textName;
  engine::Handle<engine::ui::Text> _textPosition;
  engine::Handle<engine::ui::Text> _textInfuence;
  engine::Handle<engine::ui::Text> _textAllianceName;
  engine::Handle<engine::ui::Text> _kingdomName;
  engine::Handle<engine::SceneObject> _flag;
  engine::Handle<GenericAllianceBannerWidget> _banner;

  void Init(const Ref<UserInfoCropped>& userInfo, int position, bool itsMe);
  void ShowUserInfo();

  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _userInfo; }
  IconPreloader::Sprite Avatar() const;
  const Ref<AllianceBanner>& AllianceBanner() const noexcept { return _allianceBanner; }
  bool HasAlliance() const noexcept { return _hasAlliance; }
  bool ItsMe() const noexcept { return _itsMe; }

 private:
  Ref<UserInfoCropped> _userInfo;
  Ref<orbisk::AllianceBanner> _allianceBanner;
  bool _hasAlliance = false;
  bool _itsMe = false;
};

// What the two influence rankings share; they differ in the kingdom they ask for.
class ARankingUsersTab : public AInfinityPagerTab<RankingUsersTabItem> {
 public:
  static constexpr const char* DefaultRank = "999+";
  // The height of every row, the loader's too: the list places them by it, and their width follows the list.
  static constexpr float kRowHeight = 120;

  static void Describe(engine::Members<ARankingUsersTab>& members);

  const std::string& MyPosition() const noexcept { return _myPosition; }
  // The first page on its way, and a ranking with nobody in it.
  bool ShowLoading() const { return IsLoading() && _items.empty(); }
  bool ShowEmpty() const { return !IsLoading() && _items.empty(); }

  // The place text of a reply's MyLevel, the player's 0-based place or below 0 when unranked.
  static std::string PositionText(std::int32_t myLevel);

 protected:
  ARankingUsersTab() = default;
  ARankingUsersTab(const ARankingUsersTab& other) : AInfinityPagerTab(other) {}

  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void RequestData() override;
  void InitItem(RankingUsersTabItem& item, int index) override;
  void InitLoader(PageLoader& loader) override;
  // The kingdom whose players are listed; 0 for all.
  virtual std::int32_t Kingdom() const = 0;

 private:
  Ref<UserId> _myUserId;
  std::string _myPosition = DefaultRank;
};

class RankingKingdomUsersTab : public ARankingUsersTab {
 public:
  static void Describe(engine::Members<RankingKingdomUsersTab>& members) { members.Base<ARankingUsersTab>(); }
  // Opens the Ranking window on this tab.
  static void Open();

 protected:
  std::int32_t Kingdom() const override;
};

class RankingAllKingdomsUsersTab : public ARankingUsersTab {
 public:
  static void Describe(engine::Members<RankingAllKingdomsUsersTab>& members) { members.Base<ARankingUsersTab>(); }
  static void Open();

 protected:
  std::int32_t Kingdom() const override { return 0; }
};

// The alliances' ranking: no window lists it, and it does nothing.
class RankingAlliancesTab : public Tab {
 public:
  static void Describe(engine::Members<RankingAlliancesTab>& members) { members.Base<Tab>(); }
};

}  // namespace orbisk
