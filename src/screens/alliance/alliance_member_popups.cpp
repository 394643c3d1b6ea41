/*
 * These popups edit one member of the alliance: rank, rank with roles, or expulsion. Show takes
 * the member out of the data it is handed and does nothing when there is none. The rank and role
 * popups keep the choice in their own fields, so the member object is not altered while the player
 * edits. The confirming action packs the choice into one request, and _sending blocks a second
 * press until the answer arrives. Success closes the popups; a refusal leaves the choice in place
 * for another try.
 */
#include "screens/alliance/alliance_member_popups.h"

#include <algorithm>
#include <charconv>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/players/alliance_member_role_ex.h"
#include "model/players/user_info_ex.h"
#include "net/action_service_client.h"
#include "screens/alliance/alliance_windows.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The role lists and the toggles carry plain numbers, so the enumerator is converted once here for
// the comparisons below.
constexpr std::int32_t kPunished = static_cast<std::int32_t>(AllianceMemberRole::PunishedRole);

bool Holds(const std::vector<std::int32_t>& roles, std::int32_t role) {
  return std::ranges::find(roles, role) != roles.end();
}

}  // namespace

void ToggleWithId::Describe(engine::Members<ToggleWithId>& members) {
  members.Field("toggle", &ToggleWithId::toggle).Property("Id", &ToggleWithId::Id);
}

// ---- The rank alone.

void AllianceChangeMemberRankContent::Describe(engine::Members<AllianceChangeMemberRankContent>& members) {
  using M = AllianceChangeMemberRankContent;
  members.Base<PopupContent>()
      .Field("_itemsContainer", &M::_itemsContainer)
      .Field("_itemTemplate", &M::_itemTemplate)
      .Property("UserInfo", &M::UserInfo)
      .ForCode()
      .Property("UserName", &M::UserName)
      .Property("Influence", &M::Influence)
      .Action("ChangeRank", &M::ChangeRank);
}

// The text is empty until Show has accepted a member, since bindings may be read before that.
std::string AllianceChangeMemberRankContent::UserName() const {
  return _user ? std::string(_user->UserName.Value()) : std::string();
}

std::string AllianceChangeMemberRankContent::Influence() const {
  return _user ? DataFormatEx::ToCommaString(_user->Influence) : std::string();
}

// Read back from _toggles, so a rank whose row had no toggle is missing here even though its row
// was spawned.
std::vector<AllianceMemberRank> AllianceChangeMemberRankContent::Listed() const {
  std::vector<AllianceMemberRank> listed;
  for (const auto& [toggle, rank] : _toggles) listed.push_back(rank);
  return listed;
}

// Counts down from Chief and stops before NotAMember. The comparison is strict, so a general gets
// Ensign, Warrior and Rookie but not General. Each integer in between is cast to a rank, so the
// enumerators must stay contiguous and ordered by power.
std::vector<AllianceMemberRank> AllianceChangeMemberRankContent::Offered(AllianceMemberRank own) {
  std::vector<AllianceMemberRank> offered;
  for (int value = static_cast<int>(AllianceMemberRank::Chief);
       value > static_cast<int>(AllianceMemberRank::NotAMember); --value) {
    if (value < static_cast<int>(own)) offered.push_back(static_cast<AllianceMemberRank>(value));
  }
  return offered;
}

void AllianceChangeMemberRankContent::Show(const std::any& data) {
  const auto* given = std::any_cast<Ref<UserInfoCropped>>(&data);
  if (!given || !*given) return;
  // The choice is reset only for a new opening or another member. The test compares object
  // identity, so a fresh object for the same member also starts over from its current rank.
  if (AllianceWindows::OpenedAnew(*this) || _user.Get() != given->Get()) {
    _user = *given;
    _selectedRank = _user->Rank;
  }
  // Each showing starts unlocked, whatever became of a request sent during an earlier one.
  _sending = false;
  MakeBindReadyAndRebindAll();
  FillList();
  PopupContent::Show(data);
}

// Rebuilds the rows from nothing. _toggles is emptied together with the container, so no entry
// outlives its row. When the member's rank is not on offer, as when an ensign looks at a general,
// no row is switched on and _selectedRank keeps the member's rank.
void AllianceChangeMemberRankContent::FillList() {
  AnItemsPanel::ClearContainer(_itemsContainer);
  _toggles.clear();
  if (!_itemsContainer || !_itemTemplate) return;
  const auto& own = State().StartUserInfo();
  for (const auto rank : Offered(own ? own->Rank : AllianceMemberRank::UndefinedRank)) {
    auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true);
    row->SetValue("Image", WidgetServices::Icons().LoadAllianceRankIcon(rank));
    row->SetValue("RankName", LocalizationTerms::Get(std::string(EnumName(rank)) + "_NameSingle"));
    row->MakeBindReadyAndRebindAll();
    auto toggle = row->Object().GetComponentInChildren<engine::ui::Toggle>(engine::Inactive::Include);
    // Such a row stays visible but cannot be chosen.
    if (!toggle) continue;
    if (auto group = _itemsContainer->GetComponent<engine::ui::ToggleGroup>()) toggle->SetGroup(group);
    toggle->SetIsOnWithoutNotify(rank == _selectedRank);
    // The new value is ignored because SelectValue asks the toggle itself for its state.
    toggle->onValueChanged.AddListener(Showing(), [this, sender = toggle](const bool&) {
      if (sender) SelectValue(*sender);
    });
    _toggles.emplace_back(toggle, rank);
  }
}

// Moving from one row to another can report both the toggle going off and the one going on; only
// the latter sets the rank. A toggle that is not in _toggles changes nothing.
void AllianceChangeMemberRankContent::SelectValue(const engine::ui::Toggle& sender) {
  if (!sender.IsOn()) return;
  const auto found = std::ranges::find_if(_toggles, [&](const auto& entry) { return entry.first.Get() == &sender; });
  if (found != _toggles.end()) _selectedRank = found->second;
}

void AllianceChangeMemberRankContent::ChangeRank() {
  if (!_user || _sending) return;
  UIManager* manager = Manager();
  // An unchanged rank needs no request, so the popup closes as it would after a success.
  if (_selectedRank == _user->Rank) {
    if (manager) manager->CloseAllPopups(*this);
    return;
  }
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<ChangeMemberRankRequest>();
  request->NewRank = _selectedRank;
  request->UserId = _user->UserId;
  // Raised before the call, because the answer lowers it again; raised afterwards, it could stay
  // set if the answer came at once.
  _sending = true;
  // A refusal is shown and the popup stays, as in the other editors.
  rpc->ChangeAllianceMemberRank(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    // Without an answer object there is nothing to show; the popup stays, already unlocked.
    if (!ack) return;
    if (!ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    if (UIManager* shown = Manager()) shown->CloseAllPopups(*this);
  });
}

// ---- Rank and roles.

using Self = AllianceChangeRankAndRoleContent;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<PopupContent>()
      .Field("_rolesContent", &Self::_rolesContent)
      .Property("UserInfo", &Self::UserInfo)
      .ForCode()
      .Property("UserName", &Self::UserName)
      .Property("IsPunished", &Self::IsPunished)
      .ForCode()
      .Property("HasChanges", &Self::HasChanges)
      .Action("RankIsSelected", &Self::RankIsSelected)
      .Action("RoleIcon", &Self::RoleIcon)
      .Action("SelectGeneral", &Self::SelectGeneral)
      .Action("SelectEnsign", &Self::SelectEnsign)
      .Action("SelectWarrior", &Self::SelectWarrior)
      .Action("SelectRookie", &Self::SelectRookie)
      .Action("OnRoleChecked", &Self::OnRoleChecked)
      .ForCode()
      .Action("ApplyRankAndRoles", &Self::ApplyRankAndRoles);
}

std::string Self::UserName() const { return _user ? std::string(_user->UserName.Value()) : std::string(); }

bool Self::IsPunished() const { return Holds(_roles, kPunished); }

// The roles are compared as sets, by size and then by membership, so their order does not matter.
// With 2 and 5 held, a choice of 5 and 2 is no change, while 2 and 7 is one because 7 is not held.
bool Self::HasChanges() const {
  if (!_user) return false;
  if (_selectedRank != _user->Rank) return true;
  const auto& held = _user->AllianceMemberRoles;
  if (held.size() != _roles.size()) return true;
  return std::ranges::any_of(_roles, [&](std::int32_t role) { return !Holds(held, role); });
}

// The rank comes from the binding as a number in text: "2" matches while the selected rank has the
// value 2. Text that does not start with a number leaves the value at 0.
bool Self::RankIsSelected(const std::string& rank) const {
  int value = 0;
  std::from_chars(rank.data(), rank.data() + rank.size(), value);
  return value == static_cast<int>(_selectedRank);
}

IconPreloader::Sprite Self::RoleIcon(const std::string& role) const {
  int value = 0;
  std::from_chars(role.data(), role.data() + role.size(), value);
  return AllianceMemberRoleEx::LoadIcon(WidgetServices::Icons(), static_cast<AllianceMemberRole>(value));
}

// Gathered afresh on each call, inactive toggles included, so a role whose toggle is hidden still
// counts. Without the container the list is empty.
std::vector<engine::Handle<ToggleWithId>> Self::Toggles() const {
  if (!_rolesContent) return {};
  return _rolesContent->GetComponentsInChildren<ToggleWithId>(engine::Inactive::Include);
}

void Self::Show(const std::any& data) {
  const auto* given = std::any_cast<Ref<UserInfoCropped>>(&data);
  if (!given || !*given) return;
  // Back from a refusal's dialog the edits stay.
  if (AllianceWindows::OpenedAnew(*this) || _user.Get() != given->Get()) {
    _user = *given;
    _selectedRank = _user->Rank;
    _roles = _user->AllianceMemberRoles;
  }
  _sending = false;
  PopupContent::Show(data);
  MakeBindReadyAndRebindAll();
  // Until InitToggles lowers this flag, OnRoleChecked returns at once; otherwise a call in between
  // would rebuild _roles from toggles that are not yet set. The listeners are added only after
  // that.
  _initMode = true;
  InitToggles();
  for (const auto& entry : Toggles()) {
    if (entry->toggle) entry->toggle->onValueChanged.AddListener(Showing(), [this](const bool&) { OnRoleChecked(); });
  }
}

void Self::InitToggles() {
  for (const auto& entry : Toggles()) {
    if (entry->toggle) entry->toggle->SetIsOnWithoutNotify(Holds(_roles, entry->Id));
  }
  CheckEditMode();
  _initMode = false;
}

// Without the right to change roles every toggle is locked. With it, a punished member leaves only
// the punishment's own toggle open. The state is read from _roles, so callers must bring that up
// to date first.
void Self::CheckEditMode() {
  const bool mayChange = State().AlliancesManager().AllianceActionIsAllowed(AllianceManagementActionType::ChangeAHRole);
  for (const auto& entry : Toggles()) {
    if (!entry->toggle) continue;
    entry->toggle->SetInteractable(mayChange && (entry->Id == kPunished || !IsPunished()));
  }
}

void Self::SelectRank(AllianceMemberRank rank) {
  const auto& own = State().StartUserInfo();
  // Unlike the list of the rank popup, this lets the player's own rank through: an ensign may pick
  // Ensign but not General. When the player's own info is absent, every rank is refused.
  if (!own || static_cast<int>(own->Rank) < static_cast<int>(rank)) {
    WidgetServices::ShowError(LocalizationTerms::Get("CantSetRankUpperThanYour"));
    return;
  }
  _selectedRank = rank;
  // These names must match the ones registered in Describe, or the bound widgets keep their old
  // state.
  RaisePropertyChanged("RankIsSelected");
  RaisePropertyChanged("HasChanges");
}

void Self::OnRoleChecked() {
  if (_initMode) return;
  _roles.clear();
  for (const auto& entry : Toggles()) {
    if (entry->toggle && entry->toggle->IsOn()) _roles.push_back(entry->Id);
  }
  // Must run before the locking and the notifications, since it may shorten _roles. Ticking the
  // punishment beside role 3 first collects both, then leaves the punishment alone.
  CheckForPunished();
  CheckEditMode();
  RaisePropertyChanged("IsPunished");
  RaisePropertyChanged("HasChanges");
}

// Switches the other toggles off without notifying, so OnRoleChecked is not entered again while
// _roles is half rebuilt. The cleared roles are not remembered: lifting the punishment unlocks
// their toggles but leaves them off.
void Self::CheckForPunished() {
  if (!IsPunished()) return;
  _roles.clear();
  for (const auto& entry : Toggles()) {
    if (!entry->toggle) continue;
    if (entry->Id != kPunished) entry->toggle->SetIsOnWithoutNotify(false);
    if (entry->toggle->IsOn()) _roles.push_back(entry->Id);
  }
}

void Self::ApplyRankAndRoles() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_user || _sending) return;
  auto request = MakeRef<SetRankAndRoleRequest>();
  request->UserId = _user->UserId;
  request->Rank = static_cast<std::int32_t>(_selectedRank);
  // The whole new list is sent, not the differences from the roles held.
  request->Roles = _roles;
  _sending = true;
  rpc->AssignRoleAndRank(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    if (!ack) return;
    if (!ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    if (UIManager* manager = Manager()) manager->CloseAllPopups(*this);
  });
}

// ---- Expulsion.

void AllianceExpelMemberContent::Describe(engine::Members<AllianceExpelMemberContent>& members) {
  members.Base<PopupContent>()
      .Property("Message", &AllianceExpelMemberContent::Message)
      .Property("Title", &AllianceExpelMemberContent::Title)
      .Property("CanExpel", &AllianceExpelMemberContent::CanExpel)
      .Action("ExpelMember", &AllianceExpelMemberContent::ExpelMember);
}

std::string AllianceExpelMemberContent::Title() const {
  return Format(LocalizationTerms::Get("ExpelFromAllianceConfirm"),
                _user ? std::string(_user->UserName.Value()) : std::string());
}

void AllianceExpelMemberContent::Show(const std::any& data) {
  const auto* given = std::any_cast<Ref<UserInfoCropped>>(&data);
  if (!given || !*given) return;
  _user = *given;
  // The member is taken on every showing, but the typed message is cleared only on a new opening,
  // so it survives the return from an error dialog.
  if (AllianceWindows::OpenedAnew(*this)) Message.clear();
  _sending = false;
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void AllianceExpelMemberContent::ExpelMember() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_user || _sending) return;
  auto request = MakeRef<ExpelMemberRequest>();
  request->MemberId = _user->UserId;
  request->OptionalMessage = Message;
  _sending = true;
  // CanExpel is derived from _sending, so the binding has to be told each time the flag flips,
  // here and in the answer.
  RaisePropertyChanged("CanExpel");
  rpc->ExpelMember(request)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    _sending = false;
    RaisePropertyChanged("CanExpel");
    if (!ack) return;
    if (!ack->Result) {
      WidgetServices::ShowError(ack->ErrorMessageId);
      return;
    }
    if (UIManager* manager = Manager()) manager->CloseAllPopups(*this);
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ToggleWithId)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceChangeMemberRankContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceChangeRankAndRoleContent)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceExpelMemberContent)
