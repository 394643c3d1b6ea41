/*
 * Resolves the collector on a background thread and sends records to it as JSON. The thread fills
 * in the endpoint and the transport, then publishes the transport's pointer, which is what Publish
 * checks before it touches either.
 */
#include "game/gelf_publisher.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>

namespace orbisk {
namespace {

std::optional<std::uint32_t> LookUpIpv4(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  // The AF_INET hint makes this cast valid; the first address found is taken, in host byte order.
  const std::uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return address;
}

}  // namespace

GelfPublisher::GelfPublisher(std::string remoteHostname, int remoteHostPort)
    : _remoteHostname(std::move(remoteHostname)), _remoteHostPort(remoteHostPort) {
  _resolver = std::thread([this] { Resolve(); });
}

// The thread writes to members, so it must end before they are destroyed; this can block while a
// lookup runs.
GelfPublisher::~GelfPublisher() { WaitForLookup(); }

void GelfPublisher::WaitForLookup() {
  if (_resolver.joinable()) _resolver.join();
}

void GelfPublisher::Resolve() {
  const auto collector = LookUpIpv4(_remoteHostname);
  if (!collector) return;
  _ipEndPoint = {*collector, static_cast<std::uint16_t>(_remoteHostPort)};
  std::optional<std::uint32_t> ownAddress;
  char name[256] = {};
  // The last byte stays zero, so even a truncated name is terminated. Without an own address the
  // transport is still made.
  if (::gethostname(name, sizeof name - 1) == 0) ownAddress = LookUpIpv4(name);
  _ownedTransport = std::make_unique<UdpTransport>(std::make_unique<UdpTransportClient>(), ownAddress);
  _udpTransport.store(_ownedTransport.get(), std::memory_order_release);
}

void GelfPublisher::Publish(const GelfMessage& message) {
  const UdpTransport* transport = _udpTransport.load(std::memory_order_acquire);
  if (!transport) return;
  try {
    transport->Send(_ipEndPoint, message.ToJson());
  } catch (...) {
    // A record that cannot be sent is lost; the log must not fail its caller.
  }
}

}  // namespace orbisk
