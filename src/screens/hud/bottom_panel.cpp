/*
 * Feeds two HUD panels, the bottom bar and the town's buttons for help, attacks and the shield,
 * from the player's state. Most values are computed when a binding asks for them, and the
 * subscriptions only say which names to read again; the mail count is kept in a field that
 * MailUpdate refreshes. The connection icon is checked each frame until an open connection with no
 * waiting calls lets the update sleep, and a report from the request client wakes it.
 * Subscriptions to the state end with the game or the panel, whichever goes first.
 */
#include "screens/hud/bottom_panel.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/templates/component_members.h"
#include "game/i_state_switcher.h"
#include "model/format/data_format_ex.h"
#include "net/rpc_client2.h"
#include "screens/hud/hud_game.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/player_state.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Bindings can be read while there is no game state, so callers get a pointer to test instead of a
// reference.
PlayerState* StateOrNone() { return Game::HasState() ? &Game::State() : nullptr; }

std::string Count(int value) { return std::to_string(value); }

// The handler reaches the panel through its handle, so a panel that is gone hears nothing.
template <class T, class Action>
auto Through(T& panel, Action action) {
  // The handler accepts any arguments and drops them, so one handler can serve events that report
  // different things.
  return [self = engine::HandleOf(panel), action](const auto&...) {
    if (self) action(*self);
  };
}

}  // namespace

void BottomPanel::Describe(engine::Members<BottomPanel>& members) {
  members.Field("_wifi", &BottomPanel::_wifi)
      .Property("WifiImage", &BottomPanel::WifiImage)
      .ForCode()
      .Property("ShowMailNotification", [](const BottomPanel& self) { return self._lastMailsCount != 0; })
      .Property("MailNotificationCount", [](const BottomPanel& self) { return Count(self._lastMailsCount); })
      .Property("HaveBarracks", [](const BottomPanel&) { return HaveBarracks(); })
      .ForCode()
      .Property("HaveClan", [](const BottomPanel&) { return true; })
      .ForCode()
      .Property("ShowAllianceNotification", [](const BottomPanel&) { return AllianceNotificationCount() != 0; })
      .Property("AllianceNotificationCount", [](const BottomPanel&) { return Count(AllianceNotificationCount()); })
      .Property("UserInAllince", [](const BottomPanel&) { return UserInAllince(); })
      .ForCode()
      .Property("AllianceBanner", [](const BottomPanel&) { return Banner(); })
      .ForCode()
      .Property("IsCityScene", [](const BottomPanel&) { return CurrentState() == GameState::City; })
      .ForCode()
      .Property("CurrentState", [](const BottomPanel&) { return CurrentState(); })
      .ForCode()
      .Property("SwitchStateTerm", [](const BottomPanel&) { return std::string(SwitchStateTerm()); })
      .Property("SwitchStateHint", [](const BottomPanel&) { return std::string(SwitchStateHint()); })
      .Action("SwitchState", &BottomPanel::SwitchState)
      .Action("OpenItems", &BottomPanel::OpenItems)
      .Action("OpenMail", &BottomPanel::OpenMail)
      .Action("OpenTroops", &BottomPanel::OpenTroops)
      .Action("OpenAlliance", &BottomPanel::OpenAlliance)
      .Action("OpenMenu", &BottomPanel::OpenMenu);
}

int BottomPanel::NewMailCount() {
  PlayerState* state = StateOrNone();
  if (!state) return 0;
  // The sum is made in 64 bits and then clamped: INT32_MAX reports and one message give INT32_MAX
  // instead of wrapping round, and a negative sum reads as 0.
  const std::int64_t count = static_cast<std::int64_t>(state->ReportsManager().UnreadReportsTotal()) +
                             state->MailContactsManager().UnreadPrivateMessagesCount();
  return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT32_MAX));
}

int BottomPanel::AllianceNotificationCount() {
  PlayerState* state = StateOrNone();
  if (!state) return 0;
  // Invitations and joint attacks share one badge: 2 invitations and 1 attack show 3. A change in
  // either source therefore has to raise the same two properties, as the alliance handler in
  // OnCreated does.
  const std::int64_t count = static_cast<std::int64_t>(state->AlliancesManager().InInvitesCount()) +
                             state->JointAttackManager().JointAttackCount();
  return static_cast<int>(std::clamp<std::int64_t>(count, 0, INT32_MAX));
}

bool BottomPanel::HaveBarracks() {
  PlayerState* state = StateOrNone();
  if (!state) return false;
  const auto barracks = state->City().GetMaxLevelBuildingByType(BuildingType::Barracks);
  // A barracks at level 0 doesn't count as having one.
  return barracks && barracks->Level > 0;
}

bool BottomPanel::UserInAllince() {
  PlayerState* state = StateOrNone();
  return state && state->AllianceRank() != AllianceMemberRank::NotAMember;
}

Ref<AllianceBanner> BottomPanel::Banner() {
  PlayerState* state = StateOrNone();
  // UserAllianceInfo is dereferenced below, so membership is tested first; a player without an
  // alliance has no banner.
  if (!state || !state->AlliancesManager().UserHasAlliance()) return nullptr;
  return state->AlliancesManager().UserAllianceInfo()->AllianceBanner;
}

GameState BottomPanel::CurrentState() { return HudGame::CurrentState(); }

// On the kingdom map the globe leads back into the city, and says so; elsewhere it leads out to the kingdom.
std::string_view BottomPanel::SwitchStateTerm() {
  // The test is for the kingdom map alone, so every other state, the map of kingdoms included,
  // offers the way to the kingdom.
  return CurrentState() == GameState::Kingdom ? "Hud_City" : "Hud_Kingdom";
}

std::string_view BottomPanel::SwitchStateHint() {
  return CurrentState() == GameState::Kingdom ? "HINT_BottomCity" : "HINT_BottomKingdom";
}

void BottomPanel::OnCreated() {
  MakeBindReadyAndRebindAll();
  // Shows the connection at once, before the player's state is tested, so the icon is right even
  // when there is no state to subscribe to.
  ShowConnection(ConnectionState());
  _lastMailsCount = NewMailCount();
  PlayerState* state = StateOrNone();
  if (!state) return;
  // Ends with the game or with the panel, whichever comes first. A panel that outlives its game
  // keeps no subscription to the old state.
  const Lifetime game = Lifetimes::CreateIntersection({HudGame::GameLifetimeOr(Existence()), Existence()}).Lifetime();
  auto mail = Through(*this, [](BottomPanel& p) { p.MailUpdate(); });
  // The number and the badge's visibility are separate properties drawn from the same count, so
  // both are raised together.
  auto alliance = Through(*this, [](BottomPanel& p) {
    p.RaisePropertyChanged("AllianceNotificationCount");
    p.RaisePropertyChanged("ShowAllianceNotification");
  });
  auto banner = Through(*this, [](BottomPanel& p) {
    p.RaisePropertyChanged("AllianceBanner");
    p.RaisePropertyChanged("UserInAllince");
  });
  state->MailContactsManager().ListenPrivateMessageChanged(game, mail);
  state->MailContactsManager().ListenPrivateChatCahnged(game, mail);
  state->ReportsManager().ListenUnreadReportsChanged(game, mail);
  state->City().ListenCityCellChange(game,
                                     Through(*this, [](BottomPanel& p) { p.RaisePropertyChanged("HaveBarracks"); }));
  // Moving between city and maps changes the scene flag as well as the globe's label and hint, so
  // all four names are raised.
  if (IStateSwitcher* states = HudGame::States()) {
    states->ListenStateChanged(game, Through(*this, [](BottomPanel& p) {
                                 p.RaisePropertyChanged("IsCityScene");
                                 p.RaisePropertyChanged("CurrentState");
                                 p.RaisePropertyChanged("SwitchStateTerm");
                                 p.RaisePropertyChanged("SwitchStateHint");
                               }));
  }
  state->AlliancesManager().SubscribeAllianceInvitesChanged(game, alliance);
  state->AlliancesManager().SubscribeUserInvitesChanged(game, alliance);
  state->AlliancesManager().SubscribeUserAllianceChanged(game, banner);
  state->AlliancesManager().SubscribeOnExpelFromAlliance(game, banner);
  // Joint attacks are part of the alliance badge's number, hence the same handler as for
  // invitations.
  state->JointAttackManager().ListernJointAttackStateChange(game, alliance);
  // A newly captured state can change any value here, so the whole panel is bound again.
  state->CityButtonsManager().SubscribeOnStateCaptured(game, Through(*this, [](BottomPanel& p) { p.RebindAll(); }));
}

BottomPanel::Connection BottomPanel::ConnectionState() {
  // HasRpc is tested first because the client can only be asked once it exists. Either failure
  // counts as a lost connection.
  if (!Game::HasRpc() || !Game::Rpc().Connected()) return Connection::Lost;
  // The limit is turned into ticks, the unit the call age is compared in. A call exactly at the
  // limit still counts as open; only an older one makes the connection slow.
  const auto slow = static_cast<std::int64_t>(kSlowSeconds * TicksPerSecond);
  return Game::Rpc().OldestCallAge() > slow ? Connection::Slow : Connection::Open;
}

// The connection opens, waits and fails on the network's report; a look each frame follows it wherever it is made
// again (a reconnection, a restart of the game). While it is open with no call waiting, only a call sent or the
// connection's failure or end can change it, and the request client's report of either wakes the look.
void BottomPanel::OnUpdate() {
  const Connection state = ConnectionState();
  // The icon is set only on a change, not on each frame.
  if (_shownConnection != state) ShowConnection(state);
  // An open state proves that the client exists, so it can be asked for its calls. With a call
  // waiting the look goes on, because that call can grow old enough to turn the state slow without
  // any report.
  if (state != Connection::Open || Game::Rpc().PendingCalls() != 0) return;
  // One watch is enough: it stays through later frames until ConnectionChanged takes it down, so
  // repeated looks don't add subscriptions.
  if (!_connectionWatch) {
    _connectionWatch.emplace(Lifetimes::Define(Existence(), "BottomPanel connection"));
    Game::Rpc().OnStateChanged().Subscribe(_connectionWatch->Lifetime(), [self = engine::HandleOf(*this)](bool) {
      if (self) self->ConnectionChanged();
    });
  }
  // The subscription is in place before the sleep begins; the other way round, a report could be
  // missed and the icon would stay open on a dead connection.
  SleepCalls(Calls::Update);
}

// The client followed may have been replaced since (a restart, a reconnection): the next sleep follows the one there is
// then. While asleep the one followed is open, and its end reports.
void BottomPanel::ConnectionChanged() {
  // The old watch ends before the update wakes, so the next idle look finds none and subscribes to
  // the client that is current then.
  if (_connectionWatch) _connectionWatch->Terminate();
  _connectionWatch.reset();
  WakeCalls();
}

void BottomPanel::ShowConnection(Connection state) {
  // Recorded even when there is no icon to set, or OnUpdate would see a change and come back on
  // every frame.
  _shownConnection = state;
  if (!_wifi) return;
  _wifi->SetSpriteName(state == Connection::Open   ? kConnectedSprite
                       : state == Connection::Slow ? kSlowSprite
                                                   : kDisconnectedSprite);
  RaisePropertyChanged("WifiImage");
}

void BottomPanel::MailUpdate() {
  // The count is refreshed before the names are raised, since both properties read the stored
  // field and not the managers.
  _lastMailsCount = NewMailCount();
  RaisePropertyChanged("ShowMailNotification");
  RaisePropertyChanged("MailNotificationCount");
}

void BottomPanel::SwitchState() {
  IStateSwitcher* states = HudGame::States();
  if (!states) return;
  // The map of kingdoms leads to the kingdom just as the city does, and the kingdom leads back to
  // the city. In any other state the button does nothing.
  switch (states->CurrentState()) {
    case GameState::City:
    case GameState::KingdomsMap: states->SwitchState(GameState::Kingdom); break;
    case GameState::Kingdom: states->SwitchState(GameState::City); break;
    default: break;
  }
}

void BottomPanel::OpenItems() { WidgetServices::OpenTab(WindowId::ItemsStore, 0, {}); }
int BottomPanel::MailTabToOpen() {
  PlayerState* state = StateOrNone();
  if (!state) return 0;
  // The order of this list is the order of the mail window's tabs, because the index found is
  // passed on as the tab to open. Moving an entry would open the wrong tab.
  const std::int64_t unread[] = {state->ReportsManager().UnreadReports(), state->ReportsManager().UnreadSystemReports(),
                                 state->MailContactsManager().UnreadPrivateMessagesCount()};
  // Unread counts of 0, 3 and 5 open tab 1, the first with something unread and not the fullest.
  // With nothing unread it is tab 0.
  const auto first = std::ranges::find_if(unread, [](std::int64_t count) { return count > 0; });
  return first == std::end(unread) ? 0 : static_cast<int>(first - std::begin(unread));
}

void BottomPanel::OpenMail() { WidgetServices::OpenTab(WindowId::Mail, MailTabToOpen(), {}); }
void BottomPanel::OpenTroops() { WidgetServices::OpenTab(WindowId::Troops, 0, {}); }
void BottomPanel::OpenMenu() { WidgetServices::OpenTab(WindowId::MenuUIController, 0, {}); }

void BottomPanel::OpenAlliance() {
  // The alliance manager opens the tab itself; without a player state the tap does nothing.
  if (PlayerState* state = StateOrNone()) state->AlliancesManager().OpenAllianceTab();
}

void TownBottomUIPanel::Describe(engine::Members<TownBottomUIPanel>& members) {
  members.Property("ShowAllianceHelpButton", [](const TownBottomUIPanel&) { return NumberOfAllianceHelp() > 0; })
      .Property("NumberOfAllianceHelp", [](const TownBottomUIPanel&) { return Count(NumberOfAllianceHelp()); })
      .Property("ShowIncomingAttacksButton", [](const TownBottomUIPanel&) { return NumberIncomingAttacks() > 0; })
      .ForCode()
      .Property("NumberIncomingAttacks", [](const TownBottomUIPanel&) { return Count(NumberIncomingAttacks()); })
      .ForCode()
      .Property("ShowFreeShieldTimer", [](const TownBottomUIPanel&) { return ShowFreeShieldTimer(); })
      .Property("FreeShieldReady",
                [](const TownBottomUIPanel&) {
                  // Ready and timer are opposites while there is a state: the shield can be
                  // applied, or its timer shows. Without a state both are false, so neither
                  // appears.
                  PlayerState* state = StateOrNone();
                  return state && state->FreeShieldManager().CanApplyFreeShield();
                })
      .Property("FreeShieldTimer", [](const TownBottomUIPanel&) { return FreeShieldTimer(); })
      .Action("OnAllianceHelpClick", &TownBottomUIPanel::OnAllianceHelpClick)
      .Action("OnIncomingAttacksClick", &TownBottomUIPanel::OnIncomingAttacksClick)
      .ForCode()
      .Action("OnFreeShieldClick", &TownBottomUIPanel::OnFreeShieldClick);
}

int TownBottomUIPanel::NumberOfAllianceHelp() {
  PlayerState* state = StateOrNone();
  return state ? state->AlliancesManager().CurrentNumberOfAllinaceHelp() : 0;
}

int TownBottomUIPanel::NumberIncomingAttacks() {
  PlayerState* state = StateOrNone();
  return state ? static_cast<int>(state->MapManager().Context().IncomingAttack().Count()) : 0;
}

bool TownBottomUIPanel::ShowFreeShieldTimer() {
  PlayerState* state = StateOrNone();
  return state && !state->FreeShieldManager().CanApplyFreeShield();
}

std::string TownBottomUIPanel::FreeShieldTimer() {
  PlayerState* state = StateOrNone();
  // No state and no remaining time both end as empty text; 0 seconds left is still a value and is
  // formatted.
  const auto left = state ? state->FreeShieldManager().SecondsLeft() : std::nullopt;
  return left ? DataFormatEx::ToTimerStr(*left) : std::string();
}

void TownBottomUIPanel::OnStart() {
  // The panel defines a lifetime of its own inside the intersection of game and panel, so
  // OnDestroyed can end all the subscriptions below with one call.
  _lifetime.emplace(
      Lifetimes::Define(Lifetimes::CreateIntersection({HudGame::GameLifetimeOr(Existence()), Existence()}).Lifetime(),
                        "TownBottomUIPanel"));
  const Lifetime& lifetime = _lifetime->Lifetime();
  if (PlayerState* state = StateOrNone()) {
    // The panel has few values, so each event binds all of them again instead of naming the ones
    // it touched.
    auto rebind = Through(*this, [](TownBottomUIPanel& p) { p.RebindAll(); });
    state->AlliancesManager().SubscribeNumberOfHelpChanged(lifetime, rebind);
    state->AlliancesManager().SubscribeOnExpelFromAlliance(lifetime, rebind);
    state->MapManager().Context().IncomingAttack().SubscribeOnChanged(lifetime, rebind);
    state->CityButtonsManager().SubscribeOnStateCaptured(lifetime, rebind);
    state->FreeShieldManager().SubscribeOnFreeChestStateChanged(lifetime, rebind);
  }
  MakeBindReadyAndRebindAll();
}

void TownBottomUIPanel::OnDestroyed() {
  // A panel destroyed before OnStart ran has no lifetime to end.
  if (_lifetime) _lifetime->Terminate();
}

void TownBottomUIPanel::OnAllianceHelpClick() { WidgetServices::OpenTab(WindowId::AllianceHelpUpgrade, 0, {}); }
void TownBottomUIPanel::OnIncomingAttacksClick() { WidgetServices::OpenTab(WindowId::IncomingAttacks, 0, {}); }
void TownBottomUIPanel::OnFreeShieldClick() { WidgetServices::OpenPopup(PopupId::FreeShieldPopup, {}); }

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::BottomPanel)
ORBISK_REGISTER_COMPONENT(orbisk::TownBottomUIPanel)
