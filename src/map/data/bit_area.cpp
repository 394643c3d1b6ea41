/*
 * Maps cell coordinates to single bits of a byte vector, with Get and Set both going through the
 * range check in Index.
 */
#include "map/data/bit_area.h"

#include <string>

#include "core/errors.h"

namespace orbisk {

BitArea::BitArea(std::int32_t width, std::int32_t height) : _width(width), _height(height) {
  if (width < 0 || height < 0) {
    throw ArgumentOutOfRangeError("size", std::to_string(width) + " × " + std::to_string(height));
  }
  // Rounds up to whole bytes: 10 × 3 cells are 30 bits and take 4 bytes, so BitCount() is 32.
  _bytes.assign((static_cast<std::size_t>(width) * height + 7) / 8, 0);
}

BitArea::BitArea(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> bytes)
    : _width(width), _height(height), _bytes(std::move(bytes)) {}

std::int64_t BitArea::Index(std::int32_t x, std::int32_t y) const {
  // Widened to 64 bits before multiplying, so large coordinates do not overflow. With width 10,
  // cell (3, 1) is index 13: byte 1, bit 5.
  const std::int64_t index = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * _width;
  if (index < 0 || index >= BitCount()) {
    throw ArgumentOutOfRangeError(
        "index", std::to_string(index),
        "Cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the bit area");
  }
  return index;
}

bool BitArea::Get(std::int32_t x, std::int32_t y) const {
  const auto index = Index(x, y);
  return (_bytes[index / 8] >> (index % 8)) & 1;
}

void BitArea::Set(std::int32_t x, std::int32_t y, bool value) {
  const auto index = Index(x, y);
  const auto mask = static_cast<std::uint8_t>(1U << (index % 8));
  _bytes[index / 8] = value ? (_bytes[index / 8] | mask) : (_bytes[index / 8] & ~mask);
}

}  // namespace orbisk
