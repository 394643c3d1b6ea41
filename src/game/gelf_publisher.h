// GelfPublisher: sends records to the log collector as gzip-compressed GELF over UDP, one socket per datagram;
// records above 8,192 compressed bytes go out in chunks of 8,180 behind a 12-byte header, at most 128 of them.
//
// The collector's name and the machine's own IPv4 address (part of each chunked record's id) are looked up once,
// on a thread of its own; records published before that is done, or when it failed, are lost. Publish is safe from
// any thread and never throws.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/gelf_message.h"
#include "protocol/bytes.h"

namespace orbisk {

class GelfPublisher {
 public:
  static constexpr std::size_t MaxMessageSizeInUdp = 8192;
  static constexpr std::size_t MaxMessageSizeInChunk = 8180;
  static constexpr std::size_t MaxNumberOfChunksAllowed = 128;

  GelfPublisher(std::string remoteHostname, int remoteHostPort);
  ~GelfPublisher();
  GelfPublisher(const GelfPublisher&) = delete;
  GelfPublisher& operator=(const GelfPublisher&) = delete;

  void Publish(const GelfMessage& message);
  // True once the collector's address is known.
  bool Ready() const noexcept { return _ready.load(std::memory_order_acquire); }
  // Blocks until the lookup has ended, for tests.
  void WaitForLookup();

  // The gzip member of the text.
  static Bytes Compress(std::string_view text);
  // The datagrams of one compressed record: itself, its chunks, or none when it needs more than 128.
  static std::vector<Bytes> Datagrams(ByteView compressed, const std::array<std::uint8_t, 8>& messageId);
  // The chunk id: the third and fourth byte of the own address, the local time's seconds and the first five bytes
  // of the record's MD5, packed most significant bit first.
  static std::array<std::uint8_t, 8> MessageId(std::uint32_t ownAddress, int seconds, ByteView compressed);

 private:
  struct Endpoint;
  void Resolve();

  std::string _hostname;
  int _port;
  std::unique_ptr<Endpoint> _endpoint;
  std::atomic<bool> _ready{false};
  std::thread _resolver;
};

}  // namespace orbisk
