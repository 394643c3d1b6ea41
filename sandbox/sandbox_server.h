// SandboxServer: the stand-in game server. It listens on the loopback interface only: the game protocol on one
// port and, on another, HTTP for the game-data bundle (GET /gd/gd_bundle.bytes; the login reply gives the
// address). Everything it holds lives on its own thread; every call here is safe from any thread and returns once
// the server's thread has done it.
//
// Tests own its clock (Options::Clock) and call Tick after moving it; the program lets it tick by itself. The
// fault switches hold for every connection until ClearFaults:
//
//   server.Delay("GetFullState", TimeSpan::FromSeconds(5));  // handled once the clock is 5 s further and Tick ran
//   server.Delay("Login");                                    // held until Release("Login")
//   server.Refuse("Upgrade", ErrorMessageId::NotEnoughGold);
//   server.HangUpOn("GetFullState");                          // the call ends the connection, unanswered
//   server.SwapNextTwoFrames(); server.CorruptNextFrame(); server.HangUp();
//   server.TurnHostile(seed, 0.3);                            // rewrites 30 % of the replies and pushes
//   server.Push<push::TimerAdded>(timer);                     // to every signed-in player, after their snapshot
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/time_span.h"
#include "core/wall_clock.h"
#include "protocol/bytes.h"
#include "protocol/forward.h"
#include "protocol/our_serializer.h"
#include "sandbox/handler_table.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {

class SandboxServer {
 public:
  struct Options {
    std::filesystem::path DataDir;      // where the world's database is kept; made when missing
    std::string Store;                  // the database; empty: "world.sqlite" in DataDir; ":memory:" in memory
    std::filesystem::path GameData;     // the game-data bundle file to serve
    int Port = 0;                       // 0: a free port
    int HttpPort = 0;                   // 0: a free port
    const IWallClock* Clock = nullptr;  // the system's when null; must outlive the server
    bool TickByItself = true;           // run due timers and delays every 100 ms of real time
    bool GrantCheats = false;           // every sign-in gets the capability "CHEATS"
    std::filesystem::path MapData;      // the sample map's files; empty: "map" beside the game data
    // New accounts start at the tutorial's beginning; else past it, in a furnished city.
    bool NewAccountsInTutorial = false;
    // The lords that the sandbox plays, on their schedule; none: no lord plays.
    std::optional<PlayedLords::Schedule> Lords;
    // New players get their invitations as reports, and joining or leaving an alliance is reported.
    bool AllianceReports = false;
    // The ladders' goals that players' points pass pay their rewards, each with its letter.
    bool PrizeLetters = false;
    // The account of the help desk stand-in; without both, there is no help desk.
    std::string HelpDeskUser, HelpDeskToken;
  };

  // Reads the game data and the kept world, ends the timers that ended meanwhile and starts listening. IoError
  // when a port cannot be had, a file cannot be read or the data folder cannot be written, DataError when the game
  // data are damaged, InvalidOperationError when the database is of a newer sandbox.
  explicit SandboxServer(Options options);
  ~SandboxServer();
  SandboxServer(const SandboxServer&) = delete;
  SandboxServer& operator=(const SandboxServer&) = delete;

  // Ends every connection and stops listening; the destructor does it too.
  void Stop();

  int Port() const noexcept;
  int HttpPort() const noexcept;
  // "127.0.0.1:<port>", as the client takes it.
  std::string Address() const;
  std::string GameDataUrl() const;
  // Where the store's notices of purchases are posted ("http://127.0.0.1:<http port>/store/purchase").
  std::string StoreUrl() const;
  // Where the help desk stand-in answers ("http://127.0.0.1:<http port>/api/v2/"); empty without one.
  std::string HelpDeskUrl() const;

  // The clock has moved: ends the timers and runs the delayed calls that are due.
  void Tick();

  void Delay(std::string method, std::optional<TimeSpan> by = std::nullopt);
  void Release(std::string method);
  void Refuse(std::string method, ErrorMessageId error);
  void HangUpOn(std::string method);
  void SwapNextTwoFrames();
  void CorruptNextFrame();
  // From now on, rewrites the given share of reply and push bodies as a hostile server would (HostileBodies),
  // deterministically for the seed. ClearFaults ends it.
  void TurnHostile(std::uint64_t seed, double share);
  // How many bodies have been rewritten so far, and the names of the replies and pushes among them, each once.
  std::uint64_t HostileRewrites() const;
  std::set<std::string, std::less<>> HostileRewrittenNames() const;
  void ClearFaults();
  // Ends every connection now.
  void HangUp();
  // From now on the database takes no more writes, as on a full disk; ClearFaults lifts it.
  void FillDisk();

  // Announces a maintenance that begins `in` from now and lasts `length`: pushed to the players signed in and given
  // with every snapshot until it begins; then NotifyServerMaintenance goes to every player and logins are refused
  // with ServerMaintenance and its end until it ends.
  void AnnounceMaintenance(TimeSpan in, TimeSpan length = TimeSpan::FromMinutes(30));
  // From now on the first login of each account is answered with a redirect to `address` ("host:port").
  void RedirectLogins(std::string address);
  // The lords play on this schedule from now on; none stops them.
  void PlayLords(std::optional<PlayedLords::Schedule> schedule);
  // From now on the world writes the reports of players' standing in alliances, or stops.
  void WriteAllianceReports(bool writes);
  // From now on the ladders' goals passed pay their rewards with their letters, or stop.
  void WritePrizeLetters(bool writes);

  template <class Method>
  void Push(const typename Method::PayloadType& payload) {
    PushToAll(Method::WireName, OurSerializer::Serialize(payload));
  }
  void PushToAll(std::string_view name, Bytes payload);

  // Adds handlers to those of the areas, replacing a method's handler (a test's own requests).
  void AddHandlers(const std::function<void(HandlerTable& table)>& install);
  // Runs `work` on the server's thread with its world and waits; what it throws is rethrown here.
  void Run(const std::function<void(SandboxWorld& world)>& work);

  std::size_t Connections() const;
  std::size_t WaitingCalls() const;
  // The open connections in the order they came, each with the frames it has taken in (handled, held or refused)
  // and written out: with its peer's own counts, a test tells when nothing is on its way.
  struct Traffic {
    std::size_t framesIn = 0, framesOut = 0;
  };
  std::vector<Traffic> OpenConnections() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk::sandbox
