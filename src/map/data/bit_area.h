// BitArea: one flag per cell of a grid (locked map cells, where a weather shows), packed bit x + y × Width, bit k
// in byte k / 8 counted from the least significant bit. Only the flat index is tested: [-1, 1] is the last cell of
// row 0, and an index before the first bit or past the last is an ArgumentOutOfRangeError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbisk {

class BitArea {
 public:
  BitArea() = default;
  // All clear, width × height bits.
  BitArea(std::int32_t width, std::int32_t height);
  // Over the given bit bytes (8 bits each), whatever their count.
  BitArea(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> bytes);

  std::int32_t Width() const noexcept { return _width; }
  std::int32_t Height() const noexcept { return _height; }
  std::int64_t BitCount() const noexcept { return static_cast<std::int64_t>(_bytes.size()) * 8; }
  const std::vector<std::uint8_t>& Bytes() const noexcept { return _bytes; }

  bool Get(std::int32_t x, std::int32_t y) const;
  void Set(std::int32_t x, std::int32_t y, bool value);

 private:
  std::int64_t Index(std::int32_t x, std::int32_t y) const;

  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::vector<std::uint8_t> _bytes;
};

}  // namespace orbisk
