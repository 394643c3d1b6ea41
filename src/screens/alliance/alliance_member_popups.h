// The popups that the member menu opens on a member of the player's alliance:
// the rank alone, or the rank and the roles (a rank above the player's own is refused at once;
// punishing a member takes every other role and locks the others until the
// punishment is lifted), and the expulsion with an optional message. A refusal
// of the server is shown and the popup stays.
#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"

namespace orbisk {

namespace engine::ui {
class Toggle;
}

// A role's toggle in the rank-and-role popup, with the role's number.
class ToggleWithId : public engine::Component {
 public:
  static void Describe(engine::Members<ToggleWithId>& members);
  ToggleWithId() = default;
  ToggleWithId(const ToggleWithId& other) : Component(other), toggle(other.toggle), Id(other.Id) {}

  engine::Handle<engine::ui::Toggle> toggle;
  int Id = 0;
};

class GenericBindableWidget;

// The rank alone: one row for each rank below the player's own (a chief is
// offered general to rookie, a general ensign to rookie), the member's own
// switched on.
class AllianceChangeMemberRankContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceChangeMemberRankContent>& members);

  AllianceChangeMemberRankContent() = default;
  AllianceChangeMemberRankContent(const AllianceChangeMemberRankContent& other)
      : PopupContent(other), _itemsContainer(other._itemsContainer), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericBindableWidget> _itemTemplate;

  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _user; }
  std::string UserName() const;
  std::string Influence() const;
  AllianceMemberRank SelectedRank() const noexcept { return _selectedRank; }
  // The ranks listed, in order.
  std::vector<AllianceMemberRank> Listed() const;
  // The ranks one of that rank may give, highest first.
  static std::vector<AllianceMemberRank> Offered(AllianceMemberRank own);

  void SelectValue(const engine::ui::Toggle& sender);
  void ChangeRank();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  void FillList();

  Ref<UserInfoCropped> _user;
  std::vector<std::pair<engine::Handle<engine::ui::Toggle>, AllianceMemberRank>> _toggles;
  AllianceMemberRank _selectedRank = AllianceMemberRank::UndefinedRank;
  bool _sending = false;
};

class AllianceChangeRankAndRoleContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceChangeRankAndRoleContent>& members);

  AllianceChangeRankAndRoleContent() = default;
  AllianceChangeRankAndRoleContent(const AllianceChangeRankAndRoleContent& other)
      : PopupContent(other), _rolesContent(other._rolesContent) {}

  engine::Handle<engine::SceneObject> _rolesContent;

  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _user; }
  std::string UserName() const;
  bool IsPunished() const;
  bool HasChanges() const;
  bool RankIsSelected(const std::string& rank) const;
  // The pictogram of the role of that number, for the role's toggle.
  IconPreloader::Sprite RoleIcon(const std::string& role) const;
  AllianceMemberRank SelectedRank() const noexcept { return _selectedRank; }
  const std::vector<std::int32_t>& Roles() const noexcept { return _roles; }

  void SelectRank(AllianceMemberRank rank);
  void SelectGeneral() { SelectRank(AllianceMemberRank::General); }
  void SelectEnsign() { SelectRank(AllianceMemberRank::Ensign); }
  void SelectWarrior() { SelectRank(AllianceMemberRank::Warrior); }
  void SelectRookie() { SelectRank(AllianceMemberRank::Rookie); }
  void OnRoleChecked();
  void ApplyRankAndRoles();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  std::vector<engine::Handle<ToggleWithId>> Toggles() const;
  void InitToggles();
  void CheckEditMode();
  void CheckForPunished();

  AllianceMemberRank _selectedRank = AllianceMemberRank::UndefinedRank;
  Ref<UserInfoCropped> _user;
  std::vector<std::int32_t> _roles;
  bool _initMode = false;
  bool _sending = false;
};

class AllianceExpelMemberContent : public PopupContent {
 public:
  static void Describe(engine::Members<AllianceExpelMemberContent>& members);

  std::string Message;
  std::string Title() const;
  bool CanExpel() const noexcept { return !_sending; }

  void ExpelMember();

 protected:
  void Show(const std::any& data) override;

 private:
  Ref<UserInfoCropped> _user;
  bool _sending = false;
};

}  // namespace orbisk
