// RectClip: what is drawn below its object is cut to its rectangle, and the pointer reaches it only there. Clips
// nest (they intersect) and cost no extra draw call.
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/raycast_filter.h"

namespace orbisk::engine::ui {

class RectClip : public Component, public IRaycastFilter {
 public:
  static void Describe(Members<RectClip>& members);

  bool IsRaycastLocationValid(Vector2 canvasPoint) const override;
};

}  // namespace orbisk::engine::ui
