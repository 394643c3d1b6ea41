/*
 * Drives a popup that works on one player, whose record sits in _userInfo. Show accepts an id, a
 * full record or a blacklist entry and leads each to Take, which stores the record, hands it to
 * the card and rebinds; an id goes through a server request first. The getters behind the buttons
 * derive from that record and the player's own state, so a change of the record needs a rebind.
 * BanUser and UnBanUser share _sending, which lets one request run at a time.
 */
#include "screens/profile/user_menu_content.h"

#include "engine/templates/component_members.h"
#include "gamedata/city_manager.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "state/alliances_manager.h"
#include "state/client_city_manager.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/navigation/chat_navigation.h"
#include "ui/navigation/march_navigation.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = UserMenuContent;

}  // namespace

// Static, so one function serves every instance. CopyNameClick tests it before the call, so it may
// also be left empty.
std::function<void(const std::string&)> UserMenuContent::OnCopyName = [](const std::string& name) {
  ChatNavigation::CopyName(name);
};

void Self::Describe(engine::Members<Self>& members) {
  // IsMyAlliance and IsMyAllianceUser are two bound names over one getter and so cannot disagree.
  members.Base<PopupContent>()
      .Field("_userInfoWidget", &Self::_userInfoWidget)
      .Property("BlacklistComment", &Self::BlacklistComment)
      .Property("ShowCopyNameButton", &Self::ShowCopyNameButton)
      .Property("IsLoading", &Self::IsLoading)
      .Property("IsActive", &Self::IsActive)
      .Property("UserDetailInfo", &Self::UserDetailInfo)
      .Property("ShowUserDetailInfo", &Self::ShowUserDetailInfo)
      .Property("IsMyAllianceUser", &Self::IsMyAllianceUser)
      .ForCode()
      .Property("IsMyAlliance", &Self::IsMyAllianceUser)
      .ForCode()
      .Property("IsUserBanned", &Self::IsUserBanned)
      .Property("ShowBlackListButton", &Self::ShowBlackListButton)
      .Property("CanChangeRank", &Self::CanChangeRank)
      .Property("CanExpelFromAlliance", &Self::CanExpelFromAlliance)
      .Property("ShowAllianceManagmentButtons", &Self::ShowAllianceManagmentButtons)
      .Property("CanSendResources", &Self::CanSendResources)
      .Property("CanSendReinforcement", &Self::CanSendReinforcement)
      .Property("CanSendMessage", &Self::CanSendMessage)
      .Action("CopyNameClick", &Self::CopyNameClick)
      .Action("SendMessageClick", &Self::SendMessageClick)
      .Action("ShowPlayerInfo", &Self::ShowPlayerInfo)
      .Action("UserToBlacklistClick", &Self::UserToBlacklistClick)
      .Action("BanUser", &Self::BanUser)
      .Action("SaveBlacklistComment", &Self::SaveBlacklistComment)
      .Action("UnBanUser", &Self::UnBanUser)
      .Action("SendResourcesClick", &Self::SendResourcesClick)
      .Action("SendReinforcementClick", &Self::SendReinforcementClick)
      .Action("ExpelFromAllianceClick", &Self::ExpelFromAllianceClick)
      .Action("ChangeRankClick", &Self::ChangeRankClick);
}

void Self::Show(const std::any& data) {
  // A pooled popup starts every showing without the player of the last one, so that nothing acts on them before
  // the new record comes.
  _userInfo = nullptr;
  // BanUser and UnBanUser return early while this is set, so a request left from the last showing
  // must not block them in this one.
  _sending = false;
  if (_userInfoWidget) _userInfoWidget->Init(nullptr);
  // any_cast matches the exact stored type and converts nothing: a caller must pack a Ref<UserId>
  // itself. A null Ref falls through to the tests below.
  if (const auto* id = std::any_cast<Ref<UserId>>(&data); id && *id) {
    ShowCopyNameButton = true;
    BlacklistComment.clear();
    // Binds with _userInfo still null, so the popup appears in its loading state; Take binds again
    // when the record comes.
    MakeBindReadyAndRebindAll();
    PopupContent::Show(data);
    if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
      // Copied out because id points into data, which need not live until the reply.
      const std::int64_t asked = (*id)->Id;
      rpc->GetUserInfo(*id)->Then(Showing(), [this, asked](const Ref<UserInfoCropped>& reply) {
        // A reply without a record, or for another player, is dropped: after asking for 42, a
        // record of 57 changes nothing and IsLoading stays true.
        if (reply && reply->UserId && reply->UserId->Id == asked) Take(reply);
      });
    }
    return;
  }
  if (const auto* user = std::any_cast<Ref<UserInfoCropped>>(&data); user && *user) {
    ShowCopyNameButton = false;
    BlacklistComment.clear();
    Take(*user);
    PopupContent::Show(data);
    return;
  }
  // The entry may come by value or behind a Ref. Either way the pointer borrows from data, so it
  // is used within this call only.
  const BannedUser* banned = std::any_cast<BannedUser>(&data);
  if (const auto* shared = std::any_cast<Ref<BannedUser>>(&data); shared && *shared) banned = shared->Get();
  if (banned && banned->User) {
    ShowCopyNameButton = false;
    // Copied into the editable field, whose text BanUser sends.
    BlacklistComment = std::string(banned->Comment.Value());
    Take(banned->User);
    PopupContent::Show(data);
  }
}

void Self::Take(const Ref<UserInfoCropped>& user) {
  // Must be set before the rebind, as the bound getters read it.
  _userInfo = user;
  if (_userInfoWidget) _userInfoWidget->Init(user);
  MakeBindReadyAndRebindAll();
}

bool Self::IsActive() const { return _userInfo && _userInfo->IsActive; }

// Nothing while the record is still to come: the player is not known to be away.
std::string Self::UserDetailInfo() const {
  if (!_userInfo || IsActive()) return {};
  return LocalizationTerms::LimboPlayerAway_Text();
}

// False while there is no record. The getters below count on this and read _userInfo only after it
// has returned true.
bool Self::IsMyAllianceUser() const {
  return _userInfo && State().AlliancesManager().IsMyAlliance(_userInfo->AllianceInfo);
}

bool Self::IsUserBanned() const { return _userInfo && State().MailContactsManager().IsUserBanned(_userInfo->UserId); }

// Needs IsActive as well, which keeps the button hidden during loading, when IsMyAllianceUser is
// false for want of a record.
bool Self::ShowBlackListButton() const { return !IsMyAllianceUser() && IsActive(); }

bool Self::CanChangeRank() const {
  return IsMyAllianceUser() && State().AlliancesManager().CanChangeAllianceRank(_userInfo);
}

bool Self::CanExpelFromAlliance() const {
  // The chief is never offered for expulsion, whatever the player's own rights are.
  return IsMyAllianceUser() && _userInfo->Rank != AllianceMemberRank::Chief &&
         State().AlliancesManager().AllianceActionIsAllowed(AllianceManagementActionType::KickMember);
}

bool Self::ShowAllianceManagmentButtons() const {
  return IsMyAllianceUser() && (CanChangeRank() || CanExpelFromAlliance());
}

bool Self::CanSendResources() const {
  return State().City().BuildingContstructed(BuildingType::Market) && IsMyAllianceUser();
}

void Self::CopyNameClick() {
  if (_userInfo && OnCopyName) OnCopyName(std::string(_userInfo->UserName.Value()));
  CloseSelf();
}

void Self::SendMessageClick() {
  if (_userInfo) WidgetServices::OpenTab(WindowId::PrivateChat, 0, _userInfo->UserId);
}

void Self::ShowPlayerInfo() { UserInfoEx::ShowInfo(_userInfo); }

void Self::UserToBlacklistClick() {
  if (_userInfo) WidgetServices::OpenPopup(PopupId::BanUserPopup, _userInfo);
}

void Self::BanUser() {
  // SaveBlacklistComment comes here too: saving a comment sends the ban with the current text.
  if (!_userInfo || _sending) return;
  _sending = true;
  State()
      .MailContactsManager()
      .BanUser(_userInfo->UserId, BlacklistComment)
      ->Then(Showing(), [this](const Ref<BoolAck>& ack) {
        // Cleared on a refusal too, so that the player can try again; only a confirmed ban closes
        // the popup.
        _sending = false;
        if (ack && ack->Result) CloseSelf();
      });
}

void Self::UnBanUser() {
  if (!_userInfo || _sending) return;
  _sending = true;
  State().MailContactsManager().UnbanUser(_userInfo->UserId)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    if (ack && ack->Result) CloseSelf();
  });
}

void Self::SendResourcesClick() {
  if (_userInfo) State().AlliancesManager().SendResourcesHelp(_userInfo);
}

void Self::SendReinforcementClick() {
  // The march needs a target, so a record without a location opens nothing.
  if (_userInfo && _userInfo->UserLocation) ChooseArmy::OpenReinforcement(*_userInfo->UserLocation, _userInfo->UserId);
}

void Self::ExpelFromAllianceClick() {
  if (_userInfo) WidgetServices::OpenPopup(PopupId::AllianceExpelMemberPopup, _userInfo);
}

// Who may also hand out roles gets the editor of rank and roles; a recruiter, who may change ranks only, the rank's.
void Self::ChangeRankClick() {
  if (!_userInfo) return;
  const bool roles = State().AlliancesManager().AllianceActionIsAllowed(AllianceManagementActionType::ChangeAHRole);
  WidgetServices::OpenPopup(roles ? PopupId::AllianceChangeMemberRankPopup : PopupId::AllianceChangeMemberRankOnlyPopup,
                            _userInfo);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UserMenuContent)
