/*
 * Runs the alliance's management: the tab whose buttons follow the player's rights, the hand-over
 * list, and the popups for name, description and admission. The tab opens the popups, which work
 * on their own copy of the values and send it through the action service. A refusal shows its
 * error and leaves the popup with its edits; a success updates the shared alliance record, or has
 * the manager update it, and closes the popup. The popups share a pattern: edits are loaded only
 * on a fresh opening, and a sending flag holds back a second request until the first is answered.
 */
#include "screens/alliance/alliance_management.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/string_ex.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "protocol/city/item_id.h"
#include "screens/alliance/alliance_banner_editor.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/client_inventory.h"
#include "state/inventory_goods.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/navigation/language_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/member_row.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {
namespace {

// Every kind of white space off both ends, for telling an unchanged name.
bool SameBanner(const AllianceBanner& a, const AllianceBanner& b) {
  // A banner counts as unchanged only when logo, shield and colour all match; OnBannerChanged then
  // skips the request.
  return a.AllianceLogoSkin == b.AllianceLogoSkin && a.AllianceShieldSkin == b.AllianceShieldSkin &&
         a.AllianceColorCode == b.AllianceColorCode;
}

// The second question is opened by the first one's accept event, so the action runs only after two
// agreements. It is captured by value because both dialogs answer after this function has
// returned.
void AskTwice(const std::function<void()>& accepted) {
  WidgetServices::OpenPopup(
      PopupId::YesNoDialogPopUp,
      YesNoContent::Data{.content = LocalizationTerms::Get("Leader_Disband_Alliance"), .acceptEvent = [accepted] {
                           WidgetServices::OpenPopup(
                               PopupId::YesNoDialogPopUp,
                               YesNoContent::Data{.content = LocalizationTerms::Get("Leader_Disband_Alliance_Confirm"),
                                                  .title = LocalizationTerms::Get("warning"),
                                                  .acceptEvent = accepted});
                         }});
}

}  // namespace

// ---- The management tab.

using Self = Alliance_ManagementTab;

void Self::Describe(engine::Members<Self>& members) {
  // These strings are also the names given to RaisePropertyChanged, as with IncomingRequestsCount
  // in ActivateCore, so a renamed property must be changed in both places.
  members.Base<Tab>()
      .Property("IamChief", &Self::IamChief)
      .ForCode()
      .Property("CanChangeAdmissionType", &Self::CanChangeAdmissionType)
      .Property("CanViewIncomingRequests", &Self::CanViewIncomingRequests)
      .Property("CanViewOutcomingRequests", &Self::CanViewOutcomingRequests)
      .Property("ShowIncomingRequestsNotifications", &Self::ShowIncomingRequestsNotifications)
      .Property("IncomingRequestsCount", &Self::IncomingRequestsCount)
      .Property("CanChangeAllianceName", &Self::CanChangeAllianceName)
      .Property("CanChangeAllianceBanner", &Self::CanChangeAllianceBanner)
      .Property("CanChangeAllianceDescription", &Self::CanChangeAllianceDescription)
      .Property("CanTransferPower", &Self::CanTransferPower)
      .Property("CanDisbandAlliance", &Self::CanDisbandAlliance)
      .Action("ChangeAllianceAdmission", &Self::ChangeAllianceAdmission)
      .Action("ViewIncomingRequests", &Self::ViewIncomingRequests)
      .Action("ViewSentInvitations", &Self::ViewSentInvitations)
      .Action("ChangeAllianceName", &Self::ChangeAllianceName)
      .Action("ChangeAllianceBanner", &Self::ChangeAllianceBanner)
      .Action("ChangeAllianceDescription", &Self::ChangeAllianceDescription)
      .Action("TransferPower", &Self::TransferPower)
      .Action("DisbandAlliance", &Self::DisbandAlliance);
}

bool Self::Allowed(AllianceManagementActionType action) const {
  // Asked of the manager on every read and not cached here, so a rebind is enough to make the
  // buttons follow a change of rank.
  return State().AlliancesManager().AllianceActionIsAllowed(action);
}

bool Self::IamChief() const { return State().AlliancesManager().IamChief(); }
bool Self::CanChangeAdmissionType() const { return Allowed(AllianceManagementActionType::ChangeAdmissionType); }
bool Self::CanViewIncomingRequests() const { return Allowed(AllianceManagementActionType::ViewSubmissionRequests); }
// The badge and its number come from the same count, so a change of invites has to raise both
// properties.
bool Self::ShowIncomingRequestsNotifications() const { return State().AlliancesManager().InInvitesCount() > 0; }
std::string Self::IncomingRequestsCount() const { return std::to_string(State().AlliancesManager().InInvitesCount()); }
bool Self::CanChangeAllianceName() const { return Allowed(AllianceManagementActionType::ChangeAllianceNameAction); }
bool Self::CanChangeAllianceBanner() const { return Allowed(AllianceManagementActionType::ChangeAllianceBannerAction); }
bool Self::CanChangeAllianceDescription() const {
  return Allowed(AllianceManagementActionType::ChangeAllianceDescriptionAction);
}
bool Self::CanDisbandAlliance() const { return Allowed(AllianceManagementActionType::DisbandAllianceAction); }

// Offered to the chief alone; without a state (a gallery) it is left out as
// well.
bool Self::AvailableToShow(const std::any&) const {
  // The order matters: the state must exist before it is read, and the user info must be present
  // before its rank is.
  return Game::HasState() && Game::State().StartUserInfo() &&
         Game::State().StartUserInfo()->Rank == AllianceMemberRank::Chief;
}

void Self::ActivateCore(const std::any& data) {
  AllianceWindows::StartListsAtTop(Object());
  MakeBindReadyAndRebindAll();
  auto& alliances = State().AlliancesManager();
  // The manager's record is the fresher: a rename may have come while a popup covered the tab.
  if (const auto* info = std::any_cast<Ref<AllianceInfo>>(&data); info && *info && ParentWindow()) {
    const auto& mine = alliances.UserAllianceInfo();
    // Without a record in the manager, the alliance handed in supplies the title.
    ParentWindow()->SetLocalizedTitle((mine ? mine : *info)->AllianceName.Value());
  }
  // Both subscriptions belong to this activation, so they are made anew each time the tab is
  // activated. The id is ignored, since the handler reads the player's own alliance from the
  // manager.
  alliances.SubscribeAllianceInfoChanged(Activation(), [this](const Ref<AllianceId>&) { OnAllianceInfoChange(); });
  alliances.SubscribeAllianceInvitesChanged(Activation(), [this] {
    // Only the two properties that depend on the invites are raised; the rest of the tab needs no
    // rebinding here.
    RaisePropertyChanged("IncomingRequestsCount");
    RaisePropertyChanged("ShowIncomingRequestsNotifications");
  });
}

void Self::OnAllianceInfoChange() {
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  if (GenericWindow* window = ParentWindow(); window && mine) {
    window->SetLocalizedTitle(mine->AllianceName.Value());
    // The window's history entry is replaced with the fresh record, so that coming back does not
    // bring the old one. A window without history data is not given any.
    if (UIManager* manager = window->Manager(); manager && manager->GetHistoryData().has_value())
      manager->SetHistoryData(mine);
  }
  // Runs even without an alliance record, because the rights behind the buttons may have changed
  // too.
  RebindAll();
}

void Self::ChangeAllianceAdmission() { WidgetServices::OpenPopup(PopupId::AllianceAdmissionPopup, {}); }
void Self::ViewIncomingRequests() { AllianceWindows::OpenInvitations(SubmissionType::Incoming); }
void Self::ViewSentInvitations() { AllianceWindows::OpenInvitations(SubmissionType::Sent); }
void Self::ChangeAllianceName() { WidgetServices::OpenPopup(PopupId::AllianceChangeNamePopup, {}); }
void Self::ChangeAllianceDescription() { WidgetServices::OpenPopup(PopupId::AllianceChangeDescriptionPopup, {}); }

void Self::ChangeAllianceBanner() {
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  if (!mine) return;
  // The editor gets a copy, so that its changes do not reach the shared record before the server
  // has accepted them. An alliance without a banner starts from a default one.
  auto banner = MakeRef<AllianceBanner>();
  if (mine->AllianceBanner) *banner = *mine->AllianceBanner;
  WidgetServices::OpenPopup(
      PopupId::AllianceBannerEditorPopup,
      AllianceBannerEditorContent::Data{.Banner = banner,
                                        .OnEndEdit =
                                            [self = engine::HandleOf(*this)](const Ref<AllianceBanner>& made) {
                                              // The editor may outlast the tab, so the callback
                                              // holds a handle and does nothing once the tab is
                                              // gone.
                                              if (self) self->OnBannerChanged(made);
                                            },
                                        .IsEditMode = true});
}

void Self::OnBannerChanged(const Ref<AllianceBanner>& newBanner) {
  // The record is read again instead of being carried over from the opening, as it may have
  // changed or vanished while the editor was open.
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  if (!newBanner || !mine) return;
  if (mine->AllianceBanner && SameBanner(*newBanner, *mine->AllianceBanner)) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The editor has closed: a refusal is shown over this tab.
  rpc->ChangeAllianceBanner(newBanner)->Then(Existence(), [](const Ref<BoolAck>& ack) {
    // Only an explicit refusal is reported. On success nothing is written to the record here.
    if (ack && !ack->Result) WidgetServices::ShowError(ack->ErrorMessageId);
  });
}

void Self::TransferPower() { AllianceWindows::OpenTransferPower({}); }

void Self::DisbandAlliance() {
  AskTwice([] {
    // The state is checked again because the two dialogs can stay open for any length of time
    // before the answer.
    if (!Game::HasState()) return;
    // Bound to the game's lifetime and capturing nothing of the tab, so the windows still close on
    // success if the tab has gone by then.
    Game::State().AlliancesManager().DisbandAlliance()->Then(Game::Lifetime(), [](const Ref<BoolAck>& ack) {
      if (ack && ack->Result) WidgetServices::CloseAll();
    });
  });
}

// ---- The hand-over.

void Alliance_TransferPowerTab::Describe(engine::Members<Alliance_TransferPowerTab>& members) {
  members.Base<AnItemsTab>()
      .Field("MemberTemplate", &Alliance_TransferPowerTab::MemberTemplate)
      .Property("CantTransferPowerActive", &Alliance_TransferPowerTab::CantTransferPowerActive)
      .Property("ShowLoading", &Alliance_TransferPowerTab::ShowLoading);
}

void Alliance_TransferPowerTab::Open(std::function<void()> onAppointChief) {
  AllianceWindows::OpenTransferPower(std::move(onAppointChief));
}

// Gives the members who can receive the leadership: empty entries and the chief are dropped, the
// others sorted by rank.
std::vector<Ref<UserInfoCropped>> Alliance_TransferPowerTab::Candidates(
    const std::vector<Ref<UserInfoCropped>>& members) {
  std::vector<Ref<UserInfoCropped>> candidates;
  for (const auto& member : members) {
    if (member && member->Rank != AllianceMemberRank::Chief) candidates.push_back(member);
  }
  // Ascending by the rank's numeric value; members of equal rank keep the order of the reply.
  // Members B, A, C with ranks 3, 1, 3 come out as A, B, C. The comparison dereferences both
  // sides, which relies on the empty entries having been dropped above.
  std::ranges::stable_sort(candidates, [](const Ref<UserInfoCropped>& a, const Ref<UserInfoCropped>& b) {
    return static_cast<int>(a->Rank) < static_cast<int>(b->Rank);
  });
  return candidates;
}

void Alliance_TransferPowerTab::ActivateCore(const std::any& data) {
  AllianceWindows::StartListsAtTop(Object());
  // Data of another type gives a null pointer here, and the callback already held stays.
  if (const auto* given = std::any_cast<AllianceWindows::TransferPowerData>(&data))
    _onAppointChiefCallback = given->OnAppointChief;
  const auto id = State().AlliancesManager().UserAllianceId();
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !id) return;
  // Raised only after the client and the alliance id are known to exist, so the loading sign is
  // not shown when no request goes out. The rebind that follows makes it visible before the reply.
  _loading = true;
  MakeBindReadyAndRebindAll();
  rpc->GetAllianceMembers(id)->Then(Activation(),
                                    [this](const Ref<AllianceMembersList>& list) { OnMembersInfoChanged(list); });
}

// Ends the loading whatever came back. A missing list is treated as an empty one, so the rows are
// cleared and the tab shows that there is nobody to hand over to.
void Alliance_TransferPowerTab::OnMembersInfoChanged(const Ref<AllianceMembersList>& list) {
  _loading = false;
  const auto candidates = list ? Candidates(list->Members) : std::vector<Ref<UserInfoCropped>>{};
  // Without a template no rows are made, but the flags below are still brought up to date.
  if (MemberTemplate) {
    RefillItems<GenericAllianceMemberWidget, Ref<UserInfoCropped>>(
        MemberTemplate, candidates, [this](GenericAllianceMemberWidget& row, const Ref<UserInfoCropped>& member) {
          // Set before Init, so that the row already has the callback when it is set up.
          row.OnAppointChiefCallback = _onAppointChiefCallback;
          row.Init(member, true);
        });
  }
  CantTransferPowerActive = candidates.empty();
  MakeBindReadyAndRebindAll();
}

// ---- The new name.

void AllianceChangeNameContent::Describe(engine::Members<AllianceChangeNameContent>& members) {
  members.Base<PopupContent>()
      .Field("RenameAllianceItem", &AllianceChangeNameContent::RenameAllianceItem)
      .Property("TagInput", &AllianceChangeNameContent::TagInput)
      .Property("NameInput", &AllianceChangeNameContent::NameInput)
      .Action("Rename", &AllianceChangeNameContent::Rename)
      .ForCode();
}

void AllianceChangeNameContent::Show(const std::any& data) {
  // The reply is bound to one showing of the popup, so a flag left from an earlier showing might
  // not be cleared by it. Resetting it here keeps Rename usable.
  _sending = false;
  State().Inventory().OnListenInventoryChanged(Showing(), [this](const Ref<InventoryItems>& changed) {
    // The card is set up again only when the rename card itself is among the changed items; other
    // inventory changes just rebind.
    if (InventoryGoods::Touches(changed, ItemKind::CardChangeAllianceName)) InitCard();
    RebindAll();
  });
  InitCard();
  // Back from a refusal's dialog the edits stay.
  if (AllianceWindows::OpenedAnew(*this)) {
    const auto& mine = State().AlliancesManager().UserAllianceInfo();
    // The field and its old value start equal; Rename later compares the two to see whether
    // anything was edited.
    TagInput = _oldTag = mine ? std::string(mine->AllianceTag.Value()) : std::string();
    NameInput = _oldName = mine ? std::string(mine->AllianceName.Value()) : std::string();
  }
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void AllianceChangeNameContent::InitCard() {
  if (!RenameAllianceItem) return;
  // Using the card is another way into Rename, so it passes the same checks as the popup's own
  // action. The handle covers a card callback that outlives the popup.
  AllianceWindows::InitCard(*RenameAllianceItem, ItemKind::CardChangeAllianceName, [self = engine::HandleOf(*this)] {
    if (self) self->Rename();
  });
}

void AllianceChangeNameContent::Rename() {
  if (_sending) return;
  auto& alliances = State().AlliancesManager();
  // Invalid input ends here with the popup open and the typed text kept; the rebind refreshes what
  // is shown.
  if (!alliances.CheckAllianceData(NameInput, TagInput)) {
    RebindAll();
    return;
  }
  // White space at the ends does not count as an edit: once past the check, "Wolves " against an
  // old "Wolves" with the same tag closes the popup without a request. A change to either the name
  // or the tag is enough to send both.
  if (StringEx::Trim(_oldTag) == StringEx::Trim(TagInput) && StringEx::Trim(_oldName) == StringEx::Trim(NameInput)) {
    CloseSelf();
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto name = MakeRef<AllianceName>();
  name->Name = NameInput;
  name->Tag = TagInput;
  // Set only after the client is known to exist; otherwise the early return would leave the flag
  // up and block later tries.
  _sending = true;
  rpc->ChangeAllianceName(name)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    // With no answer the popup stays open, and as the flag is already down the player can try
    // again.
    if (!ack) return;
    if (!ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    // The new name is not written into the record here; the manager is asked to update its own
    // alliance info.
    State().AlliancesManager().UpdateMyAllianceInfo();
    CloseSelf();
  });
}

// ---- The description.

void AllianceChangeDescriptionContent::Describe(engine::Members<AllianceChangeDescriptionContent>& members) {
  members.Base<PopupContent>()
      .Property("Input", &AllianceChangeDescriptionContent::Input)
      .Property("AllianceLanguageFlag", &AllianceChangeDescriptionContent::AllianceLanguageFlag)
      .Property("AllianceLanguageName", &AllianceChangeDescriptionContent::AllianceLanguageName)
      .Property("CanApply", &AllianceChangeDescriptionContent::CanApply)
      .Action("ChangeLanguage", &AllianceChangeDescriptionContent::ChangeLanguage)
      .Action("Apply", &AllianceChangeDescriptionContent::Apply);
}

IconPreloader::Sprite AllianceChangeDescriptionContent::AllianceLanguageFlag() const {
  // The flag and the name both follow the language chosen in the popup, not the one in the
  // alliance record, so they show a choice that has not been applied yet.
  return WidgetServices::Icons().LoadLanguageIcon(_selectedLanguage);
}

std::string AllianceChangeDescriptionContent::AllianceLanguageName() const {
  return LocalizationExt::GetLocalizedName(_selectedLanguage);
}

void AllianceChangeDescriptionContent::Show(const std::any& data) {
  // Back from the language list or a refusal's dialog the edits stay.
  if (AllianceWindows::OpenedAnew(*this)) {
    const auto& mine = State().AlliancesManager().UserAllianceInfo();
    Input = mine ? std::string(mine->AllianceDescription.Value()) : std::string();
    // English is the starting language when there is no alliance record to read.
    _selectedLanguage = mine ? mine->Language : LanguageKind::English;
  }
  _sending = false;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void AllianceChangeDescriptionContent::ChangeLanguage() {
  // The selector deals in plain integers, so the language is cast on the way out and back again in
  // OnLanguageChange. The popup is held by handle in case it is gone when the choice is made.
  WidgetServices::OpenPopup(PopupId::AllianceLanguageSelectorPopup,
                            LanguageChoice{.Selected = static_cast<std::int32_t>(_selectedLanguage),
                                           .OnSelectAction = [self = engine::HandleOf(*this)](std::int32_t selected) {
                                             if (self) self->OnLanguageChange(selected);
                                           }});
}

void AllianceChangeDescriptionContent::OnLanguageChange(int selected) {
  // Changes only the popup's own choice; the server hears of it with Apply.
  _selectedLanguage = static_cast<LanguageKind>(selected);
  RebindAll();
}

void AllianceChangeDescriptionContent::Apply() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || _sending) return;
  auto request = MakeRef<ChangeDescriptionRequest>();
  request->Text = Input;
  request->LanguageKind = _selectedLanguage;
  _sending = true;
  // Raised at both changes of the sending flag, here and in the reply, so that the bound control
  // is read again each time.
  RaisePropertyChanged("CanApply");
  // The input can be edited while the request is under way, so the text sent is copied. The reply
  // then records what the server accepted, not what the field holds by that time.
  const std::string sent = Input;
  rpc->ChangeAllianceDescription(request)->Then(Showing(), [this, sent](const Ref<BoolAck>& ack) {
    _sending = false;
    RaisePropertyChanged("CanApply");
    if (!ack) return;
    if (!ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    if (const auto& mine = State().AlliancesManager().UserAllianceInfo()) mine->AllianceDescription = sent;
    CloseSelf();
  });
}

// ---- Admission.

void AllianceAdmissionContent::Describe(engine::Members<AllianceAdmissionContent>& members) {
  members.Base<PopupContent>()
      .Property("IsAllianceOpen", &AllianceAdmissionContent::IsAllianceOpen)
      .Action("SetOpen", &AllianceAdmissionContent::SetOpen)
      .Action("SetClosed", &AllianceAdmissionContent::SetClosed)
      .Action("Save", &AllianceAdmissionContent::Save)
      .Action("Dismiss", &AllianceAdmissionContent::Dismiss);
}

void AllianceAdmissionContent::Show(const std::any& data) {
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  // Reads the current admission on a fresh opening only, so a choice not yet saved survives a
  // refusal's dialog. Without an alliance record it reads as closed.
  if (AllianceWindows::OpenedAnew(*this)) IsAllianceOpen = mine && mine->AdmissionType == AllianceAdmissionType::Open;
  _sending = false;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

// Moves the switch only; nothing is sent until Save.
void AllianceAdmissionContent::SetIsAllianceOpen(bool open) {
  IsAllianceOpen = open;
  RaisePropertyChanged("IsAllianceOpen");
}

void AllianceAdmissionContent::Save() {
  const auto& mine = State().AlliancesManager().UserAllianceInfo();
  if (!mine || _sending) return;
  const auto type = IsAllianceOpen ? AllianceAdmissionType::Open : AllianceAdmissionType::Closed;
  // Compared with the record, not with the last tap: in an open alliance, choosing closed and then
  // open again closes the popup without a request.
  if (type == mine->AdmissionType) {
    CloseSelf();
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<ChangeAdmissionTypeRequest>();
  request->AllianceType = type;
  _sending = true;
  // The type is captured because the switch can be moved before the reply; the record must get the
  // value that was sent.
  rpc->ChangeAllianceAdmissionType(request)->Then(Showing(), [this, type](const Ref<BoolAck>& ack) {
    _sending = false;
    if (!ack) return;
    if (!ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    // Fetched again at reply time, since the player's alliance record may have been replaced or
    // dropped since the request.
    if (const auto& own = State().AlliancesManager().UserAllianceInfo()) own->AdmissionType = type;
    CloseSelf();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Alliance_ManagementTab)
ORBISK_REGISTER_COMPONENT(orbisk::Alliance_TransferPowerTab)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceChangeNameContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceChangeDescriptionContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceAdmissionContent)
