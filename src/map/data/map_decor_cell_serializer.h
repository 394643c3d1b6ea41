// The decor file ("map_decor.bytes"): "DCU" and a version byte, then the grid's size, a table of template names and
// the decorations. Version 2 stores each decoration once with the cells its footprint covers; version 1 stores
// every cell; a file without the header (or with another version) is the older headerless layout.
//
// Readers check every size and index against the bytes and the grid before use: a damaged file is a DataError,
// never a partial grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "map/data/decor_cell.h"

namespace orbisk {

class MapDecorCellSerializer {
 public:
  static DecorGrid FromBytes(std::span<const std::byte> bytes);
  // The version 2 form.
  static std::vector<std::byte> ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width, std::int16_t height);
  // The header's version byte, or 0 when the file has no header.
  static std::int32_t ReadVerion(std::span<const std::byte> bytes);
  static std::vector<std::byte> GetVersionHeader(std::uint8_t version);
};

// Version 2: roots only, with their footprints.
class MapDecorCellV2Serializer {
 public:
  static DecorGrid FromBytes(std::span<const std::byte> bytes);
  // Skips empty handles and covered cells; offsets of (0, 0) are not stored.
  static std::vector<std::byte> ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width, std::int16_t height);
};

// Version 1: every cell, no footprints.
class MapDecorCellV1Serializer {
 public:
  static DecorGrid FromBytes(std::span<const std::byte> bytes);
  static std::vector<std::byte> ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width, std::int16_t height);
};

// The headerless layout: each record carries its template's name.
class MapDecorCellDefaultSerializer {
 public:
  static DecorGrid FromBytes(std::span<const std::byte> bytes);
  static std::vector<std::byte> ToBytes(std::span<const Ref<DecorCell>> cells, std::int16_t width, std::int16_t height);
};

}  // namespace orbisk
