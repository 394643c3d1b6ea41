// MiniMapCorner: a point that a template places in its parent's space (a corner of the mini-map's trapeze): an
// object of its own, outside any layout, so that nothing moves it afterwards.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

class MiniMapCorner : public engine::Component {
 public:
  static void Describe(engine::Members<MiniMapCorner>& members);

  float X() const;
  float Y() const;
  void SetX(float x);
  void SetY(float y);
};

}  // namespace orbisk
