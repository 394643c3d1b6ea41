// SafeAreaHelper: the screen's safe area (what no notch, rounded corner or system bar covers), in pixels and as
// anchors of the screen. Only phones with such cut-outs fit the interface into it; elsewhere it is the whole screen.
#pragma once

#include "core/rect.h"

namespace orbisk {

struct SafeAnchors {
  Vector2 min{0, 0}, max{1, 1};
};

class SafeAreaHelper {
 public:
  // In pixels of the stage's screen, origin bottom left.
  static Rect GetSafeArea();
  // The safe area as fractions of the screen: min = position ⁄ screen, max = (position + size) ⁄ screen. A screen
  // not yet measured gives the whole screen.
  static SafeAnchors GetSafeAnchors();
  static SafeAnchors ToAnchors(const Rect& safeArea, Vector2 screen) noexcept;
  // Whether the interface fits itself into the safe area on this platform (the phones whose screens have cut-outs).
  static bool FitsHere();
};

}  // namespace orbisk
