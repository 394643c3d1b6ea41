#include "services/analytics/socket_ping.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace orbisk {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWaitMilliseconds = 5'000;

// Closes the socket on every way out.
struct Socket {
  int fd;
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
};

// The round trip of one echo, or none when the system refuses the socket or nothing answers.
std::optional<std::int32_t> IcmpEcho(const sockaddr_in& target) {
  Socket socket{::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP)};
  if (socket.fd < 0) return std::nullopt;
  icmphdr request{};
  request.type = ICMP_ECHO;
  request.un.echo.sequence = htons(1);
  const auto start = Clock::now();
  if (::sendto(socket.fd, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0)
    return std::nullopt;
  pollfd wait{socket.fd, POLLIN, 0};
  if (::poll(&wait, 1, kWaitMilliseconds) <= 0) return std::nullopt;
  icmphdr reply{};
  if (::recv(socket.fd, &reply, sizeof reply, 0) < static_cast<ssize_t>(sizeof reply) || reply.type != ICMP_ECHOREPLY)
    return std::nullopt;
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// How long a TCP connection to the address takes to open; none when it is refused or does not open in time.
std::optional<std::int32_t> TcpConnect(const sockaddr_storage& target, socklen_t size) {
  Socket socket{::socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)};
  if (socket.fd < 0) return std::nullopt;
  const auto start = Clock::now();
  if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&target), size) < 0 && errno != EINPROGRESS)
    return std::nullopt;
  pollfd wait{socket.fd, POLLOUT, 0};
  if (::poll(&wait, 1, kWaitMilliseconds) <= 0) return std::nullopt;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &length) < 0 || error != 0) return std::nullopt;
  return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// What the ping's thread writes and the main thread reads; shared, so that a ping given up on can go on alone.
struct PingState {
  std::atomic<std::int32_t> milliseconds{0};
  std::atomic<bool> done{false};
  void Finish(std::int32_t value) {
    milliseconds.store(value, std::memory_order_relaxed);
    done.store(true, std::memory_order_release);
  }
};

void Ping(const std::string& address, std::uint16_t port, PingState& state) {
  sockaddr_storage target{};
  socklen_t size = 0;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&target);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&target);
  if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    size = sizeof *v4;
    if (auto echo = IcmpEcho(*v4)) return state.Finish(*echo);
    v4->sin_port = htons(port);
  } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    size = sizeof *v6;
  }
  if (size == 0) return;
  if (auto connect = TcpConnect(target, size)) state.Finish(*connect);
  // Unanswered: the meter gives up on its own.
}

class SocketPing final : public IPingPlatform::IPing {
 public:
  SocketPing(const std::string& address, std::uint16_t port) {
    // Never waited for: the main thread must not stall on a host that does not answer.
    std::thread([state = _state, address, port] { Ping(address, port, *state); }).detach();
  }
  bool Done() const override { return _state->done.load(std::memory_order_acquire); }
  std::int32_t Milliseconds() const override { return _state->milliseconds.load(std::memory_order_relaxed); }

 private:
  std::shared_ptr<PingState> _state = std::make_shared<PingState>();
};

}  // namespace

std::uint16_t SocketPingPlatform::PortOf(const std::string& address) {
  if (std::ranges::count(address, ':') != 1) return 443;
  const std::string text = address.substr(address.find(':') + 1);
  try {
    const int port = std::stoi(text);
    return port > 0 && port < 65536 ? static_cast<std::uint16_t>(port) : 443;
  } catch (...) {
    return 443;
  }
}

std::optional<std::string> SocketPingPlatform::Resolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  char text[INET6_ADDRSTRLEN] = {};
  const void* address = found->ai_family == AF_INET
                            ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr)
                            : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(found->ai_addr)->sin6_addr);
  const bool written = ::inet_ntop(found->ai_family, address, text, sizeof text) != nullptr;
  ::freeaddrinfo(found);
  if (!written) return std::nullopt;
  return std::string(text);
}

std::unique_ptr<IPingPlatform::IPing> SocketPingPlatform::Start(const std::string& address) {
  return std::make_unique<SocketPing>(address, _fallbackPort);
}

}  // namespace orbisk
