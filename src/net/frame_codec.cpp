/*
 * Writes frames behind a fixed 4-byte length and cuts a received byte stream back into them. The
 * decoder alternates between waiting for a length and for a body: _wanted holds how many bytes the
 * next Step needs, and _start how many of the buffer are already taken.
 */
#include "net/frame_codec.h"

#include <string>

#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk {

void AppendFrame(Bytes& out, const RpcFrame& frame) {
  OurSerializer::SerializeWithLengthPrefix(out, frame, PrefixStyle::Fixed32);
}

void FrameDecoder::Append(ByteView bytes) {
  // Taken bytes are dropped only once they are most of the buffer, so that a long stream stays linear.
  if (_start > 0 && _start >= _bytes.size() / 2) {
    _bytes.erase(_bytes.begin(), _bytes.begin() + static_cast<std::ptrdiff_t>(_start));
    _start = 0;
  }
  _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

FrameDecoder::Progress FrameDecoder::Step(Ref<RpcFrame>& frame) {
  if (Buffered() < _wanted) return Progress::NeedMore;
  const ByteView held(_bytes.data() + _start, _wanted);
  _start += _wanted;
  if (_readingLength) {
    // Each byte is widened before its shift, lowest first: 2C 01 00 00 gives 300.
    const std::uint32_t length = static_cast<std::uint32_t>(held[0]) | static_cast<std::uint32_t>(held[1]) << 8 |
                                 static_cast<std::uint32_t>(held[2]) << 16 | static_cast<std::uint32_t>(held[3]) << 24;
    if (length > FrameLimits::MaxBody)
      throw PacketSizeError("Invalid incoming packetSize: " + std::to_string(static_cast<std::int32_t>(length)));
    if (length == 0 && _bodies == Bodies::SkipKeepAlives) return Progress::Skipped;
    // With Bodies::All this may be 0; the next Step then needs no further bytes and decodes an
    // empty body.
    _wanted = length;
    _readingLength = false;
    return Progress::Length;
  }
  _wanted = FrameLimits::HeaderSize;
  _readingLength = true;
  if (held.size() == 1 && _bodies == Bodies::SkipKeepAlives) return Progress::Skipped;
  frame = OurSerializer::Deserialize<RpcFrame>(held);
  return Progress::Frame;
}

Ref<RpcFrame> FrameDecoder::Next() {
  Ref<RpcFrame> frame;
  while (Step(frame) != Progress::NeedMore) {
    if (frame) return frame;
  }
  return {};
}

}  // namespace orbisk
