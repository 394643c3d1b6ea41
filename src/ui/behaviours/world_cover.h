// WorldCover: marks a panel of a HUD that stands over the world beneath, as the map's side column of buttons and the
// city's side buttons do. The world's labels keep clear of it: one that would reach under it moves aside to its edge,
// so that a name, a health bar or a level flag beside the panel is read whole rather than cut by it.
#pragma once

#include <optional>
#include <vector>

#include "core/rect.h"
#include "engine/members/members.h"
#include "engine/scene/component.h"

namespace orbisk {

namespace engine {
class Stage;
}

class WorldCover : public engine::Component {
 public:
  static void Describe(engine::Members<WorldCover>& members);

  // Appends the rectangle of every cover shown on the stage, in screen pixels (origin at the bottom left); those
  // without area are left out.
  static void OnScreen(const engine::Stage& stage, std::vector<Rect>& pixels);
  // This cover's rectangle in screen pixels; none outside a canvas or without area.
  std::optional<Rect> OnScreen() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace orbisk
