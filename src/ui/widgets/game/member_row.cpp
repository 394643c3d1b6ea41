/*
 * Fills one player's row and carries out its actions. The Init variants store the user with the
 * settings of the list it stands in, build the role icons where the list has them, and rebind
 * last, so bindings read finished state. The stored settings later steer the actions: the hall id
 * decides where resource aid leads, and the alliance flags decide whether the user menu is
 * offered. Handing over leadership runs through a popup and a server call that work on copies,
 * apart from the row.
 */
#include "ui/widgets/game/member_row.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_member_role_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "state/player_state.h"
#include "ui/navigation/market_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/panel.h"

namespace orbisk {

using Self = GenericAllianceMemberWidget;

void Self::Describe(engine::Members<Self>& members) {
  members.Field("_roleContainer", &Self::_roleContainer)
      .Field("_roleTemplate", &Self::_roleTemplate)
      .Property("UserInfo", &Self::UserInfo)
      .ForCode()
      .Property("Avatar", &Self::Avatar)
      .Property("Name", &Self::Name)
      .Property("Rank", &Self::Rank)
      .Property("InfluenceText", &Self::InfluenceText)
      .Property("IsUserMenuEnabled", &Self::IsUserMenuEnabled)
      .Property("BlacklistComment", &Self::BlacklistComment)
      .ForCode()
      .Property("WidgetKind", &Self::WidgetKind)
      .Property("IsMyAlliance", &Self::IsMyAlliance)
      .ForCode()
      .Property("IsOnline", &Self::IsOnline)
      .ForCode()
      .Action("OpenPlayerInfo", &Self::OpenPlayerInfo)
      .Action("OpenUserMenuPopup", &Self::OpenUserMenuPopup)
      .Action("OpenBlacklistMenu", &Self::OpenBlacklistMenu)
      .ForCode()
      .Action("SendResourcesHelp", &Self::SendResourcesHelp)
      .Action("AppointChief", &Self::AppointChief)
      .ForCode();
}

// Names its fields by hand in order to leave out the callback. A new field has to be added here
// too, or copies will start with its default.
Self::GenericAllianceMemberWidget(const GenericAllianceMemberWidget& other)
    : BindableBehaviour(other),
      _roleContainer(other._roleContainer),
      _roleTemplate(other._roleTemplate),
      _widgetKind(other._widgetKind),
      _user(other._user),
      _blacklistComment(other._blacklistComment),
      _isMyAlliance(other._isMyAlliance),
      _ignoreMyself(other._ignoreMyself),
      _onlineStatus(other._onlineStatus),
      _hallId(other._hallId) {}

// Leaves the widget kind, hall id and _ignoreMyself alone; the help variants set those first and
// then call this.
void Self::Init(const UserInfoOnlineStatus& userStatus, bool isMyAlliance) {
  _user = userStatus.MembersInfo;
  _onlineStatus = userStatus.IsOnline;
  _isMyAlliance = isMyAlliance;
  InitRoles();
  MakeBindReadyAndRebindAll();
}

// A bare user carries no online status, so IsOnline keeps its previous value, false on a fresh
// row.
void Self::Init(const Ref<UserInfoCropped>& user, bool isMyAlliance) {
  _user = user;
  _isMyAlliance = isMyAlliance;
  InitRoles();
  MakeBindReadyAndRebindAll();
}

// Builds no role icons. The comment is kept because OpenBlacklistMenu passes it on to the popup.
void Self::Init(const BannedUser& user) {
  _user = user.User;
  _blacklistComment = std::string(user.Comment.Value());
  MakeBindReadyAndRebindAll();
}

void Self::InitForHelp(const Ref<UserInfoCropped>& user) {
  _user = user;
  _widgetKind = MemberWidgetKind::Help;
  _isMyAlliance = true;
  InitRoles();
  MakeBindReadyAndRebindAll();
}

// The kind is set before Init because Init ends with the rebind that publishes it.
void Self::InitForHelp(const UserInfoOnlineStatus& user) {
  _widgetKind = MemberWidgetKind::Help;
  Init(user, true);
}

// The hall id sends resource aid to the hall's window instead of the market. Clearing
// _ignoreMyself keeps the menu enabled on the player's own row as well.
void Self::InitForAllianceHallHelp(const Ref<UserInfoCropped>& user, const Ref<AllianceHallId>& hallId) {
  _hallId = hallId;
  _ignoreMyself = false;
  _user = user;
  _widgetKind = MemberWidgetKind::Help;
  _isMyAlliance = true;
  InitRoles();
  MakeBindReadyAndRebindAll();
}

void Self::InitForAllianceHallHelp(const UserInfoOnlineStatus& user, const Ref<AllianceHallId>& hallId) {
  _hallId = hallId;
  _ignoreMyself = false;
  _widgetKind = MemberWidgetKind::Help;
  Init(user, true);
}

IconPreloader::Sprite Self::Avatar() const {
  return _user ? WidgetServices::Icons().LoadAvatar(*_user, true) : nullptr;
}

std::string Self::Name() const { return _user ? std::string(_user->UserName.Value()) : std::string(); }

// Builds the key from the enum's name plus "_NameSingle", so a new rank needs a text under that
// key.
std::string Self::Rank() const {
  return _user ? LocalizationTerms::Get(std::string(EnumName(_user->Rank)) + "_NameSingle") : std::string();
}

std::string Self::InfluenceText() const { return _user ? DataFormatEx::ToCommaString(_user->Influence) : "0"; }

// Disabled for players of another alliance and, unless _ignoreMyself is off, for the player's own
// row. With own id 7, a row of 7 gives false and a row of 8 true. If either id is unknown, the row
// counts as someone else's.
bool Self::IsUserMenuEnabled() const {
  if (!_isMyAlliance) return false;
  if (!_ignoreMyself) return true;
  const auto& me = Game::HasState() ? Game::State().StartUserInfo() : nullptr;
  if (!me || !me->UserId || !_user || !_user->UserId) return true;
  return me->UserId->Id != _user->UserId->Id;
}

// Role icons are cloned objects, not bindings, so the old ones are removed first or a refilled row
// would pile them up. This happens without a user too. A punished member shows the punishment icon
// in place of the roles held.
void Self::InitRoles() {
  if (!_roleContainer) return;
  for (const auto& child : _roleContainer->Children()) child->Destroy();
  if (!_user) return;
  if (UserInfoEx::IsPunishedByAlliance(*_user)) {
    FillRole(AllianceMemberRole::PunishedRole);
    return;
  }
  for (const auto role : _user->AllianceMemberRoles) FillRole(static_cast<AllianceMemberRole>(role));
}

void Self::FillRole(AllianceMemberRole role) {
  if (!_roleTemplate) return;
  auto icon = engine::SceneCloner::Clone(*_roleTemplate, _roleContainer);
  // A clone takes over the template's active state, so it is switched on in case the template is
  // kept hidden.
  icon->SetActive(true);
  if (auto image = icon->GetComponentInChildren<Icon>(engine::Inactive::Include)) {
    image->SetPicture(AllianceMemberRoleEx::LoadIcon(WidgetServices::Icons(), role));
  }
}

void Self::OpenPlayerInfo() { UserInfoEx::ShowInfo(_user); }

void Self::OpenUserMenuPopup() {
  if (_user) WidgetServices::OpenPopup(PopupId::UserMenuPopup, _user);
}

void Self::OpenBlacklistMenu() {
  if (!_user) return;
  BannedUser banned;
  banned.User = _user;
  banned.Comment = _blacklistComment;
  WidgetServices::OpenPopup(PopupId::BlacklistUserMenuPopup, banned);
}

// Only InitForAllianceHallHelp sets the hall id, so rows of other lists go to the market.
void Self::SendResourcesHelp() {
  if (!_user) return;
  if (_hallId) {
    WidgetServices::OpenTab(WindowId::AllianceHallResourcesHelp, 0, AllianceHallResourcesHelpData{_user, _hallId});
  } else {
    MarketNavigation::OpenResourcesHelpForUser(_user);
  }
}

// Prepares the hand-over for the popup; the leadership changes once the popup runs AppointAction.
void Self::AppointChief() {
  if (!_user) return;
  auto user = _user;
  auto callback = OnAppointChiefCallback;
  AllianceTransferPowerData data;
  data.UserInfo = user;
  // Captures the user and the callback by value, not the row, which may be gone or show another
  // player when the action runs.
  data.AppointAction = [user, callback] {
    auto* rpc = WidgetServices::Rpc();
    if (!rpc || !user->UserId) return;
    rpc->ChangeAllianceChief(user->UserId)->Then(Game::Lifetime(), [callback](const Ref<BoolAck>& ack) {
      // On failure the screens stay open and the callback is not called.
      if (!ack || !ack->Result) return;
      if (auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include)) {
        manager->CloseAll();
      }
      // Runs after the screens are closed, so the callback must not count on them still being
      // open.
      if (callback) callback();
    });
  };
  WidgetServices::OpenPopup(PopupId::AllianceTransferPowerPopup, data);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericAllianceMemberWidget)
