// A monkey: taps, drags, wheels, types and presses Escape at random over every screen it reaches, while the
// sandbox delays, refuses, hangs up, and stops and starts again on its database. Nothing may crash and the interface's
// queue may not stick; what the client logs as errors is printed at the end. A failure prints its seed;
// ORBISK_MONKEY_SEED replays one and ORBISK_MONKEY_INPUTS makes the run long.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "city/scene/city_button.h"
#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "protocol/services.h"
#include "ui/ui_manager.h"

// The sanitizers' hook for their last words; absent from a build without them. The name is theirs.
extern "C" void __sanitizer_set_death_callback(  // NOLINT(bugprone-reserved-identifier)
    void (*callback)(void)) __attribute__((weak));

namespace orbisk::journeys {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 0) : fallback;
}

char g_seedLine[64];
// The input being played, for the last words of a crash.
volatile std::sig_atomic_t g_input = 0;

void PrintSeed() {
  (void)!::write(2, g_seedLine, __builtin_strlen(g_seedLine));
  // Written by hand: a crash handler may not format.
  char digits[24], *end = digits + sizeof digits, *at = end;
  for (auto input = static_cast<unsigned long>(g_input); at == end || input > 0; input /= 10)
    *--at = char('0' + input % 10);
  constexpr std::string_view kInput = "The input it crashed in: ";
  (void)!::write(2, kInput.data(), kInput.size());
  (void)!::write(2, at, static_cast<size_t>(end - at));
  (void)!::write(2, "\n", 1);
}

extern "C" void OnMonkeyCrash(int signal) {
  PrintSeed();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : _state(seed ? seed : 1) {}
  std::uint64_t Next() {
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float Unit() { return static_cast<float>(Next() % 10000) / 10000.0f; }

 private:
  std::uint64_t _state;
};

constexpr std::string_view kTexts[] = {"1200", "1 200",       "abc", "<b>{0}</b>", "\xF0\x9F\x98\x80",
                                       "-5",   "99999999999", ""};
constexpr ErrorMessageId kRefusals[] = {ErrorMessageId::NotEnoughGold, ErrorMessageId::InternalServerError};

// Frames an input waits at most for the interface to take input again, and the frames (20 s) the client has to
// come to rest at the end.
constexpr int kWaitFrames = 30;
constexpr int kRestFrames = 20 * 30;

// The errors that the monkey's own faults make the client log, by two pieces of their text, each with the fault that
// causes it. Any other is a defect that the monkey found. What lies between varies: a connection's error names the
// address connected to, which is the sandbox's (its port changes from run to run); one to any other address is no
// fault of the sandbox's.
constexpr std::string_view kConnecting = "Error connecting to ";
struct ExpectedError {
  std::string_view start, end;
  std::string_view reason;
};
constexpr ExpectedError kExpectedErrors[] = {
    {kConnecting, " failed because Connection Closed Remotely",
     "the sandbox hangs up: the connection in use, or the one being opened, ends"},
    {kConnecting, " failed because StreamRpcChannel.WriteRun: Broken pipe",
     "the sandbox hangs up while the client writes: the write fails before the read sees the end"},
    {kConnecting, "Connection reset by peer",
     "the sandbox hangs up on bytes it has not read: the socket is reset, under the reader or the writer, or while "
     "the connection is being opened"},
    {"The full state in the reply names no player", "",
     "the sandbox refuses the full state, whose reply carries no refusal: the empty body names no player"},
    {kConnecting, " failed because Connection refused",
     "the sandbox stops and starts again while the client connects: no one listens on the port in between"},
};

bool Expected(std::string_view error, std::string_view sandbox) {
  return std::ranges::any_of(kExpectedErrors, [&](const ExpectedError& expected) {
    const auto start = error.find(expected.start);
    if (start == std::string_view::npos) return false;
    const auto rest = error.substr(start + expected.start.size());
    const bool atTheSandbox = rest.starts_with(sandbox) && rest.size() > sandbox.size() &&
                              !std::isdigit(static_cast<unsigned char>(rest[sandbox.size()]));
    if (expected.start == kConnecting && !atTheSandbox) return false;
    return rest.find(expected.end) != std::string_view::npos;
  });
}

bool Blocked(Player& player) {
  UIManager* screens = player.Screens();
  return screens && screens->IsInputBlocked();
}

// The HUD's button between the city and the map, by the city button that marks it: its caption ("Kingdom" or
// "City") is also the name of the PC chat's kingdom room.
engine::Handle<engine::SceneObject> TheWayToTheMap(engine::Stage& stage) {
  for (const auto& button : stage.FindObjectsOfType<CityButton>())
    if (button->Kind() == ButtonKind::BottomKingdom) return button->Object().Parent();
  return {};
}

// Taps the HUD's button between the city and the map, as a player does: Escape first closes what covers it (on the
// phone a window hides the HUD's bottom bar), a few times at most. Random taps reach the map about once in a hundred
// inputs, and the map holds many screens of its own.
void TapTheWayToTheMap(Player& player, engine::InputInjector& input) {
  for (int escape = 0; escape < 4; ++escape) {
    const ScreenReader reader(player.Stage());
    std::string why;
    if (const auto control = TheWayToTheMap(player.Stage())) {
      if (const auto target = reader.Locate(control, why)) {
        const auto top = reader.TopAt(target->point);
        if (top && (top == control || top->IsChildOf(*control))) {
          input.Tap(target->point);
          return;
        }
      }
    }
    input.PressKey(27);
    player.Frame();
    for (int wait = 0; wait < kWaitFrames && Blocked(player); ++wait) player.Frame();
  }
}

class MonkeyJourney : public Journey {};

TEST_P(MonkeyJourney, RandomInputOverEveryScreenWhileTheServerMisbehaves) {
  const std::uint64_t seed = EnvNumber("ORBISK_MONKEY_SEED", 0x3A7E0000u + static_cast<unsigned>(GetParam()));
  const auto inputs = static_cast<int>(EnvNumber("ORBISK_MONKEY_INPUTS", 600));
  std::snprintf(g_seedLine, sizeof g_seedLine, "\nThe monkey's seed: 0x%llx\n", static_cast<unsigned long long>(seed));
  if (&__sanitizer_set_death_callback) __sanitizer_set_death_callback(PrintSeed);
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL}) std::signal(signal, OnMonkeyCrash);
  SCOPED_TRACE(g_seedLine + 1);

  // The sandbox keeps its world in its database, so that one started again finds the player where it was.
  KeepWorldOnDisk();
  Player player = SignIn(GetParam());
  // A hang-up sends the client back to its login; a refused or delayed call is shown to the player. What the
  // client logs is checked at the end against what these faults explain.
  log.AllowAnyErrors();
  Monkey monkey(seed);
  const auto& device = player.Stage().Device();
  const auto width = static_cast<float>(device.screenWidth), height = static_cast<float>(device.screenHeight);
  auto point = [&] { return Vector2{monkey.Unit() * width, monkey.Unit() * height}; };
  auto method = [&] { return std::string(RpcMethods[monkey.Next() % RpcMethods.size()].Name); };
  // Where the client connects: the sandbox, which starts again on the same port.
  const std::string sandbox = "127.0.0.1:" + std::to_string(Server().Port());

  // Where the inputs landed, for a long run's report: a run that spends them at the login checks little.
  std::map<GameState, int> landed;
  int restarts = 0;
  size_t reported = 0;
  for (int i = 0; i < inputs; ++i) {
    g_input = i;
    ++landed[Game::Manager().CurrentState()];
    // A long run shows how far it got, which also places a failure that the run goes on after.
    if (i > 0 && i % 1000 == 0) std::fprintf(stderr, "The monkey is at input %d of %d\n", i, inputs);
    engine::InputInjector input(player.Stage());
    const auto roll = monkey.Next() % 1000;
    if (roll < 560) {
      input.Tap(point());
    } else if (roll < 700) {
      input.Drag(point(), point(), 1 + static_cast<int>(monkey.Next() % 6));
    } else if (roll < 760) {
      input.Wheel(point(), {0, monkey.Unit() * 6 - 3});
    } else if (roll < 820) {
      input.Type(std::string(kTexts[monkey.Next() % std::size(kTexts)]));
    } else if (roll < 900) {
      input.PressKey(27);
    } else if (roll < 930) {
      Server().Refuse(method(), kRefusals[monkey.Next() % std::size(kRefusals)]);
    } else if (roll < 960) {
      Server().Delay(method(), TimeSpan::FromMilliseconds(static_cast<std::int64_t>(100 * (1 + monkey.Next() % 20))));
    } else if (roll < 964) {
      Server().HangUp();
    } else if (roll < 966) {
      RestartServer();
      ++restarts;
    } else if (roll < 972) {
      TapTheWayToTheMap(player, input);
    } else {
      Server().ClearFaults();
    }
    // One frame lays out what the input changed, and now and then the next input comes within the same frame;
    // further frames only while the interface holds input back (a window opening or closing, a call awaited).
    if (monkey.Next() % 8 != 0) player.Frame();
    for (int wait = 0; wait < kWaitFrames && Blocked(player); ++wait) player.Frame();
    // An unexpected error is placed when it comes, for a replay to stop just after it; the run goes on.
    const auto errors = log.Errors();
    for (; reported < errors.size(); ++reported)
      if (!Expected(errors[reported], sandbox))
        std::fprintf(stderr, "Input %d logged an unexpected error: %s\n", i, errors[reported].c_str());
  }

  // Left alone with a server that behaves, the client comes to rest with nothing stuck in its interface's queue.
  Server().ClearFaults();
  player.Frame();
  for (int frame = 0; frame < kRestFrames && Blocked(player); ++frame) player.Frame();
  EXPECT_FALSE(Blocked(player)) << "the interface's queue is stuck";
  // Whatever the faults did, the client still runs its frames and shows something: the city, or the login.
  player.Wait(std::chrono::seconds(2));
  const auto shown = player.Screen();
  EXPECT_FALSE(shown.empty()) << "the client shows nothing";
  // A replay's view of the end: what is shown, and the last lines logged.
  if (std::getenv("ORBISK_MONKEY_SCREEN")) {
    for (const auto& line : shown) std::fprintf(stderr, "Shown: %s\n", line.c_str());
    const auto messages = log.Messages(), warnings = log.Warnings();
    for (size_t i = messages.size() > 40 ? messages.size() - 40 : 0; i < messages.size(); ++i)
      std::fprintf(stderr, "Logged: %.200s\n", messages[i].c_str());
    for (size_t i = warnings.size() > 15 ? warnings.size() - 15 : 0; i < warnings.size(); ++i)
      std::fprintf(stderr, "Warned: %.200s\n", warnings[i].c_str());
  }

  std::string where;
  for (const auto& [state, count] : landed) where += " " + std::string(Name(state)) + " " + std::to_string(count);
  std::fprintf(stderr, "The monkey's inputs by state:%s; the sandbox started again %d times\n", where.c_str(),
               restarts);

  // What the client logged as errors, each once with its count, for a long run's report; one that the monkey's own
  // faults do not explain is a defect it found.
  std::map<std::string, int> errors;
  for (const auto& error : log.Errors()) ++errors[error.substr(0, 200)];
  for (const auto& [error, count] : errors) {
    std::fprintf(stderr, "Logged %d times: %s\n", count, error.c_str());
    EXPECT_TRUE(Expected(error, sandbox)) << "an unexpected error, logged " << count << " times: " << error;
  }
}

ORBISK_JOURNEY_KINDS(MonkeyJourney);

}  // namespace
}  // namespace orbisk::journeys
