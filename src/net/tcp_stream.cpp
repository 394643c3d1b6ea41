#include "net/tcp_stream.h"

#include <sys/socket.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "core/errors.h"

namespace orbisk {

struct TcpStream::Impl {
  asio::io_context io;
  asio::ip::tcp::socket socket{io};
};

TcpStream::TcpStream(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
TcpStream::~TcpStream() = default;

std::unique_ptr<TcpStream> TcpStream::Connect(const std::string& host, int port) {
  auto impl = std::make_unique<Impl>();
  asio::error_code error;
  asio::ip::tcp::resolver resolver(impl->io);
  const auto endpoints = resolver.resolve(host, std::to_string(port), error);
  if (error) throw IoError(error.message());
  asio::connect(impl->socket, endpoints, error);
  if (error) throw IoError(error.message());
  impl->socket.set_option(asio::ip::tcp::no_delay(true), error);
  return std::unique_ptr<TcpStream>(new TcpStream(std::move(impl)));
}

std::size_t TcpStream::ReadSome(std::span<std::uint8_t> into) {
  asio::error_code error;
  const auto count = _impl->socket.read_some(asio::buffer(into.data(), into.size()), error);
  if (error == asio::error::eof) return 0;
  if (error) throw IoError(error.message());
  return count;
}

void TcpStream::WriteAll(ByteView bytes) {
  asio::error_code error;
  asio::write(_impl->socket, asio::buffer(bytes.data(), bytes.size()), error);
  if (error) throw IoError(error.message());
}

void TcpStream::Shutdown() noexcept {
  // The system call itself, which wakes the other threads' blocking calls on the socket; the socket object is not
  // touched, so this is safe beside them. The descriptor is closed with the stream.
  ::shutdown(_impl->socket.native_handle(), SHUT_RDWR);
}

}  // namespace orbisk
