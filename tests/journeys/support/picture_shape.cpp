/*
 * Compares the width-to-height ratio each shown icon asks for with the ratio of its laid-out
 * rectangle, and lists those that differ by more than a tenth either way.
 */
#include "journeys/support/picture_shape.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "ui/widgets/kit_sizing.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {

std::vector<PictureOutOfShape> PicturesOutOfShape(engine::Stage& stage) {
  std::vector<PictureOutOfShape> found;
  for (const auto& icon : stage.FindObjectsOfType<Icon>()) {
    if (!icon->IsActiveAndEnabled() || !icon->Object().GetComponentInParent<engine::ui::Canvas>()) continue;
    // Other image kinds are left out, as is an icon with no valid sprite, which has no picture to
    // distort.
    if (icon->Kind() != engine::ui::ImageKind::Simple || !icon->ShownSprite().Valid()) continue;
    const float width = kit::Sizing::Width(*icon), height = kit::Sizing::Height(*icon);
    const auto drawn = icon->Object().Transform().Size();
    // The sizes are divided and their ratio goes through a logarithm, so all four must be
    // positive. An icon asking 72 x 72 and drawn 190 x 72 is 2.64 times too wide and is reported.
    if (width <= 0 || height <= 0 || drawn.x <= 0 || drawn.y <= 0) continue;
    // A tenth off the ratio asked shows; less is the rounding of a squeezed row.
    if (std::abs(std::log((drawn.x / drawn.y) / (width / height))) <= std::log(1.1f)) continue;
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f drawn %.0f x %.0f", width, height, drawn.x, drawn.y);
    found.push_back({icon->Object().Path(), size});
  }
  return found;
}

std::string Describe(const std::vector<PictureOutOfShape>& pictures) {
  std::string lines;
  for (const PictureOutOfShape& picture : pictures) lines += "\n  " + picture.path + ": " + picture.size;
  return lines;
}

}  // namespace orbisk::journeys
