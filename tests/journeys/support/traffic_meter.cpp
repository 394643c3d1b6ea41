/*
 * Counts the frames that pass through each TCP connection and logs the name of each call sent.
 * Factory makes a record per connection and hands it, with the one shared call log, to a
 * MeteredTransport, which updates them and passes the traffic on. Because the meter shares
 * ownership of the records, its queries still work after a transport is gone.
 */
#include "journeys/support/traffic_meter.h"

#include "core/flow/signal.h"
#include "net/async_tcp_transport.h"
#include "protocol/messages.h"

namespace orbisk::journeys {
namespace {

// The real transport behind signals of its own, which count what passes.
class MeteredTransport final : public IAsyncTcpTransport {
 public:
  MeteredTransport(const Lifetime& lifetime, IDispatcher& dispatcher, const std::string& host, int port,
                   std::shared_ptr<TrafficMeter::Connection> counts, std::shared_ptr<TrafficMeter::CallLog> calls)
      : _inner(lifetime, dispatcher, host, port),
        _counts(std::move(counts)),
        _calls(std::move(calls)),
        _onError(lifetime),
        _onFrameReceived(lifetime),
        _onConnected(lifetime) {
    // Captures the record and not `this`, so it does not depend on the transport still existing
    // when the lifetime ends.
    lifetime.AddAction([counts = _counts] { counts->ended = true; });
    _inner.OnError().Subscribe(lifetime, [this](const std::string& reason) {
      // The record changes before the signal fires, so a handler that asks the meter already sees
      // this connection as ended.
      _counts->opening = false;
      _counts->ended = true;
      _onError.Fire(reason);
    });
    _inner.OnFrameReceived().Subscribe(lifetime, [this](const Ref<RpcFrame>& frame) {
      ++_counts->framesReceived;
      _onFrameReceived.Fire(frame);
    });
    _inner.OnConnected().Subscribe(lifetime, [this](const bool& open) {
      _counts->opening = false;
      _onConnected.Fire(open);
    });
  }

  flow::ISignal<std::string>& OnError() override { return _onError; }
  flow::ISignal<Ref<RpcFrame>>& OnFrameReceived() override { return _onFrameReceived; }
  flow::ISignal<bool>& OnConnected() override { return _onConnected; }
  void Connect() override { _inner.Connect(); }
  void Send(Ref<RpcFrame> frame) override {
    ++_counts->framesSent;
    // The name must be read before the frame is moved into the inner transport.
    _calls->Add(frame->MethodName.Value());
    _inner.Send(std::move(frame));
  }
  std::string Address() const override { return _inner.Address(); }

 private:
  AsyncTcpTransport _inner;
  std::shared_ptr<TrafficMeter::Connection> _counts;
  std::shared_ptr<TrafficMeter::CallLog> _calls;
  flow::Signal<std::string> _onError;
  flow::Signal<Ref<RpcFrame>> _onFrameReceived;
  flow::Signal<bool> _onConnected;
};

}  // namespace

RpcClient2::TransportFactory TrafficMeter::Factory() {
  // The factory holds a pointer to the meter, so the meter must outlive every use of it. Records
  // are never removed; a reconnection adds another.
  return [this](const Lifetime& connection, IDispatcher& dispatcher, const std::string& host, int port) {
    auto counts = std::make_shared<Connection>();
    _connections.push_back(counts);
    return std::make_shared<MeteredTransport>(connection, dispatcher, host, port, counts, _calls);
  };
}

void TrafficMeter::CallLog::Add(std::string_view method) {
  auto found = _ids.find(method);
  if (found == _ids.end()) {
    // The map's key must view this stored copy, because the caller's `method` may not outlive the
    // call.
    const std::string& name = _names.emplace_back(method);
    found = _ids.emplace(name, static_cast<std::uint32_t>(_names.size() - 1)).first;
  }
  // The calls A, A, B, A become the runs A×2, B×1, A×1 over two stored names. A new run starts at
  // 0 because the line below counts the call.
  if (_runs.empty() || _runs.back().name != found->second) _runs.push_back(Run{found->second, 0});
  ++_runs.back().count;
}

std::vector<std::string> TrafficMeter::CallLog::All() const {
  std::vector<std::string> all;
  for (const Run& run : _runs) all.insert(all.end(), run.count, _names[run.name]);
  return all;
}

long TrafficMeter::CallLog::Of(std::string_view method) const {
  const auto found = _ids.find(method);
  if (found == _ids.end()) return 0;
  long count = 0;
  // A name can have several runs, so all are summed: A gives 3 in the calls A, A, B, A.
  for (const Run& run : _runs)
    if (run.name == found->second) count += run.count;
  return count;
}

std::vector<std::string> TrafficMeter::Calls() const { return _calls->All(); }
long TrafficMeter::CallsOf(std::string_view method) const { return _calls->Of(method); }

bool TrafficMeter::Opening() const {
  for (const auto& connection : _connections)
    if (connection->opening && !connection->ended) return true;
  return false;
}

// Returns copies, so the counts in the result do not move on with later traffic.
std::vector<TrafficMeter::Connection> TrafficMeter::Open() const {
  std::vector<Connection> open;
  for (const auto& connection : _connections)
    if (!connection->opening && !connection->ended) open.push_back(*connection);
  return open;
}

}  // namespace orbisk::journeys
