// DebugTools: the developer tools of a run started with --debug, drawn by the engine's debug overlay: the console
// (the backquote key shows and hides it) with the testers' panels, the frame-rate meter and the frame-time display.
//
// The frame loop calls TakeInput first in each frame, before the game's input, and Draw after the game's frame,
// inside the batcher's frame; the meter counts the time between the two as the frame's own. Main thread only.
#pragma once

#include <memory>

#include "core/lifetime.h"

namespace orbisk {

class GameConsole;
class IMonotonicClock;

namespace engine {
class SpriteBatcher;
class Stage;
class Window;
}  // namespace engine

class ConsolePanel;

class DebugTools {
 public:
  // The window, the stage, the clock and the console must outlive the tools. Needs the window's GL context.
  DebugTools(const engine::Window& window, engine::Stage& stage, const IMonotonicClock& clock, GameConsole& console);
  ~DebugTools();
  DebugTools(const DebugTools&) = delete;
  DebugTools& operator=(const DebugTools&) = delete;

  void TakeInput();
  void Draw(engine::SpriteBatcher& batcher, double deltaSeconds, bool draw);

  GameConsole& Console();
  ConsolePanel& Panel();
  bool ConsoleVisible() const;
  void SetConsoleVisible(bool visible);

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace orbisk
