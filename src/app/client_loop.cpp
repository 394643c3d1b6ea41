#include "app/client_loop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <optional>
#include <thread>

#include "app/debug_tools.h"
#include "core/errors.h"
#include "core/large_blocks.h"
#include "core/lifetime.h"
#include "core/log.h"
#include "core/monotonic_clock.h"
#include "core/thread_pool.h"
#include "engine/audio/audio_system.h"
#include "engine/input/event_system.h"
#include "engine/input/sdl_input_feed.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"
#include "engine/render/color.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"
#include "engine/scene/wake_sources.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/ui_context.h"
#include "engine/world/world_draw_pass.h"

namespace orbisk {
namespace {

// What a frame stores of large pictures: a sprite page of 2048 x 2048 (16 MB) goes up over four frames, where
// storing it in one took 6 to 13 ms of the main thread on the software renderer.
constexpr std::size_t kUploadBytesPerFrame = 4u << 20;

// The heaps' walk for their free pages, off the loop's thread: after a quarter of an hour of screens opened one after
// another it took 22 ms of the frame that did it, and nothing in the frame waits for it. One at a time; a frame asking
// while one runs leaves it to that one.
void GiveFreePagesBackOnThePool() {
  static std::atomic<bool> running{false};
  if (running.exchange(true)) return;
  ThreadPool::Shared().Queue([] {
    GiveFreePagesBack();
    running = false;
  });
}

engine::WindowOptions WindowOptionsOf(const LaunchOptions& options) {
  engine::WindowOptions window;
  window.title = "Orbisk";
  const bool pc = options.build != LaunchBuild::Phone;
  window.width = options.width ? options.width : (pc ? 1600 : 540);
  window.height = options.height ? options.height : (pc ? 900 : 960);
  // A size asked for stands, down to the least size below; the build's own fits the screen.
  window.fitToDisplay = !options.width || !options.height;
  if (pc) {
    window.minimumWidth = ClientLoop::kPcMinimumWidth;
    window.minimumHeight = ClientLoop::kPcMinimumHeight;
  }
  return window;
}

// The interface and the world's cameras follow the window's drawable size.
void SetScreen(engine::Stage& stage, Vector2 pixels) {
  engine::ui::UiContext::Of(stage).SetViewport(pixels);
  stage.SetScreenSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

struct ClientLoop::Platform {
  explicit Platform(const LaunchOptions& options) : window(WindowOptionsOf(options)) {
    Log::Message("Graphics: " + window.Describe());
  }
  engine::Window window;
  engine::Stage stage;
};

struct ClientLoop::Frame {
  explicit Frame(Platform& platform)
      : worldPass(platform.stage, batcher),
        drawPass(platform.stage, batcher, text),
        input(engine::EventSystem::Of(platform.stage), platform.window) {
    SetScreen(platform.stage, platform.window.DrawableSize());
  }
  ~Frame() { gameStep.Terminate(); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  engine::SpriteBatcher batcher;
  engine::TextRenderer text;
  // Large pictures that arrive (the sprite pages, the big loose pictures) are stored a few megabytes a frame.
  engine::TextureUploads uploads{kUploadBytesPerFrame};
  // The world (the city, the map) goes below every canvas.
  engine::WorldDrawPass worldPass;
  engine::ui::CanvasDrawPass drawPass;
  engine::SdlInputFeed input;
  // The developer tools of a --debug run.
  std::unique_ptr<DebugTools> debug;
  const engine::Color ink = *engine::Color::Parse("#14181f");
  double driverSeconds = 0, driverCpuSeconds = 0;
  // The game's own step within the stage's frame.
  LifetimeDefinition gameStep = Lifetimes::Define(Lifetime::Eternal(), "GameStep");
};

ClientLoop::ClientLoop(const LaunchOptions& options)
    : _platform(std::make_unique<Platform>(options)), _frame(std::make_unique<Frame>(*_platform)) {
  KeepLargeBlocksWithTheSystem();  // what a restart frees goes back to the system, not to the heap of some thread
  if (options.debug) {
    _frame->debug = std::make_unique<DebugTools>(_platform->window, _platform->stage, BootClock::Instance(), _console);
  }
  // The game steps at the start of the stage's updates, before the draw: what its timeline's actions change is laid
  // out and drawn in the frame they run in, where a loop that sleeps after that frame would show it only at its next
  // wake.
  _platform->stage.AddFrameHook(engine::FrameHook::BeforeUpdate, _frame->gameStep.Lifetime(), [this] {
    if (_game) _game->Frame();
  });
  // The timeline's next action that changes something wakes a loop that sleeps. Its actions are due in game time;
  // the loop sleeps in real time. Asked only when the loop thinks of sleeping, not in every frame drawn.
  engine::WakeSources::Of(_platform->stage).Add(_frame->gameStep.Lifetime(), [this]() -> std::optional<double> {
    if (!_game) return std::nullopt;
    const std::optional<double> due = _game->SecondsToNextWake();
    const double scale = _platform->stage.Clock().TimeScale();
    if (!due || !(scale > 0)) return std::nullopt;
    return *due / scale;
  });
}

ClientLoop::~ClientLoop() {
  _frame.reset();
  _game.reset();
  _audio = nullptr;
  // Work on the shared pool (a sprite page being read) hands its outcome to the stage's dispatcher: let it end
  // before the stage and its dispatcher go, within a bound, so that a stop never waits for long.
  auto& pool = ThreadPool::Shared();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (pool.Outstanding() > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  GiveFreePagesBack();
}

void ClientLoop::StartGame(const LaunchOptions& options, GameSetup::Seams seams) {
  if (_game) throw InvalidOperationError("The game already runs");
  if (!seams.Audio) {
    if (!_ownAudio) {
      _ownAudio = engine::AudioSystem::Open();
      if (_ownAudio->IsSilent()) Log::Message("Audio: no output device; the game runs silent");
    }
    seams.Audio = _ownAudio.get();
  }
  _audio = seams.Audio;
  _audio->SetPaused(Hidden());
  _game.emplace(options, _console, std::move(seams));
  // Work handed over from other threads (replies, pushes, decoded pictures) wakes a loop that sleeps.
  _game->Dispatcher().SetWakeUp(&engine::Window::Wake);
}

void ClientLoop::StopGame() {
  if (_game) _game->Dispatcher().SetWakeUp(nullptr);
  _game.reset();
  _audio = nullptr;
}

engine::Window& ClientLoop::Window() noexcept { return _platform->window; }
engine::Stage& ClientLoop::Stage() noexcept { return _platform->stage; }
engine::FrameStats ClientLoop::LastFrameStats() const { return _frame->batcher.LastFrame(); }
double ClientLoop::LastDriverSeconds() const { return _frame->driverSeconds; }
double ClientLoop::LastDriverCpuSeconds() const { return _frame->driverCpuSeconds; }
engine::ui::CanvasDrawPass& ClientLoop::DrawPass() noexcept { return _frame->drawPass; }

bool ClientLoop::Step(double deltaSeconds) { return RunFrame(deltaSeconds, drawing, nullptr); }

engine::Image ClientLoop::StepAndCapture(double deltaSeconds) {
  engine::Image picture;
  _frame->batcher.ForgetLastFrame();
  RunFrame(deltaSeconds, true, &picture);
  return picture;
}

void ClientLoop::SetSkipUnchanged(bool skip) { _frame->batcher.SetSkipUnchanged(skip); }

void ClientLoop::Run(const std::function<bool()>& keepGoing, double framesPerSecond) {
  using Clock = std::chrono::steady_clock;
  engine::FramePacer pacer(framesPerSecond);
  const double interval = 1.0 / framesPerSecond;
  SetSkipUnchanged(true);
  auto last = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
  auto lively = Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1));
  _restStats = {};
  while (keepGoing()) {
    const auto start = Clock::now();
    const double delta = std::min(kLongestStep, std::chrono::duration<double>(start - last).count());
    last = start;
    if (!Step(delta)) return;
    ++_restStats.steps;
    if (_lastEvents || _lastDispatched) lively = start;
    // A frame that changed the picture is followed by the next one: what moves every frame keeps itself going.
    const bool settling = std::chrono::duration<double>(Clock::now() - lively).count() < kSettleSeconds;
    if (_lastDrawn || settling) {
      pacer.Wait();
      continue;
    }
    const std::optional<double> wake = Stage().NextWake();
    if (wake && *wake < interval) {
      pacer.Wait();
      continue;
    }
    ++_restStats.sleeps;
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    _platform->window.WaitEvents(std::min(kLongestSleep, wake.value_or(kLongestSleep)) - spent);
  }
}

bool ClientLoop::RunFrame(double deltaSeconds, bool draw, engine::Image* picture) {
  bool running = true;
  _lastDispatched = _game && _game->Dispatcher().HasQueuedActions();
  const bool wasHidden = Hidden();
  const int windowEvents = _platform->window.PollEvents([&](const engine::WindowEvent& event) {
    switch (event.kind) {
      case engine::WindowEventKind::Quit: running = false; break;
      case engine::WindowEventKind::Minimised: _minimised = true; break;
      case engine::WindowEventKind::Restored: _minimised = false; break;
      case engine::WindowEventKind::Hidden: _hiddenWindow = true; break;
      case engine::WindowEventKind::Shown: _hiddenWindow = false; break;
      case engine::WindowEventKind::Resized: SetScreen(_platform->stage, event.drawableSize); break;
      default: break;
    }
    // Whatever the window went through, what it shows is drawn again.
    _frame->batcher.ForgetLastFrame();
  });
  if (wasHidden != Hidden()) {
    if (_game) _game->Pause(Hidden());
    // Minimised or hidden, the music and the sounds stand still, and go on where they were.
    if (_audio) _audio->SetPaused(Hidden());
  }
  if (_frame->debug) _frame->debug->TakeInput();
  const int inputEvents = _frame->input.Pump();
  _lastEvents = windowEvents + inputEvents > 0;
  // A minimised or hidden window still runs the game, but draws nothing.
  draw = draw && !Hidden();
  _frame->worldPass.enabled = draw;
  _frame->drawPass.enabled = draw;
  // The driver's time: the clear that begins a frame (where it may also finish the last one's drawing) and the
  // hand-over and presenting at the end. The batcher's own plan of the frame's batches is ours, and counts apart.
  _frame->driverSeconds = 0;
  _frame->driverCpuSeconds = 0;
  if (draw) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    _frame->batcher.Begin(_platform->window.DrawableSize(), _frame->ink);
    _frame->driverCpuSeconds = ThreadCpuSeconds() - cpu;
    _frame->driverSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  _platform->stage.Step(deltaSeconds);
  if (_game && _game->QuitRequested()) running = false;
  _console.Update();
  // After the stage's step, which hands over what the pool decoded: the first of its rows go up in this frame.
  _frame->uploads.Step();
  // A picture goes on up in the next frame, also on a still screen: it draws nothing until whole.
  if (!_frame->uploads.Empty()) _platform->stage.WakeIn(0);
  // Fades and the freeing of voices that have played out; the mixing itself runs on the device's own thread.
  if (_audio) {
    _audio->Update(deltaSeconds);
    // A fade goes on only while frames come.
    if (_audio->HasFades() && !_audio->IsPaused()) _platform->stage.WakeIn(0);
  }
  if (_frame->debug) _frame->debug->Draw(_frame->batcher, deltaSeconds, draw);
  _lastDrawn = false;
  if (draw) {
    _frame->batcher.Plan();
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadCpuSeconds();
    _lastDrawn = _frame->batcher.End().drawn;
    if (picture) *picture = _platform->window.Capture();
    if (_lastDrawn) _platform->window.Present();
    _frame->driverCpuSeconds += ThreadCpuSeconds() - cpu;
    _frame->driverSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // What play frees (screens' texts, pictures decoded and stored, replies read) stays with the heaps, which hand it
  // back to the system only from their tops: after a while of play, or once much was let go at once
  // (AskToGiveFreePagesBack), a frame without input or work from other threads has the rest given back, so that the
  // memory a session holds is what it uses.
  _sinceFreePagesBack += deltaSeconds;
  if (!_lastEvents && !_lastDispatched &&
      (TakeAskToGiveFreePagesBack() || _sinceFreePagesBack >= kFreePagesBackSeconds)) {
    GiveFreePagesBackOnThePool();
    _sinceFreePagesBack = 0;
  }
  return running;
}

}  // namespace orbisk
