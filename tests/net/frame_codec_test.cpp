/*
 * Checks how frames are written and cut back out of a byte stream: a four-byte little-endian
 * length, then the body. Bytes go in through Append in pieces of any size, and Next or the finer
 * Step takes out what is complete. The tests cover the two ways of treating short bodies, the
 * length limit and bodies that fail to decode.
 */
#include "net/frame_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "net/loopback_server.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

using testing::Header;
using testing::Join;

Bytes Call(std::int32_t id, std::string name, std::size_t dataSize = 3) {
  RpcFrame frame;
  frame.MessageType = RpcMessageType::Call;
  frame.CallId = id;
  frame.MethodName = std::move(name);
  frame.Data = Bytes(dataSize, 7);
  Bytes out;
  AppendFrame(out, frame);
  return out;
}

// Feeds `stream` in pieces of `piece` bytes and collects the call ids of the frames that come out.
std::vector<std::int32_t> Decode(const Bytes& stream, std::size_t piece) {
  FrameDecoder decoder;
  std::vector<std::int32_t> ids;
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    // The last piece may be shorter than the others, so its size is cut to what is left of the
    // stream.
    decoder.Append(ByteView(stream).subspan(at, std::min(piece, stream.size() - at)));
    while (auto frame = decoder.Next()) ids.push_back(frame->CallId);
  }
  // Leftover bytes would mean that a length or a body was cut at the wrong place, even if the ids
  // came out right.
  EXPECT_EQ(decoder.Buffered(), 0u);
  return ids;
}

TEST(FrameCodec, WritesTheLengthLittleEndianAheadOfTheBody) {
  // With 300 bytes of data the body's length no longer fits in one byte, so a wrong byte order
  // would show.
  const auto bytes = Call(5, "Upgrade", 300);
  ASSERT_GT(bytes.size(), 300u);
  const auto body = bytes.size() - 4;
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Header(static_cast<std::uint32_t>(body)));
}

TEST(FrameCodec, CutsAStreamIntoFramesWhateverThePieces) {
  // Keep-alives and one-byte bodies between frames carry nothing and are skipped; a large frame grows the buffer.
  const auto stream =
      Join({Call(0, "A"), Header(0), Call(1, "B", 5000), Header(1), Bytes{0x08}, Call(2, "C"), Header(0)});
  // Pieces of 1 and 3 bytes split every four-byte length, while the whole stream in one piece
  // makes a single Append yield three frames.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, stream.size()})
    EXPECT_EQ(Decode(stream, piece), (std::vector<std::int32_t>{0, 1, 2})) << "pieces of " << piece;
}

TEST(FrameCodec, RejectsLengthsAboveTheLimitAsUnsigned) {
  struct Case {
    std::uint32_t length;
    std::string error;
  };
  // The message prints the length as a signed number, but the comparison must be unsigned:
  // 0xFFFFFFFF reads as -1, which a signed check against an upper limit would let through.
  for (const auto& [length, error] : std::vector<Case>{{0x200001, "Invalid incoming packetSize: 2097153"},
                                                       {0x80000000, "Invalid incoming packetSize: -2147483648"},
                                                       {0xFFFFFFFF, "Invalid incoming packetSize: -1"}}) {
    FrameDecoder decoder;
    decoder.Append(Header(length));
    try {
      decoder.Next();
      ADD_FAILURE() << length << " was accepted";
    } catch (const PacketSizeError& e) {
      EXPECT_EQ(std::string(e.what()), error);
    }
  }
  FrameDecoder atLimit;
  atLimit.Append(Header(FrameLimits::MaxBody));
  EXPECT_FALSE(atLimit.Next());  // accepted: waits for its body
}

TEST(FrameCodec, ABodyThatDoesNotReadThrows) {
  FrameDecoder decoder;
  decoder.Append(Join({Header(2), Bytes{0x08, 0x04}}));  // MessageType 4 is no frame kind
  EXPECT_THROW(decoder.Next(), DataError);
}

TEST(FrameCodec, ADecoderOfEveryBodyDecodesEmptyAndOneByteBodies) {
  FrameDecoder decoder(FrameDecoder::Bodies::All);
  decoder.Append(Header(0));
  Ref<RpcFrame> frame;
  EXPECT_EQ(decoder.Step(frame), FrameDecoder::Progress::Length);
  // No bytes are added between the two steps: an empty body is complete as soon as its length is
  // known.
  EXPECT_EQ(decoder.Step(frame), FrameDecoder::Progress::Frame) << "a length of 0 is an empty frame, no keep-alive";
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->CallId, 0);
  decoder.Append(Join({Header(1), Bytes{0x08}}));
  // The default decoder skips this same one-byte body, as the stream test above shows; here it is
  // decoded, and a field tag without a value is an error.
  EXPECT_THROW(decoder.Next(), DataError);
}

TEST(FrameCodec, StepsTakeALengthOrABodyAtATime) {
  FrameDecoder decoder;
  decoder.Append(Join({Call(0, "A"), Call(1, "B")}));
  Ref<RpcFrame> frame;
  using P = FrameDecoder::Progress;
  std::vector<P> steps;
  steps.reserve(5);
  // Two frames take two steps each, and the fifth step finds the buffer empty. Step reports that
  // as NeedMore and does not throw.
  for (int i = 0; i < 5; ++i) steps.push_back(decoder.Step(frame));
  EXPECT_EQ(steps, (std::vector<P>{P::Length, P::Frame, P::Length, P::Frame, P::NeedMore}));
}

}  // namespace
}  // namespace orbisk
