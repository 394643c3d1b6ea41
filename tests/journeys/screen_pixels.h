// Where a piece of the interface stands on the screen, in pixels, whatever canvas it is drawn on: the HUD and the
// windows have canvases of their own, with units of their own.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/rect.h"
#include "core/vectors.h"
#include "engine/render/color.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "journeys/support/journey.h"

namespace orbisk::journeys {

// An object's rectangle in screen pixels, the origin at the bottom left.
inline Rect ScreenPixels(const engine::SceneObject& object) {
  const Rect world = object.Transform().WorldRect();
  const auto canvas = object.GetComponentInParent<engine::ui::Canvas>();
  const float scale = canvas ? canvas->Scale().pixelsPerUnit : 1;
  return {world.x * scale, world.y * scale, world.width * scale, world.height * scale};
}

// An object's box in the rows and columns of a picture of the screen (rows from the top), kept within the picture.
struct PixelBox {
  int left, right, top, bottom;
};

inline PixelBox BoxIn(const engine::Image& screen, const engine::SceneObject& object) {
  const Rect box = ScreenPixels(object);
  const int left = std::clamp(static_cast<int>(box.x + 0.5f), 0, screen.Width() - 1);
  const int right = std::clamp(static_cast<int>(box.Right() + 0.5f), left + 1, screen.Width());
  const int top = std::clamp(screen.Height() - static_cast<int>(box.Top() + 0.5f), 0, screen.Height() - 1);
  const int bottom = std::clamp(screen.Height() - static_cast<int>(box.y + 0.5f), top + 1, screen.Height());
  return {left, right, top, bottom};
}

// Whether a pixel differs from the colour of what lies behind a drawing.
inline bool Inked(const engine::Color& pixel, const engine::Color& ground) {
  return std::max({std::abs(pixel.r - ground.r), std::abs(pixel.g - ground.g), std::abs(pixel.b - ground.b)}) >= 0.08f;
}

// Where a picture's drawing lies in its frame on the screen: the box of the pixels that differ from the frame's
// corner, where the card behind the picture shows, in shares of the frame's width and height from its top left
// (an empty box, `right` below `left`, where nothing is drawn).
struct DrawnBox {
  float left = 1, right = 0, top = 1, bottom = 0;
  Vector2 Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

inline DrawnBox DrawnBoxOf(Player& player, const engine::SceneObject& picture, int* width = nullptr,
                           int* height = nullptr) {
  const engine::Image screen = player.Capture();
  const auto [left, right, top, bottom] = BoxIn(screen, picture);
  const auto corner = screen.ColorAt(left, top);
  int x0 = right, x1 = left - 1, y0 = bottom, y1 = top - 1;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!Inked(screen.ColorAt(x, y), corner)) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  if (width) *width = right - left;
  if (height) *height = bottom - top;
  if (x1 < x0) return {};
  const auto w = static_cast<float>(right - left), h = static_cast<float>(bottom - top);
  return {static_cast<float>(x0 - left) / w, static_cast<float>(x1 + 1 - left) / w, static_cast<float>(y0 - top) / h,
          static_cast<float>(y1 + 1 - top) / h};
}

// How much of its frame a picture's drawing fills on the screen, along the longer side.
inline float DrawnShare(Player& player, const engine::SceneObject& picture) {
  int width = 0, height = 0;
  const DrawnBox box = DrawnBoxOf(player, picture, &width, &height);
  if (box.right < box.left) return 0;
  return std::max((box.right - box.left) * static_cast<float>(width),
                  (box.bottom - box.top) * static_cast<float>(height)) /
         static_cast<float>(std::max(width, height));
}

// Which way a drawing leans within its box: the share of its ink in the left half less that in the right, and in
// the top half less that in the foot. An arrow's head is its widest part, so a triangle pointing down leans up.
inline Vector2 InkLean(Player& player, const engine::SceneObject& drawing) {
  const engine::Image screen = player.Capture();
  const auto [left, right, top, bottom] = BoxIn(screen, drawing);
  const auto corner = screen.ColorAt(left, top);
  float ink = 0, leftward = 0, upward = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (!Inked(screen.ColorAt(x, y), corner)) continue;
      ++ink;
      leftward += x < (left + right) / 2 ? 1.0f : -1.0f;
      upward += y < (top + bottom) / 2 ? 1.0f : -1.0f;
    }
  return ink > 0 ? Vector2{leftward / ink, upward / ink} : Vector2{};
}

}  // namespace orbisk::journeys
