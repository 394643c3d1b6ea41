// The client as a whole: handling bursts of pushes, its start with warm caches, and its resident memory on the map
// over restarts and state switches and over an hour of play.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/client_loop.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/window.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "protocol/services.h"
#include "scenes/push_kinds.h"
#include "scenes/scene_figures.h"

namespace orbisk::bench {
namespace {

using namespace std::chrono_literals;
using journeys::Player;

class Client : public journeys::Journey {};

// ORBISK_BENCH_PUSH_KINDS runs only the kinds whose name holds that text, and prints when each of their bursts
// began and ended on the monotonic clock, so that a profile of the run can be cut into its bursts;
// ORBISK_BENCH_PUSH_ROUNDS gives each kind more pairs of bursts than three, for a profile of enough samples.
const char* PushKindsWanted() { return std::getenv("ORBISK_BENCH_PUSH_KINDS"); }

int PushRounds() {
  const char* rounds = std::getenv("ORBISK_BENCH_PUSH_ROUNDS");
  return std::max(3, rounds ? std::atoi(rounds) : 0);
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The main thread's time in the client, in ms, until `count` pushes of `kind` are handled.
double HandleBurst(Player& player, sandbox::SandboxServer& server, const PushKind& kind, int count, int first) {
  const double began = MonotonicSeconds();
  const double before = player.ClientCpuSeconds();
  for (int i = 0; i < count; ++i) kind.send(server, first + i);
  player.Frame();
  const double ms = (player.ClientCpuSeconds() - before) * 1000;
  if (PushKindsWanted())
    std::fprintf(stderr, "burst %s %d: %.6f %.6f %.3f ms\n", std::string(kind.name).c_str(), count, began,
                 MonotonicSeconds(), ms);
  return ms;
}

TEST_F(Client, HandlesTenThousandPushesAsTenTimesAThousand) {
  Player player = SignIn(BuildKind::Pc);
  player.Frames(30);
  auto& figures = SceneFigures();
  const char* wanted = PushKindsWanted();
  const int rounds = PushRounds();
  for (const PushKind& kind : PushKinds(Server())) {
    if (wanted && kind.name.find(wanted) == std::string_view::npos) continue;
    const std::string before = kind.figure ? kind.figure() : std::string();
    HandleBurst(player, Server(), kind, 1000, 0);  // warms what the first burst meets
    // Bursts of a thousand take a millisecond or two: the medians of three pairs, each burst with pushes of its own.
    std::vector<double> thousands, tenThousands;
    for (int round = 0; round < rounds; ++round) {
      thousands.push_back(HandleBurst(player, Server(), kind, 1000, 1000 + round * 11000));
      tenThousands.push_back(HandleBurst(player, Server(), kind, 10000, 2000 + round * 11000));
    }
    const double thousand = Median(thousands);
    const double tenThousand = Median(tenThousands);
    if (kind.figure) EXPECT_NE(kind.figure(), before) << kind.name << ": the pushes changed nothing the client shows";
    EXPECT_EQ(Game::Manager().CurrentState(), GameState::City) << kind.name;
    figures.AtMost("handling 10,000 pushes against 1,000: " + std::string(kind.name), tenThousand / thousand, 10, "x");
    figures.Note("handling 1,000 pushes", thousand, "ms");
  }
}

TEST_F(Client, StartsToTheCityWithWarmCaches) {
  Player player = SignIn(BuildKind::Pc);
  player.Frames(10);
  // The first start filled the data folder (game data, token); the second finds it.
  player.Restart();
  SceneFigures().AtMost("main-thread processor time from start to the city, caches warm", player.ClientCpuSeconds(),
                        1.0, "s");
}

TEST_F(Client, ResidentMemoryOnTheMapStaysOverRestartsAndSwitches) {
  Server();
  double empty = 0;
  {
    // An empty GL window of the same size, beside the sandbox, is the floor.
    engine::Window window(engine::WindowOptions{.title = "empty", .width = 1600, .height = 900});
    for (int i = 0; i < 10; ++i) window.Present();
    empty = ResidentMegabytes();
  }
  Player player = SignIn(BuildKind::Pc);
  Game::Manager().SwitchState(GameState::Kingdom);
  player.Wait(4s);
  const double onMap = ResidentMegabytes();
  auto& figures = SceneFigures();
  figures.AtMost("resident memory on the map, above an empty GL window", onMap - empty, 200, "MB");

  const int restarts = Quick() ? 3 : 50;
  const int switches = Quick() ? 10 : 200;
  for (int i = 0; i < restarts; ++i) player.Restart();
  // Back on the map after the restarts, apart from the switches that follow.
  Game::Manager().SwitchState(GameState::Kingdom);
  player.Wait(4s);
  const double afterRestarts = ResidentMegabytes();
  for (int i = 0; i < switches; ++i) {
    Game::Manager().SwitchState(i % 2 == 0 ? GameState::City : GameState::Kingdom);
    player.Wait(3s);
  }
  if (Game::Manager().CurrentState() != GameState::Kingdom) {
    Game::Manager().SwitchState(GameState::Kingdom);
    player.Wait(4s);
  }
  const double after = ResidentMegabytes();
  figures.AtMost("growth of resident memory over " + std::to_string(restarts) + " restarts and " +
                     std::to_string(switches) + " switches",
                 (after - onMap) / onMap * 100, 5, "%");
  figures.Note("resident memory on the map, first and last", onMap, "MB");
  figures.Note("", after, "MB");
  figures.Note("the same, after the restarts alone", afterRestarts, "MB");
}

// An hour of the clock played in a monkey's manner: taps, drags, wheels and Escape at random over the screen, a
// few a second, and now and then a switch between the city and the map, with a frame drawn every second (the
// texts' pages fill as the program draws them). After the first minutes (the caches, pages and pools that play fills)
// the resident memory stays.
TEST_F(Client, ResidentMemoryStaysOverAnHourOfPlay) {
  Player player = SignIn(BuildKind::Pc);
  std::uint64_t state = 0x51A7;
  const auto next = [&state] {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  };
  const auto unit = [&] { return static_cast<float>(next() % 10000) / 10000.0f; };
  const auto& device = player.Stage().Device();
  const auto width = static_cast<float>(device.screenWidth), height = static_cast<float>(device.screenHeight);
  const auto point = [&] { return Vector2{unit() * width, unit() * height}; };
  // Minutes of the clock, each of a frame a thirtieth of a second, an input every ten frames and a drawing every 30.
  const auto play = [&](int minutes) {
    for (int frame = 0; frame < minutes * 60 * 30; ++frame) {
      if (frame % 10 == 0) {
        engine::InputInjector input(player.Stage());
        const auto roll = next() % 1000;
        if (roll < 650) {
          input.Tap(point());
        } else if (roll < 850) {
          input.Drag(point(), point(), 1 + static_cast<int>(next() % 6));
        } else if (roll < 900) {
          input.Wheel(point(), {0, unit() * 6 - 3});
        } else if (roll < 995) {
          input.PressKey(engine::keys::kEscape);
        } else {
          Game::Manager().SwitchState(Game::Manager().CurrentState() == GameState::City ? GameState::Kingdom
                                                                                        : GameState::City);
        }
      }
      player.Loop().drawing = frame % 30 == 0;
      player.Frame();
    }
    player.Loop().drawing = false;
  };
  // ORBISK_BENCH_PLAY_MINUTES plays another length (a shortened run that still shows where the growth levels off).
  const char* minutes = std::getenv("ORBISK_BENCH_PLAY_MINUTES");
  const int warmUp = Quick() ? 1 : 5;
  const int hour = std::max(warmUp + 1, minutes ? std::atoi(minutes) : Quick() ? 4 : 60);
  // What the heap holds, apart from what it keeps unused: growth there is memory kept, not the heap's fragments.
  const auto held = [] { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); };
  play(warmUp);
  const double first = ResidentMegabytes(), firstHeld = held();
  // The memory at each step of the rest, so that a growth that levels off (pages and caches filled once) shows apart
  // from one that goes on; each step is printed as it is taken, for a run cut short.
  const int step = hour <= 20 ? 1 : 5;
  std::vector<std::pair<int, double>> steps;
  for (int minute = warmUp; minute < hour; minute += step) {
    play(std::min(step, hour - minute));
    steps.emplace_back(std::min(minute + step, hour), ResidentMegabytes());
    std::fprintf(stderr, "minute %d: resident %.1f MB, heap in use %.1f MB\n", steps.back().first, steps.back().second,
                 held());
  }
  const double last = ResidentMegabytes(), lastHeld = held();
  auto& figures = SceneFigures();
  for (const auto& [minute, megabytes] : steps)
    figures.Note("resident memory after minute " + std::to_string(minute), megabytes, "MB");
  figures.AtMost("growth of resident memory over " + std::to_string(hour) +
                     " minutes of random play, after the first " + std::to_string(warmUp),
                 (last - first) / first * 100, 5, "%");
  figures.Note("resident memory after the first minutes of play, and at the end", first, "MB");
  figures.Note("", last, "MB");
  figures.Note("the heap's blocks in use, the same two moments", firstHeld, "MB");
  figures.Note("", lastHeld, "MB");
}

}  // namespace
}  // namespace orbisk::bench
