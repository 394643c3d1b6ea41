/*
 * Measures, for each shown grid under a canvas, the room between its box and its outermost cells,
 * and reports the grids whose two sides differ.
 */
#include "journeys/support/grid_balance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout_group.h"

namespace orbisk::journeys {

std::vector<GridOffCentre> GridsOffCentre(engine::Stage& stage) {
  std::vector<GridOffCentre> found;
  for (const auto& grid : stage.FindObjectsOfType<engine::ui::GridLayoutGroup>()) {
    if (!grid->IsActiveAndEnabled() || !grid->Object().GetComponentInParent<engine::ui::Canvas>()) continue;
    const auto cells = grid->LayoutChildren();
    if (cells.empty()) continue;
    const Rect box = grid->Object().Transform().WorldRect();
    const float local = grid->Object().Transform().Size().x;
    // Both widths go into the scale below, where a zero box would be a divisor.
    if (box.width <= 0 || local <= 0) continue;
    // The limits start reversed, so the first cell sets both.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (engine::SceneObject* cell : cells) {
      const Rect rect = cell->Transform().WorldRect();
      left = std::min(left, rect.x);
      right = std::max(right, rect.Right());
    }
    // In the grid's own units, whatever the scales above it.
    const float unit = local / box.width;
    // A box from 100 to 300 that is 400 units wide has a scale of 2; cells from 110 to 286 leave
    // 20 and 28, which differ by more than one unit and are reported.
    const float before = (left - box.x) * unit, after = (box.Right() - right) * unit;
    if (std::abs(before - after) <= 1) continue;
    char room[48];
    std::snprintf(room, sizeof room, "left %.0f, right %.0f", before, after);
    found.push_back({grid->Object().Path(), room});
  }
  return found;
}

std::string Describe(const std::vector<GridOffCentre>& grids) {
  std::string lines;
  for (const GridOffCentre& grid : grids) lines += "\n  " + grid.path + ": " + grid.room;
  return lines;
}

}  // namespace orbisk::journeys
