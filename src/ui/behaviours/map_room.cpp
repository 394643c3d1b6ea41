/*
 * Searches the stage for an enabled room under a canvas and returns the first whose rectangle,
 * scaled by the canvas's pixels per unit, has area.
 */
#include "ui/behaviours/map_room.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"

namespace orbisk {

void MapRoom::Describe(engine::Members<MapRoom>&) {}

std::optional<Rect> MapRoom::OnScreen(engine::Stage& stage) {
  for (const auto& room : stage.FindObjectsOfType<MapRoom>()) {
    if (!room->IsActiveAndEnabled() || !room->Object().IsRect()) continue;
    const auto canvas = room->Object().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) continue;
    const Rect world = room->Transform().WorldRect();
    const float scale = canvas->Scale().pixelsPerUnit;
    const Rect pixels{world.x * scale, world.y * scale, world.width * scale, world.height * scale};
    // A room without area is passed over rather than ending the search, so a later one can still
    // answer.
    if (pixels.width > 0 && pixels.height > 0) return pixels;
  }
  return std::nullopt;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapRoom)
