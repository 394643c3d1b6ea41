// The frames of the game-server connection, for both ends: a 4-byte little-endian body length, then one RpcFrame.
// A length of 0 is a keep-alive. The client and the stand-in server write and read frames with these.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/errors.h"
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

// A length above the limit; what comes after it cannot be cut into frames.
class PacketSizeError final : public DataError {
 public:
  using DataError::DataError;
};

// Appends one frame (length and body) to `out`. A frame kind outside the schema throws the codec's error.
void AppendFrame(Bytes& out, const RpcFrame& frame);

// Cuts a byte stream into frames. Bytes go in as they arrive, in pieces of any size; each Step takes either a
// length or a body, so a caller may pace the work. The TCP channel's decoder skips keep-alives and bodies of
// exactly one byte (they carry nothing a frame could hold); one that takes every body decodes them too, so that a
// length of 0 gives an empty frame.
class FrameDecoder {
 public:
  enum class Bodies { SkipKeepAlives, All };
  explicit FrameDecoder(Bodies bodies = Bodies::SkipKeepAlives) : _bodies(bodies) {}

  void Append(ByteView bytes);

  enum class Progress { NeedMore, Length, Skipped, Frame };
  // One parse step. After Frame, `frame` holds the decoded frame. A length above MaxBody throws PacketSizeError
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
  Bodies _bodies;
};

}  // namespace orbisk
