/*
 * Carries RPC frames over a WebSocket binding through step functions that run again for as long as
 * they return true. The connect routine opens the socket, then starts one routine that empties the
 * send queue and one that feeds received messages to a FrameDecoder. All three reach the shared
 * State through weak pointers and end once it is gone. When the lifetime ends, the binding is
 * closed before the routines are stopped and their host released, after which Connect throws.
 */
#include "net/async_tcp_web_socket_transport.h"

#include <deque>
#include <exception>

#include "core/errors.h"
#include "core/flow/signal.h"
#include "net/frame_codec.h"
#include "protocol/messages.h"

namespace orbisk {

namespace {

// The search resumes after the inserted text, so a replacement is never searched again. Every
// occurrence changes, not only a leading one.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

// Owned by the transport and by the action it adds to its lifetime, so it lasts until both have
// let go of it.
struct AsyncTcpWebSocketTransport::State {
  explicit State(const Lifetime& lifetime) : onError(lifetime), onFrameReceived(lifetime), onConnected(lifetime) {}

  flow::Signal<std::string> onError;
  flow::Signal<Ref<RpcFrame>> onFrameReceived;
  flow::Signal<bool> onConnected;
  std::unique_ptr<IWebSocketBinding> binding;
  std::shared_ptr<IRoutineHost> routines;
  std::deque<Ref<RpcFrame>> queue;
  std::string uri;

  // Takes a failure text from the binding, if it has one, and fires it.
  bool ReportBindingError() {
    auto error = binding->Error();
    if (!error) return false;
    onError.Fire(*error);
    return true;
  }

  static IRoutineHost::Step ConnectRoutine(const std::weak_ptr<State>& weak);
  static IRoutineHost::Step SendRoutine(const std::weak_ptr<State>& weak);
  static IRoutineHost::Step ReceiveRoutine(const std::weak_ptr<State>& weak);
};

IRoutineHost::Step AsyncTcpWebSocketTransport::State::ConnectRoutine(const std::weak_ptr<State>& weak) {
  enum class Stage { WaitFrame, Connect, Connecting };
  return [weak, stage = Stage::WaitFrame]() mutable {
    auto state = weak.lock();
    if (!state) return false;
    switch (stage) {
      case Stage::WaitFrame: stage = Stage::Connect; return true;
      case Stage::Connect:
        state->binding->Connect();
        stage = Stage::Connecting;
        [[fallthrough]];
      case Stage::Connecting:
        if (state->binding->Connecting()) return true;
        break;
    }
    if (state->ReportBindingError()) return false;
    state->onConnected.Fire(true);
    // Started only now, so frames passed to Send earlier wait in the queue until the connection is
    // open.
    state->routines->Start(SendRoutine(weak));
    state->routines->Start(ReceiveRoutine(weak));
    return false;
  };
}

IRoutineHost::Step AsyncTcpWebSocketTransport::State::SendRoutine(const std::weak_ptr<State>& weak) {
  return [weak, buffer = Bytes()]() mutable {
    auto state = weak.lock();
    if (!state) return false;
    while (!state->queue.empty()) {
      // Taken off the queue before sending, because an OnError handler may end the lifetime, which
      // clears the queue; a later pop_front would then hit an empty deque.
      const auto frame = std::move(state->queue.front());
      state->queue.pop_front();
      // AppendFrame adds to what is there, so without this the previous frame would be sent again.
      buffer.clear();
      AppendFrame(buffer, *frame);
      state->binding->Send(buffer);
      state->ReportBindingError();
    }
    return true;
  };
}

IRoutineHost::Step AsyncTcpWebSocketTransport::State::ReceiveRoutine(const std::weak_ptr<State>& weak) {
  // Every body is decoded, an empty one too. A length above the limit is reported and ends receiving; a body that
  // does not decode raises its failure from the routine, which ends it.
  return [weak, decoder = std::make_shared<FrameDecoder>(FrameDecoder::Bodies::All)]() {
    auto state = weak.lock();
    if (!state) return false;
    auto message = state->binding->Recv();
    // Checked before the message is used: bytes returned together with an error are not decoded.
    if (state->ReportBindingError()) return false;
    // The decoder steps even when no message came, so that frames left from an earlier one still
    // get out. A message with two full frames takes four steps: length, body, length, body.
    if (message) decoder->Append(*message);
    Ref<RpcFrame> frame;
    try {
      decoder->Step(frame);
    } catch (const PacketSizeError& e) {
      state->onError.Fire(e.what());
      return false;
    }
    if (frame) state->onFrameReceived.Fire(frame);
    return true;
  };
}

AsyncTcpWebSocketTransport::AsyncTcpWebSocketTransport(const Lifetime& lifetime, std::string_view host, int port,
                                                       std::shared_ptr<IRoutineHost> routines,
                                                       const WebSocketBindingFactory& binding)
    : _state(std::make_shared<State>(lifetime)) {
  if (!routines) throw ArgumentNullError("routines");
  _state->uri = MakeUri(host, port);
  _state->binding = binding ? binding(_state->uri) : std::make_unique<PlaceholderWebSocketBinding>(_state->uri);
  if (!_state->binding) throw ArgumentNullError("binding");
  _state->routines = std::move(routines);
  lifetime.AddAction([state = _state] {
    // Caught so that a failing close still lets the queue be cleared and the routines be stopped.
    try {
      state->binding->Close();
    } catch (...) {
      const auto error = std::current_exception();
      state->onError.Fire(ExceptionMessage(error) + ", " + ExceptionStackTrace(error));
    }
    state->queue.clear();
    state->routines->StopAll();
    state->routines.reset();
  });
}

AsyncTcpWebSocketTransport::~AsyncTcpWebSocketTransport() = default;

std::string AsyncTcpWebSocketTransport::MakeUri(std::string_view host, int port) {
  std::string uri(host);
  if (uri.starts_with("http://"))
    uri = ReplaceAll(uri, "http://", "ws://");
  else if (uri.starts_with("https://"))
    uri = ReplaceAll(uri, "https://", "wss://");
  if (!uri.starts_with("ws://") && !uri.starts_with("wss://")) uri = (port == 443 ? "wss://" : "ws://") + uri;
  return uri + ":" + std::to_string(port);
}

flow::ISignal<std::string>& AsyncTcpWebSocketTransport::OnError() { return _state->onError; }
flow::ISignal<Ref<RpcFrame>>& AsyncTcpWebSocketTransport::OnFrameReceived() { return _state->onFrameReceived; }
flow::ISignal<bool>& AsyncTcpWebSocketTransport::OnConnected() { return _state->onConnected; }

void AsyncTcpWebSocketTransport::Connect() {
  if (!_state->routines) throw ObjectDisposedError("AsyncTcpWebSocketTransport");
  _state->routines->Start(State::ConnectRoutine(_state));
}

void AsyncTcpWebSocketTransport::Send(Ref<RpcFrame> frame) {
  // Refused at the caller, since the send routine later dereferences the frame without a check.
  if (!frame) throw ArgumentNullError("frame");
  _state->queue.push_back(std::move(frame));
}

std::string AsyncTcpWebSocketTransport::Address() const { return _state->uri; }

}  // namespace orbisk
