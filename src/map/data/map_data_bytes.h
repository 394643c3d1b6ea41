// The byte forms shared by the map's data files: little-endian numbers, and strings of one byte per character (an
// int16 byte length, then the bytes). Writing keeps only the low 8 bits of each UTF-16 unit of the text; reading
// takes each byte as the character of the same value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbisk {

// Reads a file from the front. Reading past its end is a DataError, so a short file never yields made-up values.
class MapDataReader {
 public:
  explicit MapDataReader(std::span<const std::byte> bytes, std::size_t position = 0)
      : _bytes(bytes), _position(position) {}

  std::uint8_t ReadUInt8();
  std::int16_t ReadInt16();
  std::int32_t ReadInt32();
  float ReadFloat();
  std::string ReadString();
  void Skip(std::size_t count);

  std::size_t Position() const noexcept { return _position; }
  std::size_t Remaining() const noexcept { return _position < _bytes.size() ? _bytes.size() - _position : 0; }

 private:
  std::span<const std::byte> Take(std::size_t count);

  std::span<const std::byte> _bytes;
  std::size_t _position;
};

class MapDataWriter {
 public:
  void WriteUInt8(std::uint8_t value) { _bytes.push_back(static_cast<std::byte>(value)); }
  void WriteInt16(std::int16_t value);
  void WriteInt32(std::int32_t value);
  void WriteFloat(float value);
  // The text's one-byte form; longer than an int16 length can say is an ArgumentError.
  void WriteString(std::string_view text);
  void WriteBytes(std::span<const std::byte> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }

  std::vector<std::byte> Take() && { return std::move(_bytes); }

 private:
  std::vector<std::byte> _bytes;
};

// UTF-8 text to its one-byte form: each UTF-16 unit keeps its low 8 bits.
std::vector<std::byte> MapDataGetBytes(std::string_view text);
// The one-byte form back to UTF-8, each byte being the character of the same value.
std::string MapDataGetString(std::span<const std::byte> bytes);

}  // namespace orbisk
