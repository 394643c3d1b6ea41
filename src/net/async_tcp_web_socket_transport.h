// AsyncTcpWebSocketTransport: the transport for builds that cannot open raw TCP connections. It carries the same
// length-prefixed frames inside binary WebSocket messages, and does its work in per-frame routines on the main
// thread instead of threads, so its signals fire on the main thread directly.
//
// Frame and message boundaries are independent: a frame may span messages and a message may hold several frames.
// The receive routine takes at most one length or one body per frame, and decodes every body, an empty one as an
// empty frame. No keep-alive is sent. The failures are texts on OnError: the binding's error, an oversized length
// (receiving then ends) or a failure to close; a body that does not decode raises from the receive routine, which
// ends it (the routine's host logs it).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "net/i_async_tcp_transport.h"
#include "net/routine_host.h"
#include "net/web_socket_binding.h"

namespace orbisk {

class AsyncTcpWebSocketTransport final : public IAsyncTcpTransport {
 public:
  // `routines` hosts this transport's routines only; when the lifetime ends the socket is closed, the queue
  // cleared and the routines stopped. Without a binding factory, the placeholder binding.
  AsyncTcpWebSocketTransport(const Lifetime& lifetime, std::string_view host, int port,
                             std::shared_ptr<IRoutineHost> routines, const WebSocketBindingFactory& binding = {});
  ~AsyncTcpWebSocketTransport() override;

  // "http://" becomes "ws://" and "https://" "wss://"; a host without a scheme gets "wss://" on port 443 and
  // "ws://" otherwise; then ":" and the port.
  static std::string MakeUri(std::string_view host, int port);

  flow::ISignal<std::string>& OnError() override;
  flow::ISignal<Ref<RpcFrame>>& OnFrameReceived() override;
  flow::ISignal<bool>& OnConnected() override;
  void Connect() override;
  void Send(Ref<RpcFrame> frame) override;
  // The URI.
  std::string Address() const override;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace orbisk
