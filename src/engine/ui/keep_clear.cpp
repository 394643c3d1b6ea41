/*
 * Adds up the moves that take a box off the covers and returns the sum for the caller to apply.
 */
#include "engine/ui/keep_clear.h"

#include <cmath>
#include <optional>

namespace orbisk::engine::ui {

Vector2 KeepClear(const Rect& box, std::span<const Rect> covers) {
  Vector2 aside{};
  for (const Rect& cover : covers) {
    Rect moved = box;
    moved.x += aside.x, moved.y += aside.y;
    if (moved.Intersect(cover).Empty()) continue;
    const Vector2 middle = moved.Center();
    // The least move along each axis on which the middle lies beside the cover.
    std::optional<Vector2> best;
    auto consider = [&](Vector2 move) {
      if (!best || std::abs(move.x) + std::abs(move.y) < std::abs(best->x) + std::abs(best->y)) best = move;
    };
    // A box from 0 to 12 has its middle at 6, left of a cover starting at 10, and moves by 10 - 12
    // = -2. No test holds for a middle within the cover.
    if (middle.x < cover.x) consider({cover.x - moved.Right(), 0});
    if (middle.x > cover.Right()) consider({cover.Right() - moved.x, 0});
    if (middle.y < cover.y) consider({0, cover.y - moved.Top()});
    if (middle.y > cover.Top()) consider({0, cover.Top() - moved.y});
    if (best) aside = aside + *best;
  }
  return aside;
}

}  // namespace orbisk::engine::ui
