// Display: what the platform tells of the screen beyond its size. The safe area is the screen less the strips that
// a notch, rounded corners or the system's bars cover; a desktop window reports no inset, phone back ends and tests
// set them. Full screen belongs to the open window: with none there is nothing to switch.
#pragma once

#include "core/rect.h"

namespace orbisk::engine {

class Window;

class Display {
 public:
  // Pixels cut off each border of the screen; negative values count as none.
  static Edges Insets() noexcept;
  static void SetInsets(Edges insets) noexcept;
  // The part of a screen of `screen` pixels that nothing covers, in pixels with the origin at the bottom left. Insets
  // that meet or cross leave an empty rectangle where they meet, never a negative size.
  static Rect SafeArea(Vector2 screen) noexcept;

  static bool CanSwitchFullscreen() noexcept;
  // False with no window open; switching without one does nothing.
  static bool Fullscreen();
  static void SetFullscreen(bool fullscreen);

  // An open window takes the full-screen questions for its life; the newest open one answers them.
  static void Attach(Window& window);
  static void Detach(Window& window) noexcept;
};

}  // namespace orbisk::engine
