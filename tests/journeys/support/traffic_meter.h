// TrafficMeter: the client's real TCP transports, counted. Each connection it makes keeps what it sent and what
// reached the main thread, so that a journey can compare them with the sandbox's counts and tell when nothing is on
// its way. It also keeps the name of every call sent, in order. Main thread only, like the transports' signals.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "net/rpc_client2.h"

namespace orbisk::journeys {

class TrafficMeter {
 public:
  struct Connection {
    bool opening = true;  // until the transport reports the connection open or failed
    bool ended = false;   // failed, or its lifetime ended
    std::size_t framesSent = 0, framesReceived = 0;
  };

  // Makes metered transports for the client's RPC client.
  RpcClient2::TransportFactory Factory();

  // A connection still opening that nobody has ended yet.
  bool Opening() const;
  // The connections that are open, oldest first.
  std::vector<Connection> Open() const;
  // Every call sent on any connection, by method name.
  const std::vector<std::string>& Calls() const noexcept { return *_calls; }

 private:
  std::vector<std::shared_ptr<Connection>> _connections;
  std::shared_ptr<std::vector<std::string>> _calls = std::make_shared<std::vector<std::string>>();
};

}  // namespace orbisk::journeys
