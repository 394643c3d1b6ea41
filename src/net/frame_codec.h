// The frames of the game-server connection, for both ends: a 4-byte little-endian body length, then one RpcFrame.
// A length of 0 is a keep-alive. The client and the stand-in server write and read frames with these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/ref.h"
#include "protocol/bytes.h"
#include "protocol/forward.h"

namespace orbisk {

struct FrameLimits {
  // Largest body accepted, checked as an unsigned number.
  static constexpr std::uint32_t MaxBody = 0x200000;
  static constexpr std::size_t HeaderSize = 4;
};

// The keep-alive: a length of 0 and no body.
inline constexpr std::uint8_t KeepAliveFrame[FrameLimits::HeaderSize] = {0, 0, 0, 0};

// Appends one frame (length and body) to `out`. A frame kind outside the schema throws the codec's error.
void AppendFrame(Bytes& out, const RpcFrame& frame);

// Cuts a byte stream into frames. Bytes go in as they arrive, in pieces of any size; each Step takes either a
// length or a body, so a caller may pace the work. Keep-alives are skipped, and so are bodies of exactly one byte
// when asked to (they carry nothing a frame could hold).
class FrameDecoder {
 public:
  explicit FrameDecoder(bool skipOneByteBodies = true) : _skipOneByteBodies(skipOneByteBodies) {}

  void Append(ByteView bytes);

  enum class Progress { NeedMore, Length, Skipped, Frame };
  // One parse step. After Frame, `frame` holds the decoded frame. A length above MaxBody throws DataError
  // "Invalid incoming packetSize: <length as signed>"; a body that does not decode throws the codec's DataError.
  // After a throw the stream is lost and the decoder must not be used again.
  Progress Step(Ref<RpcFrame>& frame);
  // Steps until a frame is complete or more bytes are needed; an empty handle means more bytes are needed.
  Ref<RpcFrame> Next();

  // Bytes held and not yet taken.
  std::size_t Buffered() const noexcept { return _bytes.size() - _start; }

 private:
  Bytes _bytes;
  std::size_t _start = 0;
  std::size_t _wanted = FrameLimits::HeaderSize;
  bool _readingLength = true;
  bool _skipOneByteBodies;
};

}  // namespace orbisk
