// GenericAllianceMemberWidget: the row of one player in the lists of alliance members (the members tab, the hand-over
// of leadership, the resource-aid lists of the market and of the alliance halls, the blacklist): name, rank,
// influence, role pictograms, online mark, and the actions the row's kind offers.
#pragma once

#include <functional>
#include <string>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

enum class MemberWidgetKind : int32_t { Info = 0, Help = 1 };
ORBISK_ENUM_NAMES(MemberWidgetKind, Info, Help)

class GenericAllianceMemberWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericAllianceMemberWidget>& members);

  GenericAllianceMemberWidget() = default;
  // A copy shows the same player; the hand-over callback stays with the original.
  GenericAllianceMemberWidget(const GenericAllianceMemberWidget& other);

  engine::Handle<engine::SceneObject> _roleContainer;
  engine::Handle<engine::SceneObject> _roleTemplate;
  std::function<void()> OnAppointChiefCallback;

  void Init(const UserInfoOnlineStatus& userStatus, bool isMyAlliance);
  void Init(const Ref<UserInfoCropped>& user, bool isMyAlliance);
  void Init(const BannedUser& user);
  void InitForHelp(const Ref<UserInfoCropped>& user);
  void InitForHelp(const UserInfoOnlineStatus& user);
  void InitForAllianceHallHelp(const Ref<UserInfoCropped>& user, const Ref<AllianceHallId>& hallId);
  void InitForAllianceHallHelp(const UserInfoOnlineStatus& user, const Ref<AllianceHallId>& hallId);

  void OpenPlayerInfo();
  void OpenUserMenuPopup();
  void OpenBlacklistMenu();
  void SendResourcesHelp();
  void AppointChief();

  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _user; }
  // The player's small avatar.
  IconPreloader::Sprite Avatar() const;
  std::string Name() const;
  std::string Rank() const;
  std::string InfluenceText() const;
  bool IsUserMenuEnabled() const;
  const std::string& BlacklistComment() const noexcept { return _blacklistComment; }
  MemberWidgetKind WidgetKind() const noexcept { return _widgetKind; }
  bool IsMyAlliance() const noexcept { return _isMyAlliance; }
  bool IsOnline() const noexcept { return _onlineStatus; }
  const Ref<AllianceHallId>& HallId() const noexcept { return _hallId; }

 private:
  void InitRoles();
  void FillRole(AllianceMemberRole role);

  MemberWidgetKind _widgetKind = MemberWidgetKind::Info;
  Ref<UserInfoCropped> _user;
  std::string _blacklistComment;
  bool _isMyAlliance = true;
  bool _ignoreMyself = true;
  bool _onlineStatus = false;
  Ref<AllianceHallId> _hallId;
};

}  // namespace orbisk
