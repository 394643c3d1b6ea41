// TrafficMeter: the client's real TCP transports, counted. Each connection it makes keeps what it sent and what
// reached the main thread, so that a journey can compare them with the sandbox's counts and tell when nothing is on
// its way. It also keeps the name of every call sent, in order. Main thread only, like the transports' signals.
//
// The calls are kept as runs of one name, each name once: a benchmark's burst sends tens of thousands of calls inside
// the client's measured time, and a list of their names grew by a string a call (a block of its own for a long name),
// its storage doubled and copied inside a burst and kept for the whole run among the client's own short-lived blocks,
// so that the heap grew on fresh pages in every large burst.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Every call sent on any connection, by method name, in order.
  std::vector<std::string> Calls() const;
  // How many calls of `method` were sent.
  long CallsOf(std::string_view method) const;

  // The calls sent, in order: runs of calls of one name.
  class CallLog {
   public:
    void Add(std::string_view method);
    std::vector<std::string> All() const;
    long Of(std::string_view method) const;

   private:
    struct Run {
      std::uint32_t name = 0;  // in _names
      std::uint32_t count = 0;
    };
    std::deque<std::string> _names;                            // a deque, so that the names never move
    std::unordered_map<std::string_view, std::uint32_t> _ids;  // views of _names
    std::vector<Run> _runs;
  };

 private:
  std::vector<std::shared_ptr<Connection>> _connections;
  std::shared_ptr<CallLog> _calls = std::make_shared<CallLog>();
};

}  // namespace orbisk::journeys
