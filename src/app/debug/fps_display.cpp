/*
 * Formats the smoothed frame time as milliseconds and a rate, and draws it at a size taken from
 * the screen's height.
 */
#include "app/debug/fps_display.h"

#include "core/text_format.h"
#include "engine/debug/debug_gui.h"

namespace orbisk {

std::string FPSDisplay::Text() const {
  // 0.02 s gives 50; a time of zero gives 0 instead of a division by zero.
  const double rate = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
  return Format("{0:0.0} ms ({1:0.} fps)", static_cast<double>(deltaTime) * 1000, rate);
}

void FPSDisplay::Draw(engine::DebugGui& gui) const {
  const auto size = static_cast<float>(FontSize(gui.ScreenSize().y));
  gui.ScreenText({10, 100}, size, {0, 0, 0.5f, 1}, Text());
}

}  // namespace orbisk
