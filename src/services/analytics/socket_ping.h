// SocketPingPlatform: the machine's own name lookup and ping. A ping is one ICMP echo where the system lets a
// program send one without privileges; where it does not, the time a TCP connection to the server's port takes to
// open stands in for it. Each ping runs on a thread of its own that nothing waits for; the answer is read from the
// main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "services/analytics/ping_meter.h"

namespace orbisk {

class SocketPingPlatform final : public IPingPlatform {
 public:
  // `fallbackPort` is the port that the TCP stand-in connects to.
  explicit SocketPingPlatform(std::uint16_t fallbackPort) : _fallbackPort(fallbackPort) {}

  std::optional<std::string> Resolve(const std::string& host) override;
  std::unique_ptr<IPing> Start(const std::string& address) override;

  // The port of "host:port", else 443 (what the game's connection uses without one).
  static std::uint16_t PortOf(const std::string& address);

 private:
  std::uint16_t _fallbackPort;
};

}  // namespace orbisk
