// SandboxWorld: what every handler shares: the accounts, the players' state, the game data served, the timers and
// the clock. It lives on the server's thread. Pushes for a player outside the call that caused them (a timer that
// ends, a test's push) leave through Deliver, which the server sets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/date_time.h"
#include "core/wall_clock.h"
#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/game_data_source.h"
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
  // A kingdom's map, made on first use with the first kingdom's objects; all kingdoms share the marches under way.
  KingdomMap& Kingdom(std::int32_t id = 1);
  // The map of the kingdom the player lives in.
  KingdomMap& KingdomOf(const Player& player);
  DateTime Now() const { return _clock.UtcNow(); }

  // Where the game data can be downloaded over HTTP; empty while there is no HTTP server.
  const std::string& GameDataUrl() const noexcept { return _gameDataUrl; }
  void SetGameDataUrl(std::string url) { _gameDataUrl = std::move(url); }
  // The user agreement in force; 0 asks for none. A player who has not accepted this version is asked at login.
  std::int32_t AgreementVersion() const noexcept { return _agreementVersion; }
  void SetAgreementVersion(std::int32_t version) { _agreementVersion = version; }

  // Whether every sign-in is granted the capability "CHEATS", which opens the client's debug settings.
  bool GrantsCheats() const noexcept { return _grantsCheats; }
  void SetGrantsCheats(bool grants) noexcept { _grantsCheats = grants; }

  // The player of an account, made with the new-account city on first use.
  Player& PlayerOf(const Account& account);
  Player* FindPlayer(std::int64_t accountId);

  // Ends the timers that are due and delivers what they push.
  void RunTimers();

  std::function<void(std::int64_t accountId, Outbox& pushes)> Deliver;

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
  AccountStore& _accounts;
  const GameDataSource& _gameData;
  const IWallClock& _clock;
  std::string _gameDataUrl;
  std::int32_t _agreementVersion = 0;
  bool _grantsCheats = false;
  std::map<std::int64_t, Player> _players;
  TimerBook _timers;
  AllianceBook _alliances;
  std::vector<KingdomMap::Flight> _flights;
  std::map<std::int32_t, KingdomMap> _kingdoms;
};

}  // namespace orbisk::sandbox
