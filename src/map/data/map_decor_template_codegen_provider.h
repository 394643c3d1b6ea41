// MapDecorTemplateCodegenProvider: a decor table written out by a generator, Width × Height cells of decor. The
// generated table is empty (0 × 0); nothing in the game reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ref.h"
#include "map/data/decor_cell.h"

namespace orbisk {

class MapDecorTemplateCodegenProvider {
 public:
  static constexpr std::int32_t Width = 0;
  static constexpr std::int32_t Height = 0;

  const DecorGrid& Grid() const noexcept { return _grid; }

  // The template of the decor stored at (x, y); none when that entry holds nothing. Outside the table, an
  // IndexOutOfRangeError.
  std::optional<std::string> GetPath(std::int32_t x, std::int32_t y) const {
    const auto& cell = _grid.At(x, y);
    if (!cell) return std::nullopt;
    return cell->Template;
  }

 private:
  DecorGrid _grid{Width, Height};
};

}  // namespace orbisk
