// DebugOverlay: developer panels drawn in immediate mode over the whole frame, through the sprite batcher.
//
// Panels register a draw callback owned by a lifetime; every frame Draw runs the live ones in order of registration
// and queues what they drew above every canvas. TakeInput runs before the game's input feed: it reads the window's
// input events, gives every one to the panels, and leaves in the queue for the game those the panels do not take (a
// press on a panel and keys while a panel's text field has the keyboard stay with the overlay; the release of a
// press the game had still goes to the game). Main thread only; one overlay at a time, made with the window's GL
// context current.
#pragma once

#include <functional>
#include <memory>

#include "core/lifetime.h"
#include "engine/debug/debug_gui.h"

namespace orbisk::engine {

class SpriteBatcher;
class Window;

class DebugOverlay {
 public:
  // The batcher layer of the overlay: above every canvas.
  static constexpr int Layer = 1 << 20;

  // InvalidOperationError while another overlay exists.
  explicit DebugOverlay(const Window& window);
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // The callback runs once per frame until `owner` ends; a callback that throws is logged and the others still run.
  void AddPanel(const Lifetime& owner, std::function<void(DebugGui&)> draw);

  // A key that belongs to the overlay wherever the focus is (the console's toggle): its press and the character it
  // types never reach the panels' fields or the game.
  void SetHotKey(char32_t key, std::function<void()> pressed);

  // Once a frame, after the window's own events and before the game's input feed.
  void TakeInput();
  // Once a frame, inside the batcher's frame when `draw` is set: runs the panels and queues their drawing. Without
  // drawing the panels still run, so their state and the input they take stay current.
  void Draw(SpriteBatcher& batcher, double deltaSeconds, bool draw);

  // Whether the panels took the pointer or the keyboard in the last frame.
  bool WantsPointer() const;
  bool WantsKeyboard() const;
  // Quads queued by the last Draw.
  int LastQuads() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace orbisk::engine
