// Frames of the two busy scenes, drawn: the full city with its HUD and a building's timer running, and the map
// dragged over a crowded part of the kingdom with fifty marches under way. Our work is the main thread's processor
// time in a frame less the driver's (its clear, the hand-over of the batches and the present); the same in real time
// is noted beside it, with what the main thread waited for a processor. The whole frame is also set against bare GL:
// one frame's GL work is recorded and replayed on a context of its own, the game's frames and the replay's taken in
// turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "app/client_loop.h"
#include "assets/audio/audio_manager.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/window.h"
#include "engine/render/gl_recorder.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas_draw_pass.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "game/settings_manager.h"
#include "journeys/inventory_counts.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/journey_clock.h"
#include "journeys/support/resting_loop.h"
#include "protocol/map/kingdom_geometry.h"
#include "protocol/messages.h"
#include "scenes/scene_figures.h"
#include "state/player_state.h"

namespace orbisk::bench {
namespace {

using namespace std::chrono_literals;
using journeys::Player;

// The starter city's first farm.
constexpr int kFarm = 26;

// The main thread's time spent runnable but waiting for a processor since it started, in ms (0 where the kernel
// does not say).
double MainThreadWaitMs() {
  std::ifstream stat("/proc/thread-self/schedstat");
  double run = 0, wait = 0;
  stat >> run >> wait;
  return stat ? wait / 1e6 : 0;
}

// The processor time of the sandbox's thread (named "sandbox") since it started, in ms (0 where the kernel does
// not say): the stand-in server runs in the process, on the processors the client runs on.
double SandboxCpuMs() {
  double ms = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name != "sandbox") continue;
    std::ifstream stat(task.path() / "schedstat");
    double run = 0;
    if (stat >> run) ms += run / 1e6;
  }
  return ms;
}

// Our work is the main thread's processor time less the driver's: on the software rasteriser the driver's threads
// draw on the same processors as the main thread, so its real time also holds its waits for a processor beside
// them, which change with what else runs and say nothing of our code.
struct FrameSamples {
  std::vector<double> oursMs, oursWallMs, wholeMs, driverMs, cpuMs;
  // The canvases' parts of each frame: handed over (and of them moved), drawn afresh, and kept.
  std::vector<double> handedOver, moved, drawn, kept;
  int mostDrawCalls = 0;
  double waitedMs = 0, sandboxMs = 0;

  // `inputMs`, `inputCpuMs`: the real and processor time the pointer's event took, handled as it comes, before the
  // frame.
  void Take(const Player& player, double inputMs = 0, double inputCpuMs = 0) {
    const double whole = player.LastStep().wallSeconds * 1000 + inputMs;
    const double driver = player.Loop().LastDriverSeconds() * 1000;
    const double cpu = player.LastStep().cpuSeconds * 1000 + inputCpuMs;
    wholeMs.push_back(whole);
    cpuMs.push_back(cpu);
    driverMs.push_back(driver);
    oursMs.push_back(std::max(0.0, cpu - player.Loop().LastDriverCpuSeconds() * 1000));
    oursWallMs.push_back(std::max(0.0, whole - driver));
    mostDrawCalls = std::max(mostDrawCalls, player.Loop().LastFrameStats().drawCalls);
    const auto parts = player.Loop().DrawPass().LastCounts();
    handedOver.push_back(static_cast<double>(parts.handedOver));
    moved.push_back(static_cast<double>(parts.moved));
    drawn.push_back(static_cast<double>(parts.drawn));
    kept.push_back(static_cast<double>(parts.kept));
  }
  // Around the frames taken: what the main thread waited for a processor in them, and the sandbox's work.
  void Begin() {
    waitedMs = -MainThreadWaitMs();
    sandboxMs = -SandboxCpuMs();
  }
  void End() {
    waitedMs += MainThreadWaitMs();
    sandboxMs += SandboxCpuMs();
  }
  double WaitedPerFrameMs() const { return PerFrame(waitedMs); }
  double SandboxPerFrameMs() const { return PerFrame(sandboxMs); }
  double PerFrame(double ms) const { return oursMs.empty() ? 0 : ms / static_cast<double>(oursMs.size()); }
};

class Frames : public journeys::Journey {
 protected:
  int Count() const { return Quick() ? 60 : 600; }
  // The frames each of the game and the replay draws when they are set against each other.
  int ReplayCount() const { return Quick() ? 20 : 200; }
  void TearDown() override {
    engine::GlRecorder::Unwatch();
    journeys::Journey::TearDown();
  }
};

// A frame's real and main-thread processor time, in ms.
struct FrameTime {
  double wallMs = 0, cpuMs = 0;
};

// Whether a recorded frame writes a texture's pixels.
bool Uploads(const engine::GlFrame& frame) {
  return std::ranges::any_of(frame.calls, [](const engine::GlCall& call) {
    return call.op == engine::gl::Op::TexImage2D || call.op == engine::gl::Op::TexSubImage2D;
  });
}

// The game's frames against a replay of one of them on bare GL: `gameFrame` draws one frame of the game and says
// what it took; one is recorded (the recorder watching since before the client started), then the game's frames
// and the recorded one replayed on a window and context of its own take turns, `count` of each. The figures are
// the medians of both, in real and processor time, and their ratios, each name ending with `scene`; beside them the
// driver's part of the game's frames, taken as the replay is (the batcher's hand-over with the clear, the present
// and the wait for the drawing); the batcher's plan of the frame before its hand-over is ours and not in it.
void AgainstTheReplay(Player& player, int count, const std::function<FrameTime()>& gameFrame,
                      const std::string& scene) {
  engine::Window& window = player.Loop().Window();
  engine::FinishGlWork();
  // The frame replayed is one that writes no texture, if one of the first few does not: the game writes a text
  // page's or a picture's pixels only now and then (the city's timer a glyph about once in forty frames), and the
  // replay of a frame that did would give bare GL that upload every frame, the game's frames mostly not.
  constexpr int kTries = 10;
  engine::GlFrame frame;
  int recorded = 0;
  for (; recorded < kTries && (recorded == 0 || Uploads(frame)); ++recorded) {
    engine::GlRecorder::Start();
    gameFrame();
    frame = engine::GlRecorder::Stop();
  }
  ASSERT_EQ(frame.problem, "");
  ASSERT_GT(frame.DrawCalls(), 0) << "the recorded frame drew nothing";
  // The game's frames set against the replay are the game's alone: watching, the recorder would note each of their
  // binds and uploads, which no frame of the game pays for otherwise and the replay does not either.
  engine::GlRecorder::Unwatch();
  const Vector2 size = window.DrawableSize();
  std::vector<double> gameWall, gameCpu, gameDriverCpu, replayWall, replayCpu;
  {
    engine::Window bare(engine::WindowOptions{.title = "bare GL",
                                              .width = static_cast<int>(size.x),
                                              .height = static_cast<int>(size.y),
                                              .resizable = false,
                                              .highDpi = false});
    engine::GlReplay replay(frame);
    engine::FinishGlWork();
    // Both contexts share the driver's threads: each frame is timed until the driver has drawn it, so that neither
    // pays for the other's, nor leaves its own to the next.
    const auto finished = [](double& wallMs, double& cpuMs) {
      const double cpu = ThreadCpuSeconds();
      const auto wall = std::chrono::steady_clock::now();
      engine::FinishGlWork();
      cpuMs += (ThreadCpuSeconds() - cpu) * 1000;
      wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    };
    for (int i = 0; i < count; ++i) {
      window.MakeCurrent();
      FrameTime game = gameFrame();
      const double unfinishedMs = game.cpuMs;
      finished(game.wallMs, game.cpuMs);
      gameWall.push_back(game.wallMs);
      gameCpu.push_back(game.cpuMs);
      gameDriverCpu.push_back(player.Loop().LastDriverCpuSeconds() * 1000 + game.cpuMs - unfinishedMs);
      bare.MakeCurrent();
      const double cpu = ThreadCpuSeconds();
      const auto wall = std::chrono::steady_clock::now();
      replay.Play([&bare] { bare.Present(); });
      FrameTime played{std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
                       (ThreadCpuSeconds() - cpu) * 1000};
      finished(played.wallMs, played.cpuMs);
      replayWall.push_back(played.wallMs);
      replayCpu.push_back(played.cpuMs);
      // The next play is made ready at once, before the game's frame and the harness's work between frames: made
      // ready just before it is timed, the play would find the driver's code and its context's state fresh in the
      // caches, which neither the game's frames nor bare GL drawing one frame after another find.
      replay.Prepare();
      engine::FinishGlWork();
    }
  }
  window.MakeCurrent();
  auto& figures = SceneFigures();
  figures.AtMost("whole frame against its GL work replayed on bare GL, " + scene + " (median real time)",
                 Median(gameWall) / Median(replayWall), 1.2, "x");
  figures.AtMost("whole frame against its GL work replayed on bare GL, " + scene + " (median processor time)",
                 Median(gameCpu) / Median(replayCpu), 1.2, "x");
  figures.Note("the frame replayed on bare GL, " + scene + " (median real time)", Median(replayWall), "ms");
  figures.Note("the frame replayed on bare GL, " + scene + " (median processor time)", Median(replayCpu), "ms");
  figures.Note("the game's frame beside the replay, " + scene + " (median real time)", Median(gameWall), "ms");
  figures.Note("the game's frame beside the replay, " + scene + " (median processor time)", Median(gameCpu), "ms");
  figures.Note("the game's frame's driver part beside the replay, " + scene + " (median processor time)",
               Median(gameDriverCpu), "ms");
  figures.Note("GL calls in the recorded frame, " + scene, static_cast<double>(frame.calls.size()), "");
  figures.Note("frames recorded to find one that writes no texture, " + scene, recorded, "");
}

TEST_F(Frames, TheCityWithItsHudAndARunningTimer) {
  engine::GlRecorder::Watch();
  Player player = SignIn(BuildKind::Pc);
  player.Frames(30);
  // A farm's upgrade puts a builder's timer over the city and into the HUD.
  journeys::TapPlace(player, kFarm);
  player.Wait(2s);
  player.Tap("Upgrade");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Upgrading to level"));
  player.Press(engine::keys::kEscape);
  player.Wait(2s);

  player.Loop().drawing = true;
  player.Frames(30);
  FrameSamples samples;
  samples.Begin();
  for (int i = 0; i < Count(); ++i) {
    player.Frame();
    samples.Take(player);
  }
  samples.End();
  auto& figures = SceneFigures();
  figures.AtMost("our work per frame, city with HUD and a timer (median)", Median(samples.oursMs), 0.05 * kFrameMs,
                 "ms");
  figures.Note("our work per frame in real time, city with HUD and a timer (median)", Median(samples.oursWallMs), "ms");
  figures.Note("main thread's wait for a processor per frame, city (mean)", samples.WaitedPerFrameMs(), "ms");
  figures.Note("whole frame against the driver's part, city (median ratio)",
               Median(samples.wholeMs) / Median(samples.driverMs), "x");
  figures.AtMost("draw calls, city (most in a frame)", samples.mostDrawCalls, 40, "");
  figures.Note("whole frame, city (median)", Median(samples.wholeMs), "ms");
  figures.Note("main thread's processor time per frame, city (median)", Median(samples.cpuMs), "ms");
  figures.Note("driver's part of a frame, city (median)", Median(samples.driverMs), "ms");
  AgainstTheReplay(
      player, ReplayCount(),
      [&player] {
        player.Frame();
        return FrameTime{player.LastStep().wallSeconds * 1000, player.LastStep().cpuSeconds * 1000};
      },
      "city");
}

// The same city with the city's music playing, a click every second and its life (walkers, the counselor, flags)
// running. The sound is mixed on a device's thread, not in the frame: the bench renders it between frames.
TEST_F(Frames, TheCityWithMusicSoundsAndLife) {
  constexpr int kRate = 48000;
  auto audio = std::shared_ptr<engine::AudioSystem>(engine::AudioSystem::OpenLoopback(kRate));
  UseAudio(audio);
  Player player = SignIn(BuildKind::Pc);
  Game::Settings().IsMusicOn = true;
  Game::Settings().IsSoundOn = true;
  Game::Settings().IsAnimationsOn = true;
  Game::Settings().SaveSettings();
  player.Wait(2s);
  assets::AudioManager* manager = assets::AudioManager::Of(player.Stage());
  ASSERT_TRUE(manager);
  ASSERT_EQ(manager->CurrentMusicTheme(), assets::AudioId::CityTheme);

  player.Loop().drawing = true;
  player.Frames(30);
  FrameSamples samples;
  double loudest = 0;
  for (int i = 0; i < Count(); ++i) {
    if (i % 30 == 0) manager->Play(assets::AudioId::Click);
    player.Frame();
    samples.Take(player);
    for (float sample : audio->Render(kRate / 30)) loudest = std::max(loudest, static_cast<double>(std::abs(sample)));
  }
  auto& figures = SceneFigures();
  figures.AtMost("our work per frame, city with music, sounds and life (median)", Median(samples.oursMs),
                 0.05 * kFrameMs, "ms");
  figures.AtMost("our work per frame, city with music, sounds and life (99th percentile)",
                 Percentile(samples.oursMs, 99), 0.5 * kFrameMs, "ms");
  figures.Note("our work per frame in real time, city with music, sounds and life (median)", Median(samples.oursWallMs),
               "ms");
  figures.Note("main thread's processor time per frame, city with music, sounds and life (median)",
               Median(samples.cpuMs), "ms");
  figures.Note("loudest sample heard, city with music, sounds and life", loudest, "");
  EXPECT_GT(loudest, 1e-3) << "the city was not heard";
}

Ref<KingdomLocation> Cell(std::int32_t x, std::int32_t y) {
  auto cell = MakeRef<KingdomLocation>();
  cell->X = x;
  cell->Y = y;
  return cell;
}

// An army march of the account's player from one cell to another, an hour long from now; `id` tells it from others.
void MarchAnHour(sandbox::SandboxWorld& world, std::int64_t account, const sandbox::Player& owner, std::uint64_t id,
                 Ref<KingdomLocation> from, Ref<KingdomLocation> to) {
  const std::int64_t start = world.Now().Ticks();
  sandbox::KingdomMap::Flight flight;
  flight.Owner = account;
  flight.Visual = MakeRef<MarchVisualData>();
  flight.Visual->MarchId = MakeRef<MarchId>();
  flight.Visual->MarchId->Id = MakeRef<ProtoGuid>();
  flight.Visual->MarchId->Id->FirstPart = id;
  flight.Visual->MarchId->Id->SecondPart = 0x0ba7'0000 + (id & 0xffff);
  flight.Visual->MarchId->UserId = owner.State->UserInfo->UserId;
  flight.Visual->From = std::move(from);
  flight.Visual->To = std::move(to);
  flight.Visual->MarchKind = static_cast<std::int32_t>(MarchKind::ArmyMarch);
  flight.Visual->TimerInfo = MakeRef<SharedTimerInfo>();
  flight.Visual->TimerInfo->StartTime = start;
  flight.Visual->TimerInfo->FinishTime = start + 3600 * TicksPerSecond;
  world.Kingdom().Flights().push_back(flight);
}

// Every cell of a 120 × 80 stretch around the player's city taken by monsters, villages, camps and resource fields,
// and fifty marches crossing it, an hour long each.
void CrowdTheKingdom(sandbox::SandboxServer& server) {
  server.Run([](sandbox::SandboxWorld& world) {
    const auto& account = world.Accounts().Accounts().front();
    sandbox::Player* owner = world.FindPlayer(account.Id);
    ASSERT_TRUE(owner && owner->State->CityLocation);
    const KingdomLocation home = *owner->State->CityLocation;
    auto& kingdom = world.Kingdom();
    using T = KingdomCellObjectType;
    using G = KingdomCellGeneratorType;
    constexpr G kFields[] = {G::FoodGenerator, G::WoodGenerator, G::IronGenerator, G::StoneGenerator};
    int n = 0;
    for (std::int32_t y = home.Y - 40; y < home.Y + 40; ++y) {
      for (std::int32_t x = home.X - 60; x < home.X + 60; ++x) {
        if (x < 0 || y < 0 || x >= KingdomGeometry::MapWidth || y >= KingdomGeometry::MapHeight) continue;
        if (kingdom.Locked(x, y) || kingdom.CityOwnerAt(x, y)) continue;
        auto object = MakeRef<KingdomCellObjectRpc>();
        ++n;
        switch (n % 4) {
          case 0:
            object->ObjectType = static_cast<std::int32_t>(T::Monster);
            object->MonsterKindId = 1;
            object->ObjectLevel = 1 + n % 5;
            object->MonsterHealth = 1000u;
            break;
          case 1:
            object->ObjectType = static_cast<std::int32_t>(T::NPC_Village);
            object->ObjectLevel = 1 + n % 5;
            break;
          case 2:
            object->ObjectType = static_cast<std::int32_t>(T::NPC_Orcs);
            object->ObjectLevel = 1 + n % 5;
            break;
          default:
            object->ObjectType = static_cast<std::int32_t>(T::ResourceGenerator);
            object->GeneratorKind = static_cast<std::int32_t>(kFields[n % 4]);
            object->ObjectLevel = 1 + n % 3;
            break;
        }
        kingdom.SetObject(x, y, object);
      }
    }
    for (int i = 0; i < 50; ++i) {
      MarchAnHour(world, account.Id, *owner, 0x5eed'0000 + i,
                  Cell(home.X - 25 + (i % 10) * 5, home.Y - 15 + (i / 10) * 6),
                  Cell(home.X + 25 - (i % 7) * 7, home.Y + 15 - (i % 5) * 6));
    }
  });
}

// The pointer drags the crowded map to and fro across the middle of the screen, a screenful each way, so that the
// map asks for new areas on the way and the crowd stays in view; each figure's name ends with `after`.
void DragTheCrowdedMap(Player& player, sandbox::SandboxServer& server, int count, const std::string& after) {
  CrowdTheKingdom(server);
  Game::Manager().SwitchState(GameState::Kingdom);
  player.Wait(4s);
  player.Loop().drawing = true;
  player.Frames(30);

  // Set, the canvases draw every part that moved afresh, as they did before they moved what they kept.
  if (std::getenv("ORBISK_BENCH_PARTS_UNMOVED")) player.Loop().DrawPass().moveParts = false;
  engine::InputInjector input(player.Stage());
  const Vector2 middle{800, 450};
  Vector2 at = middle;
  input.Down(at);
  player.Frame();
  FrameSamples samples;
  samples.Begin();
  for (int i = 0; i < count; ++i) {
    const float step = (i / 90) % 2 == 0 ? 12.0f : -12.0f;
    at.x += step;
    at.y += step / 2;
    const double cpu = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    input.Move(at);
    const double inputMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double inputCpuMs = (ThreadCpuSeconds() - cpu) * 1000;
    player.Frame();
    samples.Take(player, inputMs, inputCpuMs);
  }
  samples.End();
  if (after.empty()) {
    // Still dragging, the same way.
    int moves = count;
    AgainstTheReplay(
        player, count / 3,
        [&] {
          const float step = (moves++ / 90) % 2 == 0 ? 12.0f : -12.0f;
          at.x += step;
          at.y += step / 2;
          const double cpu = ThreadCpuSeconds();
          const auto start = std::chrono::steady_clock::now();
          input.Move(at);
          const double inputMs =
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
          const double inputCpuMs = (ThreadCpuSeconds() - cpu) * 1000;
          player.Frame();
          return FrameTime{player.LastStep().wallSeconds * 1000 + inputMs,
                           player.LastStep().cpuSeconds * 1000 + inputCpuMs};
        },
        "map");
  }
  input.Up(at);
  player.Frames(10);
  auto& figures = SceneFigures();
  figures.AtMost("our work per frame, dragging the crowded map" + after + " (median)", Median(samples.oursMs),
                 0.12 * kFrameMs, "ms");
  figures.AtMost("our work per frame, dragging the crowded map" + after + " (99th percentile)",
                 Percentile(samples.oursMs, 99), 0.5 * kFrameMs, "ms");
  figures.Note("our work per frame in real time, dragging the crowded map" + after + " (median)",
               Median(samples.oursWallMs), "ms");
  figures.Note("main thread's processor time per frame, map" + after + " (median)", Median(samples.cpuMs), "ms");
  figures.Note("canvas parts a frame, map" + after + ": handed over (median)", Median(samples.handedOver), "");
  figures.Note("canvas parts a frame, map" + after + ": of them moved (median)", Median(samples.moved), "");
  figures.Note("canvas parts a frame, map" + after + ": drawn afresh (median)", Median(samples.drawn), "");
  figures.Note("canvas parts a frame, map" + after + ": kept (median)", Median(samples.kept), "");
  figures.Note("main thread's wait for a processor per frame, map" + after + " (mean)", samples.WaitedPerFrameMs(),
               "ms");
  figures.Note("the sandbox's processor time per frame, map" + after + " (mean)", samples.SandboxPerFrameMs(), "ms");
  if (!after.empty()) return;
  figures.Note("whole frame against the driver's part, map (median ratio)",
               Median(samples.wholeMs) / Median(samples.driverMs), "x");
  figures.AtMost("draw calls, map (most in a frame)", samples.mostDrawCalls, 40, "");
  figures.Note("whole frame, map (median)", Median(samples.wholeMs), "ms");
  // Long waits for the driver in a few frames leave the median short; the mean is the frame rate.
  figures.Note("whole frame, map (mean)",
               std::accumulate(samples.wholeMs.begin(), samples.wholeMs.end(), 0.0) /
                   static_cast<double>(samples.wholeMs.size()),
               "ms");
  figures.Note("live components on the map",
               static_cast<double>(player.Stage().FindObjectsOfType<engine::Component>().size()), "");
  figures.Note("world sprites on the map",
               static_cast<double>(player.Stage().FindObjectsOfType<engine::WorldSprite>().size()), "");
  figures.Note("main thread's processor time per frame, map (99th percentile)", Percentile(samples.cpuMs, 99), "ms");
  figures.Note("driver's part of a frame, map (median)", Median(samples.driverMs), "ms");
}

TEST_F(Frames, DraggingTheMapOverACrowdedKingdomWithFiftyMarches) {
  engine::GlRecorder::Watch();
  Player player = SignIn(BuildKind::Pc);
  DragTheCrowdedMap(player, Server(), Count(), "");
}

// The same drag when the process has played other scenes first: a client that signed in, drew the city with its
// HUD, opened a building's window, the hero, the army and the item shop and stopped, then a second client that does the
// same and goes on to the map, as a player comes to the map after the city.
TEST_F(Frames, DraggingTheCrowdedMapAfterTheCityAndItsScreens) {
  const auto playTheCity = [](Player& player) {
    player.Loop().drawing = true;
    player.Frames(60);
    journeys::TapPlace(player, kFarm);
    player.Wait(2s);
    player.Press(engine::keys::kEscape);
    player.Frames(20);
    for (const char* opener : {"HeroPortrait", "Troops", "Items"}) {
      player.Tap(opener);
      player.Frames(30);
      player.Press(engine::keys::kEscape);
      player.Frames(20);
    }
    player.Loop().drawing = false;
  };
  {
    Player first = SignIn(BuildKind::Pc);
    playTheCity(first);
  }
  Player player = SignIn(BuildKind::Pc);
  playTheCity(player);
  DragTheCrowdedMap(player, Server(), Count(), " after the city and its screens");
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The share of one processor that the whole process (the client, the driver's threads, the sandbox beside it)
// takes over `seconds` of the program's own loop, or, with `everyFrame`, of a loop that lays out, draws and presents
// every frame at the frame rate whether anything changed or not; the frames the loop stepped each second, and of
// them those it drew (the program's loop only).
struct AtRest {
  double share = 0;
  double stepsPerSecond = 0;
  int drawn = 0;
};

AtRest MeasureAtRest(Player& player, journeys::JourneyClock& clock, double seconds, bool everyFrame) {
  ClientLoop& loop = player.Loop();
  auto Until = [](double span) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(span));
  };
  // The game's clock (the client's server time and the sandbox's) moves only when the journey moves it, and the
  // program's loop steps the stage by the real time: the game's clock follows the real time before each frame, as a
  // real client's does. Left standing, no countdown turned and no count grew while the frames went on, and a wake
  // that waits for the next count (the inventory's, once a second) woke the loop at every run for a count that never
  // came.
  auto last = std::chrono::steady_clock::now();
  auto follow = [&clock, &last] {
    const auto now = std::chrono::steady_clock::now();
    clock.Advance(static_cast<std::int64_t>(std::chrono::duration<double>(now - last).count() * TicksPerSecond));
    last = now;
  };
  if (!everyFrame) {
    // What the frames before left moving comes to rest first, unmeasured, as it does before anyone could measure
    // a real client at rest.
    const auto settled = Until(2);
    loop.Run(
        [&] {
          follow();
          return std::chrono::steady_clock::now() < settled;
        },
        1000.0 / kFrameMs);
  }
  const auto until = Until(seconds);
  const double cpu = ProcessCpuSeconds();
  int steps = 0;
  if (everyFrame) {
    loop.SetSkipUnchanged(false);
    engine::FramePacer pacer(1000.0 / kFrameMs);
    while (std::chrono::steady_clock::now() < until) {
      follow();
      loop.Step(kFrameMs / 1000);
      ++steps;
      pacer.Wait();
    }
  } else {
    // Asked before each frame: the frame before it was drawn or not (the first time, the settling run's last).
    bool first = true;
    int drawn = 0;
    loop.Run(
        [&] {
          if (!first) drawn += loop.LastFrameDrawn();
          first = false;
          follow();
          return std::chrono::steady_clock::now() < until;
        },
        1000.0 / kFrameMs);
    // The loop steps the first frame of every run whatever changed; that one starts the measure, not the rest.
    steps = std::max(0, loop.LastRunStats().steps - 1);
    return {(ProcessCpuSeconds() - cpu) / seconds, steps / seconds, drawn};
  }
  return {(ProcessCpuSeconds() - cpu) / seconds, steps / seconds};
}

// What the counts that grow by the second are raised to before the rests: the HUD shows 20,000 as 20K until 20,100,
// which the starter city's quickest production (food and wood, some 0.09 a second) reaches after some 19 minutes.
constexpr std::uint64_t kHeldCount = 20'000;

// The rests measure the client where nothing visible changes, but the counts that the city's production grows change
// the picture now and then: stone, from 8,000, shows another count about every 48 s, and the frame that shows it is
// drawn whole. Each count that grows and is below kHeldCount is raised to it: it still grows, and the loop still
// wakes to count it, but the HUD shows the same figure. What a frame drawn for a count costs is noted apart
// (WholeFrameMilliseconds).
void HoldTheShownCountsStill(sandbox::SandboxServer& server, Player& player) {
  journeys::ItemCounts counts;
  server.Run([&](sandbox::SandboxWorld& world) {
    const sandbox::Player* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_TRUE(owner && owner->State && owner->State->Inventory);
    for (const auto& item : owner->State->Inventory->Items) {
      if (item && item->Delta > 0 && item->Count < item->Capacity && item->Count < kHeldCount)
        counts.emplace_back(item->Itemid.Value(), kHeldCount);
    }
  });
  journeys::SetCounts(server, player, counts);
}

// The process's processor time of a frame drawn whole, the driver's threads' drawing of it with it, in ms: what the
// loop pays at rest for a count or a countdown that shows another figure, since a frame that changes anything is
// drawn whole. The median of three, each read back (as a picture of the window is) and waited for.
double WholeFrameMilliseconds(Player& player) {
  engine::FinishGlWork();
  std::vector<double> samples;
  for (int i = 0; i < 3; ++i) {
    const double cpu = ProcessCpuSeconds();
    player.Loop().StepAndCapture(0);
    engine::FinishGlWork();
    samples.push_back((ProcessCpuSeconds() - cpu) * 1000);
  }
  return Median(samples);
}

// The main thread's processor time of a frame that the client steps while nothing changed, so that it is not drawn:
// the median of those among 300 frames on the journey's clock, in µs (0 when every one was drawn).
double RestingFrameMicroseconds(Player& player) {
  ClientLoop& loop = player.Loop();
  loop.SetSkipUnchanged(true);
  std::vector<double> samples;
  for (int i = 0; i < 300; ++i) {
    player.Frame();
    if (!loop.LastFrameDrawn()) samples.push_back(player.LastStep().cpuSeconds * 1e6);
  }
  return samples.empty() ? 0 : Median(samples);
}

// At rest, its life switched off: nothing moves, so nothing is drawn and the loop sleeps, in the city, with a
// building's window over it and on a part of the map where no monster wanders (one that wanders asks for the frames
// that move it) with its weather off, in the player's layout; each figure's name begins with `layout`.
void AtRestFigures(Player& player, sandbox::SandboxServer& server, journeys::JourneyClock& clock,
                   const std::string& layout) {
  Game::Settings().IsAnimationsOn = false;
  Game::Settings().SaveSettings();
  HoldTheShownCountsStill(server, player);
  player.Loop().drawing = true;
  player.Frames(30);
  const double seconds = Quick() ? 3 : 10;
  auto& figures = SceneFigures();
  // Drawing every frame first also lets what the start left to do off the main thread end before the rest is taken.
  const double everyFrame = 100 * MeasureAtRest(player, clock, seconds, true).share;
  figures.Note(layout + "the shown city at rest, drawing every frame as before (share of one processor)", everyFrame,
               "%");
  const AtRest city = MeasureAtRest(player, clock, seconds, false);
  figures.AtMost(layout + "the shown city at rest, life off (share of one processor)", 100 * city.share, 2, "%");
  figures.AtMost(layout + "the shown city at rest, life off (frames stepped a second)", city.stepsPerSecond, 1, "");
  figures.AtMost(layout + "the shown city at rest, life off (frames drawn)", city.drawn, 0, "");
  figures.Note(layout + "the shown city at rest, a frame stepped unchanged (main thread's processor time)",
               RestingFrameMicroseconds(player), "us");
  figures.Note(layout + "the shown city at rest, a frame drawn whole (the process's processor time)",
               WholeFrameMilliseconds(player), "ms");
  journeys::TapPlace(player, kFarm);
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Upgrade"));
  const AtRest window = MeasureAtRest(player, clock, seconds, false);
  figures.AtMost(layout + "the same with the building's window open over it (share of one processor)",
                 100 * window.share, 2, "%");
  figures.AtMost(layout + "the same with the building's window open over it (frames stepped a second)",
                 window.stepsPerSecond, 1, "");
  figures.AtMost(layout + "the same with the building's window open over it (frames drawn)", window.drawn, 0, "");
  figures.Note(layout + "the same with the building's window, a frame stepped unchanged",
               RestingFrameMicroseconds(player), "us");
  player.Press(engine::keys::kEscape);
  player.Frames(10);
  // The weather's particles move in every frame wherever the map is seen: the map rests with its weather off.
  Game::Settings().IsEffectsOn = false;
  Game::Settings().SaveSettings();
  journeys::ClearMonstersAroundTheCity(server, 24);
  player.ShowKingdom();
  player.Wait(2s);
  const AtRest map = MeasureAtRest(player, clock, seconds, false);
  figures.AtMost(layout + "the map at rest, no monster in view (share of one processor)", 100 * map.share, 2, "%");
  figures.AtMost(layout + "the map at rest, no monster in view (frames stepped a second)", map.stepsPerSecond, 1, "");
  figures.AtMost(layout + "the map at rest, no monster in view (frames drawn)", map.drawn, 0, "");
  figures.Note(layout + "the map at rest, a frame stepped unchanged", RestingFrameMicroseconds(player), "us");
}

// At rest, life and weather off, under the windows a player opens most from the city besides the building's: the
// army, the item shop, the hero's doll, the mail and the game menu; then on the map, no monster in view, with one
// march of the player's own crossing it, an hour long.
TEST_F(Frames, TheCitysWindowsAndTheMapWithAMarchAtRest) {
  Player player = SignIn(BuildKind::Pc);
  journeys::JourneyClock& clock = Clock();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  Game::Settings().IsAnimationsOn = false;
  Game::Settings().IsEffectsOn = false;
  Game::Settings().SaveSettings();
  HoldTheShownCountsStill(Server(), player);
  player.Loop().drawing = true;
  player.Frames(30);
  const double seconds = Quick() ? 3 : 10;
  // What the start left to the other threads ends before the first rest is taken.
  MeasureAtRest(player, clock, seconds, true);
  auto& figures = SceneFigures();
  const struct {
    const char* name;
    const char* opener;
    const char* shows;
  } windows[] = {
      {"the army", "Troops", "Army"},
      {"the item shop", "Items", "Store"},
      {"the hero's doll", "HeroPortrait", "Rename"},
      {"the mail", "Mail", "Battles"},
      {"the game menu", "Menu", "Counselor"},
  };
  for (const auto& window : windows) {
    player.Tap(window.opener);
    player.Wait(2s);
    EXPECT_TRUE(player.Sees(window.shows)) << window.name << " did not open";
    const AtRest rest = MeasureAtRest(player, clock, seconds, false);
    const std::string name = std::string("at rest under ") + window.name;
    figures.AtMost(name + " (share of one processor)", 100 * rest.share, 2, "%");
    figures.AtMost(name + " (frames stepped a second)", rest.stepsPerSecond, 1, "");
    figures.AtMost(name + " (frames drawn)", rest.drawn, 0, "");
    figures.Note(name + ", a frame stepped unchanged", RestingFrameMicroseconds(player), "us");
    figures.Note(name + ", a frame drawn whole (the process's processor time)", WholeFrameMilliseconds(player), "ms");
    player.Press(engine::keys::kEscape);
    player.Frames(20);
  }
  journeys::ClearMonstersAroundTheCity(Server(), 24);
  Server().Run([](sandbox::SandboxWorld& world) {
    const auto& account = world.Accounts().Accounts().front();
    sandbox::Player* owner = world.FindPlayer(account.Id);
    ASSERT_TRUE(owner && owner->State->CityLocation);
    const KingdomLocation home = *owner->State->CityLocation;
    MarchAnHour(world, account.Id, *owner, 0x5eed'1000, Cell(home.X - 4, home.Y - 4), Cell(home.X + 4, home.Y + 4));
  });
  player.ShowKingdom();
  player.Wait(4s);
  const AtRest map = MeasureAtRest(player, clock, seconds, false);
  figures.Note("the map with a march in view, no monster (share of one processor)", 100 * map.share, "%");
  figures.Note("the map with a march in view, no monster (frames stepped a second)", map.stepsPerSecond, "");
  figures.Note("the map with a march in view, no monster (frames drawn)", map.drawn, "");
}

TEST_F(Frames, TheShownCityAtRestAndWithAWindowOverIt) {
  Player player = SignIn(BuildKind::Pc);
  AtRestFigures(player, Server(), Clock(), "");
}

TEST_F(Frames, TheShownCityAtRestAndWithAWindowOverItOnAPhone) {
  Player player = SignIn(BuildKind::Phone);
  AtRestFigures(player, Server(), Clock(), "phone: ");
}

}  // namespace
}  // namespace orbisk::bench
