// MapBackgroundCellTemplate: the root of a ground tile's template: the tile's id, as the backgrounds table names
// it, and the tile index of the instance.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

class MapBackgroundCellTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapBackgroundCellTemplate>& members);

  const std::string& Id() const noexcept { return _id; }
  orbisk::Point Point;

 private:
  std::string _id;
};

}  // namespace orbisk
