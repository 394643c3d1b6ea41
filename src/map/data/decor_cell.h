// DecorCell: one decoration of the map (a tree, a rock, a lake...) rooted at a cell, or one further cell that a
// root's footprint covers (then `Parent` is the root and the cell carries nothing else).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "gamedata/geometry/point.h"
#include "map/data/map_grid2.h"

namespace orbisk {

class DecorCell {
 public:
  std::string Name = "Decor";
  std::int32_t X = 0;
  std::int32_t Y = 0;
  // None: the entry shows no template.
  std::optional<std::string> Template;
  float Rotation = 0;
  // Further cells covered, relative to (X, Y); none when there are none.
  std::optional<std::vector<Point>> Offset;
  Ref<DecorCell> Parent;

  Point Position() const noexcept { return {X, Y}; }
  bool HasParent() const noexcept { return static_cast<bool>(Parent); }
  // The root of a covered cell; a root is its own (the handle it is reached through).
  static Ref<DecorCell> Root(const Ref<DecorCell>& cell) { return cell->Parent ? cell->Parent : cell; }
  Point RootPosition() const noexcept { return Parent ? Parent->Position() : Position(); }
  bool IsRoot(Point cell) const noexcept { return Position() == cell; }
  static bool EqualsCoords(std::int32_t x, std::int32_t y, std::int32_t otherX, std::int32_t otherY) noexcept {
    return x == otherX && y == otherY;
  }
  // "x:y" and the template's name, with nothing between y and the name.
  std::string ToString() const;
};

using DecorGrid = MapGrid2<Ref<DecorCell>>;

}  // namespace orbisk
