// MapGrid2: a two-dimensional table [width, height] indexed [x, y], as the map's data files describe their grids.
// An index outside the table is an IndexOutOfRangeError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"

namespace orbisk {

// Any T with a default value can be a cell; the table owns its cells by value in one flat vector.
template <class T>
class MapGrid2 {
 public:
  MapGrid2() = default;
  // A negative side throws in Checked before any cell is allocated. The product is taken in
  // std::size_t, so two large sides do not overflow 32 bits. Every cell starts as a
  // value-initialized T.
  MapGrid2(std::int32_t width, std::int32_t height)
      : _width(width), _height(height), _cells(static_cast<std::size_t>(Checked(width)) * Checked(height)) {}

  std::int32_t Width() const noexcept { return _width; }
  std::int32_t Height() const noexcept { return _height; }
  bool Contains(std::int32_t x, std::int32_t y) const noexcept { return x >= 0 && x < _width && y >= 0 && y < _height; }

  T& At(std::int32_t x, std::int32_t y) { return _cells[Index(x, y)]; }
  const T& At(std::int32_t x, std::int32_t y) const { return _cells[Index(x, y)]; }

 private:
  static std::int32_t Checked(std::int32_t size) {
    if (size < 0) throw ArgumentOutOfRangeError("size", std::to_string(size), "A grid's size may not be negative");
    return size;
  }
  std::size_t Index(std::int32_t x, std::int32_t y) const {
    if (!Contains(x, y)) {
      throw IndexOutOfRangeError("Cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a grid of " +
                                 std::to_string(_width) + " × " + std::to_string(_height));
    }
    // The cells of one x lie together and y runs fastest: in a table 4 wide and 3 high, (2, 1) is
    // entry 2 * 3 + 1 = 7.
    return static_cast<std::size_t>(x) * _height + y;
  }

  std::int32_t _width = 0;
  std::int32_t _height = 0;
  std::vector<T> _cells;
};

}  // namespace orbisk
