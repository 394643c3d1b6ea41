/*
 * Shows another player's profile: a card, four groups of statistics rows, and the actions on that
 * player. Opening passes a user id through the tab data; the first activation stores it and asks
 * the server, and the reply is checked against that id before anything is shown. The rows are
 * computed from the stored profile whenever a binding reads them, so a rebind after the reply is
 * what makes them appear. Each row is a pair of label term and finished text, which the row
 * callback writes into a generic widget. The button conditions are worked out from the player's
 * own state, and blacklist changes come back through a listener.
 */
#include "screens/profile/player_info_tab.h"

#include <algorithm>
#include <cstdint>

#include "core/time_between.h"
#include "core/time_span.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "state/alliances_manager.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/generic_window.h"
#include "ui/lists/scroll_to_top.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/user_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

using Self = PlayerInfoTab;

// Compares by id and not by reference, since the two sides may be separate objects for one user. A
// missing side makes it false, so two nulls do not count as the same user.
bool SameUser(const Ref<UserId>& a, const Ref<UserId>& b) { return a && b && a->Id == b->Id; }

// What the profile's resource statistics hold under one kind of change.
std::uint64_t SumOf(const CompressedResourceStatistics* stats, ResourceChangeType type) {
  // Entries of the same type add up: amounts of 300 and 200 under one type give 500. Null
  // statistics or a type that does not occur give 0, so callers need no check of their own.
  std::uint64_t sum = 0;
  if (!stats) return sum;
  for (const auto& entry : stats->StatisticsByType) {
    if (entry && entry->ChangeType == type) sum += entry->Amount;
  }
  return sum;
}

// With just these two 64-bit overloads, a plain int argument would be ambiguous. That is why
// callers widen narrower counts and spell their zeros as std::uint64_t{0}.
std::string Count(std::uint64_t value) { return DataFormatEx::ToCommaString(value); }
std::string Count(std::int64_t value) { return DataFormatEx::ToCommaString(value); }

}  // namespace

void Self::Describe(engine::Members<Self>& members) {
  members.Base<Tab>()
      .Field("_userInfoWidget", &Self::_userInfoWidget)
      .Property("_nameKey", &Self::_nameKey)
      .Property("_valueKey", &Self::_valueKey)
      .Property("MainStats", &Self::MainStats)
      .Property("BattleStats", &Self::BattleStats)
      .Property("TroopStats", &Self::TroopStats)
      .Property("ResourcesStats", &Self::ResourcesStats)
      .Property("ShowInviteToAllianceButton", &Self::ShowInviteToAllianceButton)
      .Property("ShowBottomButtons", &Self::ShowBottomButtons)
      .Property("IsUserBanned", &Self::IsUserBanned)
      .Property("Loading", &Self::Loading)
      .Action("SetupStatInfo", &Self::SetupStatInfo)
      .Action("SendInviteToAlliance", &Self::SendInviteToAlliance)
      .Action("BlockPlayer", &Self::BlockPlayer)
      .Action("UnBlockPlayer", &Self::UnBlockPlayer)
      .Action("AddContact", &Self::AddContact)
      .ForCode();
}

// The id travels as a Ref<UserId>, the exact type ActivateCore casts the tab data to; another type
// there would read as no id.
void Self::Open(const Ref<UserId>& userId) { WidgetServices::OpenTab(WindowId::PlayerInfo, 0, userId); }

void Self::ActivateCore(const std::any& data) {
  // The blacklist may change under any activation, also a return from the block popup.
  State().MailContactsManager().ListenBannedUsersListChanged(Activation(),
                                                             [this] { RaisePropertyChanged("IsUserBanned"); });
  // A return keeps the profile already held and sends no request; it restores the title and
  // rebinds.
  if (!IsFirstTimeOpened()) {
    // The activation gave the window its own title back: a return to the profile names the player again.
    if (GenericWindow* window = ParentWindow(); window && _userStats && _userStats->UserInfo)
      window->SetLocalizedTitle(std::string(_userStats->UserInfo->UserName.Value()));
    MakeBindReadyAndRebindAll();
    return;
  }
  // Cleared before the request leaves, so a later activation takes the short path above even while
  // the reply is still on its way.
  SetFirstTimeOpened(false);
  _loading = true;
  _userStats = nullptr;
  // The pointer form of any_cast gives null for empty data or another type instead of throwing;
  // the id is then null and no request is sent.
  const auto* id = std::any_cast<Ref<UserId>>(&data);
  _userId = id ? *id : nullptr;
  if (_userInfoWidget) _userInfoWidget->Init(nullptr);
  MakeBindReadyAndRebindAll();
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_userId) return;
  // Hung on the window's showing, so that a popup over the tab does not drop the profile on its way.
  GenericWindow* window = ParentWindow();
  if (!window) return;
  rpc->GetUserInfoEx(_userId)->Then(window->Showing(), [this](const Ref<UserStats>& reply) { Received(reply); });
}

void Self::Received(const Ref<UserStats>& reply) {
  if (!reply) return;
  // Opened on user 7 and then on user 9, the tab drops the late reply for 7. A reply without
  // UserInfo has no id to compare, so it passes on to the error branch below.
  if (reply->UserInfo && !SameUser(reply->UserInfo->UserId, _userId)) return;
  GenericWindow* window = ParentWindow();
  // Two failures share this branch: an inactive player gets the "away" text, a reply without a
  // user the "incorrect id" text. Nothing is stored in either case.
  if (!reply->UserInfo || !reply->UserInfo->IsActive) {
    if (window) window->CloseSelf();
    WidgetServices::ShowError(reply->UserInfo ? LocalizationTerms::LimboPlayerAway_Text()
                                              : LocalizationTerms::ErrorMessages::IncorrectUserId());
    return;
  }
  if (window) {
    // The whole reply is saved with the window, which is where the other tabs can get it without a
    // request of their own.
    window->SaveTabData(reply);
    window->SetLocalizedTitle(std::string(reply->UserInfo->UserName.Value()));
  }
  _userStats = reply;
  if (_userInfoWidget) _userInfoWidget->Init(reply->UserInfo);
  // Must be cleared before the rebind, which reads Loading together with the statistics.
  _loading = false;
  MakeBindReadyAndRebindAll();
  // Filled while hidden behind the loading panel, the statistics come at their top, not scrolled to the middle of
  // what overflows.
  ScrollToTopOnceLaidOut(*this);
}

// A profile without its Statistic or UserInfo part still yields all three rows, with the smallest
// values in place of the missing ones.
std::vector<Self::Stat> Self::MainStatRows() const {
  if (!_userStats) return {};
  const auto& user = _userStats->UserInfo;
  const auto* stats = _userStats->Statistic.Get();
  std::vector<Stat> rows;
  // A login stamped later than the device's clock counts as just now, and just now reads as a second: a length of time
  // under one reads as nothing, and a lord online left the row blank.
  const std::int64_t away =
      user ? TimeBetween(user->LastLoginTimeUtcTicks, State().WallClock().UtcNow().Ticks()).Ticks() : 0;
  // The larger of the two is taken: 90 minutes away stays 90 minutes, while 0, also used when
  // UserInfo is missing, becomes one second.
  rows.emplace_back(
      "LastActivityTime",
      DataFormatEx::ToTimeString(TimeSpan::FromTicks(std::max(away, TimeSpan::FromSeconds(1).Ticks())), false));
  rows.emplace_back("TotalTimeInGame", DataFormatEx::ToTimeString(_userStats->SecondsOnline, false));
  rows.emplace_back("MaxInfuence", Count(stats ? stats->MaximalRegisteredInfluence : std::uint64_t{0}));
  return rows;
}

std::vector<Self::Stat> Self::BattleStatRows() const {
  if (!_userStats) return {};
  const auto* stats = _userStats->Statistic.Get();
  // Default-made blocks stand in for absent ones, so the rows below need a single path. The
  // references may point at these locals and must not leave the method; the texts are built before
  // it returns.
  const AttackStatistics none;
  const DefenseStatistics noDefense;
  const AttackStatistics& attacks = stats && stats->TotalAttackStatistics ? *stats->TotalAttackStatistics : none;
  const DefenseStatistics& defenses =
      stats && stats->TotalDefenseStatistics ? *stats->TotalDefenseStatistics : noDefense;
  // Summed wide, so that two large 32-bit counts do not overflow.
  const std::int64_t battles = std::int64_t{attacks.TotalAttacks} + std::int64_t{defenses.TotalDefenses};
  // The total is attacks plus defenses: 2,000,000,000 and 1,000,000,000 give 3,000,000,000, past
  // the 32-bit limit of 2,147,483,647.
  return {
      {"TotalBattlesStat", Count(battles)},
      {"AlStat_AttacksTotal", Count(std::int64_t{attacks.TotalAttacks})},
      {"AlStat_AttacksSuccess", Count(std::int64_t{attacks.SuccessfullAttacks})},
      {"AlStat_AttacksFailed", Count(std::int64_t{attacks.FailedAttacks})},
      {"AlStat_DefensesTotal", Count(std::int64_t{defenses.TotalDefenses})},
      {"AlStat_DefensesSuccess", Count(std::int64_t{defenses.SuccessfullDefenses})},
      {"AlStat_DefensesFailed", Count(std::int64_t{defenses.FailedDefenses})},
  };
}

std::vector<Self::Stat> Self::TroopStatRows() const {
  if (!_userStats) return {};
  const auto* stats = _userStats->Statistic.Get();
  const MilitaryStatistics none;
  const MilitaryStatistics& army = stats && stats->MilitaryStatistics ? *stats->MilitaryStatistics : none;
  return {
      {"AlStat_ArmyBeastTrained", Count(army.BeastsTrained)}, {"AlStat_ArmyTroopsTrained", Count(army.WarriorsTrained)},
      {"AlStat_ArmyHealed", Count(army.WarriorsHealed)},      {"AlStat_ArmyTroopsLost", Count(army.TroopsLost)},
      {"AlStat_ArmyTroopsKilled", Count(army.TroopsKilled)},
  };
}

std::vector<Self::Stat> Self::ResourcesStatRows() const {
  if (!_userStats) return {};
  const auto* stats = _userStats->Statistic.Get();
  // May be null. SumOf copes with that itself, but the two convoy counters are read directly and
  // need their own check.
  const auto* resources = stats ? stats->CompressedResourceStatistics.Get() : nullptr;
  return {
      {"ProducedResourcesStat", Count(SumOf(resources, ResourceChangeType::ProducedInResourceLocations))},
      {"ProducedResourcesInTownStat", Count(SumOf(resources, ResourceChangeType::ProducedInTown))},
      {"StolenResourcesStat", Count(SumOf(resources, ResourceChangeType::StolenFromOtherPlayers))},
      {"ConvoysSentStat", Count(resources ? resources->TotalTradeConvoysSent : std::uint64_t{0})},
      {"ConvoysReseivedStat", Count(resources ? resources->TotalTradeConvoysReceived : std::uint64_t{0})},
  };
}

// Needs all of these: the right to invite, a player outside one's own alliance, and the same
// kingdom. A member of another alliance still qualifies. The test of `own` has to stand before its
// KingdomId is read.
bool Self::ShowInviteToAllianceButton() const {
  if (!_userStats || !_userStats->UserInfo) return false;
  const auto& alliances = State().AlliancesManager();
  const auto& own = State().StartUserInfo();
  return alliances.AllianceActionIsAllowed(AllianceManagementActionType::InviteNewUser) &&
         !alliances.IsMyAlliance(_userStats->UserInfo->AllianceInfo) && own &&
         own->KingdomId == _userStats->UserInfo->KingdomId;
}

// Compares with the id asked for, not the loaded profile, so the answer is settled before the
// reply comes.
bool Self::ShowBottomButtons() const {
  const auto& own = State().StartUserInfo();
  return !(own && SameUser(own->UserId, _userId));
}

bool Self::IsUserBanned() const { return _userId && State().MailContactsManager().IsUserBanned(_userId); }

// Called for a row of any of the four groups. An element that is not a Stat, or a row object
// without the generic widget, is left untouched.
void Self::SetupStatInfo(const CollectionRow& row) {
  const auto* stat = std::any_cast<Stat>(&row.element);
  auto widget = row.row ? row.row->GetComponent<GenericBindableWidget>() : engine::Handle<GenericBindableWidget>{};
  if (!stat || !widget) return;
  widget->SetValue(_nameKey, LocalizationTerms::Get(stat->first));
  widget->SetValue(_valueKey, stat->second);
  // Bound after both values are set, so that a new row has its texts at its first binding.
  if (row.isNew) widget->MakeBindReadyAndRebindAll();
}

void Self::SendInviteToAlliance() {
  if (ActionServiceClient* rpc = WidgetServices::Rpc(); rpc && _userId) rpc->InviteUser(_userId);
}

// Opens the popup and changes nothing here; when the blacklist does change, the listener added in
// ActivateCore refreshes IsUserBanned.
void Self::BlockPlayer() {
  if (_userId) WidgetServices::OpenPopup(PopupId::BanUserPopup, _userId);
}

void Self::UnBlockPlayer() {
  if (!_userId) return;
  // The content of the acknowledgement is not looked at: the binding reads IsUserBanned anew from
  // the contacts manager.
  State().MailContactsManager().UnbanUser(_userId)->Then(
      Activation(), [this](const Ref<BoolAck>&) { RaisePropertyChanged("IsUserBanned"); });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::PlayerInfoTab)
