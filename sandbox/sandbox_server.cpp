/*
 * Runs a game server on one thread that owns the world, the sockets and the fault switches. Bytes
 * read by a Connection go to its Session, whose answers come back through a link and are queued
 * for writing. Public calls that touch this state are passed to that thread by OnThread, which
 * waits for the result, so the state needs no locks of its own. HTTP runs on other threads, and
 * purchase notices cross over the same way. A repeating tick, or a call to Tick, moves timers,
 * maintenance and held calls along. Changes to the world end in Settle, which keeps them.
 */
#include "sandbox/sandbox_server.h"

#include <httplib.h>
#include <pthread.h>

#include <fstream>
#include <iterator>

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <deque>
#include <future>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "sandbox/account_store.h"
#include "sandbox/game_data_source.h"
#include "sandbox/handler_sets.h"
#include "sandbox/help_desk.h"
#include "sandbox/legal_pages.h"
#include "sandbox/session.h"
#include "sandbox/store_desk.h"
#include "sandbox/world_store.h"

namespace orbisk::sandbox {

namespace {

using asio::ip::tcp;

constexpr auto kTickPeriod = std::chrono::milliseconds(100);
constexpr const char* kLoopback = "127.0.0.1";
// How long the prize chest of a maintenance waits for the players after it.
constexpr TimeSpan kMaintenancePrizeWaits = TimeSpan::FromDays(3);
constexpr const char* kGameDataPath = "/gd/gd_bundle.bytes";
constexpr const char* kNewsPicturePath = "/news/citadel.png";

// One socket and its session. Reads and writes chain on the server's thread; the handlers hold the connection
// alive while they run.
class Connection final : public std::enable_shared_from_this<Connection> {
 public:
  Connection(tcp::socket socket, std::function<void(Connection&)> onClosed)
      : _socket(std::move(socket)), _onClosed(std::move(onClosed)) {}

  void Start(SandboxWorld& world, const HandlerTable& handlers, FaultSwitches& faults) {
    // The session belongs to this connection, so its link holds only a weak pointer; a shared one
    // would make a cycle and neither would ever be freed. shared_from_this also requires that a
    // shared_ptr already owns the connection when Start is called.
    std::weak_ptr<Connection> weak = shared_from_this();
    _session = std::make_unique<Session>(world, handlers, faults,
                                         Session::Link{[weak](Bytes bytes) {
                                                         if (auto self = weak.lock()) self->Write(std::move(bytes));
                                                       },
                                                       [weak] {
                                                         if (auto self = weak.lock()) self->Close();
                                                       }});
    Read();
  }

  Session& GetSession() { return *_session; }

  void Close() {
    // Closing twice does nothing, and the flag is set before anything else so that a Close called
    // again from HangUp returns here. The caller must hold a shared_ptr to the connection, because
    // the last step makes the server drop its own.
    if (_closed) return;
    _closed = true;
    std::error_code ignored;
    _socket.shutdown(tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
    _session->HangUp();
    _onClosed(*this);
  }

 private:
  void Read() {
    _socket.async_read_some(asio::buffer(_buffer), [self = shared_from_this()](std::error_code error, std::size_t n) {
      // Closing the socket ends a pending read with an error, so this handler still runs once
      // after Close and must then leave the connection alone.
      if (self->_closed) return;
      if (error) {
        self->Close();
        return;
      }
      self->_session->Received(ByteView(self->_buffer.data(), n));
      // The next read starts only after Received returns, so the buffer is not overwritten while
      // it is being used. Received may itself have closed the connection, hence the second look at
      // the flag.
      if (!self->_closed) self->Read();
    });
  }

  void Write(Bytes bytes) {
    if (_closed) return;
    _writes.push_back(std::move(bytes));
    // A size of 1 means that nothing was being written. With a write under way the new bytes only
    // join the queue, and the handler in WriteFront gets to them; two writes at once could mix
    // their bytes on the socket.
    if (_writes.size() == 1) WriteFront();
  }

  void WriteFront() {
    asio::async_write(_socket, asio::buffer(_writes.front()),
                      [self = shared_from_this()](std::error_code error, std::size_t) {
                        if (self->_closed) return;
                        if (error) {
                          self->Close();
                          return;
                        }
                        // The bytes must stay in the queue until the write has ended, since
                        // asio::buffer only points at them. Adding to the back of a deque
                        // meanwhile does not move the front element.
                        self->_writes.pop_front();
                        if (!self->_writes.empty()) self->WriteFront();
                      });
  }

  tcp::socket _socket;
  std::function<void(Connection&)> _onClosed;
  std::unique_ptr<Session> _session;
  std::array<std::uint8_t, std::size_t{16} * 1024> _buffer{};
  std::deque<Bytes> _writes;
  bool _closed = false;
};

}  // namespace

// The server's whole state and its threads. The constructor loads the world and opens both ports
// before it starts the server's thread, so a failure in those steps reaches whoever constructs the
// server.
struct SandboxServer::Impl {
  explicit Impl(Options options)
      : options(std::move(options)),
        clock(this->options.Clock ? *this->options.Clock : SystemWallClock::Instance()),
        gameData(this->options.GameData),
        store(StorePath(this->options)),
        world(accounts, gameData, clock),
        acceptor(io),
        ticker(io),
        work(asio::make_work_guard(io)) {
    HandlerSets::Install(handlers);
    world.SetGrantsCheats(this->options.GrantCheats);
    world.SetNewAccountsInTutorial(this->options.NewAccountsInTutorial);
    world.SetWritesAllianceReports(this->options.AllianceReports);
    world.SetWritesPrizeLetters(this->options.PrizeLetters);
    FillKingdom();
    KeepWorld();
    world.Courier = [this](std::int64_t accountId, std::vector<OutgoingPush> pushes) { Deliver(accountId, pushes); };
    Listen();
    StartHttp();
    // Has to follow StartHttp, which finds out the port when a free one was asked for.
    world.SetGameDataUrl("http://" + std::string(kLoopback) + ":" + std::to_string(httpPort) + kGameDataPath);
    if (this->options.TickByItself) ScheduleTick();
    // What Listen and ScheduleTick have set going runs its handlers only inside io.run(), so no
    // connection is accepted and no tick runs before this point.
    thread = std::thread([this] {
      // Named, so that a profile or a benchmark tells the stand-in server's work from the client's.
      pthread_setname_np(pthread_self(), "sandbox");
      io.run();
    });
  }

  // The kingdom from the sample map's seed and locked cells.
  void FillKingdom() {
    const auto folder = options.MapData.empty() ? options.GameData.parent_path() / "map" : options.MapData;
    world.Kingdom().Fill(KingdomFill::Load(folder, gameData.Bundle().AHBonuses));
  }

  static std::filesystem::path PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw IoError("Cannot make the data folder " + dir.string() + ": " + error.message());
    return dir;
  }

  static std::string StorePath(const Options& options) {
    // An in-memory store returns before the data folder is made. A store given by its path still
    // makes the folder, though the database may lie elsewhere.
    if (options.Store == WorldStore::InMemory) return options.Store;
    PrepareDataDir(options.DataDir);
    return options.Store.empty() ? (options.DataDir / "world.sqlite").string() : options.Store;
  }

  // The kept world comes back, the timers that ended meanwhile end, and from now on every piece of work is kept.
  void KeepWorld() {
    store.Load(world, options.DataDir / "accounts.json");
    // The keeper is set before CatchUp, so what the overdue timers change is kept by the Settle
    // below, like any later work.
    world.SetKeeper(
        {[this](SandboxWorld& kept) { store.Keep(kept); }, [this](SandboxWorld& kept) { store.Restore(kept); }});
    world.CatchUp();
    world.Settle();
  }

  // Keeps a piece of work that no call made (a tick); a failure is logged and the work is undone, to be tried again.
  void Settle() {
    try {
      // Only a tick comes through here, as it has no caller to tell. Run and the store's notices
      // call world.Settle themselves, so their failures reach the caller.
      world.Settle();
    } catch (const std::exception& e) {
      Log::Format(LogType::Error, "Sandbox: the clock's work cannot be kept and is undone: {0}", {e.what()});
    }
  }

  void StartHttp() {
    // This route and the next answer on the HTTP library's threads without OnThread; they use the
    // game data and its path, not the world.
    http.Get(kGameDataPath, [this](const httplib::Request&, httplib::Response& response) {
      const auto& bytes = gameData.FileBytes();
      response.set_content(reinterpret_cast<const char*>(bytes.data()), bytes.size(), "application/octet-stream");
    });
    // The news' picture: a picture of the art beside the game data, when the build made one.
    http.Get(kNewsPicturePath, [this](const httplib::Request&, httplib::Response& response) {
      std::ifstream file(options.GameData.parent_path() / "art" / "building_citadel3.png", std::ios::binary);
      if (!file) {
        response.status = 404;
        return;
      }
      const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      response.set_content(bytes, "image/png");
    });
    InstallStore();
    LegalPages::Install(http);
    if (!options.HelpDeskUser.empty() && !options.HelpDeskToken.empty()) {
      helpDesk = std::make_unique<HelpDesk>(clock, options.HelpDeskUser, options.HelpDeskToken);
      helpDesk->Install(http);
    }
    // Both ways of binding give a number above 0 on success and -1 on failure. With HttpPort 8080
    // the result is 8080 when the port is free and -1 when it is taken, which throws below.
    httpPort = options.HttpPort == 0 ? http.bind_to_any_port(kLoopback)
                                     : (http.bind_to_port(kLoopback, options.HttpPort) ? options.HttpPort : -1);
    if (httpPort <= 0) throw IoError("Cannot listen for HTTP on " + std::string(kLoopback));
    // Binding was done on the constructing thread so that its failure can be thrown; listening
    // blocks until http.stop() and therefore needs a thread of its own.
    httpThread = std::thread([this] { http.listen_after_bind(); });
    // A stop before the listening loop has begun is not seen by it, which would then wait in accept for ever.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http.is_running() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  void Listen() {
    const tcp::endpoint endpoint(asio::ip::make_address(kLoopback), static_cast<unsigned short>(options.Port));
    std::error_code error;
    acceptor.open(endpoint.protocol(), error);
    // Lets a new server take the same port while old connections to it still linger in the system.
    // Each step runs only if the ones before it succeeded, so the message names the first failure.
    if (!error) acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
      throw IoError("Cannot listen on " + std::string(kLoopback) + ":" + std::to_string(options.Port) + ": " +
                    error.message());
    }
    // With port 0 the system has picked one, and only the acceptor knows which.
    port = acceptor.local_endpoint().port();
    Accept();
  }

  void Accept() {
    acceptor.async_accept([this](std::error_code error, tcp::socket socket) {
      if (error) return;  // the acceptor was closed
      std::error_code ignored;
      // Without this, the system may hold small frames back to join them with later ones.
      socket.set_option(tcp::no_delay(true), ignored);
      auto connection = std::make_shared<Connection>(std::move(socket), [this](Connection& closed) {
        std::erase_if(connections, [&](const auto& c) { return c.get() == &closed; });
      });
      // Listed before it starts, so that a close from then on finds the entry to erase. The list
      // keeps the connection alive between handlers.
      connections.push_back(connection);
      connection->Start(world, handlers, faults);
      Accept();
    });
  }

  void ScheduleTick() {
    ticker.expires_after(kTickPeriod);
    ticker.async_wait([this](std::error_code error) {
      if (error) return;
      RunDue();
      // The next wait is set after the work, so ticks never overlap: if RunDue takes 30 ms, the
      // next tick starts about 130 ms after this one did. Cancelling the ticker ends the chain
      // through the error above.
      ScheduleTick();
    });
  }

  void RunDue() {
    world.RunTimers();
    if (options.Lords) {
      PlayedLords::Play(world, *options.Lords);
      world.Chat().Talk(world);
    }
    BeginMaintenance();
    // Settled before the held calls run, so that undoing a failed tick does not take their work
    // with it.
    Settle();
    // Walks a copy because a call may close its connection, which erases it from the list; the
    // copy also keeps it alive for the rest of the loop.
    for (const auto& connection : std::vector(connections)) connection->GetSession().RunDueCalls();
  }

  // The maintenance begins: every player signed in is told, and logins are refused from now on.
  void BeginMaintenance() {
    auto& maintenance = world.ServerMaintenance();
    if (!maintenance) return;
    // The end is checked first. For a maintenance from 12:00 to 12:30, a tick at 12:10 marks it
    // begun and tells the players, one at 12:20 does nothing, and one at 12:30 grants the prize
    // and removes it. If the clock jumps from 11:50 to 12:40, it ends without ever being announced
    // as begun.
    if (world.Now() >= maintenance->End) {
      // Every player is compensated for the time the world was closed: the maintenance's prize chest waits for
      // three days.
      for (const auto& account : world.Accounts().Accounts())
        if (auto& state = world.PlayerOf(account).State)
          state->MaintenancePrizeUtcEnd = (maintenance->End + kMaintenancePrizeWaits).Ticks();
      maintenance.reset();
      return;
    }
    if (maintenance->Begun || world.Now() < maintenance->Start) return;
    maintenance->Begun = true;
    ServerMaintenanceInfo info;
    info.ServerMaintenanceEndTicksUtc = maintenance->End.Ticks();
    PushToAll(push::NotifyServerMaintenance::WireName, OurSerializer::Serialize(info));
  }

  void PushToAll(std::string_view name, const Bytes& payload) {
    for (const auto& connection : std::vector(connections)) {
      if (connection->GetSession().AccountId()) connection->GetSession().Deliver({{std::string(name), payload}});
    }
  }

  void Deliver(std::int64_t accountId, const std::vector<OutgoingPush>& pushes) {
    for (const auto& connection : std::vector(connections)) {
      // An account may be signed in on several connections, and each gets the pushes. With none,
      // nothing is sent.
      if (connection->GetSession().AccountId() == accountId) connection->GetSession().Deliver(pushes);
    }
  }

  void CloseAll() {
    for (const auto& connection : std::vector(connections)) connection->Close();
  }

  // Runs `work` on the server's thread and waits for it.
  template <class Work>
  auto OnThread(Work work) {
    using Result = decltype(work());
    // On the server's own thread the work runs at once, since waiting there for a posted task
    // would never end. Without a running thread, as after Stop, nobody would take the task, so it
    // runs here too.
    if (!thread.joinable() || std::this_thread::get_id() == thread.get_id()) return work();
    // The packaged task catches what the work throws and get() rethrows it in the waiting thread;
    // otherwise the exception would leave io.run() and end the program.
    std::packaged_task<Result()> task(std::move(work));
    auto result = task.get_future();
    asio::post(io, [&task] { task(); });
    return result.get();
  }

  // The store's notices of purchases, each kept as a piece of work of the server's thread.
  void InstallStore() {
    StoreDesk::Install(http, [this](const std::function<void(SandboxWorld&)>& work) {
      OnThread([&] {
        try {
          work(world);
        } catch (...) {
          // Half-done changes are dropped before the error goes back to the HTTP side, so the next
          // Settle does not keep them. Settle stands outside the try, so its own failure is passed
          // on without a Discard.
          world.Discard();
          throw;
        }
        world.Settle();
      });
    });
  }

  void StopHttp() {
    if (httpThread.joinable()) {
      http.stop();
      httpThread.join();
    }
  }

  void Stop() {
    // A second call, such as the destructor's after an explicit Stop, ends here. Stop is not for
    // work that runs on the server's thread, which cannot join itself.
    if (!thread.joinable()) return;
    // The acceptor, the ticker and the sockets belong to the server's thread, so they are closed
    // there while it still runs.
    OnThread([this] {
      std::error_code ignored;
      acceptor.close(ignored);
      ticker.cancel();
      CloseAll();
    });
    work.reset();
    io.stop();
    thread.join();
    StopHttp();
  }

  // The order of the members matters, as they are built from the top down and destroyed in
  // reverse. The store's path needs the options, and the world needs the accounts, the game data
  // and the clock. Handlers left in io may hold connections whose sessions were given the world,
  // the handler table and the faults, so io comes after those three and is destroyed before them.
  Options options;
  const IWallClock& clock;
  GameDataSource gameData;
  AccountStore accounts;
  WorldStore store;
  SandboxWorld world;
  HandlerTable handlers;
  FaultSwitches faults;
  asio::io_context io;
  tcp::acceptor acceptor;
  asio::steady_timer ticker;
  // Keeps io.run() from returning when nothing is pending, until Stop resets it.
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::vector<std::shared_ptr<Connection>> connections;
  std::thread thread;
  httplib::Server http;
  std::unique_ptr<HelpDesk> helpDesk;
  std::thread httpThread;
  int port = 0;
  int httpPort = 0;
};

SandboxServer::SandboxServer(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {}

SandboxServer::~SandboxServer() { Stop(); }

void SandboxServer::Stop() { _impl->Stop(); }

// Both ports are set during construction and not changed later, so they are read without going
// through the server's thread.
int SandboxServer::Port() const noexcept { return _impl->port; }
int SandboxServer::HttpPort() const noexcept { return _impl->httpPort; }
std::string SandboxServer::Address() const { return std::string(kLoopback) + ":" + std::to_string(_impl->port); }
std::string SandboxServer::GameDataUrl() const {
  return _impl->OnThread([this] { return _impl->world.GameDataUrl(); });
}

std::string SandboxServer::StoreUrl() const {
  return "http://" + std::string(kLoopback) + ":" + std::to_string(_impl->httpPort) + StoreDesk::kPath;
}

std::string SandboxServer::HelpDeskUrl() const {
  if (!_impl->helpDesk) return {};
  return "http://" + std::string(kLoopback) + ":" + std::to_string(_impl->httpPort) + HelpDesk::kPath;
}

void SandboxServer::Tick() {
  _impl->OnThread([this] { _impl->RunDue(); });
}

void SandboxServer::Delay(std::string method, std::optional<TimeSpan> by) {
  // Capturing by reference works in these calls because OnThread returns only after the work has
  // run. A second Delay of the same method replaces the first.
  _impl->OnThread([&] { _impl->faults.Delays[std::move(method)] = by; });
}

void SandboxServer::Release(std::string method) {
  _impl->OnThread([&] {
    // The erase lets later calls through; the loop frees those already held in the sessions.
    _impl->faults.Delays.erase(method);
    for (const auto& connection : std::vector(_impl->connections)) connection->GetSession().Release(method);
  });
}

void SandboxServer::Refuse(std::string method, ErrorMessageId error) {
  _impl->OnThread([&] { _impl->faults.Refusals[std::move(method)] = error; });
}

void SandboxServer::HangUpOn(std::string method) {
  _impl->OnThread([&] { _impl->faults.HangUps.insert(std::move(method)); });
}

void SandboxServer::SwapNextTwoFrames() {
  _impl->OnThread([this] { _impl->faults.SwapNextTwo = true; });
}

void SandboxServer::CorruptNextFrame() {
  _impl->OnThread([this] { _impl->faults.CorruptNext = true; });
}

void SandboxServer::TurnHostile(std::uint64_t seed, double share) {
  // Another call replaces the rewriter, and the counts and names gathered by the earlier one go
  // with it.
  _impl->OnThread([this, seed, share] { _impl->faults.Hostile = std::make_shared<HostileBodies>(seed, share); });
}

std::uint64_t SandboxServer::HostileRewrites() const {
  return _impl->OnThread([this] { return _impl->faults.Hostile ? _impl->faults.Hostile->Rewritten() : 0; });
}

std::set<std::string, std::less<>> SandboxServer::HostileRewrittenNames() const {
  return _impl->OnThread([this] {
    return _impl->faults.Hostile ? _impl->faults.Hostile->RewrittenNames() : std::set<std::string, std::less<>>{};
  });
}

void SandboxServer::ClearFaults() {
  _impl->OnThread([this] {
    // Assigned in place, because the sessions were given a reference to this object. Calls already
    // held are not released here; that takes Release. The limit on the database is not among the
    // faults and is lifted separately.
    _impl->faults = {};
    _impl->store.LimitGrowth(false);
  });
}

void SandboxServer::FillDisk() {
  _impl->OnThread([this] { _impl->store.LimitGrowth(true); });
}

void SandboxServer::HangUp() {
  _impl->OnThread([this] { _impl->CloseAll(); });
}

void SandboxServer::PushToAll(std::string_view name, Bytes payload) {
  _impl->OnThread([&] { _impl->PushToAll(name, payload); });
}

void SandboxServer::AnnounceMaintenance(TimeSpan in, TimeSpan length) {
  _impl->OnThread([&] {
    const auto start = _impl->world.Now() + in;
    _impl->world.ServerMaintenance() = SandboxWorld::Maintenance{start, start + length};
    MaintenanceNotification notice;
    notice.MaintenanceStartTimeTicks = start.Ticks();
    // Announced at 12:00 with 10 minutes to go and a length of 30, it runs from 12:10 to 12:40,
    // and the players get this notice now. With 0 or less to go there is no notice, and
    // BeginMaintenance tells them at once that it has begun.
    if (in.Ticks() > 0) _impl->PushToAll(push::AddMaintenanceNotification::WireName, OurSerializer::Serialize(notice));
    _impl->BeginMaintenance();
  });
}

void SandboxServer::PlayLords(std::optional<PlayedLords::Schedule> schedule) {
  _impl->OnThread([&] { _impl->options.Lords = schedule; });
}

void SandboxServer::WriteAllianceReports(bool writes) {
  _impl->OnThread([&] { _impl->world.SetWritesAllianceReports(writes); });
}

void SandboxServer::WritePrizeLetters(bool writes) {
  _impl->OnThread([&] { _impl->world.SetWritesPrizeLetters(writes); });
}

void SandboxServer::RedirectLogins(std::string address) {
  _impl->OnThread([&] { _impl->world.SetRedirect(std::move(address)); });
}

void SandboxServer::AddHandlers(const std::function<void(HandlerTable& table)>& install) {
  // Connections were started with a reference to this same table, not a copy made for each.
  _impl->OnThread([&] { install(_impl->handlers); });
}

void SandboxServer::Run(const std::function<void(SandboxWorld& world)>& work) {
  _impl->OnThread([&] {
    try {
      work(_impl->world);
    } catch (...) {
      _impl->world.Discard();
      throw;
    }
    // Reached only when the work did not throw, so a piece of work is kept whole or not at all. A
    // failure to keep it is thrown to the caller of Run.
    _impl->world.Settle();
  });
}

std::size_t SandboxServer::Connections() const {
  return _impl->OnThread([this] { return _impl->connections.size(); });
}

std::vector<SandboxServer::Traffic> SandboxServer::OpenConnections() const {
  return _impl->OnThread([this] {
    std::vector<Traffic> open;
    for (const auto& connection : _impl->connections) {
      const Session& session = connection->GetSession();
      // A session can be closed while its connection is still listed, so this may return fewer
      // entries than Connections counts.
      if (!session.Closed()) open.push_back({session.FramesIn(), session.FramesOut()});
    }
    return open;
  });
}

std::size_t SandboxServer::WaitingCalls() const {
  return _impl->OnThread([this] {
    std::size_t count = 0;
    for (const auto& connection : _impl->connections) count += connection->GetSession().WaitingCalls();
    return count;
  });
}

}  // namespace orbisk::sandbox
