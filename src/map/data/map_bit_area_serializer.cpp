/*
 * Turns a BitArea into bytes and back through MapDataWriter and MapDataReader, taking whatever
 * follows the eight-byte header as the bit set.
 */
#include "map/data/map_bit_area_serializer.h"

#include <string>

#include "core/errors.h"
#include "map/data/map_data_bytes.h"

namespace orbisk {

std::vector<std::byte> MapBitAreaSerializer::ToBytes(const BitArea& area) {
  MapDataWriter writer;
  writer.WriteInt32(area.Width());
  writer.WriteInt32(area.Height());
  for (const std::uint8_t b : area.Bytes()) writer.WriteUInt8(b);
  return std::move(writer).Take();
}

BitArea MapBitAreaSerializer::FromBytes(std::span<const std::byte> bytes) {
  MapDataReader reader(bytes);
  const std::int32_t width = reader.ReadInt32();
  const std::int32_t height = reader.ReadInt32();
  const std::int64_t bits = static_cast<std::int64_t>(reader.Remaining()) * 8;
  // The product is taken in 64 bits because two int32 sizes can overflow 32; 512 × 1024 cells need
  // 524288 bits, so 65536 bytes must follow the header.
  if (width < 0 || height < 0 || static_cast<std::int64_t>(width) * height > bits) {
    throw DataError("A bit area of " + std::to_string(width) + " × " + std::to_string(height) + " cells holds " +
                    std::to_string(bits) + " bits");
  }
  std::vector<std::uint8_t> set(reader.Remaining());
  for (auto& b : set) b = reader.ReadUInt8();
  return BitArea(width, height, std::move(set));
}

}  // namespace orbisk
