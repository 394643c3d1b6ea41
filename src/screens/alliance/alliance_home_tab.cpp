/*
 * Drives the home screen of the player's alliance. Permissions, badges and counts are read from
 * the state managers whenever a binding asks, so most notifications need just raise the property
 * names. The alliance record is the exception: it is picked at activation, held in _userAlliance
 * and replaced when the manager reports a change to that alliance. Leaving runs through one or
 * more popups to a server call, and a positive answer closes every screen.
 */
#include "screens/alliance/alliance_home_tab.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_member_role_ex.h"
#include "model/players/user_info_ex.h"
#include "screens/alliance/alliance_windows.h"
#include "services/analytics/analytics.h"
#include "state/alliances_manager.h"
#include "state/client_joint_attack_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

using Self = Alliance_MyAllianceTab;

void Self::Describe(engine::Members<Self>& members) {
  // The names given here are the ones RaisePropertyChanged passes below; a renamed property must
  // be changed in both places or its binding stops updating.
  members.Base<Tab>()
      .Field("_infoWidget", &Self::_infoWidget)
      .Property("AllianceDescription", &Self::AllianceDescription)
      .Property("HasDescription", &Self::HasDescription)
      .Property("DescriptionIsVisible", &Self::DescriptionIsVisible)
      .Property("CanSendMessageToMembers", &Self::CanSendMessageToMembers)
      .Property("CanJoinJointAttack", &Self::CanJoinJointAttack)
      .ForCode()
      .Property("ShowPunishedAllert", &Self::ShowPunishedAllert)
      .Property("ShowJointAttackNotifications", &Self::ShowJointAttackNotifications)
      .Property("JointAttacksCount", &Self::JointAttacksCount)
      .Property("CanViewIncomingRequests", &Self::CanViewIncomingRequests)
      .Property("CanViewOutcomingRequests", &Self::CanViewOutcomingRequests)
      .Property("ShowIncomingRequestsNotifications", &Self::ShowIncomingRequestsNotifications)
      .Property("IncomingRequestsCount", &Self::IncomingRequestsCount)
      .Property("CanManageStore", &Self::CanManageStore)
      .ForCode()
      .Property("PunishedIcon", &Self::PunishedIcon)
      .Action("OnDescriptionClick", &Self::OnDescriptionClick)
      .Action("OpenAllianceStore", &Self::OpenAllianceStore)
      .Action("OpenMessageWall", &Self::OpenMessageWall)
      .Action("OpenStatistic", &Self::OpenStatistic)
      .Action("OpenAllianceMembersBattles", &Self::OpenAllianceMembersBattles)
      .Action("OpenMessageToMembers", &Self::OpenMessageToMembers)
      .Action("OpenHelpAllianceMembers", &Self::OpenHelpAllianceMembers)
      .Action("OpenOnslaughts", &Self::OpenOnslaughts)
      .Action("ViewIncomingRequests", &Self::ViewIncomingRequests)
      .Action("ViewSentInvitations", &Self::ViewSentInvitations)
      .Action("QuitAlliance", &Self::QuitAlliance);
}

// The record travels as the tab's data and is read back in ActivateCore, which expects exactly
// this type.
void Self::Open(const Ref<AllianceInfo>& userAllianceInfo) {
  WidgetServices::OpenTab(WindowId::Alliance, 0, userAllianceInfo);
}

bool Self::HasDescription() const { return !AllianceDescription().empty(); }

// Without a record the text is empty, which HasDescription reports as no description.
std::string Self::AllianceDescription() const {
  return _userAlliance ? std::string(_userAlliance->AllianceDescription.Value()) : std::string();
}

bool Self::CanSendMessageToMembers() const {
  return State().AlliancesManager().AllianceActionIsAllowed(
      AllianceManagementActionType::SendAllianceMessageToAllMembers);
}

// A player record not yet there counts as not punished, and CanJoinJointAttack, its negation, is
// then true.
bool Self::ShowPunishedAllert() const {
  const auto& own = State().StartUserInfo();
  return own && UserInfoEx::IsPunishedByAlliance(*own);
}

bool Self::ShowJointAttackNotifications() const { return State().JointAttackManager().JointAttackCount() > 0; }

std::string Self::JointAttacksCount() const { return std::to_string(State().JointAttackManager().JointAttackCount()); }

bool Self::CanViewIncomingRequests() const {
  return State().AlliancesManager().AllianceActionIsAllowed(AllianceManagementActionType::ViewSubmissionRequests);
}

// Reads the same count as the number beside it, so the badge is hidden at 0 and its text never
// shows 0 while visible.
bool Self::ShowIncomingRequestsNotifications() const { return State().AlliancesManager().InInvitesCount() > 0; }

std::string Self::IncomingRequestsCount() const { return std::to_string(State().AlliancesManager().InInvitesCount()); }

// A member can hold several roles, stored as plain integers, hence the casts. One match is enough:
// a treasurer with other roles besides may manage the store. Without a player record the answer is
// no.
bool Self::CanManageStore() const {
  const auto& own = State().StartUserInfo();
  if (!own) return false;
  return std::ranges::any_of(own->AllianceMemberRoles, [](std::int32_t role) {
    return role == static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole) ||
           role == static_cast<std::int32_t>(AllianceMemberRole::ChiefRole);
  });
}

IconPreloader::Sprite Self::PunishedIcon() const {
  return AllianceMemberRoleEx::LoadIcon(WidgetServices::Icons(), AllianceMemberRole::PunishedRole);
}

// MembersCount includes the chief, so more than 1 means there is somebody to hand over to. A chief
// counted as 1 is alone, and QuitAlliance offers to disband.
bool Self::LeavesByHandingOver() const {
  const auto& alliance = State().AlliancesManager().UserAllianceInfo();
  return State().AlliancesManager().IamChief() && alliance && alliance->MembersCount > 1;
}

// Adds both badges: 2 joint attacks and 3 incoming requests give 5. The floor at 0 matters because
// a negative sum cast to unsigned would become a huge number.
std::uint32_t Self::GetNotificationsCount() const {
  const std::int32_t count =
      State().JointAttackManager().JointAttackCount() + State().AlliancesManager().InInvitesCount();
  return static_cast<std::uint32_t>(std::max(0, count));
}

void Self::ActivateCore(const std::any& data) {
  AllianceWindows::StartListsAtTop(Object());
  auto& alliances = State().AlliancesManager();
  // The home is the player's own alliance: a record kept from an earlier showing may be of one left since.
  if (const auto* given = std::any_cast<Ref<AllianceInfo>>(&data); given && *given) {
    _userAlliance = *given;
  } else {
    _userAlliance = alliances.UserAllianceInfo();
  }
  // The subscriptions are bound to this activation, so they are made again each time the tab is
  // activated.
  alliances.SubscribeAllianceInfoChanged(Activation(), [this](const Ref<AllianceId>& id) { OnAllianceInfoChange(id); });
  // Once expelled, the player has no home to look at, so every screen of this window's manager
  // closes.
  alliances.SubscribeOnExpelFromAlliance(Activation(), [this] { CloseAll(); });
  alliances.SubscribeAllianceInvitesChanged(Activation(), [this] {
    RaisePropertyChanged("IncomingRequestsCount");
    RaisePropertyChanged("ShowIncomingRequestsNotifications");
  });
  ShowAlliance();
  MakeBindReadyAndRebindAll();
  // Joint attacks affect just the count and its badge, so these two are raised and the rest of the
  // tab is not rebound.
  State().JointAttackManager().ListernJointAttackStateChange(Activation(), [this](const Ref<MarchId>&) {
    RaisePropertyChanged("JointAttacksCount");
    RaisePropertyChanged("ShowJointAttackNotifications");
  });
}

// Reads the manager's record, not _userAlliance, for the card and the window title. When the
// manager has none, both keep what they showed.
void Self::ShowAlliance() {
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  if (_infoWidget && mine) _infoWidget->Initialize(mine, false, false);
  if (GenericWindow* window = ParentWindow(); window && mine) window->SetLocalizedTitle(mine->AllianceName.Value());
}

// Filters on the alliance shown, comparing id values; news of another alliance, or an id missing
// on either side, is ignored.
void Self::OnAllianceInfoChange(const Ref<AllianceId>& allianceId) {
  if (!allianceId || !_userAlliance || !_userAlliance->AllianceId || allianceId->Id != _userAlliance->AllianceId->Id)
    return;
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  // If the manager holds no record any more, the tab keeps the last one and does not blank itself.
  if (!mine) return;
  // Replaced before the rebind, because the description is read from this member.
  _userAlliance = mine;
  ShowAlliance();
  RebindAll();
}

// Flips the flag alone; the description text itself does not change and is not raised.
void Self::OnDescriptionClick() {
  _descriptionIsVisible = !_descriptionIsVisible;
  RaisePropertyChanged("DescriptionIsVisible");
}

void Self::OpenAllianceStore() {
  WidgetServices::OpenTab(WindowId::AllianceStore, 0, {});
  Analytics::LogOpenShop(std::string(EnumName(WindowId::AllianceStore)), "Alliance_MyAllianceTab");
}

void Self::OpenMessageWall() { AllianceWindows::OpenWall(_userAlliance); }

void Self::OpenStatistic() { WidgetServices::OpenTab(WindowId::AllianceStatistics, 0, _userAlliance); }

void Self::OpenAllianceMembersBattles() { WidgetServices::OpenTab(WindowId::AllianceClansmensBattles, 0, {}); }

void Self::OpenMessageToMembers() { WidgetServices::OpenPopup(PopupId::AllianceMessageToMembers, {}); }

void Self::OpenHelpAllianceMembers() { WidgetServices::OpenTab(WindowId::AllianceHelpUpgrade, 0, {}); }

void Self::OpenOnslaughts() { WidgetServices::OpenTab(WindowId::JointAttackList, 0, {}); }

void Self::ViewIncomingRequests() { AllianceWindows::OpenInvitations(SubmissionType::Incoming); }

void Self::ViewSentInvitations() { AllianceWindows::OpenInvitations(SubmissionType::Sent); }

// Passes no handler for a refusal, so answering no runs nothing of this tab's.
void Self::Ask(const std::string& term, std::function<void()> accepted) const {
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = LocalizationTerms::Get(term),
                                                                          .acceptEvent = std::move(accepted)});
}

// Picks one of three ways out. An ordinary member is asked once and quits. A chief of, say, 5
// members confirms, picks a successor and then quits. A chief who is alone is asked twice before
// the alliance is disbanded. The callbacks hold a handle and test it, since the tab may be gone by
// the time a popup is answered.
void Self::QuitAlliance() {
  auto self = engine::HandleOf(*this);
  auto& alliances = State().AlliancesManager();
  if (!alliances.IamChief()) {
    Ask("Quit_Alliance_Confirm", [self] {
      if (self) self->QuitAllianceConfirmed();
    });
  } else if (LeavesByHandingOver()) {
    Ask("Leader_Quit_Alliance_TransferPower", [self] {
      if (self)
        AllianceWindows::OpenTransferPower([self] {
          if (self) self->QuitAllianceConfirmed();
        });
    });
  } else {
    Ask("Leader_Disband_Alliance", [self] {
      if (!self) return;
      self->Ask("Leader_Disband_Alliance_Confirm", [self] {
        if (self) self->DisbandAllianceConfirmed();
      });
    });
  }
}

// Goes through the window's own manager and does nothing when the tab has no window.
void Self::CloseAll() {
  if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->CloseAll();
}

void Self::QuitAllianceConfirmed() {
  // The reply may come after the tab was covered or closed, as after a
  // hand-over: it closes every screen then too.
  State().AlliancesManager().QuitAlliance()->Then(Existence(), [](const Ref<BoolAck>& ack) {
    // The lambda captures nothing of the tab, so it can run however late the answer comes. A
    // refused or missing answer leaves the screens open.
    if (ack && ack->Result) WidgetServices::CloseAll();
  });
}

// Ends like quitting: bound to the tab's existence, not its activation, with the screens closed on
// a positive answer alone.
void Self::DisbandAllianceConfirmed() {
  State().AlliancesManager().DisbandAlliance()->Then(Existence(), [](const Ref<BoolAck>& ack) {
    if (ack && ack->Result) WidgetServices::CloseAll();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_MyAllianceTab)
