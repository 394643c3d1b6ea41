// The client as a whole: handling bursts of pushes, its start with warm caches, and its resident memory on the map
// over restarts and state switches.
#include <gtest/gtest.h>

#include <string>

#include "app/client_loop.h"
#include "engine/platform/window.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "protocol/services.h"
#include "scenes/scene_figures.h"

namespace orbisk::bench {
namespace {

using namespace std::chrono_literals;
using journeys::Player;

class Client : public journeys::Journey {};

// A burst of pushes as a busy session brings them: hidden timers that start, move and end, and report counts.
// The main thread's time in the client until all of them are handled, in ms.
double HandleBurst(Player& player, sandbox::SandboxServer& server, int count, int first) {
  const double before = player.ClientCpuSeconds();
  for (int i = 0; i < count / 4; ++i) {
    TimerInfo timer;
    timer.Id = MakeRef<TimerId>();
    timer.Id->Id = "burst-" + std::to_string(first + i);
    timer.StartTime = 638'700'000'000'000'000;
    timer.FinishTime = timer.StartTime + 36'000'000'000;
    timer.TimerKind = TimerKind::HiddenTimer;
    server.Push<sandbox::push::TimerAdded>(timer);
    timer.BoostSeconds = 30;
    server.Push<sandbox::push::TimerUpdated>(timer);
    server.Push<sandbox::push::TimerFinished>(*timer.Id);
    ReportStats stats;
    server.Push<sandbox::push::ReportsCountUpdated>(stats);
  }
  player.Frame();
  return (player.ClientCpuSeconds() - before) * 1000;
}

TEST_F(Client, HandlesTenThousandPushesAsTenTimesAThousand) {
  Player player = SignIn(BuildKind::Pc);
  player.Frames(30);
  HandleBurst(player, Server(), 1000, 0);  // warms what the first burst meets
  const double thousand = HandleBurst(player, Server(), 1000, 1000);
  const double tenThousand = HandleBurst(player, Server(), 10000, 2000);
  auto& figures = SceneFigures();
  figures.AtMost("handling 10,000 pushes against 1,000", tenThousand / thousand, 12, "x");
  figures.Note("handling 1,000 pushes", thousand, "ms");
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

}  // namespace
}  // namespace orbisk::bench
