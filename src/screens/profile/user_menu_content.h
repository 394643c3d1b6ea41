// UserMenuContent: the menu on another player, behind three popups with layouts of their own: the player menu
// (opened with a player's id from the chat, or with the record from an alliance's member rows), the menu of a
// blacklist entry, and the block with its comment. It shows the player's card and offers what fits who the player
// is: copying the name into the chat, a private message, the profile, the blacklist, and for members of the
// player's own alliance the resources, the reinforcement, the rank and the expulsion. Opened by id, it shows at once
// with no player and fills in when the record comes; the player of an earlier showing is never kept.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"

namespace orbisk {

class UserInfoWidget;

class UserMenuContent : public PopupContent {
 public:
  static void Describe(engine::Members<UserMenuContent>& members);

  UserMenuContent() = default;
  UserMenuContent(const UserMenuContent& other) : PopupContent(other), _userInfoWidget(other._userInfoWidget) {}

  // Where the copied name goes: by default the input line of the chat view that is showing (ChatNavigation).
  static std::function<void(const std::string&)> OnCopyName;

  engine::Handle<UserInfoWidget> _userInfoWidget;
  std::string BlacklistComment;
  bool ShowCopyNameButton = false;

  // Whether the shown player is still to come (opened by id, before the reply).
  bool IsLoading() const noexcept { return !_userInfo; }
  bool IsActive() const;
  std::string UserDetailInfo() const;
  bool ShowUserDetailInfo() const { return !UserDetailInfo().empty(); }
  bool IsMyAllianceUser() const;
  bool IsUserBanned() const;
  bool ShowBlackListButton() const;
  bool CanChangeRank() const;
  bool CanExpelFromAlliance() const;
  bool ShowAllianceManagmentButtons() const;
  bool CanSendResources() const;
  bool CanSendReinforcement() const { return IsMyAllianceUser(); }
  bool CanSendMessage() const { return true; }

  void CopyNameClick();
  void SendMessageClick();
  void ShowPlayerInfo();
  void UserToBlacklistClick();
  void BanUser();
  void SaveBlacklistComment() { BanUser(); }
  void UnBanUser();
  void SendResourcesClick();
  void SendReinforcementClick();
  void ExpelFromAllianceClick();
  void ChangeRankClick();

  const Ref<UserInfoCropped>& ShownUser() const noexcept { return _userInfo; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  void Take(const Ref<UserInfoCropped>& user);

  Ref<UserInfoCropped> _userInfo;
  bool _sending = false;
};

}  // namespace orbisk
