#include "engine/platform/display.h"

#include <algorithm>

#include "engine/platform/window.h"

namespace orbisk::engine {
namespace {

Edges g_insets;
Window* g_window = nullptr;

}  // namespace

Edges Display::Insets() noexcept { return g_insets; }

void Display::SetInsets(Edges insets) noexcept {
  g_insets = {std::max(insets.left, 0.f), std::max(insets.bottom, 0.f), std::max(insets.right, 0.f),
              std::max(insets.top, 0.f)};
}

Rect Display::SafeArea(Vector2 screen) noexcept {
  float width = std::max(screen.x, 0.f), height = std::max(screen.y, 0.f);
  float left = std::min(g_insets.left, width), bottom = std::min(g_insets.bottom, height);
  float right = std::max(width - g_insets.right, left), top = std::max(height - g_insets.top, bottom);
  return {left, bottom, right - left, top - bottom};
}

bool Display::CanSwitchFullscreen() noexcept { return g_window != nullptr; }

bool Display::Fullscreen() { return g_window && g_window->Fullscreen(); }

void Display::SetFullscreen(bool fullscreen) {
  if (g_window) g_window->SetFullscreen(fullscreen);
}

void Display::Attach(Window& window) noexcept { g_window = &window; }

void Display::Detach(Window& window) noexcept {
  if (g_window == &window) g_window = nullptr;
}

}  // namespace orbisk::engine
