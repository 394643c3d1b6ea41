/*
 * Keeps the client's picture of alliances: a cache of records by id, the player's own record, the
 * help entries, and the counts of invites and requests. RequestAllianceInfo stores and announces a
 * fetched record before it runs the caller's callback. Callbacks that replace the player's own
 * record are wrapped by ForThisMembership, which drops a reply asked for before a membership
 * ended; QuitAlliance and ClearMyAllianceInfo raise the counter it compares. State is changed
 * before the listeners fire, so they read the new values.
 */
#include "state/alliances_manager.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "state/client_city_manager.h"

namespace orbisk {

namespace {

constexpr std::size_t MinNameLength = 3;
constexpr std::size_t MaxNameLength = 15;
constexpr std::size_t MinTagLength = 3;
constexpr std::size_t MaxTagLength = 5;

// Strips the space character alone, not tabs or line breaks, and keeps spaces inside the text. For
// "  Ab c " the first kept index is 2 and the last is 5, so 4 characters are taken. Text made up
// of spaces gives an empty string.
std::string TrimSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters, not bytes: the continuation bytes of UTF-8 are not counted.
std::size_t CharacterCount(const std::string& text) {
  return static_cast<std::size_t>(
      std::ranges::count_if(text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Compares the id values, so two separate objects with the same id match. A missing id matches
// nothing, not even another missing one.
bool SameTimer(const Ref<TimerId>& a, const Ref<TimerId>& b) { return a && b && a->Id.Value() == b->Id.Value(); }

// The list must not be null; both callers test it first. Null entries in it are skipped.
bool HelpAskedFor(const Ref<MyAllianceHelpList>& helps, const Ref<TimerId>& timerId) {
  return std::ranges::any_of(helps->AllianceHelps, [&](const Ref<MyAllianceHelpEntry>& entry) {
    return entry && SameTimer(entry->TimerId, timerId);
  });
}

}  // namespace

AlliancesManager::AlliancesManager(const Lifetime& lifetime, Links links, const ClientCityManager& city, IStateUi& ui)
    : _lifetime(lifetime),
      _links(std::move(links)),
      _city(city),
      _ui(ui),
      _alliancesListeners(lifetime, "Exception while firing event AlliancesManager->OnAllianceInfoChanged: {0}"),
      _userAllianceListeners(lifetime, "Exception while firing event AlliancesManager->OnUserAllianceChanged: {0}"),
      _onExpelListeners(lifetime, "Exception while firing event AlliancesManager->ClearMyAllianceInfo: {0}"),
      _onJoinListeners(lifetime, "Exception while firing event AlliancesManager->NotifyJoinToAlliance: {0}"),
      _onAllianceInvitesListeners(lifetime,
                                  "Exception while firing event AlliancesManager->NumberOfAllianceInvitesChanged: {0}"),
      _onUserInvitesListeners(lifetime,
                              "Exception while firing event AlliancesManager->NumberOfUserInvitesChanged: {0}"),
      _onSentSubmissionRequestsChanged(
          lifetime, "Exception while firing event AlliancesManager->OnSentSubmissionRequestsChanged: {0}"),
      _allianceHelpListeners(lifetime, "Exception while firing event AlliancesManager->OnNumberOfHeplChanged: {0}"),
      _myHelpListeners(lifetime, "Exception while firing event AlliancesManager->OnMyAllianceHeplChanged: {0}") {}

void AlliancesManager::SetState(const Ref<AllianceInfoCropped>& userAlliance,
                                std::vector<Ref<AllianceId>> sentJoinRequests) {
  // The connection is tested here because Rpc throws without one, and the sent join requests below
  // would then not be stored.
  if (userAlliance && userAlliance->AllianceId && !CurrentRpc(_links.Rpc)) {
    Log::Warning("The player's alliance record is not asked for: there is no connection");
  } else if (userAlliance && userAlliance->AllianceId) {
    RequestAllianceInfo(userAlliance->AllianceId,
                        ForThisMembership([this](const Ref<AllianceInfo>& info) { SetUserAllianceInfo(info); }));
  }
  _submissionRequestSentToAlliances = std::move(sentJoinRequests);
}

void AlliancesManager::SetNotificationsCount(const Ref<AllianceNumberTips>& tips) {
  // Missing tips reset the counts to 0. No listener is fired from here, unlike the pushes that
  // change the same counts later.
  _currentNumberOfHelp = tips ? tips->NumberOfAllianceHelps : 0;
  _currentNumberInInvites = tips ? tips->NumberOfIncomingSubmissions : 0;
  _currentNumberOutInvites = tips ? tips->NumberOfOutgoingInvites : 0;
}

void AlliancesManager::SetSubmitionsCount(const Ref<UserSubmissionNumberTips>& tips) {
  _numberOfUserInvites = tips ? tips->NumberOfInvites : 0;
  _numberOfUserRequests = tips ? tips->NumberOfRequests : 0;
}

void AlliancesManager::SetUserAllianceInfo(const Ref<AllianceInfo>& info) {
  // A record that Same matches with the held one is neither stored nor announced, so the listeners
  // are spared a refetch that brought nothing new.
  if (Same(info, _userAllianceInfo)) return;
  _userAllianceInfo = info;
  _userAllianceListeners.Fire(_userAllianceInfo);
}

std::int32_t AlliancesManager::InInvitesCount() const noexcept {
  // With the player's alliance record held, only the alliance's incoming submissions count.
  // Without it, the player's own invites are added.
  if (_userAllianceInfo) return _currentNumberInInvites;
  // Both counts come from the server: their sum stays within the type instead of wrapping round.
  const std::int64_t sum = std::int64_t{_currentNumberInInvites} + _numberOfUserInvites;
  // For example, 2147483647 + 1 is summed in 64 bits and comes back as 2147483647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

bool AlliancesManager::IsSubmissionRequestSent(const Ref<AllianceId>& toAlliance) const {
  return std::ranges::any_of(_submissionRequestSentToAlliances,
                             [&](const Ref<AllianceId>& id) { return id == toAlliance; });
}

// An empty result stands for three cases: no id, an id not fetched yet, and a fetch whose reply
// held no record.
Ref<AllianceInfo> AlliancesManager::GetAllianceInfo(const Ref<AllianceId>& id) const {
  if (!id) return {};
  const auto found = _alliances.find(*id);
  return found == _alliances.end() ? Ref<AllianceInfo>{} : found->second;
}

// Compares the ids by value. A missing id on either side is no match, so a player without an
// alliance does not share one with a user who has none.
bool AlliancesManager::IsMyAlliance(const Ref<AllianceId>& id) const {
  const Ref<AllianceId> mine = UserAllianceId();
  return id && mine && *id == *mine;
}

// An unset link or a missing player reads as NotAMember, so the rights below are refused until the
// player's record is there.
AllianceMemberRank AlliancesManager::AllianceRank() const {
  const Ref<UserInfoCropped> player = _links.Player ? _links.Player() : nullptr;
  return player ? player->Rank : AllianceMemberRank::NotAMember;
}

bool AlliancesManager::IamRecruiter() const {
  // The record holds the roles as plain integers, hence the cast of the enum value in the search.
  const Ref<UserInfoCropped> player = _links.Player ? _links.Player() : nullptr;
  return player &&
         std::ranges::find(player->AllianceMemberRoles, static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole)) !=
             player->AllianceMemberRoles.end();
}

bool AlliancesManager::CanExpellFromAlliance() const {
  const AllianceMemberRank rank = AllianceRank();
  return rank == AllianceMemberRank::Chief || rank == AllianceMemberRank::General;
}

bool AlliancesManager::CanChangeAllianceRank(const Ref<UserInfoCropped>& user) const {
  if (!user) return false;
  // A chief may change the rank of any member. A recruiter may do so up to and including the
  // recruiter's own rank, judged by the numeric order of the ranks. Both need the user to be in
  // the player's alliance.
  const bool allowed = IamChief() || (IamRecruiter() && static_cast<std::int32_t>(AllianceRank()) >=
                                                            static_cast<std::int32_t>(user->Rank));
  return allowed && IsMyAlliance(user->AllianceInfo);
}

// Refuses while the alliance record, the game data or the player is missing. Otherwise the game
// data decide from all the player's roles together.
bool AlliancesManager::AllianceActionIsAllowed(AllianceManagementActionType actionType) const {
  if (!_userAllianceInfo) return false;
  const GameDataStorage* data = _links.Data ? _links.Data() : nullptr;
  const Ref<UserInfoCropped> player = _links.Player ? _links.Player() : nullptr;
  if (!data || !player) return false;
  std::vector<AllianceMemberRole> roles;
  for (const std::int32_t role : player->AllianceMemberRoles) roles.push_back(static_cast<AllianceMemberRole>(role));
  return data->CheckIfRoleHasRightsToPerformAction(roles, actionType);
}

// A build timer that no cell carries is taken as a construction: the cell is expected, and only a demolition is
// refused.
bool AlliancesManager::HelpTimerQualifies(const Ref<TimerId>& timerId) const {
  const Ref<TimerInfo> timer = _links.Timers ? _links.Timers(timerId) : nullptr;
  if (!timer) return false;
  // A demolition runs on a build timer too, so the timer's kind cannot tell it from a
  // construction; the state of its cell does.
  if (timer->TimerKind == TimerKind::BuildTimer) {
    const Ref<CityCell> cell = _city.GetCellWithTimer(timerId);
    if (cell && cell->State == BuildingCellState::Deconstructing) return false;
  }
  return timer->TimerKind == TimerKind::BuildTimer || timer->TimerKind == TimerKind::ResearchTimer;
}

bool AlliancesManager::CanAskForHelp(const Ref<TimerId>& timerId) const {
  if (!timerId || !_userAllianceInfo) return false;
  // Help is asked for once per timer. No list means that nothing has been asked for yet, so the
  // timer's kind alone decides.
  if (_myHelpsList && HelpAskedFor(_myHelpsList, timerId)) return false;
  return HelpTimerQualifies(timerId);
}

bool AlliancesManager::CanAnimateHelp(const Ref<TimerId>& timerId) const {
  if (!timerId || !_userAllianceInfo) return false;
  // With a list at hand this is the reverse of the test in CanAskForHelp: the timer must already
  // be on it.
  if (_myHelpsList && !HelpAskedFor(_myHelpsList, timerId)) return false;
  return HelpTimerQualifies(timerId);
}

// Throws instead of returning null, so a caller that may run without a connection tests CurrentRpc
// first, as SetState does.
ActionServiceClient& AlliancesManager::Rpc() const {
  ActionServiceClient* rpc = CurrentRpc(_links.Rpc);
  if (!rpc) throw InvalidOperationError("The alliances have no connection to send requests on");
  return *rpc;
}

// Stores before firing, because listeners receive the id alone and look the record up. An empty
// record is stored as well and replaces an older one.
void AlliancesManager::StoreAndFire(const Ref<AllianceId>& id, const Ref<AllianceInfo>& info) {
  if (!id) return;
  _alliances[*id] = info;
  _alliancesListeners.Fire(id);
}

// Captures the number of ended memberships at the time of asking. Asked at 2, with the player
// quitting before the reply, the counter stands at 3 and the reply is dropped; applied, it would
// bring back the alliance just left. Only the callback is guarded: RequestAllianceInfo still
// caches the record, which is valid for its own id.
AlliancesManager::AllianceCallback AlliancesManager::ForThisMembership(AllianceCallback apply) {
  return [this, asked = _membershipEnds, apply = std::move(apply)](const Ref<AllianceInfo>& info) {
    if (asked != _membershipEnds) {
      Log::Message("The record of an alliance the player has left since it was asked for is not the player's");
      return;
    }
    apply(info);
  };
}

void AlliancesManager::RequestAllianceInfo(const Ref<AllianceId>& id, AllianceCallback callback) {
  Rpc().GetAllianceInfo(id)->Then(_lifetime, [this, id, callback = std::move(callback)](const Ref<AllianceInfo>& info) {
    // Cached under the id asked for, since the reply may hold no record to take one from. This
    // comes before the callback, which can therefore already read the cache.
    StoreAndFire(id, info);
    if (callback) callback(info);
  });
}

// Returns false, without calling back, when the id or the callback is missing. A cached record is
// passed on within this call and may be as old as its last fetch; otherwise the callback waits for
// the reply. Without a cached record or a connection, Rpc throws.
bool AlliancesManager::GetAllianceInfoAsync(const Ref<AllianceId>& id, AllianceCallback callback) {
  if (!id || !callback) return false;
  if (Ref<AllianceInfo> cached = GetAllianceInfo(id)) {
    callback(cached);
  } else {
    RequestAllianceInfo(id, std::move(callback));
  }
  return true;
}

// Goes past the cache on purpose of freshness: GetAllianceInfoAsync would hand back the record
// already held.
void AlliancesManager::UpdateMyAllianceInfo() {
  if (!UserHasAlliance()) return;
  RequestAllianceInfo(_userAllianceInfo->AllianceId,
                      ForThisMembership([this](const Ref<AllianceInfo>& info) { SetMyAllianceInfo(info); }));
}

void AlliancesManager::SetMyAllianceInfo(const Ref<AllianceInfo>& info) {
  SetUserAllianceInfo(info);
  if (info) StoreAndFire(info->AllianceId, info);
  // A rank change waits for this record, so the interface is reloaded when both the new rank and
  // the alliance data are in place.
  if (_rankChangedData) ReloadAllianceInterfaceIfNeeded();
}

void AlliancesManager::ReloadAllianceInterfaceIfNeeded() {
  // Cleared before the call, so a reload that leads back to SetMyAllianceInfo does not start
  // another one.
  _rankChangedData.reset();
  _ui.ReloadAllianceInterface();
}

void AlliancesManager::OpenAllianceTab() {
  // The rank tells whether the player is a member. The record can lag behind it, and a member
  // whose record has not arrived gets no window yet.
  if (AllianceRank() == AllianceMemberRank::NotAMember) {
    _ui.OpenAllianceCreate();
    return;
  }
  if (!UserHasAlliance()) {
    Log::Warning("The alliance window waits for the player's alliance record");
    return;
  }
  // Asks the connection directly, so the window opens on fresh data while the cache and its
  // listeners are left alone.
  Rpc()
      .GetAllianceInfo(_userAllianceInfo->AllianceId)
      ->Then(_lifetime, ForThisMembership([this](const Ref<AllianceInfo>& info) {
               SetUserAllianceInfo(info);
               _ui.OpenAlliance(_userAllianceInfo);
             }));
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> AlliancesManager::DisbandAlliance() {
  auto task = Rpc().DisbandAlliance(MakeRef<Void>());
  task->Then(_lifetime, [this](const Ref<BoolAck>& ack) {
    // A refusal or an empty reply leaves the alliance state as it is. The returned task lets the
    // caller handle the same reply too.
    if (ack && ack->Result) ClearMyAllianceInfo();
  });
  return task;
}

std::shared_ptr<IPromiseTask<Ref<BoolAck>>> AlliancesManager::QuitAlliance() {
  auto task = Rpc().QuitAlliance(MakeRef<Void>());
  task->Then(_lifetime, [this](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) return;
    // Raised even when no record is held, so a first record still on its way is dropped as well.
    // Quitting does not go through ClearMyAllianceInfo: it tells the alliance listeners and not
    // the expel listeners.
    ++_membershipEnds;
    if (!_userAllianceInfo) return;
    _userAllianceInfo = nullptr;
    _userAllianceListeners.Fire(_userAllianceInfo);
  });
  return task;
}

void AlliancesManager::RemoveSubmissionRequests(const Ref<AllianceId>& id) {
  const auto found =
      std::ranges::find_if(_submissionRequestSentToAlliances, [&](const Ref<AllianceId>& sent) { return sent == id; });
  if (found != _submissionRequestSentToAlliances.end()) _submissionRequestSentToAlliances.erase(found);
  // Fires whether or not an entry was found and removed.
  _onSentSubmissionRequestsChanged.Fire();
}

// Trims both arguments in place, so the caller goes on with the trimmed texts. The name is tested
// first and the first failure ends the check, so at most one popup opens. The name " Ab " is cut
// to 2 characters and refused.
bool AlliancesManager::CheckAllianceData(std::string& name, std::string& tag) {
  name = TrimSpaces(name);
  tag = TrimSpaces(tag);
  const std::size_t nameLength = CharacterCount(name);
  if (nameLength < MinNameLength || nameLength > MaxNameLength) {
    _ui.ShowOk(LocalizationTerms::Get("BadAllianceName_Popup"));
    return false;
  }
  const std::size_t tagLength = CharacterCount(tag);
  if (tagLength >= MinTagLength && tagLength <= MaxTagLength) return true;
  _ui.ShowOk(LocalizationTerms::Get("BadAllianceTag_Popup"));
  return false;
}

void AlliancesManager::SendResourcesHelp(const Ref<UserInfoCropped>& userInfo) {
  if (_city.BuildingContstructed(BuildingType::Market)) {
    _ui.OpenMarketResourcesHelp(userInfo);
  } else {
    _ui.ShowOk(LocalizationTerms::Get("NeedMarketPopupText"));
  }
}

void AlliancesManager::AllianceMemberRankChanged(const Ref<AllianceMemberStatusNotification>& status) {
  const Ref<UserInfoCropped> player = _links.Player ? _links.Player() : nullptr;
  // Read before the player's record is overwritten below; afterwards a join could no longer be
  // told from a change of rank within the alliance.
  const AllianceMemberRank oldRank = player ? player->Rank : AllianceMemberRank::NotAMember;
  if (player) {
    player->Rank = status->NewRank;
    player->AllianceMemberRoles = status->AllianceMemberRoles;
  }
  _rankChangedData = MemberRankChangedData{oldRank, status->NewRank};
  if (status->NewRank == AllianceMemberRank::NotAMember) {
    ClearMyAllianceInfo();
    return;
  }
  if (oldRank == AllianceMemberRank::NotAMember &&
      static_cast<std::int32_t>(status->NewRank) > static_cast<std::int32_t>(AllianceMemberRank::NotAMember)) {
    // Join listeners run before the new alliance's record is requested, so they cannot count on
    // its data.
    _onJoinListeners.Fire();
  }
  if (status->AllianceId) {
    RequestAllianceInfo(status->AllianceId,
                        ForThisMembership([this](const Ref<AllianceInfo>& info) { SetMyAllianceInfo(info); }));
  }
}

void AlliancesManager::ClearMyAllianceInfo() {
  // Raised first, so replies still on their way no longer count as the player's. The help list is
  // emptied in place and not dropped, and the chat link and the expel listeners come last, when
  // the state is already cleared.
  ++_membershipEnds;
  _submissionRequestSentToAlliances.clear();
  _currentNumberOfHelp = 0;
  if (_myHelpsList) _myHelpsList->AllianceHelps.clear();
  _userAllianceInfo = nullptr;
  if (_links.ToKingdomChat) _links.ToKingdomChat();
  _onExpelListeners.Fire();
}

void AlliancesManager::OnSentSubmissionRequestsChanged(const Ref<AllianceId>& id) {
  _submissionRequestSentToAlliances.push_back(id);
  _onSentSubmissionRequestsChanged.Fire();
}

void AlliancesManager::OnNumberOfHeplChanged(const Ref<NumberOfAllianceHelpChangedNotification>& changed) {
  _currentNumberOfHelp = changed->AmountOfAvailableHelps;
  _allianceHelpListeners.Fire(changed);
}

void AlliancesManager::OnMyHeplChanged(const Ref<MyAllianceHelpEntry>& entry) {
  // A player who had asked for no help at the start has no list yet.
  if (!_myHelpsList) _myHelpsList = MakeRef<MyAllianceHelpList>();
  auto& helps = _myHelpsList->AllianceHelps;
  // Keeps one entry per timer: the old one is erased and the new one goes to the end. With entries
  // for timers 7 and 9, an update for 7 leaves 9, 7.
  const auto found = std::ranges::find_if(
      helps, [&](const Ref<MyAllianceHelpEntry>& held) { return held && SameTimer(held->TimerId, entry->TimerId); });
  if (found != helps.end()) helps.erase(found);
  helps.push_back(entry);
  _myHelpListeners.Fire(entry);
}

void AlliancesManager::OnMyAllianceInfoChanged(const Ref<MyAllianceInfoUpdatedNotification>&) {
  // The push serves only as a signal; the record itself is fetched again, which needs the id of
  // the one held.
  if (!_userAllianceInfo || !_userAllianceInfo->AllianceId) return;
  RequestAllianceInfo(_userAllianceInfo->AllianceId,
                      ForThisMembership([this](const Ref<AllianceInfo>& info) { SetMyAllianceInfo(info); }));
}

void AlliancesManager::NumberOfAllianceInvitesChanged(const Ref<AmountOfAllianceInvitesChangedNotification>& changed) {
  _currentNumberInInvites = changed->Incoming;
  _currentNumberOutInvites = changed->Outgoing;
  _onAllianceInvitesListeners.Fire();
}

void AlliancesManager::NumberOfUserInvitesChanged(const Ref<UserSubmissionNumberTips>& changed) {
  _numberOfUserInvites = changed->NumberOfInvites;
  _numberOfUserRequests = changed->NumberOfRequests;
  _onUserInvitesListeners.Fire();
}

// Fired by SetUserAllianceInfo and QuitAlliance, not by ClearMyAllianceInfo. A listener that must
// also notice an expulsion or a disbanding subscribes to the expel event as well.
void AlliancesManager::SubscribeUserAllianceChanged(const Lifetime& lifetime,
                                                    ManagerEvent<Ref<AllianceInfo>>::Handler handler) {
  _userAllianceListeners.Subscribe(lifetime, std::move(handler));
}

// The handler gets the id and reads the record with GetAllianceInfo, which may come back empty.
void AlliancesManager::SubscribeAllianceInfoChanged(const Lifetime& lifetime,
                                                    ManagerEvent<Ref<AllianceId>>::Handler handler) {
  _alliancesListeners.Subscribe(lifetime, std::move(handler));
}

// Fired when a rank push makes the player a non-member and when a disbanding is confirmed, but not
// when the player quits.
void AlliancesManager::SubscribeOnExpelFromAlliance(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _onExpelListeners.Subscribe(lifetime, std::move(handler));
}

void AlliancesManager::SubscribeOnJoinAlliance(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _onJoinListeners.Subscribe(lifetime, std::move(handler));
}

// A display of InInvitesCount needs SubscribeUserInvitesChanged too, since that count includes the
// player's own invites while no alliance record is held.
void AlliancesManager::SubscribeAllianceInvitesChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _onAllianceInvitesListeners.Subscribe(lifetime, std::move(handler));
}

void AlliancesManager::SubscribeUserInvitesChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler) {
  _onUserInvitesListeners.Subscribe(lifetime, std::move(handler));
}

void AlliancesManager::SubscribeNumberOfHelpChanged(
    const Lifetime& lifetime, ManagerEvent<Ref<NumberOfAllianceHelpChangedNotification>>::Handler handler) {
  _allianceHelpListeners.Subscribe(lifetime, std::move(handler));
}

void AlliancesManager::SubscribeOnMyHelpChanged(const Lifetime& lifetime,
                                                ManagerEvent<Ref<MyAllianceHelpEntry>>::Handler handler) {
  _myHelpListeners.Subscribe(lifetime, std::move(handler));
}

// Fired when a sent request is added or removed. SetState and ClearMyAllianceInfo replace or empty
// the list without firing it.
void AlliancesManager::ListenOnSentSubmissionRequestsChanged(const Lifetime& lifetime,
                                                             ManagerEvent<>::Handler handler) {
  _onSentSubmissionRequestsChanged.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
