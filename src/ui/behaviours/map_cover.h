// MapCover: marks a panel of a HUD that stands over the world beneath, as the map's side column of buttons does. The
// world's labels keep clear of it: one that would reach under it moves aside to its edge, so that a name or a health
// bar beside the panel is read whole rather than cut by it.
#pragma once

#include <vector>

#include "core/rect.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine {
class Stage;
}

class MapCover : public engine::Component {
 public:
  static void Describe(engine::Members<MapCover>& members);

  // Appends the rectangle of every cover shown on the stage, in screen pixels (origin at the bottom left); those
  // without area are left out.
  static void OnScreen(const engine::Stage& stage, std::vector<Rect>& pixels);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace orbisk
