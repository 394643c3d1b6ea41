/*
 * Checks the window against real SDL and OpenGL, and the frame pacer against both a hand-driven
 * clock and the real one. The WindowFrames tests borrow one window from SharedWindow(), and SDL
 * has one event queue for the process, so a test that counts or waits for events empties the queue
 * first. The test of a missing GL context changes the environment and exits, and so runs its body
 * in a child process.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "engine/platform/frame_pacer.h"
#include "engine/platform/graphics_unavailable_error.h"
#include "engine/platform/window.h"
#include "render_gl_fixture.h"

namespace orbisk::engine {
namespace {

using namespace std::chrono_literals;
using WindowFrames = GlTest;

TEST_F(WindowFrames, AnOffscreenContextDrawsAndAFrameSavesAsPng) {
  Window& window = SharedWindow();
  EXPECT_EQ(window.DrawableSize(), (Vector2{kSize, kSize}));
  EXPECT_NE(window.Describe().find("OpenGL ES 3"), std::string::npos) << window.Describe();
  Image frame = Frame([](SpriteBatcher& b) { b.DrawRect({0, 0, 100, 200}, {.tint = {1, 0.5f, 0, 1}}); });
  // The process id keeps test processes that run at the same time from writing over each other's
  // picture.
  auto path = std::filesystem::temp_directory_path() / ("orbisk_window_test_" + std::to_string(getpid()) + ".png");
  frame.SavePng(path.string());
  Image loaded = Image::Load(path.string());
  std::filesystem::remove(path);
  ASSERT_EQ(loaded.Width(), kSize);
  ExpectColor(At(loaded, 50, 50), {1, 0.5f, 0, 1});
  ExpectColor(At(loaded, 150, 50), kBlack);
  // The file is gone by now, so this load has to fail; the earlier load must come before the
  // removal.
  EXPECT_THROW(Image::Load(path.string()), IoError);
  // Only y is flipped: 30 from one edge of the 200-pixel window is 170 from the other.
  EXPECT_EQ(window.ToScreen({10, 30}), (Vector2{10, kSize - 30}));
}

TEST_F(WindowFrames, WindowEventsAreHandedOverAndInputStaysQueued) {
  Window& window = SharedWindow();
  // Takes off what is already queued, so that the count of 2 below is of the events pushed here.
  window.PollEvents([](const WindowEvent&) {});
  SDL_Event quit{.type = SDL_QUIT};
  SDL_Event key{.type = SDL_KEYDOWN};
  SDL_Event focus{.type = SDL_WINDOWEVENT};
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  for (SDL_Event* event : {&key, &focus, &quit}) SDL_PushEvent(event);
  std::vector<WindowEventKind> seen;
  EXPECT_EQ(window.PollEvents([&](const WindowEvent& e) { seen.push_back(e.kind); }), 2);
  // Not the order of pushing: quit went in last and is still reported first.
  EXPECT_EQ(seen, (std::vector<WindowEventKind>{WindowEventKind::Quit, WindowEventKind::FocusLost}));
  SDL_Event left;
  // SDL_GETEVENT also removes the key, so it does not linger for the next test.
  ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
}

// Without a display the driver cannot wait for events itself; the wait sleeps rather than polls, and a wake-up
// from another thread ends it.
TEST_F(WindowFrames, AWaitSleepsUntilWokenOrTimedOut) {
  Window& window = SharedWindow();
  window.PollEvents([](const WindowEvent&) {});
  // PollEvents leaves input in the queue, and a leftover event could end the wait early.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // Processor time, not wall time: a thread that sleeps adds almost nothing to it.
  const auto cpu = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
  double before = cpu();
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(window.WaitEvents(0.3));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 290ms);
  // Polled every millisecond, the wait takes about 5 ms of the processor; asleep, a tenth of that.
  EXPECT_LT(cpu() - before, 0.002) << "a wait of 0.3 s kept a processor busy";

  std::thread waker([] {
    // Gives the main thread time to be inside the wait before the wake-up comes.
    std::this_thread::sleep_for(50ms);
    Window::Wake();
  });
  start = std::chrono::steady_clock::now();
  EXPECT_TRUE(window.WaitEvents(5));
  // Far below the 5 s timeout, so only the wake-up can have ended the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  waker.join();
  window.PollEvents([](const WindowEvent&) {});
}

TEST(Window, WithoutAGlContextTheProgramSaysWhyAndExitsNonZero) {
  // This style starts the test program anew for the child, which then does not inherit the GL
  // state and threads of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // What the program's entry point does with the typed error.
  auto start = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    try {
      Window window;
    } catch (const GraphicsUnavailableError& error) {
      std::cerr << error.Message() << std::endl;
      // A code of its own tells the caught error from a window that opened, which exits with 0.
      std::exit(3);
    }
    std::exit(0);
  };
  EXPECT_EXIT(start(), ::testing::ExitedWithCode(3), "OpenGL.*SDL_VIDEODRIVER=offscreen");
}

TEST(FramePacer, SleepsAwayTheRestOfEachFrameAndRestartsAfterALateOne) {
  std::chrono::nanoseconds now{0};
  std::vector<std::chrono::nanoseconds> sleeps;
  FramePacer pacer(
      50, [&] { return now; },
      [&](std::chrono::nanoseconds d) {
        sleeps.push_back(d);
        // Sleeping moves the fake clock on, so the test takes no real time and its sums are exact.
        now += d;
      });
  EXPECT_EQ(pacer.Interval(), 20ms);
  pacer.Wait();  // the first frame sets the schedule
  now += 5ms;
  EXPECT_EQ(pacer.Wait(), 15ms);
  now += 19ms;
  EXPECT_EQ(pacer.Wait(), 1ms);
  now += 45ms;  // a slow frame
  // The frame was due at 60 ms and the clock stands at 85, so there is no sleep.
  EXPECT_EQ(pacer.Wait(), 0ns);
  now += 10ms;
  // The next frame is due at 85 + 20 = 105 ms and the clock stands at 95; the old schedule would
  // have asked for 80 and not slept.
  EXPECT_EQ(pacer.Wait(), 10ms) << "the schedule starts again from the slow frame, without rushing";
  // The sleeps of 15, 1 and 10 ms; the first wait and the late one never call the sleeper.
  EXPECT_EQ(sleeps.size(), 3u);
  EXPECT_THROW(FramePacer(0), ArgumentOutOfRangeError);
  EXPECT_THROW(pacer.SetRate(-1), ArgumentOutOfRangeError);
}

TEST(FramePacer, ARealFrameRateIsHeld) {
  FramePacer pacer(200);
  auto start = std::chrono::steady_clock::now();
  // The first wait only sets the schedule, so eleven waits span ten intervals of 5 ms, 50 ms in
  // all.
  for (int i = 0; i < 11; ++i) pacer.Wait();
  auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, 49ms);
  EXPECT_LT(elapsed, 500ms);
}

}  // namespace
}  // namespace orbisk::engine
