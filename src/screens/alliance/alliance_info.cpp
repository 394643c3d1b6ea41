/*
 * Shows an alliance with buttons to apply or join, lists the requests an alliance has received or
 * sent, and asks a yes-or-no question about an alliance in a popup. In the info tab the admission
 * type decides between applying and joining, and _sending blocks both while a call is open. In the
 * list, the tab fetches the records and its rows send the accept, reject and recall calls. Replies
 * mostly report refusals; the results of a success arrive through the alliance manager's
 * notifications, which refetch the list or lead a new member home.
 */
#include "screens/alliance/alliance_info.h"

#include <array>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/ok_content.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// ---- The info tab.

using Self = Alliance_InfoTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_infoWidget", &Self::_infoWidget)
      .Property("AllianceDescription", &Self::AllianceDescription)
      .ForCode()
      .Property("ShowBottomButtons", &Self::ShowBottomButtons)
      .Property("SendButtonIsEnabled", &Self::SendButtonIsEnabled)
      .Property("JoinButtonIsEnabled", &Self::JoinButtonIsEnabled)
      .Action("SendEntryRequest", &Self::SendEntryRequest)
      .Action("JoinToAlliance", &Self::JoinToAlliance)
      .Action("WriteToAllianceLeader", &Self::WriteToAllianceLeader);
}

void Self::Open(const Ref<AllianceInfo>& info) { WidgetServices::OpenTab(WindowId::AllianceInfo, 0, info); }

// With just an id the record has to be obtained first. This is static and has no activation of its
// own, so the game's lifetime is passed along.
void Self::Open(const Ref<AllianceId>& allianceId) {
  GenericAllianceBannerWidget::OpenAllianceInfo(Game::Lifetime(), allianceId);
}

std::string Self::AllianceDescription() const {
  return _info ? std::string(_info->AllianceDescription.Value()) : std::string();
}

// Hides the buttons in one case: the alliance shown is the player's own and the player is its
// chief. If the player's record or the chief's id is missing, they stay visible.
bool Self::ShowBottomButtons() const {
  auto& alliances = State().AlliancesManager();
  if (!alliances.UserHasAlliance() || !_info) return true;
  if (!alliances.IsMyAlliance(_info)) return true;
  const auto& own = State().StartUserInfo();
  return !(own && own->UserId && _info->AllianceChiefId && own->UserId->Id == _info->AllianceChiefId->Id);
}

// Any missing record gives false, which disables both applying and joining.
bool Self::InPlayersKingdom() const {
  const auto& own = State().StartUserInfo();
  return _info && _info->AllianceId && own && _info->AllianceId->KingdomId == own->KingdomId;
}

// Asks for a closed alliance where JoinButtonIsEnabled asks for an open one, so the two are never
// enabled together. For a closed alliance in the player's kingdom, with no alliance of their own
// and no request sent, this one is on and the other off.
bool Self::SendButtonIsEnabled() const {
  auto& alliances = State().AlliancesManager();
  return ShowBottomButtons() && !alliances.UserHasAlliance() && _info &&
         _info->AdmissionType == AllianceAdmissionType::Closed &&
         !alliances.IsSubmissionRequestSent(_info->AllianceId) && InPlayersKingdom() && !_sending;
}

// A request already sent disables joining too, even if the alliance is open by now.
bool Self::JoinButtonIsEnabled() const {
  auto& alliances = State().AlliancesManager();
  return ShowBottomButtons() && !alliances.UserHasAlliance() && _info &&
         _info->AdmissionType == AllianceAdmissionType::Open && !alliances.IsSubmissionRequestSent(_info->AllianceId) &&
         !alliances.IsMyAlliance(_info) && InPlayersKingdom() && !_sending;
}

void Self::ActivateCore(const std::any& data) {
  // Data of another type leaves the record in place, so a return to the tab without data shows the
  // same alliance.
  if (const auto* given = std::any_cast<Ref<AllianceInfo>>(&data)) _info = *given;
  // Replies are bound to the activation that asked for them. One dropped with an earlier
  // activation could not clear the flag, and the buttons would stay off.
  _sending = false;
  if (_info && _infoWidget) _infoWidget->Initialize(_info, true, true);
  SetTitleKey(State().AlliancesManager().IsMyAlliance(_info) ? "Al_MyAlliance" : "Info_tab");
  if (GenericWindow* window = ParentWindow(); window && _info) window->SetLocalizedTitle(_info->AllianceName.Value());
  // A request sent or withdrawn changes the answer of IsSubmissionRequestSent, on which both
  // buttons depend.
  State().AlliancesManager().ListenOnSentSubmissionRequestsChanged(Activation(), [this] { RebindAll(); });
  // A lord of no alliance who joins one here, by this tab's button or the card's, is led to its home once the
  // membership has come, as founding or being accepted leads there.
  if (!State().AlliancesManager().UserHasAlliance()) {
    State().AlliancesManager().SubscribeUserAllianceChanged(Activation(), [this](const Ref<AllianceInfo>& mine) {
      // A change to no alliance is not the arrival waited for here.
      if (!mine) return;
      // Closing comes first; in the other order it would take the newly opened home tab with it.
      WidgetServices::CloseAll();
      State().AlliancesManager().OpenAllianceTab();
    });
  }
  MakeBindReadyAndRebindAll();
}

// True means the player already belongs to an alliance and has been told its name in a popup; the
// caller must then stop.
bool Self::RefuseAsMember() const {
  auto& alliances = State().AlliancesManager();
  if (!alliances.UserHasAlliance()) return false;
  WidgetServices::OpenPopup(
      PopupId::OkDialogPopUp,
      OkContent::Data{.content = Format(LocalizationTerms::Get("AlNowYouAreMember"),
                                        AllianceEx::GetNameWithTag(alliances.UserAllianceInfo()))});
  return true;
}

void Self::SendEntryRequest() {
  // The membership test stands first, so a member gets the explanation before the silent exits for
  // a missing record or an open call.
  if (RefuseAsMember() || !_info || _sending) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // Set ahead of the rebind, which then shows both buttons disabled until the reply.
  _sending = true;
  RebindAll();
  rpc->SendAllianceEntryRequest(_info->AllianceId)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    // A missing answer shows no error, yet the buttons are released just as after a refusal.
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
    RebindAll();
  });
}

// Shares _sending with SendEntryRequest, so an application and a join cannot be under way at once.
void Self::JoinToAlliance() {
  if (RefuseAsMember() || !_info || _sending) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  _sending = true;
  RebindAll();
  rpc->JoinAlliance(_info->AllianceId)->Then(Activation(), [this](const Ref<BoolAck>& ack) {
    if (!ack) {
      _sending = false;
      return;
    }
    if (!ack->Result) {
      _sending = false;
      WidgetServices::ShowError(ack->ErrorMessageId);
      RebindAll();
    }
    // Joined: the buttons stay off until the membership comes and leads home.
  });
}

// Opens the chat with the chief's id as its data; without a known chief the tap does nothing.
void Self::WriteToAllianceLeader() {
  if (_info && _info->AllianceChiefId) WidgetServices::OpenTab(WindowId::PrivateChat, 0, _info->AllianceChiefId);
}

// ---- A request or an invitation of the alliance.

using Item = Alliance_InvitationItem;

void Item::Describe(engine::Members<Item>& members) {
  members.Property("UserInfo", &Item::UserInfo)
      .ForCode()
      .Property("InfoIsNull", &Item::InfoIsNull)
      .Property("Icon", &Item::Icon)
      .Property("Name", &Item::Name)
      .Property("Influence", &Item::Influence)
      .Property("Coordinates", &Item::Coordinates)
      .Property("SentDate", &Item::SentDate)
      .Property("CanAcceptRequest", &Item::CanAcceptRequest)
      .Property("CanDeclineRequest", &Item::CanDeclineRequest)
      .Property("CanRecallRequest", &Item::CanRecallRequest)
      .Property("SubmissionType", &Item::Type)
      .Action("ShowUserInfo", &Item::ShowUserInfo)
      .Action("CancelInvitation", &Item::CancelInvitation)
      .Action("RejectRequest", &Item::RejectRequest)
      .Action("AcceptToAlliance", &Item::AcceptToAlliance);
}

// Called again whenever the row is recycled, so the request, its type and the callback are
// replaced together.
void Item::Initialize(const Ref<AllianceSubmissionRequest>& request, SubmissionType submissionType,
                      std::function<void(const Ref<AllianceSubmissionRequest>&)> removeItemCallback) {
  _request = request;
  _submissionType = submissionType;
  MakeBindReadyAndRebindAll();
  RemoveItemCallback = std::move(removeItemCallback);
}

// Null without a request. The texts, the icon and the actions test this result and fall back to
// empty or do nothing.
Ref<UserInfoCropped> Item::UserInfo() const { return _request ? _request->UserInfo : nullptr; }

IconPreloader::Sprite Item::Icon() const {
  return UserInfo() ? WidgetServices::Icons().LoadAvatar(*UserInfo(), true) : nullptr;
}

std::string Item::Name() const { return UserInfo() ? std::string(UserInfo()->UserName.Value()) : std::string(); }

std::string Item::Influence() const {
  return UserInfo() ? DataFormatEx::ToCommaString(UserInfo()->Influence) : std::string();
}

std::string Item::Coordinates() const {
  return UserInfo() ? KingdomLocationEx::ToTagString(UserInfo()->UserLocation) : std::string();
}

// The stored time is in UTC ticks and is formatted with the time zone held in the game state, so
// without a loaded state the text is empty.
std::string Item::SentDate() const {
  if (!_request || !Game::HasState()) return {};
  return DataFormatEx::ToDateTimeString(_request->UtcTicks, Game::State().TimeZone());
}

// False without a loaded state, which turns off all three permissions below.
bool Item::Allowed(AllianceManagementActionType action) const {
  return Game::HasState() && Game::State().AlliancesManager().AllianceActionIsAllowed(action);
}

bool Item::CanAcceptRequest() const { return Allowed(AllianceManagementActionType::AcceptSubmissionRequest); }
bool Item::CanDeclineRequest() const { return Allowed(AllianceManagementActionType::DeclineSubmissionRequest); }
bool Item::CanRecallRequest() const { return Allowed(AllianceManagementActionType::RecallInvite); }

void Item::ShowUserInfo() {
  if (UserInfo()) UserInfoEx::ShowInfo(UserInfo());
}

// The reply is used to report a refusal and nothing else. After a success the row stays until the
// invites notification makes the tab fetch the list again.
void Item::CancelInvitation() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !UserInfo()) return;
  rpc->RecallInvitation(UserInfo()->UserId)->Then(Existence(), [](const Ref<BoolAck>& ack) {
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

void Item::RejectRequest() {
  if (UserInfo()) Reject(UserInfo()->UserId);
}

// Takes the id as a parameter and does not read the row's request, so AcceptToAlliance can reject
// its applicant even when the row has moved on to another.
void Item::Reject(const Ref<UserId>& user) {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !user) return;
  rpc->RejectIncomingAllianceRequest(user)->Then(Existence(), [](const Ref<BoolAck>& ack) {
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

void Item::AcceptToAlliance() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !UserInfo()) return;
  // The answer may come once the row shows another player: it acts on the request it was asked for.
  const auto request = _request;
  const auto user = UserInfo()->UserId;
  // Copied as text, since the popup may need the applicant's name after the row's record has
  // changed.
  const std::string name(UserInfo()->UserName.Value());
  rpc->AcceptIncomingAllianceRequest(user)->Then(Existence(), [this, request, user, name](const Ref<BoolAck>& ack) {
    // On success nothing is removed here: the invites notification brings a list without the
    // request. A missing answer changes nothing either.
    if (!ack || ack->Result) return;
    if (ack->ErrorMessageId == ErrorMessageId::AlreadyInAlliance) {
      // The error's own text speaks to a player who is in an alliance; here it is the applicant who is.
      WidgetServices::OpenPopup(
          PopupId::OkDialogPopUp,
          OkContent::Data{.content = Format(LocalizationTerms::Get("Al_ApplicantElsewhere"), name)});
      // The request cannot be fulfilled any more, so it is also rejected on the server; otherwise
      // the next fetch could bring it back.
      Reject(user);
    } else {
      WidgetServices::ShowError(ack->ErrorMessageId);
    }
    // Reached after every refusal, whatever its cause. The captured request is passed, not the
    // row's current one, so the tab drops the right record.
    if (RemoveItemCallback) RemoveItemCallback(request);
  });
}

// ---- The alliance's requests and invitations.

void Alliance_InvitationsTab::Describe(engine::Members<Alliance_InvitationsTab>& members) {
  members.Base<AnItemsTab>()
      .Field("_infiniteScroll", &Alliance_InvitationsTab::_infiniteScroll)
      .Field("_itemTemplate", &Alliance_InvitationsTab::_itemTemplate)
      .Property("HaveRequests", &Alliance_InvitationsTab::HaveRequests)
      .ForCode()
      .Property("NoRequestsText", &Alliance_InvitationsTab::NoRequestsText)
      .Property("ShowLoading", &Alliance_InvitationsTab::ShowLoading)
      .Property("ShowEmpty", &Alliance_InvitationsTab::ShowEmpty);
}

// Passes through the shared opener, which the alliance's home tab uses too.
void Alliance_InvitationsTab::Open(SubmissionType type) { AllianceWindows::OpenInvitations(type); }

void Alliance_InvitationsTab::ActivateCore(const std::any& data) {
  AllianceWindows::StartListsAtTop(Object());
  // Data without a type keeps the earlier one, so a return to the tab stays on the same list.
  if (const auto* type = std::any_cast<SubmissionType>(&data)) _requestsType = *type;
  const bool incoming = _requestsType == SubmissionType::Incoming;
  if (GenericWindow* window = ParentWindow())
    window->SetLocalizedTitle(LocalizationTerms::Get(incoming ? "Al_IncomingRequests" : "Al_InvitationsSent"));
  NoRequestsText = LocalizationTerms::Get(incoming ? "No_IncomingRequests" : "No_InvitationsSent");
  // A fresh opening starts over, since the type may have changed. A return keeps the rows and
  // their place.
  if (HistoryMovingForward()) {
    // Set before the answer is known, so the list is not declared empty too early; Refresh puts in
    // the real value.
    HaveRequests = true;
    _list.clear();
    _fromTheTop = true;
    // Runs on the emptied list, so rows of the previous showing do not stand there while the new
    // ones load.
    if (_infiniteScroll) _infiniteScroll->RefreshContent(0);
    Request();
  } else if (_loading) {
    // The answer asked for before a popup covered the tab was dropped with its activation.
    Request();
  } else {
    // Back from a popup the rows stay, and so does what they say: a list that a refusal emptied shows its empty text.
    HaveRequests = !_list.empty();
  }
  // Covers changes made by this tab's rows as well as those made elsewhere: each one fetches the
  // list again.
  State().AlliancesManager().SubscribeAllianceInvitesChanged(Activation(), [this] { Request(); });
  MakeBindReadyAndRebindAll();
}

// _loading is set just when no rows are held: with five listed, a refetch leaves it false.
// ActivateCore also reads it, to see that a first answer was lost and must be asked for again.
void Alliance_InvitationsTab::Request() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  _loading = _list.empty();
  auto request = MakeRef<GetAllianceSubmissionsRequest>();
  request->SubmissionType = _requestsType;
  rpc->GetAllianceSubmissionRequests(request)->Then(Activation(),
                                                    [this](const Ref<AllianceSubmissionRequestList>& reply) {
                                                      _loading = false;
                                                      // A missing reply keeps the rows already held, while
                                                      // Refresh still runs and ends the loading state.
                                                      if (reply) {
                                                        _list = reply->SubmissionRequests;
                                                        // RemoveItem dereferences the held records without a
                                                        // test and relies on this.
                                                        std::erase(_list, nullptr);
                                                      }
                                                      Refresh();
                                                    });
}

// Common end of a fetch and of a removal: the flag is brought in line with the list, then the
// scroll, then the bindings.
void Alliance_InvitationsTab::Refresh() {
  HaveRequests = !_list.empty();
  RefreshFromTheStartOnce(_infiniteScroll, _fromTheTop);
  RebindAll();
}

engine::Handle<engine::SceneObject> Alliance_InvitationsTab::GetListItem(
    int index, int, const engine::Handle<engine::SceneObject>& view) {
  // Returns the given view as it is when the index is out of range or the template or scroll is
  // not set.
  if (index < 0 || index >= GetItemCount() || !_itemTemplate || !_infiniteScroll) return view;
  const auto row = AllianceWindows::ListRow(view, _itemTemplate->Object(), *_infiniteScroll);
  if (auto shown = row->GetComponent<Alliance_InvitationItem>()) {
    // Each row gets a callback to this same tab, held through a handle, because a reply can come
    // after the tab has gone.
    shown->Initialize(_list[static_cast<std::size_t>(index)], _requestsType,
                      [self = engine::HandleOf(*this)](const Ref<AllianceSubmissionRequest>& gone) {
                        if (self) self->RemoveItem(gone);
                      });
  }
  return row;
}

void Alliance_InvitationsTab::RemoveItem(const Ref<AllianceSubmissionRequest>& request) {
  if (!request) return;
  // A refreshed list holds new records: the request is found by its player.
  const auto player = request->UserInfo ? request->UserInfo->UserId : nullptr;
  const auto before = _list.size();
  // Matches the very record first, which works without user info, then the player's id. If player
  // 7's request was refetched meanwhile as a new record, the id still finds it.
  std::erase_if(_list, [&](const Ref<AllianceSubmissionRequest>& held) {
    if (held.Get() == request.Get()) return true;
    return player && held->UserInfo && held->UserInfo->UserId && held->UserInfo->UserId->Id == player->Id;
  });
  // If nothing matched, as when a refetch had already dropped the request, the scroll is left
  // alone.
  if (_list.size() != before) Refresh();
}

// ---- A question about an alliance.

namespace {

// Known to this source alone, so the popup's Show accepts just what its Open has packed.
struct ConfirmData {
  Ref<AllianceInfoCropped> info;
  std::function<void(bool)> callback;
};

}  // namespace

void AllianceConfirmRejectRequestContent::Describe(engine::Members<AllianceConfirmRejectRequestContent>& members) {
  using C = AllianceConfirmRejectRequestContent;
  members.Base<PopupContent>()
      .Property("AllianceName", &C::AllianceName)
      .Property("AllianceBanner", &C::Banner)
      .Action("OnYesClick", &C::OnYesClick)
      .Action("OnNoClick", &C::OnNoClick);
}

// The callback receives true for yes and false for no, once the popup has been closed.
void AllianceConfirmRejectRequestContent::Open(const Ref<AllianceInfoCropped>& info,
                                               std::function<void(bool)> callback) {
  WidgetServices::OpenPopup(PopupId::AllianceConfirmRejectRequestPopup, ConfirmData{info, std::move(callback)});
}

std::string AllianceConfirmRejectRequestContent::AllianceName() const {
  return _info ? AllianceEx::GetNameWithTag(_info) : std::string();
}

// Foreign data returns before anything is bound or the base class is called. The members are
// filled before the rebind, as AllianceName reads _info.
void AllianceConfirmRejectRequestContent::Show(const std::any& data) {
  const auto* given = std::any_cast<ConfirmData>(&data);
  if (!given) return;
  _info = given->info;
  _callback = given->callback;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

// Both buttons end here. The callback is copied first, so that it no longer depends on the popup's
// members after closing. It runs last, so a window it opens comes up after this popup has been
// told to close.
void AllianceConfirmRejectRequestContent::Answer(bool yes) {
  if (!AcceptsInput()) return;
  auto callback = _callback;
  CloseSelf();
  if (callback) callback(yes);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_InfoTab)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_InvitationItem)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_InvitationsTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceConfirmRejectRequestContent)
