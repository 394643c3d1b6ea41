// MapRoom: marks the part of a HUD through which the world beneath is seen clear of its bars and panels. A view of
// the world frames what it shows in that room rather than in the whole screen, so that nothing it centres or can be
// scrolled to stays under the HUD.
#pragma once

#include <optional>

#include "core/rect.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine {
class Stage;
}

class MapRoom : public engine::Component {
 public:
  static void Describe(engine::Members<MapRoom>& members);

  // The room of the HUD shown on the stage, in screen pixels (origin at the bottom left); none while no HUD that
  // marks one shows, or while its room has no area.
  static std::optional<Rect> OnScreen(engine::Stage& stage);
};

}  // namespace orbisk
