/*
 * Implements the server end of the network tests with blocking sockets on the loopback address.
 * LoopbackServer listens and turns each accepted connection into a LoopbackPeer, which writes
 * bytes or frames and reads them back. Reads and accepts first poll the descriptor with the time
 * that is left, so a silent client leads to a time-out and not to a hanging test. The io_context
 * belongs to the server and every peer's socket uses it, so a server must outlive its peers.
 */
#include "net/loopback_server.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include "net/frame_codec.h"
#include "protocol/messages.h"

namespace orbisk::testing {

namespace {

// Waits until the descriptor is readable; false on time-out.
bool WaitReadable(int fd, std::chrono::milliseconds timeout) {
  pollfd entry{fd, POLLIN, 0};
  // A positive result also covers a hang-up or a socket error; the read that follows then returns
  // at once and reports it. A failed poll gives -1 and counts as a time-out.
  return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

}  // namespace

struct LoopbackPeer::Impl {
  explicit Impl(asio::io_context& io) : socket(io) {}
  asio::ip::tcp::socket socket;
  // Kept with the connection because one read may bring in more than one frame; the surplus stays
  // here for the next ReadFrame.
  FrameDecoder decoder;
};

LoopbackPeer::LoopbackPeer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
LoopbackPeer::~LoopbackPeer() = default;

void LoopbackPeer::Write(ByteView bytes, bool oneByteAtATime) {
  asio::error_code error;
  if (!oneByteAtATime) {
    asio::write(_impl->socket, asio::buffer(bytes.data(), bytes.size()), error);
  } else {
    for (const auto byte : bytes) {
      asio::write(_impl->socket, asio::buffer(&byte, 1), error);
      // Stops at the first failure, so that the check below reports that error and not one from a
      // later byte.
      if (error) break;
    }
  }
  // ASSERT_FALSE returns from this function only: the test is marked as failed, but the caller
  // goes on.
  ASSERT_FALSE(error) << error.message();
}

void LoopbackPeer::WriteFrame(const RpcFrame& frame) { Write(FrameBytes(frame)); }

Ref<RpcFrame> LoopbackPeer::ReadFrame(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // Asked before polling, since a whole frame may already be buffered from an earlier read and
    // the socket might then stay silent until the time-out.
    if (auto frame = _impl->decoder.Next()) return frame;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The time left is worked out anew in each round, so many small reads cannot stretch the
    // time-out. The check for zero or less must come before the poll, where a negative time-out
    // means waiting without end.
    if (left.count() <= 0 || !WaitReadable(_impl->socket.native_handle(), left)) {
      ADD_FAILURE() << "no frame from the client";
      return {};
    }
    std::uint8_t buffer[4096];
    asio::error_code error;
    const auto count = _impl->socket.read_some(asio::buffer(buffer), error);
    if (error) {
      ADD_FAILURE() << "the client hung up: " << error.message();
      return {};
    }
    _impl->decoder.Append(ByteView(buffer, count));
  }
}

// Reads straight from the socket and bypasses the decoder, so bytes that an earlier ReadFrame has
// buffered do not appear here.
Bytes LoopbackPeer::ReadRaw(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  Bytes out;
  while (out.size() < count) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(_impl->socket.native_handle(), left)) break;
    // Sized to what is still missing, so that nothing beyond `count` is taken from the socket and
    // lost to the next read.
    std::vector<std::uint8_t> buffer(count - out.size());
    asio::error_code error;
    const auto n = _impl->socket.read_some(asio::buffer(buffer), error);
    if (error) break;
    out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
  }
  return out;
}

bool LoopbackPeer::SeesHangUp(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !WaitReadable(_impl->socket.native_handle(), left)) return false;
    std::uint8_t buffer[4096];
    asio::error_code error;
    // Data still in flight is read and thrown away, because the end of the stream shows only after
    // it. Any read error counts as a hang-up, a reset as well as an orderly end.
    _impl->socket.read_some(asio::buffer(buffer), error);
    if (error) return true;
  }
}

void LoopbackPeer::Close() {
  asio::error_code error;
  // Errors are ignored, as the client may have disconnected already, which makes shutdown fail.
  _impl->socket.shutdown(asio::ip::tcp::socket::shutdown_both, error);
  _impl->socket.close(error);
}

struct LoopbackServer::Impl {
  asio::io_context io;
  // Port 0 lets the system pick a free port, which Port() then reads back from the acceptor, so
  // tests running side by side do not collide. `io` must be declared first, as the acceptor is
  // built on it.
  asio::ip::tcp::acceptor acceptor{io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
};

LoopbackServer::LoopbackServer() : _impl(std::make_unique<Impl>()) {}
LoopbackServer::~LoopbackServer() = default;

int LoopbackServer::Port() const { return _impl->acceptor.local_endpoint().port(); }

std::unique_ptr<LoopbackPeer> LoopbackServer::Accept(std::chrono::milliseconds timeout) {
  // A blocking accept has no time-out of its own, so the listening socket is polled first; it
  // becomes readable when a connection is waiting.
  if (!WaitReadable(_impl->acceptor.native_handle(), timeout)) {
    ADD_FAILURE() << "no client connected";
    return {};
  }
  auto impl = std::make_unique<LoopbackPeer::Impl>(_impl->io);
  _impl->acceptor.accept(impl->socket);
  // Without this the system may hold back small writes and merge them, which would defeat writing
  // byte by byte.
  impl->socket.set_option(asio::ip::tcp::no_delay(true));
  // make_unique cannot reach the private constructor; this class can, as a friend of LoopbackPeer.
  return std::unique_ptr<LoopbackPeer>(new LoopbackPeer(std::move(impl)));
}

Ref<RpcFrame> ReplyFrame(std::int32_t callId, std::int32_t messageId, Bytes data) {
  auto frame = MakeRef<RpcFrame>();
  frame->MessageType = RpcMessageType::Response;
  frame->CallId = callId;
  frame->MessageId = messageId;
  frame->Data = std::move(data);
  return frame;
}

Ref<RpcFrame> PushFrame(std::string name, std::int32_t messageId, Bytes data) {
  auto frame = MakeRef<RpcFrame>();
  frame->MessageType = RpcMessageType::Notification;
  frame->MethodName = std::move(name);
  frame->MessageId = messageId;
  frame->Data = std::move(data);
  return frame;
}

Bytes FrameBytes(const RpcFrame& frame) {
  Bytes out;
  AppendFrame(out, frame);
  return out;
}

// Lowest byte first: 0x00200001 gives 01 00 20 00. Nothing is checked, so tests can announce
// lengths that no valid frame would have.
Bytes Header(std::uint32_t length) {
  return {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
          static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

}  // namespace orbisk::testing
