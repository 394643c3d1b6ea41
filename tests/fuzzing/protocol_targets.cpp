// The bytes that arrive from the game server: the frame stream, every record of the schema, and the expansion of
// area replies.
#include <cstring>
#include <set>
#include <utility>

#include "core/errors.h"
#include "fuzzing/fuzz_targets.h"
#include "net/frame_codec.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/map/kingdom_object_decompressor.h"
#include "protocol/message_serializer.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"

namespace orbisk::fuzzing {
namespace {

// The stream arrives in pieces whose sizes the first byte chooses. A frame that decodes writes back to bytes that
// decode to a frame writing the very same bytes.
void RunFrames(Input bytes) {
  if (bytes.empty()) return;
  const std::size_t piece = 1 + bytes[0] % 64;
  bytes = bytes.subspan(1);
  FrameDecoder decoder;
  try {
    while (!bytes.empty()) {
      const std::size_t n = std::min(piece, bytes.size());
      decoder.Append(bytes.first(n));
      bytes = bytes.subspan(n);
      while (auto frame = decoder.Next()) {
        Bytes first;
        AppendFrame(first, *frame);
        FrameDecoder again(FrameDecoder::Bodies::All);
        again.Append(first);
        auto back = again.Next();
        if (!back) Broken();
        Bytes second;
        AppendFrame(second, *back);
        if (first != second) Broken();
      }
    }
  } catch (const DataError&) {
  } catch (const ArgumentOutOfRangeError&) {
    // A frame whose enum field the bytes never set, with no 0 in the enum: writing it back is refused.
  }
}

std::vector<Sample> FrameSamples() {
  std::vector<Sample> samples;
  for (std::int32_t id : {1, 7, 300}) {
    RpcFrame frame;
    frame.MessageType = RpcMessageType::Call;
    frame.CallId = id;
    frame.MethodName = std::string("GetUserFullState");
    frame.Data = Bytes{1, 2, 3, 4, 5};
    Sample sample{8};
    AppendFrame(sample, frame);
    sample.insert(sample.end(), std::begin(KeepAliveFrame), std::end(KeepAliveFrame));
    AppendFrame(sample, frame);
    samples.push_back(std::move(sample));
  }
  return samples;
}

// Any type of the schema from any bytes: a read either fails with DataError or gives a record that writes, and
// what it writes reads back and writes again to the very same bytes.
void RunMessages(Input data) {
  if (data.size() < 2) return;
  const auto& types = MessageSerializer::Types();
  const int key = (data[0] | (data[1] << 8)) % types.Count();
  const ByteView bytes = data.subspan(2);
  ProtocolValue value;
  try {
    value = types.Deserialize(key, bytes);
  } catch (const DataError&) {
    return;
  }
  Bytes first;
  try {
    types.Serialize(key, value, first);
  } catch (const ArgumentOutOfRangeError&) {
    return;
  }
  Bytes second;
  types.Serialize(key, types.Deserialize(key, first), second);
  if (first != second) Broken();
}

std::vector<Sample> MessageSamples() {
  std::vector<Sample> samples;
  const auto& types = MessageSerializer::Types();
  // An empty record of every fourth type, and a few records with fields set on the wire.
  for (int key = 0; key < types.Count(); key += 4) {
    Sample sample{static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8)};
    samples.push_back(sample);
    sample.insert(sample.end(), {0x08, 0x96, 0x01, 0x12, 0x03, 'a', 'b', 'c', 0x1A, 0x02, 0x08, 0x01});
    samples.push_back(std::move(sample));
  }
  return samples;
}

// Any reply to an area request, for any area: either it is refused with DataError, or every cell it gives is a
// non-empty object inside the area, no two on one cell.
void RunAreaReplies(Input data) {
  if (data.size() < 8) return;
  std::int16_t corner[2];
  std::memcpy(corner, data.data(), sizeof corner);
  KingdomArea area;
  area.X = corner[0];
  area.Y = corner[1];
  // Sizes from -1 to 128: areas beyond the map and empty ones included.
  area.Width = data[4] % 130 - 1;
  area.Height = data[5] % 130 - 1;
  try {
    const auto reply = OurSerializer::Deserialize<CompressedKingdomObjectsResponse>(data.subspan(8));
    const auto cells = KingdomObjectDecompressor(reply).DecompressArea(area);
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    for (const auto& cell : cells) {
      if (!cell.Object || cell.Object->ObjectType == 0) Broken();
      if (!KingdomGeometry::Contains(area, cell.Location)) Broken();
      if (!seen.emplace(cell.Location.X, cell.Location.Y).second) Broken();
    }
  } catch (const DataError&) {
  }
}

std::vector<Sample> AreaSamples() {
  // The area header (corner 10, 20, size 60 × 40) before a few short replies.
  Sample header{10, 0, 20, 0, 61, 41, 0, 0};
  std::vector<Sample> samples{header};
  Sample withCells = header;
  withCells.insert(withCells.end(),
                   {0x0A, 0x06, 0x08, 0x0C, 0x10, 0x16, 0x18, 0x02, 0x12, 0x04, 0x08, 0x01, 0x10, 0x02});
  samples.push_back(std::move(withCells));
  return samples;
}

ORBISK_FUZZ_TARGET("frames", RunFrames, FrameSamples);
ORBISK_FUZZ_TARGET("messages", RunMessages, MessageSamples);
ORBISK_FUZZ_TARGET("area-replies", RunAreaReplies, AreaSamples);

}  // namespace
}  // namespace orbisk::fuzzing
