// The transport of the RPC client: one connection to the game server that carries frames. Every signal fires on
// the main thread. A transport serves one connection and is never reconnected.
#pragma once

#include <string>

#include "core/flow/signal.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

class IAsyncTcpTransport {
 public:
  virtual ~IAsyncTcpTransport() = default;
  // The reason, when connecting fails or the connection breaks.
  virtual flow::ISignal<std::string>& OnError() = 0;
  // Each frame received, in arrival order.
  virtual flow::ISignal<Ref<RpcFrame>>& OnFrameReceived() = 0;
  // True once the connection is open.
  virtual flow::ISignal<bool>& OnConnected() = 0;
  // Starts connecting and returns at once.
  virtual void Connect() = 0;
  // Queues a frame; frames sent before the connection is open leave once it is.
  virtual void Send(Ref<RpcFrame> frame) = 0;
  // For logs.
  virtual std::string Address() const = 0;
};

}  // namespace orbisk
