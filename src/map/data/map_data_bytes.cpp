/*
 * Moves numbers and text between memory and the byte forms of the map's files. Each read goes
 * through MapDataReader::Take, which checks the bounds before it advances, so a Take that throws
 * leaves the position where it was. Text passes through MapDataGetBytes and MapDataGetString, and
 * only characters up to U+00FF survive the trip out and back.
 */
#include "map/data/map_data_bytes.h"

#include <bit>
#include <limits>

#include "core/errors.h"

namespace orbisk {

namespace {

template <class T>
T ReadLittle(std::span<const std::byte> bytes) {
  // Gathered unsigned, so that a byte reaching the top bits does not touch a sign; the bytes FE FF
  // give 0xFFFE, which the final cast turns into -2 for an int16.
  std::make_unsigned_t<T> value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value |= static_cast<std::make_unsigned_t<T>>(std::to_integer<std::uint8_t>(bytes[i])) << (8 * i);
  }
  return static_cast<T>(value);
}

template <class T>
void WriteLittle(std::vector<std::byte>& out, T value) {
  const auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::byte>((bits >> (8 * i)) & 0xFF));
}

// The next code point of UTF-8 text; a broken sequence counts as one unit of its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  // The lead byte's top bits give the length; 0 marks a stray continuation byte or an impossible
  // lead.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length <= 1 || i + length > text.size()) {
    ++i;
    return lead;
  }
  // The mask keeps the lead's payload bits: for C3 A9 the length is 2, 0x7F >> 2 is 0x1F, the lead
  // leaves 3, and (3 << 6) | 0x29 makes 0xE9.
  char32_t point = lead & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is consumed, so the next call starts at the byte after it, which may begin a
      // good sequence.
      ++i;
      return lead;
    }
    point = (point << 6) | (next & 0x3F);
  }
  i += length;
  return point;
}

}  // namespace

std::span<const std::byte> MapDataReader::Take(std::size_t count) {
  // Compared with what remains, not as position plus count, which could wrap round.
  if (count > Remaining()) {
    throw DataError("The map data ends at byte " + std::to_string(_bytes.size()) + ", " + std::to_string(count) +
                    " more wanted at " + std::to_string(_position));
  }
  auto taken = _bytes.subspan(_position, count);
  _position += count;
  return taken;
}

std::uint8_t MapDataReader::ReadUInt8() { return std::to_integer<std::uint8_t>(Take(1)[0]); }
std::int16_t MapDataReader::ReadInt16() { return ReadLittle<std::int16_t>(Take(2)); }
std::int32_t MapDataReader::ReadInt32() { return ReadLittle<std::int32_t>(Take(4)); }
float MapDataReader::ReadFloat() { return std::bit_cast<float>(ReadLittle<std::uint32_t>(Take(4))); }
void MapDataReader::Skip(std::size_t count) { Take(count); }

std::string MapDataReader::ReadString() {
  const std::int16_t length = ReadInt16();
  if (length <= 0) return {};
  return MapDataGetString(Take(static_cast<std::size_t>(length)));
}

void MapDataWriter::WriteInt16(std::int16_t value) { WriteLittle(_bytes, value); }
void MapDataWriter::WriteInt32(std::int32_t value) { WriteLittle(_bytes, value); }
void MapDataWriter::WriteFloat(float value) { WriteLittle(_bytes, std::bit_cast<std::uint32_t>(value)); }

void MapDataWriter::WriteString(std::string_view text) {
  const auto bytes = MapDataGetBytes(text);
  // Measured in the one-byte form, not in UTF-8, and before anything is written, so a refused text
  // leaves the writer unchanged.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
    throw ArgumentError("A text of " + std::to_string(bytes.size()) + " bytes is too long for the map data");
  }
  WriteInt16(static_cast<std::int16_t>(bytes.size()));
  WriteBytes(bytes);
}

std::vector<std::byte> MapDataGetBytes(std::string_view text) {
  std::vector<std::byte> bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t point = NextCodePoint(text, i);
    if (point > 0xFFFF) {
      // Two UTF-16 units: the surrogates' low bytes.
      const char32_t rest = point - 0x10000;
      // U+1F600 leaves a rest of 0xF600, hence the units 0xD83D and 0xDE00 and the bytes 3D and
      // 00.
      bytes.push_back(static_cast<std::byte>((0xD800 + (rest >> 10)) & 0xFF));
      bytes.push_back(static_cast<std::byte>((0xDC00 + (rest & 0x3FF)) & 0xFF));
    } else {
      bytes.push_back(static_cast<std::byte>(point & 0xFF));
    }
  }
  return bytes;
}

std::string MapDataGetString(std::span<const std::byte> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const std::byte b : bytes) {
    const auto value = std::to_integer<unsigned char>(b);
    if (value < 0x80) {
      text.push_back(static_cast<char>(value));
    } else {
      // Values from 0x80 up take two UTF-8 bytes: 0xE9 becomes C3 A9.
      text.push_back(static_cast<char>(0xC0 | (value >> 6)));
      text.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    }
  }
  return text;
}

}  // namespace orbisk
