// ClientLoop: the client's frame loop, one frame per Step: the window's events, the input, and the stage's step,
// which holds the game's frame at the start of its updates and the drawing at their end.
//
// The program steps it at its frame rate; journeys step it on a clock of their own and draw only the frames they
// take pictures of (`drawing` off). The game is started apart from the window, so that a loop can also run a stage
// without signing in. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/game_console.h"
#include "app/game_setup.h"
#include "app/launch_options.h"
#include "engine/render/image.h"

namespace orbisk {

namespace engine {
class AudioSystem;
class Window;
class Stage;
struct FrameStats;
namespace ui {
class CanvasDrawPass;
}
}  // namespace engine

class ClientLoop {
 public:
  // Opens the window at the build kind's default size unless the options give one. GraphicsUnavailableError
  // without a video driver.
  explicit ClientLoop(const LaunchOptions& options);
  ~ClientLoop();
  ClientLoop(const ClientLoop&) = delete;
  ClientLoop& operator=(const ClientLoop&) = delete;

  // Fills the game's slots and starts to connect. InvalidOperationError while a game runs. Without an audio system
  // in the seams, the game sounds through the default device, opened with the first game (silent, and said so once
  // in the log, when there is none).
  void StartGame(const LaunchOptions& options, GameSetup::Seams seams = {});
  // Empties the game's slots again; the window and the stage stay.
  void StopGame();
  GameSetup* Game() noexcept { return _game ? &*_game : nullptr; }

  // Runs one frame of `deltaSeconds`. False once the window was asked to close.
  bool Step(double deltaSeconds);
  // The program's loop, until the window is closed or `keepGoing` says no: frames at `framesPerSecond` while
  // something moves, and sleep while nothing does. A frame that would show what the window shows is not drawn or
  // presented. A drawn frame is followed by the next, and frames go on for half a second after input, a window's
  // event or dispatched work (so that what answers a tap a few frames later is not left to the next wake); else the
  // loop waits for the next event, dispatched action or frame that the stage asks for (a tween, a routine's time or
  // frame, a countdown's next second, a timeline's action), and at most kLongestSleep. Each frame is stepped by the
  // real time since the last.
  void Run(const std::function<bool()>& keepGoing, double framesPerSecond);
  // Frames go on at the full rate this long after the last input, window event or dispatched work.
  static constexpr double kSettleSeconds = 0.5;
  // The longest sleep: a backstop, as whatever changes with time asks for its frame.
  static constexpr double kLongestSleep = 10.0;
  // The least window of the PC and browser builds, in window units: the PC's canvas is 1800 units high, and in a
  // window lower than 540 its smallest texts would be drawn under 9 pixels. A phone's window stands for a device's
  // screen and keeps whatever size it is given.
  static constexpr int kPcMinimumWidth = 960, kPcMinimumHeight = 540;
  static constexpr double kLongestStep = 1.0;
  // How often, in the game's steps, a quiet frame gives the pages that the heaps hold free back to the system.
  static constexpr double kFreePagesBackSeconds = 60.0;
  // What the last Run did: how many frames it stepped, and how many times it slept between them.
  struct RestStats {
    int steps = 0;
    int sleeps = 0;
  };
  RestStats LastRunStats() const noexcept { return _restStats; }
  // Whether frames that would show what the window shows are skipped (Run turns it on).
  void SetSkipUnchanged(bool skip);
  // Runs one frame drawn into the window, whatever `drawing` says, and returns its picture.
  engine::Image StepAndCapture(double deltaSeconds);

  // Whether frames draw; a minimised window never does.
  bool drawing = true;

  engine::Window& Window() noexcept;
  engine::Stage& Stage() noexcept;
  // The draw calls and quads of the last frame drawn, and the time it spent in the driver (the clear that begins it,
  // the hand-over of its batches and the present, without the batcher's own plan of them), in real time and in the
  // main thread's processor time.
  engine::FrameStats LastFrameStats() const;
  double LastDriverSeconds() const;
  double LastDriverCpuSeconds() const;
  // The interface's draw pass: what it did with the canvases' parts in the last frame, and its switches.
  engine::ui::CanvasDrawPass& DrawPass() noexcept;
  // The in-game log console, which every game started here logs to first; it takes the records in each frame.
  GameConsole& Console() noexcept { return _console; }
  // Whether the last frame was drawn and presented, and whether it handed over input or window events.
  bool LastFrameDrawn() const noexcept { return _lastDrawn; }
  bool LastFrameHadEvents() const noexcept { return _lastEvents; }
  // Whether work handed over from other threads (a reply, a push, a decoded picture) waited for the last frame.
  bool LastFrameDispatched() const noexcept { return _lastDispatched; }
  // Minimised or hidden: nothing is drawn and the game is paused.
  bool Hidden() const noexcept { return _minimised || _hiddenWindow; }

 private:
  // The window and the stage outlive the game; what draws and feeds input goes before it.
  struct Platform;
  struct Frame;
  bool RunFrame(double deltaSeconds, bool draw, engine::Image* picture);

  GameConsole _console;
  std::unique_ptr<Platform> _platform;
  // Stepped and paused with the frames; outlives the games that sound through it.
  std::unique_ptr<engine::AudioSystem> _ownAudio;
  engine::AudioSystem* _audio = nullptr;
  std::optional<GameSetup> _game;
  std::unique_ptr<Frame> _frame;
  bool _minimised = false;
  bool _hiddenWindow = false;
  bool _lastDrawn = false;
  bool _lastEvents = false;
  bool _lastDispatched = false;
  double _sinceFreePagesBack = 0;
  RestStats _restStats;
};

}  // namespace orbisk
