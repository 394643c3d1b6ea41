/*
 * Draws the developer console as one panel, rebuilt from the console's records and the command
 * line in every visible frame. The buttons act in the middle of the draw and hand the console the
 * command line's own string, so it can change the line in place. SetVisible leaves a pending
 * scroll for the next Draw to use up.
 */
#include "app/debug/console_panel.h"

#include <array>

#include "app/debug/test_tools.h"
#include "app/game_console.h"
#include "engine/debug/debug_gui.h"

namespace orbisk {
namespace {

engine::Color ColourOf(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return {0.90f, 0.42f, 0.36f, 1};
    case LogType::Warning: return {0.89f, 0.71f, 0.35f, 1};
    case LogType::Log: break;
  }
  return {0.95f, 0.92f, 0.84f, 1};
}

}  // namespace

void ConsolePanel::SetVisible(bool visible) {
  // Only the change from hidden to shown resets anything: a repeated SetVisible(true) keeps a
  // half-typed command and the running timeline.
  if (visible && !_visible) {
    _input.Text().clear();
    _scrollToEnd = true;
    _tools.Start();
  }
  _visible = visible;
}

void ConsolePanel::Draw(engine::DebugGui& gui) {
  if (!_visible) return;
  const Vector2 screen = gui.ScreenSize();
  gui.PlaceNextPanel({10, screen.y * 0.45f});
  gui.BeginPanel("Console", screen.x - 20);
  gui.BeginScroll("records", screen.y * 0.35f, _scrollToEnd);
  // Only the records in view are drawn, however many the ring holds.
  gui.ClippedRows(_console.Count(), [&](std::size_t i) {
    const auto& entry = _console.At(i);
    gui.Label(entry.Message, ColourOf(entry.Type));
  });
  gui.EndScroll();
  // Cleared after one draw, or each frame would ask for the end again and older records could not
  // be read.
  _scrollToEnd = false;
  if (_descriptionShown) {
    gui.BeginScroll("description", screen.y * 0.12f);
    gui.Label(_descriptionText);
    gui.EndScroll();
    if (gui.Button("Hide description")) HideDescription();
  }
  gui.BeginGroup(true);
  if (gui.TextField("command", _input.Text(), screen.x * 0.5f, UIConsoleInput::Accepts)) {
    _console.EnterButtonClick(_input.Text());
  }
  gui.FocusLast();
  if (gui.Button("Enter")) _console.EnterButtonClick(_input.Text());
  if (gui.Button("Up")) _console.UpButtonClick(_input.Text());
  if (gui.Button("Down")) _console.DownButtonClick(_input.Text());
  if (gui.Button("Tab")) _console.TabButtonClick(_input.Text());
  if (gui.Button("Clear")) _console.Clear();
  if (gui.Button(_showTools ? "Hide tools" : "Tools")) _showTools = !_showTools;
  // Either callback may be unset, so both are tested first; the short circuit leaves the button
  // out without a grant.
  if (cheatsGranted && cheatsGranted() && openDebugSettings && gui.Button("Debug settings")) openDebugSettings();
  // Close only clears the flag, so the open group and panel are still ended below in this frame.
  if (gui.Button("Close")) Close();
  gui.EndGroup();
  gui.EndPanel();
  if (_showTools) _tools.DrawPanels(gui);
}

}  // namespace orbisk
