/*
 * Compresses a text record, cuts the result into datagrams and sends them one after another. The
 * Send that takes a text address only parses it and hands over to the other Send, which runs
 * CompressMessage, then GenerateMessageId if the result is too large for one datagram, then
 * Datagrams. Send and Datagrams test the size against the same limit, so a record gets an id
 * exactly when its datagrams need chunk headers.
 */
#include "game/udp_transport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/errors.h"

namespace orbisk {
namespace {

int LocalSeconds() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  // A leap second, which tm_sec reports as 60, becomes 0, so the result stays within 0 to 59.
  return local.tm_sec % 60;
}

}  // namespace

void UdpTransportClient::Send(ByteView datagram, const IpEndPoint& endpoint) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_addr.s_addr = htonl(endpoint.Address);
  target.sin_port = htons(endpoint.Port);
  const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket < 0) throw IoError(std::string("no socket: ") + std::strerror(errno));
  const auto sent =
      ::sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
  // Keeps the error of sendto, because close may overwrite errno before the error is reported.
  const int error = errno;
  ::close(socket);
  if (sent < 0) throw IoError(std::string("datagram not sent: ") + std::strerror(error));
}

UdpTransport::UdpTransport(std::unique_ptr<UdpTransportClient> client, std::optional<std::uint32_t> ownAddress)
    : _transportClient(std::move(client)), _ownAddress(ownAddress) {}

void UdpTransport::Send(const IpEndPoint& target, std::string_view message) const {
  const Bytes compressed = CompressMessage(message);
  std::array<std::uint8_t, 8> id{};
  if (compressed.size() > MaxMessageSizeInUdp) {
    auto generated = GenerateMessageId(compressed);
    // Thrown before the first datagram leaves, so no part of the record is sent.
    if (!generated) throw InvalidOperationError("no IPv4 address of this machine for the record's id");
    id = *generated;
  }
  // For a record over the chunk limit the list is empty: nothing is sent and Send returns
  // normally. If the client throws midway, the earlier chunks have already gone out.
  for (const Bytes& datagram : Datagrams(compressed, id)) _transportClient->Send(datagram, target);
}

void UdpTransport::Send(const std::string& serverIpAddress, int serverPort, std::string_view message) const {
  in_addr address{};
  if (::inet_pton(AF_INET, serverIpAddress.c_str(), &address) != 1) {
    throw ArgumentError("not an IPv4 address: " + serverIpAddress, "serverIpAddress");
  }
  // inet_pton stores the address in network order, while IpEndPoint holds host order.
  Send(IpEndPoint{ntohl(address.s_addr), static_cast<std::uint16_t>(serverPort)}, message);
}

Bytes UdpTransport::CompressMessage(std::string_view message) {
  z_stream stream{};
  // 15 + 16: a gzip member rather than a bare zlib stream.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw InvalidOperationError("the compressor did not start");
  }
  // deflateBound gives the upper limit of the compressed size, so the single deflate call with
  // Z_FINISH has room to end the stream.
  Bytes out(deflateBound(&stream, message.size()) + 32);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(message.data()));
  stream.avail_in = static_cast<uInt>(message.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  // The stream is released before the result is tested, so a failed run frees it too.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw InvalidOperationError("the record did not compress");
  return out;
}

std::optional<std::array<std::uint8_t, 8>> UdpTransport::GenerateMessageId(ByteView compressedMessage) const {
  if (!_ownAddress) return std::nullopt;
  return MessageId(*_ownAddress, LocalSeconds(), compressedMessage);
}

std::array<std::uint8_t, 8> UdpTransport::MessageId(std::uint32_t ownAddress, int seconds, ByteView compressed) {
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
    // The first bit of each group of eight lands in bit 0 of its byte, so an address octet of 1,
    // put as seven zeros and a one, becomes 0x80. The fields fill 8 + 8 + 6 + 40 = 62 bits, and
    // the last two stay zero.
    for (std::size_t i = 0; i < 8; ++i) id[k] |= static_cast<std::uint8_t>(bits[8 * k + i] << i);
  }
  return id;
}

std::array<std::uint8_t, 12> UdpTransport::ConstructChunkHeader(const std::array<std::uint8_t, 8>& messageId,
                                                                std::size_t chunkSequenceNumber,
                                                                std::size_t chunkCount) {
  std::array<std::uint8_t, 12> header{0x1e, 0x0f};
  std::copy(messageId.begin(), messageId.end(), header.begin() + 2);
  // The sequence number counts from 0. Both numbers are cut to one byte, which the limit of 128
  // chunks in Datagrams keeps lossless.
  header[10] = static_cast<std::uint8_t>(chunkSequenceNumber);
  header[11] = static_cast<std::uint8_t>(chunkCount);
  return header;
}

std::vector<Bytes> UdpTransport::Datagrams(ByteView compressed, const std::array<std::uint8_t, 8>& messageId) {
  if (compressed.size() <= MaxMessageSizeInUdp) return {Bytes(compressed.begin(), compressed.end())};
  // 20,000 bytes give last = 2 and count = 3: chunks of 8,180, 8,180 and 3,640 bytes.
  const std::size_t last = compressed.size() / MaxMessageSizeInChunk;
  const std::size_t count = last + 1;
  if (count > MaxNumberOfChunksAllowed) return {};
  std::vector<Bytes> datagrams;
  for (std::size_t i = 0; i <= last; ++i) {
    const auto header = ConstructChunkHeader(messageId, i, count);
    Bytes datagram(header.begin(), header.end());
    const std::size_t from = i * MaxMessageSizeInChunk;
    const std::size_t size = std::min(MaxMessageSizeInChunk, compressed.size() - from);
    const ByteView chunk = compressed.subspan(from, size);
    datagram.insert(datagram.end(), chunk.begin(), chunk.end());
    datagrams.push_back(std::move(datagram));
  }
  return datagrams;
}

}  // namespace orbisk
