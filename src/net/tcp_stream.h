// A TCP connection as a byte stream (no TLS). Connect resolves the host name and opens the connection, blocking.
#pragma once

#include <memory>
#include <string>

#include "net/byte_stream.h"

namespace orbisk {

class TcpStream final : public IByteStream {
 public:
  // Throws IoError with the resolver's or the system's message.
  static std::unique_ptr<TcpStream> Connect(const std::string& host, int port);
  ~TcpStream() override;

  std::size_t ReadSome(std::span<std::uint8_t> into) override;
  void WriteAll(ByteView bytes) override;
  void Shutdown() noexcept override;

 private:
  struct Impl;
  explicit TcpStream(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk
