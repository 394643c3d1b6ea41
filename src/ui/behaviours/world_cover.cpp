/*
 * Keeps a list of the enabled covers and answers where they lie on the screen. Enabling adds a
 * cover and disabling removes it; the static OnScreen walks the list and gathers the rectangle of
 * each cover on the given stage.
 */
#include "ui/behaviours/world_cover.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"

namespace orbisk {

namespace {

// The covers that are live, asked for in every frame that the map's labels are drawn.
std::vector<WorldCover*>& Live() {
  static std::vector<WorldCover*> live;
  return live;
}

}  // namespace

void WorldCover::Describe(engine::Members<WorldCover>&) {}

void WorldCover::OnEnabled() { Live().push_back(this); }

// The list holds plain pointers, so a cover left in it after its end would dangle.
void WorldCover::OnDisabled() { std::erase(Live(), this); }

void WorldCover::OnScreen(const engine::Stage& stage, std::vector<Rect>& pixels) {
  // The list is shared by all stages, hence the comparison by address.
  for (const WorldCover* cover : Live())
    if (&cover->Stage() == &stage)
      if (const auto rect = cover->OnScreen()) pixels.push_back(*rect);
}

std::optional<Rect> WorldCover::OnScreen() const {
  if (!Object().IsRect()) return std::nullopt;
  const auto canvas = Object().GetComponentInParent<engine::ui::Canvas>();
  if (!canvas) return std::nullopt;
  const Rect world = Transform().WorldRect();
  const float scale = canvas->Scale().pixelsPerUnit;
  // Canvas units to pixels: at 2 pixels per unit, a 50 by 30 panel at (10, 20) becomes 100 by 60
  // at (20, 40).
  const Rect rect{world.x * scale, world.y * scale, world.width * scale, world.height * scale};
  if (rect.Empty()) return std::nullopt;
  return rect;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::WorldCover)
