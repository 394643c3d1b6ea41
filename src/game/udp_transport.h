// UdpTransport: sends one log record to the collector as gzip-compressed bytes over UDP. A record of up to 8,192
// compressed bytes is one datagram; a larger one goes out in chunks of 8,180 bytes behind a 12-byte header, at most
// 128 of them (a larger record is dropped). UdpTransportClient opens a socket of its own for every datagram, so
// records from several threads never share one.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/bytes.h"

namespace orbisk {

// An IPv4 address and port, both in host order.
struct IpEndPoint {
  std::uint32_t Address = 0;
  std::uint16_t Port = 0;
};

class UdpTransportClient {
 public:
  virtual ~UdpTransportClient() = default;
  // Sends the bytes as one datagram; throws IoError when the socket refuses.
  virtual void Send(ByteView datagram, const IpEndPoint& endpoint);
};

class UdpTransport {
 public:
  static constexpr std::size_t MaxMessageSizeInUdp = 8192;
  static constexpr std::size_t MaxMessageSizeInChunk = 8180;
  static constexpr std::size_t MaxNumberOfChunksAllowed = 128;
  static constexpr std::string_view Scheme = "udp";

  // `ownAddress` is the machine's own IPv4 address, part of every chunked record's id; without one a record that
  // needs chunks cannot be sent.
  UdpTransport(std::unique_ptr<UdpTransportClient> client, std::optional<std::uint32_t> ownAddress);

  // Compresses and sends one record; throws what the client throws, and InvalidOperationError for a chunked record
  // without an own address.
  void Send(const IpEndPoint& target, std::string_view message) const;
  // The same to an address given as dotted text; throws ArgumentError for text that is no IPv4 address.
  void Send(const std::string& serverIpAddress, int serverPort, std::string_view message) const;

  // The gzip member of the text.
  static Bytes CompressMessage(std::string_view message);
  // The chunk id of a compressed record: none without an own address.
  std::optional<std::array<std::uint8_t, 8>> GenerateMessageId(ByteView compressedMessage) const;
  // The id from the own address, the local time's seconds and the first five bytes of the record's MD5, packed most
  // significant bit first.
  static std::array<std::uint8_t, 8> MessageId(std::uint32_t ownAddress, int seconds, ByteView compressed);
  static std::array<std::uint8_t, 12> ConstructChunkHeader(const std::array<std::uint8_t, 8>& messageId,
                                                           std::size_t chunkSequenceNumber, std::size_t chunkCount);
  // The datagrams of one compressed record: itself, its chunks, or none when it needs more than 128.
  static std::vector<Bytes> Datagrams(ByteView compressed, const std::array<std::uint8_t, 8>& messageId);

 private:
  std::unique_ptr<UdpTransportClient> _transportClient;
  std::optional<std::uint32_t> _ownAddress;
};

}  // namespace orbisk
