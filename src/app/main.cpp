// The client's entry point: the window, the stage and the frame loop.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/launch_options.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/input/event_system.h"
#include "engine/input/sdl_input_feed.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/graphics_unavailable_error.h"
#include "engine/platform/window.h"
#include "engine/render/color.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/stage.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/ui/ui_context.h"

namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested.store(true); }

constexpr int kNoGraphicsExit = 3;
constexpr double kFrameRate = 30;

int Run(const orbisk::LaunchOptions& options) {
  using namespace orbisk::engine;
  using orbisk::engine::ui::CanvasDrawPass;
  using orbisk::engine::ui::UiContext;
  WindowOptions windowOptions;
  windowOptions.title = "Orbisk";
  bool pc = options.build != orbisk::BuildKind::Phone;
  windowOptions.width = options.width ? options.width : (pc ? 1600 : 540);
  windowOptions.height = options.height ? options.height : (pc ? 900 : 960);
  Window window(windowOptions);
  orbisk::Log::Message("Graphics: " + window.Describe());

  Stage stage;
  orbisk::GameSetup game(options);
  SpriteBatcher batcher;
  TextRenderer text;
  CanvasDrawPass drawPass(stage, batcher, text);
  SdlInputFeed input(EventSystem::Of(stage), window);
  UiContext::Of(stage).SetViewport(window.DrawableSize());
  FramePacer pacer(kFrameRate);
  const Color ink = *Color::Parse("#14181f");

  bool running = true;
  bool minimised = false;
  orbisk::Log::Message("Orbisk started");
  while (running && !g_stopRequested.load()) {
    window.PollEvents([&](const WindowEvent& event) {
      if (event.kind == WindowEventKind::Quit) running = false;
      if (event.kind == WindowEventKind::Minimised) {
        minimised = true;
        game.Pause(true);
      }
      if (event.kind == WindowEventKind::Restored) {
        minimised = false;
        game.Pause(false);
      }
      if (event.kind == WindowEventKind::Resized) UiContext::Of(stage).SetViewport(event.drawableSize);
    });
    input.Pump();
    // A minimised window still runs the game, but draws nothing.
    drawPass.enabled = !minimised;
    if (!minimised) batcher.Begin(window.DrawableSize(), ink);
    stage.Step(pacer.Interval().count() / 1e9);
    game.Frame();
    if (!minimised) {
      batcher.End();
      window.Present();
    }
    pacer.Wait();
  }
  orbisk::Log::Message("Orbisk stopped");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = orbisk::ParseLaunchOptions(args);
  if (!parsed.options) {
    std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);
  try {
    return Run(*parsed.options);
  } catch (const orbisk::engine::GraphicsUnavailableError& error) {
    std::fprintf(stderr, "orbisk: %s\n", error.what());
    return kNoGraphicsExit;
  } catch (...) {
    orbisk::Log::Exception(std::current_exception());
    return 1;
  }
}
