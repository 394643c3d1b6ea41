// The program's window and its OpenGL ES 3 context, made current on the calling thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/geometry.h"
#include "engine/render/image.h"

namespace orbisk::engine {

struct WindowOptions {
  std::string title = "Window";
  int width = 1280, height = 720;
  bool resizable = true;
  bool fullscreen = false;
  bool highDpi = true;
  // Shrinks the window, keeping its shape, until it fits the display's usable area with its frame, and centres it
  // there.
  bool fitToDisplay = false;
  // The least size, in window units, that a drag of the border or a size asked for leaves the window; none at 0.
  int minimumWidth = 0, minimumHeight = 0;
  // Waits for the display's refresh on Present; the frame pacer caps the rate either way.
  bool vsync = false;
};

// Exposed: what the window showed was lost (uncovered, shown again) and the next frame must be drawn whole.
enum class WindowEventKind { Quit, Resized, Minimised, Restored, FocusGained, FocusLost, Hidden, Shown, Exposed };

struct WindowEvent {
  WindowEventKind kind;
  // The new drawable size for Resized.
  Vector2 drawableSize;
};

class Window {
 public:
  // Opens the window; throws GraphicsUnavailableError (with SDL's reason) when there is no video driver or no ES 3
  // context. `SDL_VIDEODRIVER=offscreen` gives a context without a display.
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The size in pixels of what is drawn: larger than Size() on a high-density display.
  Vector2 DrawableSize() const;
  // The size in the system's window units, as pointer events report positions.
  Vector2 Size() const;
  // Pixels per window unit.
  float PixelDensity() const;
  // A point as pointer events give it (window units, y down from the top) as a screen point (drawable pixels, y up
  // from the bottom), as cameras and picking take it.
  Vector2 ToScreen(Vector2 windowPoint) const;
  void SetFullscreen(bool fullscreen);
  bool Fullscreen() const;
  // Makes its GL context the thread's current one again, after another window took over: GL objects belong to the
  // context they were made in. Throws GraphicsUnavailableError when the driver refuses.
  void MakeCurrent();
  // Shows the frame drawn since the last call.
  void Present();
  // The pixels of the window's framebuffer as drawn so far this frame (call before Present).
  Image Capture() const;
  // Window events other than input, to a handler; input stays in SDL's queue for whoever reads it. Returns the
  // number of events handed over.
  int PollEvents(const std::function<void(const WindowEvent&)>& handler);
  // Sleeps until an event is waiting, Wake() is called or `seconds` have passed (none at 0), and says whether
  // something is waiting. Events that nobody reads (neither the window's nor the input's: devices, the clipboard,
  // wake-ups) are dropped first, so that they do not end every later wait at once.
  bool WaitEvents(double seconds);
  // Ends a WaitEvents in progress, or the next one. Any thread; does nothing without a window.
  static void Wake();
  // The GL driver's renderer and version, for the log.
  std::string Describe() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace orbisk::engine
