// The client as a whole: handling bursts of pushes, its start with warm caches, and its resident memory on the map
// over restarts and state switches and over an hour of play.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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
#include "journeys/support/screen_album.h"
#include "protocol/messages.h"
#include "protocol/services.h"
#include "scenes/push_kinds.h"
#include "scenes/scene_figures.h"

namespace orbisk::bench {
namespace {

using namespace std::chrono_literals;
using journeys::Player;

// More than the lines a burst of 10,000 pushes logs before its frame's end reads them.
constexpr size_t kKeptMessages = 100'000;

// The client's log keeps its last lines only: some kinds of push log a line each (a request sent, an analytics event),
// so that every line kept held some 140 MB of the heap by the pushes' end, and the memory scenes would count what
// their long runs log as memory the client keeps.
class Client : public journeys::Journey {
 protected:
  Client() { log.KeepLastMessages(kKeptMessages); }
};

// ORBISK_BENCH_PUSH_KINDS runs only the kinds whose name holds that text, and prints when each of their bursts
// began, when its last push was sent and when it ended on the monotonic clock, so that a profile of the run can be
// cut into its bursts and each burst's sending told from its handling, and the main thread's page faults while the
// pushes were sent and while they were handled;
// ORBISK_BENCH_PUSH_ROUNDS gives each kind more pairs of bursts than five, for a profile of enough samples.
const char* PushKindsWanted() { return std::getenv("ORBISK_BENCH_PUSH_KINDS"); }

int PushRounds() {
  const char* rounds = std::getenv("ORBISK_BENCH_PUSH_ROUNDS");
  return std::max(5, rounds ? std::atoi(rounds) : 0);
}

// The calling thread's page faults so far, those served from memory and those read in.
long ThreadPageFaults() {
  rusage usage{};
  if (getrusage(RUSAGE_THREAD, &usage) != 0) return 0;
  return usage.ru_minflt + usage.ru_majflt;
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// While the bursts are measured the main thread keeps a processor of its own: the sandbox's threads, which write
// the pushes, and the client's reading thread run on the other processors the process may use, so that the main
// thread's time is not its share of a processor with them. Pin again before each burst to move the threads started
// since; Release gives every thread the whole set back. With fewer than two processors nothing is pinned.
class MainThreadAlone {
 public:
  MainThreadAlone() {
    CPU_ZERO(&_allowed);
    if (sched_getaffinity(0, sizeof _allowed, &_allowed) != 0 || CPU_COUNT(&_allowed) < 2) return;
    CPU_ZERO(&_main);
    CPU_ZERO(&_others);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &_allowed)) continue;
      CPU_SET(cpu, CPU_COUNT(&_main) == 0 ? &_main : &_others);
    }
    _pins = true;
  }
  ~MainThreadAlone() { Release(); }
  MainThreadAlone(const MainThreadAlone&) = delete;
  MainThreadAlone& operator=(const MainThreadAlone&) = delete;

  bool Pins() const { return _pins; }
  void Pin() {
    if (!_pins) return;
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    EachThread([&](pid_t thread) { sched_setaffinity(thread, sizeof(cpu_set_t), thread == self ? &_main : &_others); });
  }
  void Release() {
    if (_pins) EachThread([&](pid_t thread) { sched_setaffinity(thread, sizeof(cpu_set_t), &_allowed); });
  }

 private:
  template <class Each>
  static void EachThread(Each each) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error))
      each(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
  }

  cpu_set_t _allowed{}, _main{}, _others{};
  bool _pins = false;
};

// The main thread's time in the client, in ms, until `count` pushes of `kind` are handled.
double HandleBurst(Player& player, sandbox::SandboxServer& server, MainThreadAlone& processors, const PushKind& kind,
                   int count, int first) {
  processors.Pin();
  const double began = MonotonicSeconds();
  const double before = player.ClientCpuSeconds();
  const long faultsBefore = ThreadPageFaults();
  for (int i = 0; i < count; ++i) kind.send(server, first + i);
  const double sent = MonotonicSeconds();
  const long faultsSent = ThreadPageFaults();
  player.Frame();
  const double ms = (player.ClientCpuSeconds() - before) * 1000;
  if (PushKindsWanted())
    std::fprintf(stderr, "burst %s %d: %.6f %.6f %.6f %.3f ms, faults %ld %ld\n", std::string(kind.name).c_str(), count,
                 began, sent, MonotonicSeconds(), ms, faultsSent - faultsBefore, ThreadPageFaults() - faultsSent);
  return ms;
}

// Each pair sets a burst of 10,000 beside ten bursts of 1,000 taken just before or just after it, each burst with
// pushes of its own, and its ratio is the burst of 10,000 against ten times the ten's mean. The ten pass through what
// the client holds as the burst of 10,000 does, so that its collections' growth (a doubling, a rehash) falls on both
// sides alike, where a few bursts of 1,000 taken between bursts of 10,000 miss it; the pairs alternate which comes
// first, and the figure is the median of the pairs' ratios. Each kind begins on a client signed in afresh.
TEST_F(Client, HandlesTenThousandPushesAsTenTimesAThousand) {
  Player player = SignIn(BuildKind::Pc);
  player.Frames(30);
  auto& figures = SceneFigures();
  const char* wanted = PushKindsWanted();
  const int pairs = PushRounds();
  MainThreadAlone processors;
  if (!processors.Pins()) std::fprintf(stderr, "the pushes' bursts share their processors: only one is allowed\n");
  bool first = true;
  for (const PushKind& kind : PushKinds(Server())) {
    if (wanted && kind.name.find(wanted) == std::string_view::npos) continue;
    // Each kind on a client of its own, signed in afresh, unless it works on what the kind before it made: the
    // state earlier kinds leave (their records, timers, lines, what the frame then walks) is not this kind's cost.
    if (!std::exchange(first, false) && !kind.follows) {
      player.Restart();
      player.Frames(30);
    }
    const std::string before = kind.figure ? kind.figure() : std::string();
    HandleBurst(player, Server(), processors, kind, 1000, 0);  // warms what the first burst meets
    int next = 1000;
    std::vector<double> ratios, thousands;
    for (int pair = 0; pair < pairs; ++pair) {
      double tenThousand = 0, tenThousands = 0;
      const auto ten = [&] {
        tenThousand = HandleBurst(player, Server(), processors, kind, 10000, next);
        next += 10000;
      };
      const auto thousand = [&] {
        for (int burst = 0; burst < 10; ++burst, next += 1000) {
          thousands.push_back(HandleBurst(player, Server(), processors, kind, 1000, next));
          tenThousands += thousands.back();
        }
      };
      if (pair % 2 == 0) {
        thousand();
        ten();
      } else {
        ten();
        thousand();
      }
      ratios.push_back(tenThousand / tenThousands * 10);
    }
    if (kind.figure) EXPECT_NE(kind.figure(), before) << kind.name << ": the pushes changed nothing the client shows";
    EXPECT_EQ(Game::Manager().CurrentState(), GameState::City) << kind.name;
    figures.AtMost("handling 10,000 pushes against 1,000: " + std::string(kind.name), Median(ratios), 10, "x");
    figures.Note("handling 1,000 pushes", Median(thousands), "ms");
  }
  processors.Release();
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

// The resident memory by what holds it, from the process's mappings and the heap's own figures: the heaps (the main
// one and the other threads' arenas, and of them what is in use and what is free but kept), the large blocks mapped
// apart, the rest of the anonymous memory (the GL driver's own mappings, its compiled code, the threads' stacks),
// and the mapped files (the libraries' pages, the driver's among them). Printed after each step of a play given its
// length (ORBISK_BENCH_PLAY_MINUTES), so that a growth can be put down to its owner.
std::string MemoryByOwner() {
  constexpr double kMb = 1024.0 * 1024.0;
  std::ifstream smaps("/proc/self/smaps");
  std::string line, name;
  std::uintptr_t from = 0, to = 0;
  bool executable = false;
  std::map<std::string, double> rss;
  // An arena of a thread other than the main one is a mapping of at most 64 MB at a multiple of 64 MB.
  constexpr std::uintptr_t kArena = std::uintptr_t{64} << 20;
  while (std::getline(smaps, line)) {
    const auto dash = line.find('-');
    const auto space = line.find(' ');
    if (dash != std::string::npos && space != std::string::npos && dash < space &&
        std::isxdigit(static_cast<unsigned char>(line[0])) && line.find("kB") == std::string::npos) {
      from = std::stoull(line.substr(0, dash), nullptr, 16);
      to = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
      std::istringstream fields(line);
      std::string range, perms, offset, device, inode;
      fields >> range >> perms >> offset >> device >> inode;
      name.clear();
      std::getline(fields >> std::ws, name);
      executable = perms.size() > 2 && perms[2] == 'x';
      continue;
    }
    if (line.rfind("Rss:", 0) != 0) continue;
    const double mb = std::stod(line.substr(4)) * 1024.0 / kMb;
    std::string owner;
    if (name == "[heap]") {
      owner = "main heap";
    } else if (name == "[stack]") {
      owner = "stacks";
    } else if (name.empty()) {
      if (executable)
        owner = "anonymous, executable";
      else if (from % kArena == 0 && to - from <= kArena)
        owner = "arenas";
      else
        owner = "anonymous, other";
    } else if (name[0] == '/') {
      const auto base = name.substr(name.rfind('/') + 1);
      if (base.find("LLVM") != std::string::npos)
        owner = "files: the compiler library";
      else if (base.find("gallium") != std::string::npos || base.find("dri") != std::string::npos ||
               base.find("mesa") != std::string::npos || base.find("GL") != std::string::npos)
        owner = "files: the GL driver";
      else if (base.find(".so") != std::string::npos)
        owner = "files: other libraries";
      else
        owner = "files: " + base;
    } else {
      owner = name;
    }
    rss[owner] += mb;
  }
  const auto heap = mallinfo2();
  char text[256];
  std::snprintf(text, sizeof text,
                "  the heap: system %.1f, in use %.1f, free %.1f (at the top %.1f), mapped apart %.1f MB in %zu\n",
                static_cast<double>(heap.arena) / kMb, static_cast<double>(heap.uordblks) / kMb,
                static_cast<double>(heap.fordblks) / kMb, static_cast<double>(heap.keepcost) / kMb,
                static_cast<double>(heap.hblkhd) / kMb, heap.hblks);
  std::string out = text;
  for (const auto& [owner, mb] : rss) {
    if (mb < 0.5) continue;
    std::snprintf(text, sizeof text, "  %s: %.1f MB\n", owner.c_str(), mb);
    out += text;
  }
  return out;
}

// An hour of the clock played in a monkey's manner: taps, drags, wheels and Escape at random over the screen, a
// few a second, and now and then a switch between the city and the map, with a frame drawn every second (the
// texts' pages fill as the program draws them). After the first minutes (the caches, pages and pools that play fills)
// the resident memory stays.
TEST_F(Client, ResidentMemoryStaysOverAnHourOfPlay) {
  Player player = SignIn(BuildKind::Pc);
  // The frames at which the screens that open stand are drawn as for their pictures, but no pixels are read back: a
  // picture of the PC's window is 5.5 MB that the client never holds.
  struct NoPictures {
    NoPictures() { journeys::ScreenAlbum::PictureFirstShowings(false); }
    ~NoPictures() { journeys::ScreenAlbum::PictureFirstShowings(true); }
  } noPictures;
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
  // ORBISK_BENCH_PLAY_MINUTES plays another length (a shortened run that still shows where the growth levels off), and
  // prints what the memory is made of after each step.
  const char* minutes = std::getenv("ORBISK_BENCH_PLAY_MINUTES");
  const int warmUp = Quick() ? 1 : 5;
  const int hour = std::max(warmUp + 1, minutes ? std::atoi(minutes) : Quick() ? 4 : 60);
  // What the heap holds, apart from what it keeps unused: growth there is memory kept, not the heap's fragments.
  const auto held = [] { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); };
  play(warmUp);
  const double first = ResidentMegabytes(), firstHeld = held();
  if (minutes) {
    std::fprintf(stderr, "minute %d: resident %.1f MB, heap in use %.1f MB\n", warmUp, first, firstHeld);
    std::fprintf(stderr, "%s", MemoryByOwner().c_str());
  }
  // The memory at each step of the rest, so that a growth that levels off (pages and caches filled once) shows apart
  // from one that goes on; each step is printed as it is taken, for a run cut short.
  const int step = hour <= 20 ? 1 : 5;
  std::vector<std::pair<int, double>> steps;
  for (int minute = warmUp; minute < hour; minute += step) {
    play(std::min(step, hour - minute));
    steps.emplace_back(std::min(minute + step, hour), ResidentMegabytes());
    std::fprintf(stderr, "minute %d: resident %.1f MB, heap in use %.1f MB\n", steps.back().first, steps.back().second,
                 held());
    if (minutes) std::fprintf(stderr, "%s", MemoryByOwner().c_str());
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
