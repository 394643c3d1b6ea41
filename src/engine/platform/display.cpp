/*
 * Keeps the screen insets and the list of open windows for the whole process, behind Display's
 * static functions. SafeArea works from the insets alone, while the full-screen calls go to the
 * newest window. The list does not own its windows: each attaches when constructed and detaches
 * when destroyed.
 */
#include "engine/platform/display.h"

#include <algorithm>
#include <vector>

#include "engine/platform/window.h"

namespace orbisk::engine {
namespace {

Edges g_insets;
// The windows open, oldest first: the newest answers, and closing it leaves the one before.
std::vector<Window*> g_windows;

Window* Current() { return g_windows.empty() ? nullptr : g_windows.back(); }

}  // namespace

Edges Display::Insets() noexcept { return g_insets; }

void Display::SetInsets(Edges insets) noexcept {
  g_insets = {std::max(insets.left, 0.f), std::max(insets.bottom, 0.f), std::max(insets.right, 0.f),
              std::max(insets.top, 0.f)};
}

Rect Display::SafeArea(Vector2 screen) noexcept {
  float width = std::max(screen.x, 0.f), height = std::max(screen.y, 0.f);
  float left = std::min(g_insets.left, width), bottom = std::min(g_insets.bottom, height);
  // Clamping to `left` keeps the width from going negative: a width of 100 with insets of 70 and
  // 60 gives max(40, 70) = 70, an empty rectangle at 70.
  float right = std::max(width - g_insets.right, left), top = std::max(height - g_insets.top, bottom);
  return {left, bottom, right - left, top - bottom};
}

bool Display::CanSwitchFullscreen() noexcept { return Current() != nullptr; }

bool Display::Fullscreen() {
  auto* window = Current();
  return window && window->Fullscreen();
}

void Display::SetFullscreen(bool fullscreen) {
  if (auto* window = Current()) window->SetFullscreen(fullscreen);
}

void Display::Attach(Window& window) { g_windows.push_back(&window); }

void Display::Detach(Window& window) noexcept { std::erase(g_windows, &window); }

}  // namespace orbisk::engine
