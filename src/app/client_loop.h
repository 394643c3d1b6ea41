// ClientLoop: the client's frame loop, one frame per Step: the window's events, the input, the stage's step, the
// game's frame and the drawing.
//
// The program steps it at its frame rate; journeys step it on a clock of their own and draw only the frames they
// take pictures of (`drawing` off). The game is started apart from the window, so that a loop can also run a stage
// without signing in. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "app/game_console.h"
#include "app/game_setup.h"
#include "app/launch_options.h"
#include "engine/render/image.h"

namespace orbisk {

namespace engine {
class Window;
class Stage;
struct FrameStats;
}  // namespace engine

class ClientLoop {
 public:
  // Opens the window at the build kind's default size unless the options give one. GraphicsUnavailableError
  // without a video driver.
  explicit ClientLoop(const LaunchOptions& options);
  ~ClientLoop();
  ClientLoop(const ClientLoop&) = delete;
  ClientLoop& operator=(const ClientLoop&) = delete;

  // Fills the game's slots and starts to connect. InvalidOperationError while a game runs.
  void StartGame(const LaunchOptions& options, GameSetup::Seams seams = {});
  // Empties the game's slots again; the window and the stage stay.
  void StopGame();
  GameSetup* Game() noexcept { return _game ? &*_game : nullptr; }

  // Runs one frame of `deltaSeconds`. False once the window was asked to close.
  bool Step(double deltaSeconds);
  // Runs one frame drawn into the window, whatever `drawing` says, and returns its picture.
  engine::Image StepAndCapture(double deltaSeconds);

  // Whether frames draw; a minimised window never does.
  bool drawing = true;

  engine::Window& Window() noexcept;
  engine::Stage& Stage() noexcept;
  // The draw calls and quads of the last frame drawn, and the real time it spent in the driver: handing over its
  // batches and presenting.
  engine::FrameStats LastFrameStats() const;
  double LastDriverSeconds() const;
  // The in-game log console, which every game started here logs to first; it takes the records in each frame.
  GameConsole& Console() noexcept { return _console; }

 private:
  // The window and the stage outlive the game; what draws and feeds input goes before it.
  struct Platform;
  struct Frame;
  bool RunFrame(double deltaSeconds, bool draw, engine::Image* picture);

  GameConsole _console;
  std::unique_ptr<Platform> _platform;
  std::optional<GameSetup> _game;
  std::unique_ptr<Frame> _frame;
  bool _minimised = false;
};

}  // namespace orbisk
