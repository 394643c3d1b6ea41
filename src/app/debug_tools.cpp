/*
 * Ties the console, the testers' tools and the two meters to one debug overlay and passes the
 * frame loop's calls on to them. TakeInput starts the frame's measurement and Draw ends it, so the
 * two must be called in pairs. The overlay's callbacks refer to the parts, which live on the heap
 * at a fixed address for as long as this object does.
 */
#include "app/debug_tools.h"

#include "app/debug/console_panel.h"
#include "app/debug/fps_display.h"
#include "app/debug/perf_tools.h"
#include "app/debug/test_tools.h"
#include "app/game_console.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/debug/debug_overlay.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/server_info.h"
#include "ui/navigation/navigator.h"

namespace orbisk {

// Holds everything the overlay draws. The order of the members matters: the panel keeps a
// reference to the tools, so they are built before it and destroyed after it.
struct DebugTools::Parts {
  Parts(const engine::Window& window, engine::Stage& stage, const IMonotonicClock& clock, GameConsole& console)
      : overlay(window),
        console(console),
        tools({.clock = &stage.Clock(),
               .console = &console,
               .setTimeScale = [&stage](double scale) { stage.SetTimeScale(scale); },
               .timeScale = [&stage] { return static_cast<double>(stage.Clock().TimeScale()); }}),
        panel(console, tools),
        perf(clock, {}, [&stage](const std::string& scene) { stage.LoadScene(scene); }) {}

  engine::DebugOverlay overlay;
  GameConsole& console;
  TestTools tools;
  ConsolePanel panel;
  PerfTools perf;
  FPSDisplay fps;
  LifetimeDefinition panels = Lifetimes::Define(Lifetime::Eternal(), "DebugTools");
};

DebugTools::DebugTools(const engine::Window& window, engine::Stage& stage, const IMonotonicClock& clock,
                       GameConsole& console)
    : _parts(std::make_unique<Parts>(window, stage, clock, console)) {
  auto& parts = *_parts;
  parts.panel.InitConsole();
  parts.panel.cheatsGranted = [] { return Game::ServerInfo().SupportsCheats(); };
  parts.panel.openDebugSettings = [] {
    // A debug run can show the console before any interface is loaded; the error is then caught
    // and logged, so that the button does not end the frame with an exception.
    try {
      Navigator::Current().OpenTab(WindowId::DebugSettings, 0, {});
    } catch (const InvalidOperationError&) {
      Log::Warning("No interface is loaded, so the debug settings cannot open");
    }
  };
  parts.overlay.SetHotKey(U'`', [&parts] { parts.panel.SetVisible(!parts.panel.Visible()); });
  // One callback draws all three, so their order is fixed here, with the console last.
  parts.overlay.AddPanel(parts.panels.Lifetime(), [&parts](engine::DebugGui& gui) {
    parts.fps.Draw(gui);
    parts.perf.Draw(gui);
    parts.panel.Draw(gui);
  });
}

// Ends the overlay's panel registration while the parts it draws still exist.
DebugTools::~DebugTools() { _parts->panels.Terminate(); }

void DebugTools::TakeInput() {
  _parts->perf.Counters().SetStart();
  _parts->overlay.TakeInput();
}

void DebugTools::Draw(engine::SpriteBatcher& batcher, double deltaSeconds, bool draw) {
  // Taken before the tools do any work of their own, so that their updating and drawing do not
  // count in the measured frame.
  _parts->perf.Counters().SetEnd();
  _parts->fps.Update(static_cast<float>(deltaSeconds));
  // Runs even while the console is hidden, and before the overlay draws, so the panel shows what
  // this update took in.
  _parts->console.Update();
  // The timeline advances only while the console is shown; showing it again starts a fresh one.
  if (_parts->panel.Visible()) _parts->tools.Update();
  _parts->overlay.Draw(batcher, deltaSeconds, draw);
}

GameConsole& DebugTools::Console() { return _parts->console; }
ConsolePanel& DebugTools::Panel() { return _parts->panel; }
bool DebugTools::ConsoleVisible() const { return _parts->panel.Visible(); }
void DebugTools::SetConsoleVisible(bool visible) { _parts->panel.SetVisible(visible); }

}  // namespace orbisk
