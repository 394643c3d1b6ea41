// A tiny game-server end for tests: listens on 127.0.0.1 on a free port, accepts connections, and reads and writes
// frames or raw bytes on them, blocking with a time-out. Driven from the test's own thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/forward.h"

namespace orbisk::testing {

class LoopbackPeer {
 public:
  ~LoopbackPeer();
  // Writes the bytes at once; with `oneByteAtATime`, byte by byte, each in a write of its own.
  void Write(ByteView bytes, bool oneByteAtATime = false);
  void WriteFrame(const RpcFrame& frame);
  // The next frame from the client (keep-alives skipped); fails the test and gives empty on time-out or hang-up.
  Ref<RpcFrame> ReadFrame(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Exactly `count` raw bytes, or fewer when the time-out or the client's hang-up came first.
  Bytes ReadRaw(std::size_t count, std::chrono::milliseconds timeout);
  // Whether the client has closed its side (a read gives end of stream within the time-out).
  bool SeesHangUp(std::chrono::milliseconds timeout = std::chrono::seconds(5));
  void Close();

 private:
  friend class LoopbackServer;
  struct Impl;
  explicit LoopbackPeer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  int Port() const;
  std::string Address() const { return "127.0.0.1:" + std::to_string(Port()); }
  // The next connection; empty (and a test failure) when none comes within the time-out.
  std::unique_ptr<LoopbackPeer> Accept(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// Frames as the server sends them.
Ref<RpcFrame> ReplyFrame(std::int32_t callId, std::int32_t messageId, Bytes data);
Ref<RpcFrame> PushFrame(std::string name, std::int32_t messageId, Bytes data);
Bytes FrameBytes(const RpcFrame& frame);
// A frame header of any length, the body left to the test.
Bytes Header(std::uint32_t length);
Bytes Join(std::initializer_list<Bytes> parts);

}  // namespace orbisk::testing
