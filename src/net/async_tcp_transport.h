// AsyncTcpTransport: a plain TCP connection that runs a frame channel and fires its events on the main thread.
//
// Connect starts a short-lived thread that opens the connection and starts the channel. Ending the connection's
// lifetime shuts the stream, closes the channel and drops every report still on its way, so ending a connection
// never raises an error upstream and never waits on the peer. A connect still in progress then is left to finish
// on its own and closes what it opened.
#pragma once

#include <memory>
#include <string>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "net/async_stream_rpc_channel.h"
#include "net/i_async_tcp_transport.h"

namespace orbisk {

class AsyncTcpTransport final : public IAsyncTcpTransport {
 public:
  // The dispatcher must outlive every connection it serves (it is the game's).
  AsyncTcpTransport(const Lifetime& lifetime, IDispatcher& dispatcher, std::string host, int port,
                    AsyncStreamRpcChannel::Options channel = {});
  ~AsyncTcpTransport() override;

  flow::ISignal<std::string>& OnError() override;
  flow::ISignal<Ref<RpcFrame>>& OnFrameReceived() override;
  flow::ISignal<bool>& OnConnected() override;
  // InvalidOperationError "Already connecting" on a second call.
  void Connect() override;
  // Dropped silently before Connect.
  void Send(Ref<RpcFrame> frame) override;
  // "http://host:port".
  std::string Address() const override;

 private:
  struct Shared;
  std::shared_ptr<Shared> _shared;
};

}  // namespace orbisk
