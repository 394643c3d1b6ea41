#include "net/async_tcp_transport.h"

#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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

  // The reports of the connection's threads, in the order they came, for the main thread: a frame, or another
  // report. A burst of frames read before the main thread's next pump waits there as one dispatched action that
  // fires them all, rather than as an action of its own for each frame.
  struct Report {
    Ref<RpcFrame> frame;
    std::function<void(Shared&)> other;
  };
  std::mutex reportsMutex;
  std::vector<Report> reports;
  std::vector<Report> spare;  // the last batch's, emptied

  std::shared_ptr<AsyncStreamRpcChannel> Channel() {
    std::lock_guard lock(mutex);
    return channel;
  }
  std::shared_ptr<AsyncStreamRpcChannel> TakeChannel() {
    std::lock_guard lock(mutex);
    return std::exchange(channel, nullptr);
  }

  // Fires on the main thread, after the reports queued before it, unless the connection has ended by then.
  static void DispatchReport(const std::shared_ptr<Shared>& shared, Report report) {
    bool first = false;
    {
      std::lock_guard lock(shared->reportsMutex);
      first = shared->reports.empty();
      shared->reports.push_back(std::move(report));
    }
    // Only the first report of a batch asks for a pump; the others join its batch.
    if (!first) return;
    auto batch = std::make_shared<Batch>(shared);
    shared->dispatcher.Dispatch([batch] { batch->Fire(); });
  }
  template <class Fire>
  static void DispatchReport(const std::shared_ptr<Shared>& shared, Fire fire) {
    DispatchReport(shared, Report{nullptr, std::move(fire)});
  }

  // The dispatched action of one batch of reports. Dropped unrun (the dispatcher's queue cleared), it drops the
  // reports waiting, as their own actions would have been, so that the next report asks for a pump again.
  struct Batch {
    explicit Batch(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() {
      if (fired) return;
      std::lock_guard lock(shared->reportsMutex);
      shared->reports.clear();
    }

    // On the main thread: every report queued so far, in order. A report may end the connection; what follows it
    // is then dropped. Each is let go as soon as it has fired.
    void Fire() {
      fired = true;
      // The two vectors trade places and keep their room, as the dispatcher's queue does: a burst grew the reports
      // by doublings on the reading thread, and a block that size let go at each batch is split again by the next.
      std::vector<Report> taken;
      {
        std::lock_guard lock(shared->reportsMutex);
        taken.swap(shared->spare);
        taken.swap(shared->reports);
      }
      for (Report& report : taken) {
        if (shared->lifetime.IsTerminated()) break;
        // As the dispatcher's pump does for each action: one report's failure is logged and the rest still fire.
        try {
          if (report.frame) {
            shared->onFrameReceived.Fire(std::exchange(report.frame, nullptr));
          } else {
            std::exchange(report.other, nullptr)(*shared);
          }
        } catch (...) {
          Log::Exception(std::current_exception());
        }
      }
      taken.clear();
      std::lock_guard lock(shared->reportsMutex);
      if (taken.capacity() > shared->spare.capacity()) shared->spare.swap(taken);
    }

    std::shared_ptr<Shared> shared;
    bool fired = false;
  };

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
        if (auto shared = weak.lock()) Shared::DispatchReport(shared, Shared::Report{frame, nullptr});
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
