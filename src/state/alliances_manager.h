// AlliancesManager: the player's membership in an alliance as the client sees it: the full record of the player's
// own alliance, a cache of the records of any alliance fetched by id, the player's help requests and the help
// counter, the counters of invitations and join requests, and the alliances the player has asked to join.
//
// The player's rank and roles are not held here but in the player's own record (PlayerState::StartUserInfo), which
// a rank push rewrites. Membership as seen here: not a member; a member waiting for its record (right after login
// or a join, until GetAllianceInfo replies); a member with its record. A reply that brings the player's own record
// counts only for the membership it was asked for: once the player has been expelled, has left or has quit since
// the request was sent, the reply still fills the cache but no longer makes the player a member.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "state/manager_event.h"
#include "state/rpc_source.h"
#include "state/state_ui.h"

namespace orbisk {

class ClientCityManager;
class GameDataStorage;

class AlliancesManager final {
 public:
  struct MemberRankChangedData {
    AllianceMemberRank OldRank;
    AllianceMemberRank NewRank;
  };

  struct Links {
    // The player's own record (rank, roles, alliance); none before the snapshot.
    std::function<Ref<UserInfoCropped>()> Player;
    RpcSource Rpc;
    // The game data of this login; none in tests that need none.
    std::function<const GameDataStorage*()> Data;
    // The game's running server timers by id.
    std::function<Ref<TimerInfo>(const Ref<TimerId>&)> Timers;
    // Switches the chat to the kingdom room when the membership is cleared; none while there is no chat.
    std::function<void()> ToKingdomChat;
  };
  using AllianceCallback = std::function<void(const Ref<AllianceInfo>&)>;

  // The city and the UI front must live as long as the manager.
  AlliancesManager(const Lifetime& lifetime, Links links, const ClientCityManager& city, IStateUi& ui);

  // The snapshot's part, in this order.
  void SetState(const Ref<AllianceInfoCropped>& userAlliance, std::vector<Ref<AllianceId>> sentJoinRequests);
  void SetMyHelpList(const Ref<MyAllianceHelpList>& helps) { _myHelpsList = helps; }
  void SetNotificationsCount(const Ref<AllianceNumberTips>& tips);
  void SetSubmitionsCount(const Ref<UserSubmissionNumberTips>& tips);
  // Neither fires anything.
  void SetAllianceHelpCount(std::int32_t count) noexcept { _currentNumberOfHelp = count; }
  void SetIncomingRequests(std::int32_t count) noexcept { _currentNumberInInvites = count; }

  const Ref<AllianceInfo>& UserAllianceInfo() const noexcept { return _userAllianceInfo; }
  // Another record than the held one is stored and fires user-alliance-changed; the same record does nothing.
  void SetUserAllianceInfo(const Ref<AllianceInfo>& info);
  bool UserHasAlliance() const noexcept { return _userAllianceInfo && _userAllianceInfo->AllianceId; }
  Ref<AllianceId> UserAllianceId() const { return _userAllianceInfo ? _userAllianceInfo->AllianceId : nullptr; }
  // The alliance's incoming join requests, plus the player's own invitations while the player has no record.
  std::int32_t InInvitesCount() const noexcept;
  std::int32_t CurrentNumberOfAllinaceHelp() const noexcept { return _currentNumberOfHelp; }
  std::int32_t OutInvitesCount() const noexcept { return _currentNumberOutInvites; }
  std::int32_t UserInvitesCount() const noexcept { return _numberOfUserInvites; }
  std::int32_t UserRequestsCount() const noexcept { return _numberOfUserRequests; }
  const Ref<MyAllianceHelpList>& MyHelpsList() const noexcept { return _myHelpsList; }
  const std::vector<Ref<AllianceId>>& SentSubmissionRequests() const noexcept {
    return _submissionRequestSentToAlliances;
  }
  bool IsSubmissionRequestSent(const Ref<AllianceId>& toAlliance) const;
  const std::optional<MemberRankChangedData>& RankChangedData() const noexcept { return _rankChangedData; }
  // The cached record, or none; never sends a request.
  Ref<AllianceInfo> GetAllianceInfo(const Ref<AllianceId>& id) const;
  // False for none and while the player has no alliance.
  bool IsMyAlliance(const Ref<AllianceId>& id) const;
  bool IsMyAlliance(const Ref<AllianceInfo>& info) const { return info && IsMyAlliance(info->AllianceId); }
  bool IsMyAlliance(const Ref<AllianceInfoCropped>& info) const { return info && IsMyAlliance(info->AllianceId); }

  // Rank and rights, read from the player's own record.
  AllianceMemberRank AllianceRank() const;
  bool IamChief() const { return AllianceRank() == AllianceMemberRank::Chief; }
  bool IamRecruiter() const;
  bool CanDeleteWallMessages() const { return IamChief(); }
  bool CanExpellFromAlliance() const;
  bool CanChangeAllianceRank(const Ref<UserInfoCropped>& user) const;
  // False without the player's alliance record or without game data.
  bool AllianceActionIsAllowed(AllianceManagementActionType actionType) const;

  // Whether help may be asked for the timer: a construction, upgrade or research, never a demolition, once.
  bool CanAskForHelp(const Ref<TimerId>& timerId) const;
  // The same, for a timer whose help has already been asked.
  bool CanAnimateHelp(const Ref<TimerId>& timerId) const;

  // Sends GetAllianceInfo; the reply fills the cache, fires alliance-info-changed, then calls the callback.
  // InvalidOperationError without a connection.
  void RequestAllianceInfo(const Ref<AllianceId>& id, AllianceCallback callback = {});
  // False for a none id or callback; a cached record is handed over at once, before returning.
  bool GetAllianceInfoAsync(const Ref<AllianceId>& id, AllianceCallback callback);
  // Fetches the player's own record again, when there is one.
  void UpdateMyAllianceInfo();
  void SetMyAllianceInfo(const Ref<AllianceInfo>& info);
  // The alliance window with a fresh record, or the creation window for a player who is not a member. A member whose
  // record has not arrived yet is not shown anything (a warning is logged).
  void OpenAllianceTab();
  // Accepted: the membership is cleared. The request's task, whose continuation here runs first.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> DisbandAlliance();
  // Accepted: a record still on its way is no longer the player's, and one held is dropped with
  // user-alliance-changed.
  std::shared_ptr<IPromiseTask<Ref<BoolAck>>> QuitAlliance();
  // Removes one equal id, then fires sent-join-requests-changed (also when none was held).
  void RemoveSubmissionRequests(const Ref<AllianceId>& id);
  // Trims spaces off both and writes them back; a bad name or tag shows its dialog and gives false.
  bool CheckAllianceData(std::string& name, std::string& tag);
  // The resources window for `user` when the city has a market; a dialog saying a market is needed otherwise.
  void SendResourcesHelp(const Ref<UserInfoCropped>& userInfo);

  // Pushes.
  void AllianceMemberRankChanged(const Ref<AllianceMemberStatusNotification>& status);
  void OnSentSubmissionRequestsChanged(const Ref<AllianceId>& id);
  void OnNumberOfHeplChanged(const Ref<NumberOfAllianceHelpChangedNotification>& changed);
  void OnMyHeplChanged(const Ref<MyAllianceHelpEntry>& entry);
  void OnMyAllianceInfoChanged(const Ref<MyAllianceInfoUpdatedNotification>& changed);
  void NumberOfAllianceInvitesChanged(const Ref<AmountOfAllianceInvitesChangedNotification>& changed);
  void NumberOfUserInvitesChanged(const Ref<UserSubmissionNumberTips>& changed);

  // Expulsion, leaving by a rank push, an accepted disband: empties the join requests and the help entries, sets the
  // help counter to 0, drops the record without user-alliance-changed, switches the chat to the kingdom room and
  // fires expelled.
  void ClearMyAllianceInfo();

  void SubscribeUserAllianceChanged(const Lifetime& lifetime, ManagerEvent<Ref<AllianceInfo>>::Handler handler);
  void SubscribeAllianceInfoChanged(const Lifetime& lifetime, ManagerEvent<Ref<AllianceId>>::Handler handler);
  void SubscribeOnExpelFromAlliance(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  void SubscribeOnJoinAlliance(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  void SubscribeAllianceInvitesChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  void SubscribeUserInvitesChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler);
  void SubscribeNumberOfHelpChanged(const Lifetime& lifetime,
                                    ManagerEvent<Ref<NumberOfAllianceHelpChangedNotification>>::Handler handler);
  void SubscribeOnMyHelpChanged(const Lifetime& lifetime, ManagerEvent<Ref<MyAllianceHelpEntry>>::Handler handler);
  void ListenOnSentSubmissionRequestsChanged(const Lifetime& lifetime, ManagerEvent<>::Handler handler);

 private:
  ActionServiceClient& Rpc() const;
  void StoreAndFire(const Ref<AllianceId>& id, const Ref<AllianceInfo>& info);
  // The record for the membership current when it was asked for; dropped once that membership has ended.
  AllianceCallback ForThisMembership(AllianceCallback apply);
  bool HelpTimerQualifies(const Ref<TimerId>& timerId) const;
  void ReloadAllianceInterfaceIfNeeded();

  Lifetime _lifetime;
  Links _links;
  const ClientCityManager& _city;
  IStateUi& _ui;
  Ref<AllianceInfo> _userAllianceInfo;
  std::unordered_map<AllianceId, Ref<AllianceInfo>> _alliances;
  ManagerEvent<Ref<AllianceId>> _alliancesListeners;
  ManagerEvent<Ref<AllianceInfo>> _userAllianceListeners;
  ManagerEvent<> _onExpelListeners;
  ManagerEvent<> _onJoinListeners;
  ManagerEvent<> _onAllianceInvitesListeners;
  ManagerEvent<> _onUserInvitesListeners;
  ManagerEvent<> _onSentSubmissionRequestsChanged;
  ManagerEvent<Ref<NumberOfAllianceHelpChangedNotification>> _allianceHelpListeners;
  ManagerEvent<Ref<MyAllianceHelpEntry>> _myHelpListeners;
  Ref<MyAllianceHelpList> _myHelpsList;
  std::int32_t _currentNumberOfHelp = 0;
  std::int32_t _currentNumberInInvites = 0;
  std::int32_t _currentNumberOutInvites = 0;
  std::int32_t _numberOfUserInvites = 0;
  std::int32_t _numberOfUserRequests = 0;
  std::vector<Ref<AllianceId>> _submissionRequestSentToAlliances;
  std::optional<MemberRankChangedData> _rankChangedData;
  // Counts the ends of membership (clearing, quitting); a reply for the player's record asked before the last end
  // is not the player's any more.
  std::uint64_t _membershipEnds = 0;
};

}  // namespace orbisk
