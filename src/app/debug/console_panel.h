// ConsolePanel: draws the developer console: its records, newest at the bottom and coloured by kind, its command
// line (a UIConsoleInput) with the history, clear and close buttons, the description panel below the records while
// it is shown, and the testers' tools beside it on request.
#pragma once

#include <cstddef>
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

  // Marks the console set up; the developer tools do it when they make the panel.
  void InitConsole() noexcept { _isInit = true; }
  bool IsInit() const noexcept { return _isInit; }
  // Hides the console; its records stay.
  void Close() noexcept { _visible = false; }
  // The description panel below the records. A row's press does not open it (ToggleDescription does nothing), and
  // ScrollToEnd leaves the list where it is: showing the console is what scrolls to the newest record.
  void HideDescription() noexcept { _descriptionShown = false; }
  void ToggleDescription(std::size_t row) noexcept { static_cast<void>(row); }
  void ScrollToEnd() noexcept {}
  bool DescriptionShown() const noexcept { return _descriptionShown; }
  const std::string& DescriptionText() const noexcept { return _descriptionText; }

 private:
  GameConsole& _console;
  TestTools& _tools;
  bool _visible = false, _showTools = false, _scrollToEnd = false, _isInit = false, _descriptionShown = false;
  std::string _descriptionText;
  UIConsoleInput _input;
};

}  // namespace orbisk
