#include "net/async_tcp_transport.h"

#include <exception>
#include <mutex>
#include <thread>

#include "core/errors.h"
#include "core/log.h"
#include "net/tcp_stream.h"

namespace orbisk {

// What the connect thread and the dispatched reports share with the transport; each of them holds it, so a report
// that arrives after the transport was dropped finds its signals (without subscribers) rather than freed memory.
struct AsyncTcpTransport::Shared {
  Shared(const Lifetime& lifetime, IDispatcher& dispatcher, std::string host, int port,
         AsyncStreamRpcChannel::Options options)
      : lifetime(lifetime),
        dispatcher(dispatcher),
        host(std::move(host)),
        port(port),
        options(std::move(options)),
        onError(lifetime),
        onFrameReceived(lifetime),
        onConnected(lifetime) {}

  Lifetime lifetime;
  IDispatcher& dispatcher;
  std::string host;
  int port;
  AsyncStreamRpcChannel::Options options;
  flow::Signal<std::string> onError;
  flow::Signal<Ref<RpcFrame>> onFrameReceived;
  flow::Signal<bool> onConnected;

  std::mutex mutex;
  std::shared_ptr<AsyncStreamRpcChannel> channel;

  std::shared_ptr<AsyncStreamRpcChannel> Channel() {
    std::lock_guard lock(mutex);
    return channel;
  }
  std::shared_ptr<AsyncStreamRpcChannel> TakeChannel() {
    std::lock_guard lock(mutex);
    return std::exchange(channel, nullptr);
  }

  // Fires on the main thread, unless the connection has ended by then.
  template <class Fire>
  static void DispatchReport(const std::shared_ptr<Shared>& shared, Fire fire) {
    shared->dispatcher.Dispatch([shared, fire = std::move(fire)] {
      if (!shared->lifetime.IsTerminated()) fire(*shared);
    });
  }

  static void ConnectRun(const std::shared_ptr<Shared>& shared, const std::shared_ptr<AsyncStreamRpcChannel>& channel) {
    try {
      std::shared_ptr<TcpStream> stream = TcpStream::Connect(shared->host, shared->port);
      shared->lifetime.AddAction([stream] { stream->Shutdown(); });
      std::weak_ptr<Shared> weak = shared;
      shared->lifetime.AddAction([weak] {
        if (auto strong = weak.lock()) {
          if (auto taken = strong->TakeChannel()) taken->CloseAndJoin();
        }
      });
      channel->Start(stream);
      DispatchReport(shared, [](Shared& s) { s.onConnected.Fire(true); });
    } catch (const std::exception& e) {
      DispatchReport(shared, [reason = std::string(e.what())](Shared& s) { s.onError.Fire(reason); });
    }
  }
};

AsyncTcpTransport::AsyncTcpTransport(const Lifetime& lifetime, IDispatcher& dispatcher, std::string host, int port,
                                     AsyncStreamRpcChannel::Options channel)
    : _shared(std::make_shared<Shared>(lifetime, dispatcher, std::move(host), port, std::move(channel))) {}

AsyncTcpTransport::~AsyncTcpTransport() = default;

flow::ISignal<std::string>& AsyncTcpTransport::OnError() { return _shared->onError; }
flow::ISignal<Ref<RpcFrame>>& AsyncTcpTransport::OnFrameReceived() { return _shared->onFrameReceived; }
flow::ISignal<bool>& AsyncTcpTransport::OnConnected() { return _shared->onConnected; }

void AsyncTcpTransport::Connect() {
  std::weak_ptr<Shared> weak = _shared;
  auto channel = std::make_shared<AsyncStreamRpcChannel>(
      [weak](const Ref<RpcFrame>& frame) {
        if (auto shared = weak.lock())
          Shared::DispatchReport(shared, [frame](Shared& s) { s.onFrameReceived.Fire(frame); });
      },
      [weak](const std::string& reason) {
        if (auto shared = weak.lock()) Shared::DispatchReport(shared, [reason](Shared& s) { s.onError.Fire(reason); });
      },
      _shared->options);
  {
    std::lock_guard lock(_shared->mutex);
    if (_shared->channel) {
      Log::Error("AsyncTcpTransport: Already connecting");
      throw InvalidOperationError("Already connecting");
    }
    _shared->channel = channel;
  }
  // The thread ends by itself; ending the lifetime never waits for it (a connect may hang on a dead host).
  std::thread([shared = _shared, channel] { Shared::ConnectRun(shared, channel); }).detach();
}

void AsyncTcpTransport::Send(Ref<RpcFrame> frame) {
  if (auto channel = _shared->Channel()) channel->Send(std::move(frame));
}

std::string AsyncTcpTransport::Address() const {
  return "http://" + _shared->host + ":" + std::to_string(_shared->port);
}

}  // namespace orbisk
