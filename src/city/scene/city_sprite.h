// CitySprite: a picture standing in the city's plane (x right, y up) at its object's world position: ground
// pieces, plates, buildings, trees and effects. The city painter draws them by layer, then order, then from the
// top of the screen down, so that what stands lower is in front.
#pragma once

#include <string>

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

// The city's drawing layers, back to front.
enum class CityLayer { Ground = 0, Plates = 1, Buildings = 2, Effects = 3 };

class CitySprite : public engine::Component {
 public:
  static void Describe(engine::Members<CitySprite>& members);

  std::string sprite;
  // World units; the pivot (0..1 of the size) sits at the object's position.
  float width = 1, height = 1;
  float pivotX = 0.5f, pivotY = 0;
  int layer = static_cast<int>(CityLayer::Buildings);
  int order = 0;
  // 0 keeps the colours, 1 a white silhouette: the tap highlight.
  float light = 0;
  float opacity = 1;
};

}  // namespace orbisk
