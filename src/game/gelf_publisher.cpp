#include "game/gelf_publisher.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <ctime>
#include <optional>

namespace orbisk {
namespace {

std::optional<sockaddr_in> LookUpIpv4(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  sockaddr_in address = *reinterpret_cast<sockaddr_in*>(found->ai_addr);
  ::freeaddrinfo(found);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

int LocalSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local.tm_sec % 60;
}

}  // namespace

struct GelfPublisher::Endpoint {
  sockaddr_in collector{};
  std::optional<std::uint32_t> ownAddress;
};

GelfPublisher::GelfPublisher(std::string remoteHostname, int remoteHostPort)
    : _hostname(std::move(remoteHostname)), _port(remoteHostPort), _endpoint(std::make_unique<Endpoint>()) {
  _resolver = std::thread([this] { Resolve(); });
}

GelfPublisher::~GelfPublisher() { WaitForLookup(); }

void GelfPublisher::WaitForLookup() {
  if (_resolver.joinable()) _resolver.join();
}

void GelfPublisher::Resolve() {
  auto collector = LookUpIpv4(_hostname, _port);
  if (!collector) return;
  _endpoint->collector = *collector;
  char name[256] = {};
  if (::gethostname(name, sizeof name - 1) == 0) {
    if (auto own = LookUpIpv4(name, 0)) _endpoint->ownAddress = ntohl(own->sin_addr.s_addr);
  }
  _ready.store(true, std::memory_order_release);
}

Bytes GelfPublisher::Compress(std::string_view text) {
  z_stream stream{};
  // 15 + 16: a gzip member rather than a bare zlib stream.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  Bytes out(deflateBound(&stream, text.size()) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return result == Z_STREAM_END ? out : Bytes{};
}

std::vector<Bytes> GelfPublisher::Datagrams(ByteView compressed, const std::array<std::uint8_t, 8>& messageId) {
  if (compressed.size() <= MaxMessageSizeInUdp) return {Bytes(compressed.begin(), compressed.end())};
  const std::size_t last = compressed.size() / MaxMessageSizeInChunk;
  const std::size_t count = last + 1;
  if (count > MaxNumberOfChunksAllowed) return {};
  std::vector<Bytes> datagrams;
  for (std::size_t i = 0; i <= last; ++i) {
    Bytes datagram = {0x1e, 0x0f};
    datagram.insert(datagram.end(), messageId.begin(), messageId.end());
    datagram.push_back(static_cast<std::uint8_t>(i));
    datagram.push_back(static_cast<std::uint8_t>(count));
    const std::size_t from = i * MaxMessageSizeInChunk;
    const std::size_t size = std::min(MaxMessageSizeInChunk, compressed.size() - from);
    const ByteView chunk = compressed.subspan(from, size);
    datagram.insert(datagram.end(), chunk.begin(), chunk.end());
    datagrams.push_back(std::move(datagram));
  }
  return datagrams;
}

std::array<std::uint8_t, 8> GelfPublisher::MessageId(std::uint32_t ownAddress, int seconds, ByteView compressed) {
  std::array<bool, 64> bits{};
  std::size_t position = 0;
  auto put = [&](std::uint64_t value, int width) {
    for (int j = width - 1; j >= 0; --j) bits[position++] = (value >> j) & 1;
  };
  put((ownAddress >> 8) & 0xff, 8);
  put(ownAddress & 0xff, 8);
  put(static_cast<std::uint64_t>(seconds) & 0x3f, 6);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(compressed.data(), compressed.size(), digest, &length, EVP_md5(), nullptr);
  for (int i = 0; i < 5; ++i) put(digest[i], 8);
  std::array<std::uint8_t, 8> id{};
  for (std::size_t k = 0; k < 8; ++k) {
    for (std::size_t i = 0; i < 8; ++i) id[k] |= static_cast<std::uint8_t>(bits[8 * k + i] << i);
  }
  return id;
}

void GelfPublisher::Publish(const GelfMessage& message) {
  if (!Ready()) return;
  try {
    const Bytes compressed = Compress(message.ToJson());
    if (compressed.empty()) return;
    std::array<std::uint8_t, 8> id{};
    if (compressed.size() > MaxMessageSizeInUdp) {
      const auto& ownAddress = _endpoint->ownAddress;
      if (!ownAddress) return;
      id = MessageId(*ownAddress, LocalSeconds(), compressed);
    }
    for (const Bytes& datagram : Datagrams(compressed, id)) {
      int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
      if (socket < 0) return;
      ::sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&_endpoint->collector),
               sizeof _endpoint->collector);
      ::close(socket);
    }
  } catch (...) {
    // A record that cannot be sent is lost; the log must not fail its caller.
  }
}

}  // namespace orbisk
