// The client's entry point: the command line, the signals and the frame loop at its rate.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/client_loop.h"
#include "app/launch_options.h"
#include "core/log.h"
#include "engine/platform/graphics_unavailable_error.h"
#include "engine/render/pipeline_warm_up.h"

namespace {

std::atomic<bool> g_stopRequested{false};

void RequestStop(int) { g_stopRequested.store(true); }

constexpr int kNoGraphicsExit = 3;
constexpr double kFrameRate = 30;

int Run(const orbisk::LaunchOptions& options) {
  // The first frame pays for the software renderer's pipelines, rather than the first screens that need them.
  orbisk::engine::SetWarmPipelinesFirst(true);
  orbisk::ClientLoop loop(options);
  loop.StartGame(options);
  orbisk::Log::Message("Orbisk started");
  loop.Run([] { return !g_stopRequested.load(); }, kFrameRate);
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
