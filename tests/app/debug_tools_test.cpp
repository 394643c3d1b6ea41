/*
 * Checks the debug tools, first piece by piece without a window, then together in a real one. The
 * fixture pushes made-up key events into SDL's queue, and its Frame runs them through the window,
 * the tools, the stage and the drawing. What is typed therefore shows its effect only after one or
 * more frames. The log handler is swapped for the length of each fixture test, so that log records
 * reach the console under test.
 */
#include "app/debug_tools.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/debug/console_panel.h"
#include "app/debug/fps_display.h"
#include "app/debug/test_tools.h"
#include "app/game_console.h"
#include "core/frame_clock.h"
#include "core/log_handler.h"
#include "core/monotonic_clock.h"
#include "engine/platform/window.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/stage.h"
#include "state/action_timeline.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

TEST(FPSDisplay, SmoothsTheFrameTimeAndSizesItsTextByTheScreen) {
  FPSDisplay display;
  EXPECT_EQ(display.Text(), "0.0 ms (0 fps)");
  display.deltaTime = 0.02f;
  EXPECT_EQ(display.Text(), "20.0 ms (50 fps)");
  display.Update(0.12f);
  // A tenth of the difference is taken over: 0.02 + (0.12 - 0.02) * 0.1 = 0.03.
  EXPECT_FLOAT_EQ(display.deltaTime, 0.03f);
  // Both sizes fit two hundredths of the height, rounded down: 1080 gives 21.6 and so 21, 900
  // gives 18.
  EXPECT_EQ(FPSDisplay::FontSize(1080), 21);
  EXPECT_EQ(FPSDisplay::FontSize(900), 18);
}

TEST(TestTools, FieldsTakeOnlyNumbersAndTheTimelineRunsWhatIsDue) {
  std::int32_t value = 7;
  // Text that is a number only in part, or has a space before it, is refused as a whole, and the
  // value passed in stays as it was.
  for (const char* bad : {"", "12a", "1.5", " 3"}) EXPECT_FALSE(TestTools::ParseInt(bad, value)) << bad;
  EXPECT_EQ(value, 7);
  EXPECT_TRUE(TestTools::ParseInt("-42", value));
  EXPECT_EQ(value, -42);
  float scale = 1;
  EXPECT_FALSE(TestTools::ParseFloat("fast", scale));
  EXPECT_TRUE(TestTools::ParseFloat("0.25", scale));
  EXPECT_FLOAT_EQ(scale, 0.25f);

  SteppedFrameClock clock;
  LogCapture log;
  GameConsole console;
  TestTools tools({.clock = &clock, .console = &console, .setTimeScale = {}, .timeScale = {}});
  EXPECT_EQ(tools._timeScaleValue, 1.5f);
  EXPECT_EQ(tools._tankUpgradesValue, 50);
  int runs = 0;
  tools.Timeline().AddAction(Lifetime::Eternal(), ActionTimeline::MakeAction([&] { ++runs; }), 0);
  tools.Start();  // a fresh timeline forgets what was queued
  tools.Timeline().AddAction(Lifetime::Eternal(), ActionTimeline::MakeAction([&] { runs += 10; }), 0);
  clock.BeginFrame(0.1f);
  tools.Update();
  // Exactly 10: the action queued before Start would have made it 11.
  EXPECT_EQ(runs, 10);
}

class DebugToolsTest : public ::testing::Test {
 protected:
  // SDL has one event queue for the whole process, so events left over by one test would reach the
  // next.
  void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }
  static engine::Window& SharedWindow() {
    // Kept to the end of the process: closing the last GL window unloads the driver.
    static auto* window = new engine::Window(engine::WindowOptions{.title = "debug", .width = 400, .height = 300});
    return *window;
  }
  // The order matters: events are polled before the tools take their input, and the stage steps
  // before the tools draw over the cleared frame.
  void Frame() {
    window.PollEvents([](const engine::WindowEvent&) {});
    tools.TakeInput();
    stage.Step(1.0 / 30);
    batcher.Begin(window.DrawableSize(), engine::Color{0, 0, 0, 1});
    tools.Draw(batcher, 1.0 / 30, true);
    batcher.End();
  }
  // Sends what a real key press sends: key down, then the typed text if the key has any, then key
  // up. Pass null for keys such as Return that type nothing.
  static void Key(SDL_Keycode key, SDL_Scancode code, const char* text) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = key;
    down.key.keysym.scancode = code;
    SDL_PushEvent(&down);
    if (text) {
      SDL_Event typed{};
      typed.type = SDL_TEXTINPUT;
      SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
      SDL_PushEvent(&typed);
    }
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    SDL_PushEvent(&up);
  }

  LogCapture log;
  engine::Window& window = SharedWindow();
  engine::SpriteBatcher batcher;
  engine::Stage stage;
  ManualMonotonicClock clock;
  // The console as the game feeds it: the first sink of the log handler.
  GameConsole console;
  LogHandler handler{console, {}};
  ILogHandler* previous = Log::SetHandler(&handler);
  DebugTools tools{window, stage, clock, console};
  // Runs before the members are destroyed, so the log is back on its previous handler while this
  // one still exists.
  ~DebugToolsTest() override { Log::SetHandler(previous); }
};

TEST_F(DebugToolsTest, TheBackquoteShowsTheConsoleWhoseLineRunsWhatIsTyped) {
  Frame();
  EXPECT_FALSE(tools.ConsoleVisible());
  Key(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, "`");
  Frame();
  EXPECT_TRUE(tools.ConsoleVisible());
  // Peeking counts the waiting text events without removing them; none may be left for the
  // console's field to take as typing.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT), 0) << "the toggle's text went";
  for (int i = 0; i < 3; ++i) Frame();  // the console's field takes the keyboard
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  // The line drops a backquote typed into it, the key that would close it.
  SDL_strlcpy(typed.text.text, "spawn `3", sizeof(typed.text.text));
  SDL_PushEvent(&typed);
  Frame();
  Key(SDLK_RETURN, SDL_SCANCODE_RETURN, nullptr);
  Frame();
  Frame();
  EXPECT_EQ(tools.Console().History(), std::vector<std::string>{"spawn 3"});
  Log::Message("shown in the console");
  Frame();
  // Stops the test when nothing is kept, since Count() - 1 would wrap around on an unsigned zero.
  ASSERT_GE(tools.Console().Count(), 1u);
  EXPECT_EQ(tools.Console().At(tools.Console().Count() - 1).Message, "shown in the console");
  Key(SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, "`");
  Frame();
  EXPECT_FALSE(tools.ConsoleVisible());

  // Its buttons' operations: the panel was set up with the tools, Close hides it with its records kept, and the
  // description panel stays hidden whatever row is pressed.
  ConsolePanel& panel = tools.Panel();
  EXPECT_TRUE(panel.IsInit());
  tools.SetConsoleVisible(true);
  panel.ToggleDescription(0);
  Frame();
  EXPECT_FALSE(panel.DescriptionShown());
  panel.Close();
  Frame();
  EXPECT_FALSE(tools.ConsoleVisible());
  EXPECT_GE(tools.Console().Count(), 1u);
}

}  // namespace
}  // namespace orbisk
