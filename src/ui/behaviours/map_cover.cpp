/*
 * Keeps one shared list of enabled covers, which join and leave it themselves. OnScreen walks that
 * list, keeps the covers of the given stage that have a rectangle and a canvas above them, and
 * scales their rectangles to pixels.
 */
#include "ui/behaviours/map_cover.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"

namespace orbisk {

namespace {

// The covers that are live, asked for in every frame that the map's labels are drawn.
std::vector<MapCover*>& Live() {
  static std::vector<MapCover*> live;
  return live;
}

}  // namespace

void MapCover::Describe(engine::Members<MapCover>&) {}

void MapCover::OnEnabled() { Live().push_back(this); }

// The list holds plain pointers, so a cover has to leave it here or OnScreen would go on reading
// it.
void MapCover::OnDisabled() { std::erase(Live(), this); }

void MapCover::OnScreen(const engine::Stage& stage, std::vector<Rect>& pixels) {
  for (MapCover* cover : Live()) {
    if (&cover->Stage() != &stage || !cover->Object().IsRect()) continue;
    const auto canvas = cover->Object().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) continue;
    const Rect world = cover->Transform().WorldRect();
    const float scale = canvas->Scale().pixelsPerUnit;
    const Rect rect{world.x * scale, world.y * scale, world.width * scale, world.height * scale};
    if (!rect.Empty()) pixels.push_back(rect);
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapCover)
