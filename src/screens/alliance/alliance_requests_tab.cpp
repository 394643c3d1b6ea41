/*
 * Lists a player's alliance invitations and join requests and sends the answers to them. The tab's
 * Init fetches both sides at once, Received stores them with their counts, and FillRows builds
 * rows for the side chosen by _isIncoming. Each row sends its own call and blocks further ones
 * through _busy until the reply. A successful recall or refusal calls back into the tab's Init to
 * fetch again, while an acceptance is followed up by the tab's subscription to alliance changes.
 */
#include "screens/alliance/alliance_requests_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/players/alliance_ex.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// ---- The row.

using Item = Alliance_RequestItem;

// CanAct is the inverse of Busy, so code that changes _busy has to raise CanAct by this exact name
// or rebind the whole row.
void Item::Describe(engine::Members<Item>& members) {
  members.Field("_allianceInfoWidget", &Item::_allianceInfoWidget)
      .Property("AllianceBanner", &Item::Banner)
      .ForCode()
      .Property("AllianceNameWithTag", &Item::AllianceNameWithTag)
      .ForCode()
      .Property("AllianceLanguageFlag", &Item::AllianceLanguageFlag)
      .ForCode()
      .Property("AllianceLanguageName", &Item::AllianceLanguageName)
      .ForCode()
      .Property("SentDate", &Item::SentDate)
      .Property("SentBy", &Item::SentBy)
      .Property("RequestType", &Item::RequestType)
      .Property("CanAct", [](const Item& item) { return !item.Busy(); })
      .Action("CancelRequest", &Item::CancelRequest)
      .Action("AcceptInvitation", &Item::AcceptInvitation)
      .Action("RejectInvitation", &Item::RejectInvitation);
}

void Item::Initialize(const Ref<AllianceInvite>& invite, bool isIncoming, std::function<void()> rejectCallback) {
  _invite = invite;
  _requestType = isIncoming ? AllianceRequestType::Incoming : AllianceRequestType::Outcoming;
  _rejectCallback = std::move(rejectCallback);
  // Clears the flag so that a row filled with another invite does not start out blocked.
  _busy = false;
  if (_allianceInfoWidget && invite) _allianceInfoWidget->Initialize(invite->AllianceInfo, true, true);
  MakeBindReadyAndRebindAll();
}

Ref<AllianceBanner> Item::Banner() const {
  return _invite && _invite->AllianceInfo ? _invite->AllianceInfo->AllianceBanner : nullptr;
}

std::string Item::AllianceNameWithTag() const {
  return _invite && _invite->AllianceInfo ? AllianceEx::GetNameWithTag(_invite->AllianceInfo) : std::string();
}

IconPreloader::Sprite Item::AllianceLanguageFlag() const {
  return _invite && _invite->AllianceInfo ? WidgetServices::Icons().LoadLanguageIcon(_invite->AllianceInfo->Language)
                                          : nullptr;
}

std::string Item::AllianceLanguageName() const {
  return _invite && _invite->AllianceInfo ? LocalizationExt::GetLocalizedLocalName(_invite->AllianceInfo->Language)
                                          : std::string();
}

std::string Item::SentDate() const {
  // Zero ticks mean no date, and the text is then empty.
  if (!_invite || _invite->UtcTicks == 0) return {};
  return DataFormatEx::ToDateTimeString(_invite->UtcTicks, Game::State().TimeZone());
}

std::string Item::SentBy() const { return _invite ? _invite->SenderName : std::string(); }

void Item::CancelRequest() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_invite || _busy) return;
  _busy = true;
  RaisePropertyChanged("CanAct");
  // The id is copied because the row may have been given another invite by the time the reply
  // arrives.
  const auto id = _invite->AllianceId;
  rpc->RecallAllianceEntryRequest(id)->Then(Existence(), [this, id](const Ref<BoolAck>& ack) {
    _busy = false;
    RaisePropertyChanged("CanAct");
    // A missing or negative reply only frees the row; the request stays listed.
    if (!ack || !ack->Result) return;
    if (Game::HasState()) Game::State().AlliancesManager().RemoveSubmissionRequests(id);
    // Runs last, after the request has left the player's state, because the callback makes the tab
    // fetch its lists again.
    if (_rejectCallback) _rejectCallback();
  });
}

// On success nothing more happens here: joining changes the player's alliance info, and the tab's
// subscription in ActivateCore closes the screens. A refusal shows the server's error, and a
// missing reply only frees the row.
void Item::AcceptInvitation() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_invite || _busy) return;
  _busy = true;
  RaisePropertyChanged("CanAct");
  rpc->AcceptIncomingAllianceInvitation(_invite->AllianceId)->Then(Existence(), [this](const Ref<BoolAck>& ack) {
    _busy = false;
    RaisePropertyChanged("CanAct");
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

// Unlike CancelRequest, it leaves the player's state alone and relies on the callback's new fetch
// to update the list. Without a positive reply the row merely becomes usable again.
void Item::RejectInvitation() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_invite || _busy) return;
  _busy = true;
  RaisePropertyChanged("CanAct");
  rpc->DeclineIncomingAllianceInvitation(_invite->AllianceId)->Then(Existence(), [this](const Ref<BoolAck>& ack) {
    _busy = false;
    RaisePropertyChanged("CanAct");
    if (ack && ack->Result && _rejectCallback) _rejectCallback();
  });
}

// ---- The tab.

using Self = Alliance_RequestsTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_incomingCounter", &Self::_incomingCounter)
      .Field("_outcomingCounter", &Self::_outcomingCounter)
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("IncomingRequestsCount", &Self::IncomingRequestsCount)
      .Property("OutcomingRequestsCount", &Self::OutcomingRequestsCount)
      .Property("ShowIncomingRequestsCounter", &Self::ShowIncomingRequestsCounter)
      .Property("ShowOutcomingRequestsCounter", &Self::ShowOutcomingRequestsCounter)
      .Property("ShowNoRequestsPanel", &Self::ShowNoRequestsPanel)
      .Property("IsLoadingList", &Self::IsLoadingList)
      .Property("ShowEmpty", &Self::ShowEmpty)
      .Property("RequestsTabIndex", &Self::RequestsTabIndex, &Self::SetRequestsTabIndex)
      .ForCode()
      .Property("IsIncomingTab", &Self::IsIncomingTab, &Self::SetIsIncomingTab)
      .Action("ShowIncoming", &Self::ShowIncoming)
      .Action("ShowOutcoming", &Self::ShowOutcoming);
}

void Self::Open() { WidgetServices::OpenTab(WindowId::AllianceCreate, 2, {}); }

std::uint32_t Self::GetNotificationsCount() const {
  // Clamped before the cast, since -1 would turn into 4294967295 as an unsigned count.
  return static_cast<std::uint32_t>(std::max(0, State().AlliancesManager().InInvitesCount()));
}

// Index 0 is the incoming side; any other value selects the outgoing one.
void Self::SetRequestsTabIndex(int index) { SetIsIncomingTab(index == 0); }

void Self::SetIsIncomingTab(bool incoming) {
  // Choosing the side already shown changes nothing, which also keeps the scroll position that
  // FillRows would reset.
  if (incoming == _isIncoming) return;
  _isIncoming = incoming;
  // Both sides came in the same reply, so switching refills the rows from _invitesList without a
  // new request.
  FillRows();
  RebindAll();
}

void Self::HideCounters() {
  if (_incomingCounter) _incomingCounter->SetActive(false);
  if (_outcomingCounter) _outcomingCounter->SetActive(false);
}

void Self::ActivateCore(const std::any&) {
  AllianceWindows::StartListsAtTop(Object());
  State().AlliancesManager().SubscribeUserInvitesChanged(Activation(), [this] { Init(); });
  // Subscribed once for the activation: an accepted invitation or request makes the player a member.
  State().AlliancesManager().SubscribeAllianceInfoChanged(Activation(), [this](const Ref<AllianceId>& id) {
    auto& alliances = State().AlliancesManager();
    // Changes to other alliances are ignored; only one that concerns the player's own alliance
    // leaves this screen.
    if (!alliances.IsMyAlliance(id)) return;
    // Closing comes before opening, or CloseAll would take the newly opened alliance window down
    // too. After it, only the local alliances reference is used, not the tab.
    if (GenericWindow* window = ParentWindow(); window && window->Manager()) window->Manager()->CloseAll();
    alliances.OpenAllianceTab();
  });
  Init();
}

void Self::DeactivateCore() { HideCounters(); }

// Runs on activation, on each change of the player's invites and after a row's recall or refusal.
// The counts drop to zero until the reply, which hides the counters, while the previous list and
// rows stay.
void Self::Init() {
  _incomingCount = 0;
  _outcomingCount = 0;
  if (ActionServiceClient* rpc = WidgetServices::Rpc()) {
    rpc->GetAllianceInvites(MakeRef<Void>())->Then(Activation(), [this](const Ref<AllianceInvitesList>& list) {
      Received(list);
    });
  }
  MakeBindReadyAndRebindAll();
}

void Self::Received(const Ref<AllianceInvitesList>& list) {
  // A null reply keeps the previous list, and the counts stay at the zeros set by Init.
  if (!list) return;
  // The list and both counts are stored before FillRows and the rebind, which read them.
  _invitesList = list;
  _outcomingCount = static_cast<int>(list->OutcomingRequests.size());
  _incomingCount = static_cast<int>(list->IncomingRequests.size());
  FillRows();
  MakeBindReadyAndRebindAll();
}

void Self::FillRows() {
  if (!_itemTemplate) return;
  // An empty list that outlives the call, so rows can refer to it before the first reply;
  // refilling from it leaves no rows.
  static const std::vector<Ref<AllianceInvite>> kNone;
  const auto& rows =
      !_invitesList ? kNone : (_isIncoming ? _invitesList->IncomingRequests : _invitesList->OutcomingRequests);
  const bool incoming = _isIncoming;
  RefillItems<Alliance_RequestItem, Ref<AllianceInvite>>(
      _itemTemplate, rows, [this, incoming](Alliance_RequestItem& row, const Ref<AllianceInvite>& invite) {
        // The row keeps this callback and may call it much later, from a server reply, so it holds
        // a handle that is tested first instead of a bare pointer to the tab.
        row.Initialize(invite, incoming, [self = engine::HandleOf(*this)] {
          if (self) self->Init();
        });
      });
  ResetScrollPosition(true);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_RequestItem)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_RequestsTab)
