// MapDecorComponent: on a decor's template, whether the view may turn it to its stored rotation and which cells
// around its root it covers (offsets as the map's footprints count them).
#pragma once

#include <string>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "gamedata/geometry/point.h"

namespace orbisk {

class MapDecorComponent : public engine::Component {
 public:
  static void Describe(engine::Members<MapDecorComponent>& members);

  bool Rotate = true;
  std::vector<Point> Offsets{Point{0, 0}};

  // Offsets other than the single (0, 0).
  bool HasOffsets() const { return !Offsets.empty() && !(Offsets.size() == 1 && Offsets.front() == Point{0, 0}); }

 private:
  // "x y; x y", as templates write them.
  std::string OffsetsText() const;
  void SetOffsetsText(const std::string& text);
};

// Marks the templates of decor.
class MapViewCellDecorTemplate : public engine::Component {
 public:
  static void Describe(engine::Members<MapViewCellDecorTemplate>&) {}
};

// A named set of decor templates, as the map editor keeps them in its saved data.
struct MapDecorTemplateSuite {
  std::string Name = "Suite";
  std::vector<engine::Handle<MapDecorComponent>> Templates;
};

}  // namespace orbisk
