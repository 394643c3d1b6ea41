// ConsolePanel: draws the developer console: its records, newest at the bottom and coloured by kind, its command
// line (a UIConsoleInput) with the history, clear and close buttons, and the testers' tools beside it on request.
#pragma once

#include <functional>
#include <string>

#include "app/debug/ui_console_input.h"

namespace orbisk {

class GameConsole;
class TestTools;

namespace engine {
class DebugGui;
}

class ConsolePanel {
 public:
  // Both must outlive the panel.
  ConsolePanel(GameConsole& console, TestTools& tools) : _console(console), _tools(tools) {}

  // The debug settings, offered while the server grants cheats.
  std::function<bool()> cheatsGranted;
  std::function<void()> openDebugSettings;

  bool Visible() const noexcept { return _visible; }
  // Showing it empties the command line, scrolls to the newest record and starts the testers' tools.
  void SetVisible(bool visible);
  void Draw(engine::DebugGui& gui);

 private:
  GameConsole& _console;
  TestTools& _tools;
  bool _visible = false, _showTools = false, _scrollToEnd = false;
  UIConsoleInput _input;
};

}  // namespace orbisk
