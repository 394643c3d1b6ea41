// SandboxWorld: what every handler shares: the accounts, the players' state, the game data served, the timers and
// the clock. It lives on the server's thread. Pushes for a player outside the call that caused them (a timer that
// ends, a test's push) go through Deliver; they wait until the piece of work is kept (Settle) and then leave through
// the courier that the server sets.
//
// Every piece of work (a request, a tick of the clock, a test's Run) ends with Settle, which hands the world to its
// keeper: the keeper writes every player that the work reached (PlayerOf, FindPlayer) and every table of
// ForEachTable that it changed, in one transaction. A handler changes the world in place and keeps nothing itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/wall_clock.h"
#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/game_data_source.h"
#include "sandbox/hall_book.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"
#include "sandbox/timer_book.h"

namespace orbisk::sandbox {

class SandboxWorld {
 public:
  SandboxWorld(AccountStore& accounts, const GameDataSource& gameData, const IWallClock& clock);

  AccountStore& Accounts() noexcept { return _accounts; }
  const GameDataSource& GameData() const noexcept { return _gameData; }
  TimerBook& Timers() noexcept { return _timers; }
  AllianceBook& Alliances() noexcept { return _alliances; }
  ChatRooms& Chat() noexcept { return _chat; }
  HallBook& Halls() noexcept { return _halls; }
  // A kingdom's map, made on first use with the first kingdom's objects; all kingdoms share the marches under way.
  KingdomMap& Kingdom(std::int32_t id = 1);
  // The map of the kingdom the player lives in.
  KingdomMap& KingdomOf(const Player& player);
  // How many lords live in the kingdom: the cities its map holds and its players whose city the map has not noted
  // yet. A kingdom not made yet counts what it would be made with; nothing is made or changed.
  std::int64_t Population(std::int32_t kingdom) const;
  // The clock's time; while the timers that ended during a stop are caught up, the end of the one that runs.
  DateTime Now() const { return _replayedAt ? *_replayedAt : _clock.UtcNow(); }
  // The next number of a counter of the world's own ids (marches, joint attacks...), from 1; kept with the world.
  std::int64_t NextNumber(const std::string& counter) { return ++_counters.Last[counter]; }
  // A counter as it stands, to read or set.
  std::int64_t& Counter(const std::string& counter) { return _counters.Last[counter]; }
  // The ladders that the debug cheat registered, in their order, beside those the calendar plans.
  std::vector<Ref<Cheaty_RegisterUpcomingLadderMsg>>& RegisteredLadders() noexcept { return _ladders.Registered; }

  // Where the game data can be downloaded over HTTP; empty while there is no HTTP server.
  const std::string& GameDataUrl() const noexcept { return _gameDataUrl; }
  void SetGameDataUrl(std::string url) { _gameDataUrl = std::move(url); }
  // The user agreement in force; 0 asks for none. A player who has not accepted this version is asked at login.
  std::int32_t AgreementVersion() const noexcept { return _agreementVersion; }
  void SetAgreementVersion(std::int32_t version) { _agreementVersion = version; }

  // A maintenance of the server: announced until it begins, then every login is refused until it ends.
  struct Maintenance {
    DateTime Start;
    DateTime End;
    bool Begun = false;
  };
  std::optional<Maintenance>& ServerMaintenance() noexcept { return _maintenance; }
  // Whether the maintenance runs now.
  bool UnderMaintenance() const { return _maintenance && _maintenance->Start <= Now() && Now() < _maintenance->End; }
  // Where logins are sent instead ("host:port"); empty for none. Each account is sent there once a run.
  const std::string& Redirect() const noexcept { return _redirect; }
  void SetRedirect(std::string address) { _redirect = std::move(address); }
  // Whether the account's login is to be redirected now; true once per account.
  bool TakeRedirect(std::int64_t account) { return !_redirect.empty() && _redirected.insert(account).second; }

  // Whether every sign-in is granted the capability "CHEATS", which opens the client's debug settings.
  bool GrantsCheats() const noexcept { return _grantsCheats; }
  void SetGrantsCheats(bool grants) noexcept { _grantsCheats = grants; }
  // New accounts start at the tutorial's beginning rather than past it, furnished.
  bool NewAccountsInTutorial() const noexcept { return _newAccountsInTutorial; }
  void SetNewAccountsInTutorial(bool tutorial) noexcept { _newAccountsInTutorial = tutorial; }
  // New accounts have the five small feature tours marked done, so that none of them starts by itself.
  bool NewAccountsToursDone() const noexcept { return _newAccountsToursDone; }
  void SetNewAccountsToursDone(bool done) noexcept { _newAccountsToursDone = done; }
  // New accounts that start at the tutorial's beginning hold the registration prize, which their first sign-in
  // shows.
  bool NewPlayersGetRegistrationBonus() const noexcept { return _registrationBonus; }
  void SetNewPlayersGetRegistrationBonus(bool given) noexcept { _registrationBonus = given; }
  // Whether the world writes players the system reports of their standing in alliances (FirstReports).
  bool WritesAllianceReports() const noexcept { return _writesAllianceReports; }
  void SetWritesAllianceReports(bool writes) noexcept { _writesAllianceReports = writes; }
  // Whether the ladders' goals that players pass pay their rewards with their letters.
  bool WritesPrizeLetters() const noexcept { return _writesPrizeLetters; }
  void SetWritesPrizeLetters(bool writes) noexcept { _writesPrizeLetters = writes; }

  // The player of an account, made with the new-account city on first use.
  Player& PlayerOf(const Account& account);
  Player* FindPlayer(std::int64_t accountId);

  // Ends the timers that are due, brings back the fallen monsters whose time has come, and delivers what they push.
  void RunTimers();
  // Ends, one at a time in the order of their ends, the timers that ended while the sandbox was stopped; each runs
  // at its own end's time, so that what it starts (a march's way home) starts then.
  void CatchUp();

  // Sends pushes to an account outside the current call's reply, once the work is kept.
  std::function<void(std::int64_t accountId, Outbox& pushes)> Deliver;
  // How pushes reach a signed-in account; the server's.
  std::function<void(std::int64_t accountId, std::vector<OutgoingPush> pushes)> Courier;

  // What keeps the world: Keep writes what the work changed, Restore sets the world back to what was kept last.
  struct Keeper {
    std::function<void(SandboxWorld& world)> Keep;
    std::function<void(SandboxWorld& world)> Restore;
  };
  void SetKeeper(Keeper keeper) { _keeper = std::move(keeper); }
  // Ends a piece of work: keeps it, then sends the pushes it made for others. When keeping fails, the world is set
  // back, those pushes are dropped and the error is thrown again.
  void Settle();
  // Sets the work back without keeping it (a handler that failed half-way), and drops its pushes for others.
  void Discard();

  // The world's tables beyond the players, each under its name: the store keeps each as one row, written when its
  // kept form changes. A new table of the world gets its line here.
  template <class F>
  void ForEachTable(F&& table) {
    table("accounts", _accounts);
    table("timers", _timers);
    table("alliances", _alliances);
    table("halls", _halls);
    table("marches", _flightTable);
    table("counters", _counters);
    table("ladders", _ladders);
    table("alliance_chat", _chat.AllianceTable());
    table("chat", _chat.PublicTable());
    for (auto& [id, kingdom] : _kingdoms) table("kingdom." + std::to_string(id), kingdom);
  }
  // The players that the work so far has reached; the list starts again empty.
  std::set<std::int64_t> TakeTouched() { return std::exchange(_touched, {}); }
  std::map<std::int64_t, Player>& Players() noexcept { return _players; }
  // After players and tables were read back: the records that the world shares between them (a timer in the book
  // and in its player's snapshot, a march on the map and in its owner's list) are again one.
  void Relink();

  // Pushes to the account: with `own`, the pushes that leave with the call's reply, when it is the caller's
  // (`self`), through Deliver straight away otherwise.
  template <class Method, class Payload>
  void PushTo(std::int64_t self, Outbox& own, std::int64_t account, const Payload& payload) {
    if (account == self) {
      own.Push<Method>(payload);
      return;
    }
    Outbox other;
    other.Push<Method>(payload);
    if (Deliver) Deliver(account, other);
  }

 private:
  struct Counters {
    std::map<std::string, std::int64_t> Last;
    template <class V>
    void Fields(V&& field) {
      field(1, Last);
    }
  };
  struct LadderTable {
    std::vector<Ref<Cheaty_RegisterUpcomingLadderMsg>> Registered;
    template <class V>
    void Fields(V&& field) {
      field(1, Registered);
    }
  };
  struct FlightTable {
    std::vector<KingdomMap::Flight> Flights;
    template <class V>
    void Fields(V&& field) {
      field(1, Flights);
    }
  };

  AccountStore& _accounts;
  const GameDataSource& _gameData;
  const IWallClock& _clock;
  std::string _gameDataUrl;
  std::int32_t _agreementVersion = 0;
  bool _grantsCheats = false;
  bool _newAccountsInTutorial = false;
  bool _newAccountsToursDone = false;
  bool _registrationBonus = true;
  bool _writesAllianceReports = false;
  bool _writesPrizeLetters = false;
  std::map<std::int64_t, Player> _players;
  TimerBook _timers;
  AllianceBook _alliances;
  HallBook _halls;
  FlightTable _flightTable;
  std::map<std::int32_t, KingdomMap> _kingdoms;
  Counters _counters;
  LadderTable _ladders;
  ChatRooms _chat;
  std::set<std::int64_t> _touched;
  std::optional<DateTime> _replayedAt;
  std::vector<std::pair<std::int64_t, std::vector<OutgoingPush>>> _pending;
  Keeper _keeper;
  std::optional<Maintenance> _maintenance;
  std::string _redirect;
  std::set<std::int64_t> _redirected;
};

}  // namespace orbisk::sandbox
