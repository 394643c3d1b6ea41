// BrushSuite: a named set of decor templates to paint with. A template names its decor (the path a decor cell
// carries) and the cells that the decor covers around its root.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

enum class BrushType : std::int32_t { None = 0, Brush = 1, Lock = 2 };
ORBISK_ENUM_NAMES(BrushType, None, Brush, Lock)

struct BrushTemplate {
  std::string Path;
  // The covered cells relative to the root; none for a decor of one cell.
  std::optional<std::vector<Point>> Offsets;

  // No offsets, none at all, or only the root itself.
  bool IsSingleCell() const {
    return !Offsets || Offsets->empty() || (Offsets->size() == 1 && Offsets->front() == Point{0, 0});
  }
};

struct BrushSuite {
  std::string Name;
  BrushType Type = BrushType::None;
  std::optional<std::vector<BrushTemplate>> Templates;

  std::int32_t Length() const { return Templates ? static_cast<std::int32_t>(Templates->size()) : 0; }
  bool IsEmpty() const { return Length() == 0; }
  // Exact comparison, case included.
  bool Contains(const std::string& path) const;
};

}  // namespace orbisk
