/*
 * Turns the display's safe area from pixels into fractions of the stage's screen, with the same
 * device size used for the query and the division.
 */
#include "ui/fades/safe_area_helper.h"

#include "engine/platform/display.h"
#include "engine/scene/stage.h"

namespace orbisk {
namespace {

Vector2 ScreenSize() {
  const auto& device = engine::Stage::Current().Device();
  return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

}  // namespace

Rect SafeAreaHelper::GetSafeArea() { return engine::Display::SafeArea(ScreenSize()); }

SafeAnchors SafeAreaHelper::GetSafeAnchors() { return ToAnchors(GetSafeArea(), ScreenSize()); }

// A 1000 × 2000 screen with a safe area at (0, 100) of 1000 × 1800 gives min (0, 0.05) and max (1,
// 0.95). The size check also keeps the divisions from a zero divisor.
SafeAnchors SafeAreaHelper::ToAnchors(const Rect& safeArea, Vector2 screen) noexcept {
  if (screen.x <= 0 || screen.y <= 0) return {};
  return {{safeArea.x / screen.x, safeArea.y / screen.y},
          {(safeArea.x + safeArea.width) / screen.x, (safeArea.y + safeArea.height) / screen.y}};
}

bool SafeAreaHelper::FitsHere() { return engine::Stage::Current().Device().platform == engine::Platform::Ios; }

}  // namespace orbisk
