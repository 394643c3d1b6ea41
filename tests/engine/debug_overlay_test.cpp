#include "engine/debug/debug_overlay.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/errors.h"
#include "render_gl_fixture.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

class DebugOverlayTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    SharedWindow().PollEvents([](const WindowEvent&) {});
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

  // One frame of the overlay, drawn on black; returns the picture.
  Image Step() {
    overlay.TakeInput();
    return Frame([&](SpriteBatcher& batcher) { overlay.Draw(batcher, 1.0 / 30, true); });
  }
  static void Mouse(Uint32 type, Vector2 at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = static_cast<Sint32>(at.x);
      event.motion.y = static_cast<Sint32>(at.y);
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = static_cast<Sint32>(at.x);
      event.button.y = static_cast<Sint32>(at.y);
    }
    SDL_PushEvent(&event);
  }
  // Moves there in one frame, then presses and releases in the next.
  void Click(Vector2 at) {
    Mouse(SDL_MOUSEMOTION, at);
    Step();
    Mouse(SDL_MOUSEBUTTONDOWN, at);
    Mouse(SDL_MOUSEBUTTONUP, at);
  }
  static void Type(const char* text) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, text, sizeof(typed.text.text));
    SDL_PushEvent(&typed);
  }
  static int QueuedForGame(Uint32 type) { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type); }

  LogCapture log;
  DebugOverlay overlay{SharedWindow()};
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal(), "panel");
};

TEST_F(DebugOverlayTest, APanelIsDrawnOnTopAndItsButtonTakesTheClick) {
  int clicks = 0;
  Vector2 button;
  overlay.AddPanel(owner.Lifetime(), [&](DebugGui& gui) {
    gui.PlaceNextPanel({0, 0});
    gui.BeginPanel("Tools");
    if (gui.Button("Press me", 120)) ++clicks;
    button = gui.LastItemCentre();
    gui.EndPanel();
  });
  // A panel that sizes itself is measured in its first frame and shown from the second.
  Step();
  Image picture = Step();
  EXPECT_GT(overlay.LastQuads(), 0);
  // The panel's body near the top left is not the black of the frame.
  const Color body = picture.ColorAt(5, 5);
  EXPECT_GT(body.r + body.g + body.b, 0.05f);

  Click(button);
  Step();
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(overlay.WantsPointer());
  // The press on the panel stayed with it; the moves went on to the game as well.
  EXPECT_EQ(QueuedForGame(SDL_MOUSEBUTTONDOWN), 0);
  EXPECT_EQ(QueuedForGame(SDL_MOUSEBUTTONUP), 0);
  EXPECT_GT(QueuedForGame(SDL_MOUSEMOTION), 0);
}

// A click whose move onto the panel comes in the same frame as its press (a quick click, a tap) is the panel's too.
TEST_F(DebugOverlayTest, APressThatArrivesWithItsMoveStaysWithThePanel) {
  int clicks = 0;
  Vector2 button;
  overlay.AddPanel(owner.Lifetime(), [&](DebugGui& gui) {
    gui.PlaceNextPanel({0, 0});
    gui.BeginPanel("Console");
    if (gui.Button("Tools", 120)) ++clicks;
    button = gui.LastItemCentre();
    gui.EndPanel();
  });
  Step();
  Step();
  Mouse(SDL_MOUSEMOTION, {kSize - 5.0f, kSize - 5.0f});
  Step();
  ASSERT_FALSE(overlay.WantsPointer());
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Mouse(SDL_MOUSEMOTION, button);
  Mouse(SDL_MOUSEBUTTONDOWN, button);
  Mouse(SDL_MOUSEBUTTONUP, button);
  overlay.TakeInput();
  EXPECT_EQ(QueuedForGame(SDL_MOUSEBUTTONDOWN), 0);
  EXPECT_EQ(QueuedForGame(SDL_MOUSEBUTTONUP), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  Frame([&](SpriteBatcher& batcher) { overlay.Draw(batcher, 1.0 / 30, true); });
  Step();
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(DebugOverlayTest, InputAwayFromThePanelsIsLeftForTheGame) {
  overlay.AddPanel(owner.Lifetime(), [&](DebugGui& gui) {
    gui.PlaceNextPanel({0, 0});
    gui.BeginPanel("Tools");
    gui.Label("small");
    gui.EndPanel();
  });
  Step();
  Click({kSize - 5.0f, kSize - 5.0f});
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&key);
  overlay.TakeInput();
  EXPECT_FALSE(overlay.WantsPointer());
  EXPECT_EQ(QueuedForGame(SDL_MOUSEBUTTONDOWN), 1);
  EXPECT_EQ(QueuedForGame(SDL_MOUSEBUTTONUP), 1);
  EXPECT_EQ(QueuedForGame(SDL_KEYDOWN), 1);
}

TEST_F(DebugOverlayTest, TextTypedIntoAFocusedFieldStaysWithTheOverlay) {
  std::string text;
  bool entered = false;
  overlay.AddPanel(owner.Lifetime(), [&](DebugGui& gui) {
    gui.BeginPanel("Console");
    entered = gui.TextField("input", text, 100) || entered;
    gui.FocusLast();
    gui.EndPanel();
  });
  for (int i = 0; i < 3; ++i) Step();
  Type("hi {0}");
  Step();
  EXPECT_EQ(text, "hi {0}");
  EXPECT_TRUE(overlay.WantsKeyboard());
  EXPECT_EQ(QueuedForGame(SDL_TEXTINPUT), 0);
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&enter);
  enter.type = SDL_KEYUP;
  SDL_PushEvent(&enter);
  Step();
  EXPECT_TRUE(entered);
}

// The console's line keeps the keyboard, yet a button beside it takes its click, and the line has the keyboard again
// after it.
TEST_F(DebugOverlayTest, AButtonBesideAFocusedFieldTakesItsClick) {
  std::string text;
  int clicks = 0;
  Vector2 button;
  overlay.AddPanel(owner.Lifetime(), [&](DebugGui& gui) {
    gui.PlaceNextPanel({0, 0});
    gui.BeginPanel("Console");
    gui.TextField("input", text, 60);
    gui.FocusLast();
    if (gui.Button("Clear", 60)) ++clicks;
    button = gui.LastItemCentre();
    gui.EndPanel();
  });
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_TRUE(overlay.WantsKeyboard());
  Click(button);
  // The press, its release and the click, then the field's request for the keyboard, its taking it, and the
  // frame that sees it taken.
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(overlay.WantsKeyboard());
  Type("up");
  Step();
  EXPECT_EQ(text, "up");
}

TEST_F(DebugOverlayTest, PanelsRunUntilTheirOwnerEndsAndOneThatThrowsIsLogged) {
  int runs = 0, others = 0;
  overlay.AddPanel(owner.Lifetime(), [&](DebugGui& gui) {
    ++runs;
    gui.BeginPanel("Broken");
    throw std::runtime_error("panel failed");
  });
  overlay.AddPanel(Lifetime::Eternal(), [&](DebugGui&) { ++others; });
  log.ExpectErrors(1);
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(others, 1);
  owner.Terminate();
  Step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(others, 2);
  // Drawn or not, the panels run.
  overlay.Draw(Batcher(), 0.1, false);
  EXPECT_EQ(others, 3);
  EXPECT_EQ(overlay.LastQuads(), 0);
  EXPECT_THROW(DebugOverlay second(SharedWindow()), InvalidOperationError);
}

}  // namespace
}  // namespace orbisk::engine
