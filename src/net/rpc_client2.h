// RpcClient2: the client end of the game-server protocol, behind Game::Rpc().
//
// It opens a connection through a transport, sends every typed request as a call frame, matches each reply to its
// call by call id and resolves the call's task, checks that the server's frames carry consecutive message ids
// (replies and pushes in one sequence, from 0 on each connection), hands pushes to Notifications(), and fails the
// connection when a call waits too long (15 s, or 30 s for Register and names that begin with "Get" or hold "Chat"
// or "Login"). Everything runs on the main thread.
//
// Every failure of a connection (transport, time-out, id gap, unexpected frame, unreadable reply or push) reaches
// OnError once, as a reason text, followed by OnClosed; frames that arrive afterwards on that connection are
// ignored. The owner ends the connection then; the tasks of unanswered calls are never resolved.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "core/dispatcher.h"
#include "core/flow/signal.h"
#include "core/lifetime.h"
#include "core/monotonic_clock.h"
#include "core/net_logs.h"
#include "net/action_service_client.h"
#include "net/i_async_tcp_transport.h"
#include "net/notify_service_notification_processor.h"

namespace orbisk {

class RpcClient2 final : public ActionServiceClient {
 public:
  using TransportFactory = std::function<std::shared_ptr<IAsyncTcpTransport>(
      const Lifetime& connection, IDispatcher& dispatcher, const std::string& host, int port)>;

  struct Options {
    // The clock of call ages; monotonic, counting suspend.
    TickClock Clock = BootTimeTicks;
    // Makes the transport of each connection; the TCP transport when empty.
    TransportFactory Transport;
    // Where calls, replies and pushes are recorded; none when null. Must outlive the client.
    NetLogs* Log = nullptr;
  };

  static constexpr std::int64_t CallTimeout = 15 * TicksPerSecond;
  static constexpr std::int64_t RegisterCallTimeout = 30 * TicksPerSecond;
  static constexpr std::int64_t LongGetCallTimeout = 30 * TicksPerSecond;

  RpcClient2(const Lifetime& owner, IDispatcher& dispatcher, Options options);
  RpcClient2(const Lifetime& owner, IDispatcher& dispatcher) : RpcClient2(owner, dispatcher, Options{}) {}
  ~RpcClient2() override;

  // Opens a connection that lasts as long as both `lifetime` and the owner's. "host:port", or a host alone (port
  // 443); an address with more than one colon is taken whole as the host. InvalidOperationError "Already
  // connected!" while a connection lasts.
  void Connect(const Lifetime& lifetime, std::string_view address);
  // Once per frame: fails the connection when the oldest unanswered calls have waited too long.
  void CheckTimeouts();

  INotifyServiceListener& Notifications() noexcept { return *_notifications; }
  // True from the transport's report that the connection is open until it fails or ends.
  bool Connected() const noexcept { return _connected; }
  // A connection is open or opening, so that a call sent now goes on it; none after it failed or ended.
  bool HasConnection() const noexcept { return _connection != nullptr; }
  // "host:port" of the current or last connection.
  const std::string& Address() const noexcept { return _address; }
  // How many calls wait for their reply.
  std::size_t PendingCalls() const noexcept { return _calls.Size(); }
  // How long the call that has waited longest for its reply has waited, in ticks; 0 when none waits.
  std::int64_t OldestCallAge() const;

  flow::ISignal<bool>& OnConnected() noexcept { return _onConnected; }
  flow::ISignal<bool>& OnClosed() noexcept { return _onClosed; }
  // Fires with Connected() whenever it changes (the connection opened, failed or ended) and whenever a call is sent
  // while none waited: between, what the connection looks like changes only with the age of the calls waiting.
  flow::ISignal<bool>& OnStateChanged() noexcept { return _onStateChanged; }
  flow::ISignal<std::string>& OnError() noexcept { return _onError; }

  // Whether a call of that name waits the long time-out.
  static bool IsLongCall(std::string_view methodName);

 protected:
  void Send(std::string_view methodName, const ProtocolValue& request, PendingReply reply) override;

 private:
  // A call sent and not yet answered.
  struct RpcCallInfo {
    std::string MethodName;                        // the request's name on the wire
    const std::type_info* ResponseType = nullptr;  // what the reply is read as
    std::int64_t Time = 0;                         // when it was sent
    PendingReply Task;                             // resolves the task that the typed request returned
  };
  // The calls sent and not yet answered, by call id. Ids are handed out one after another and replies come mostly in
  // the order of their calls, so the calls wait in a queue from the oldest unanswered id on: sending a call and
  // matching its reply cost the same however many wait, as a burst of pushes that each send a call leaves thousands
  // waiting at once. The queue is a ring that keeps its room once grown, so that each burst's calls wait in the
  // places the last one left rather than in blocks taken and let go as the queue moves.
  class WaitingCalls {
   public:
    // The id the next call takes.
    std::int32_t NextId() const noexcept { return _first + static_cast<std::int32_t>(_used); }
    // Adds a call under NextId().
    void Add(RpcCallInfo call);
    // Takes the call of `id` out, or nothing when none of that id waits.
    std::optional<RpcCallInfo> Take(std::int32_t id);
    std::size_t Size() const noexcept { return _waiting; }
    bool Empty() const noexcept { return _waiting == 0; }
    // Drops every call; ids go on from where they were.
    void Clear();
    // Drops every call; ids start from 0 again.
    void Restart();
    // Each waiting call, oldest id first; `each` returns false to stop.
    template <class Each>
    void ForEach(Each each) const {
      for (std::size_t i = 0; i < _used; ++i) {
        const auto& call = Slot(i);
        if (call && !each(*call)) return;
      }
    }

   private:
    // The place `offset` ids after _first; the ring's size is a power of two.
    std::optional<RpcCallInfo>& Slot(std::size_t offset) noexcept {
      return _ring[(_head + offset) & (_ring.size() - 1)];
    }
    const std::optional<RpcCallInfo>& Slot(std::size_t offset) const noexcept {
      return _ring[(_head + offset) & (_ring.size() - 1)];
    }

    std::vector<std::optional<RpcCallInfo>> _ring;  // _used places from _head on, for the ids from _first on;
                                                    // answered ones empty
    std::size_t _head = 0;
    std::size_t _used = 0;
    std::int32_t _first = 0;
    std::size_t _waiting = 0;
  };
  struct Connection;

  void Receive(Connection& connection, const Ref<RpcFrame>& frame);
  void HandleReply(const RpcFrame& frame);
  // Reports the connection's failure once: OnError, then OnClosed, then the log.
  void OnErrorInternal(Connection& connection, const std::string& reason);
  void LogRecord(std::int64_t id, std::string_view key, const ProtocolValue& record, PacketLogIO io) const;

  Lifetime _owner;
  Options _options;
  WaitingCalls _calls;
  std::unique_ptr<NotifyServiceNotificationProcessorImpl> _notifications;
  std::shared_ptr<Connection> _connection;
  std::int32_t _expectedMessageId = 0;
  bool _connected = false;
  std::string _address;
  flow::Signal<bool> _onConnected;
  flow::Signal<bool> _onClosed;
  flow::Signal<bool> _onStateChanged;
  flow::Signal<std::string> _onError;
};

}  // namespace orbisk
