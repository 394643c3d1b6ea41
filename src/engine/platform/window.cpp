#include "engine/platform/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

#include "engine/platform/display.h"
#include "engine/platform/graphics_unavailable_error.h"
#include "engine/render/gl_calls.h"
#include "engine/render/render_target.h"

namespace orbisk::engine {

struct Window::State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;

  ~State() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw GraphicsUnavailableError(what + ": " + SDL_GetError() +
                                 ". A display, or SDL_VIDEODRIVER=offscreen with Mesa's EGL, is needed.");
}

// The event type of a wake-up, registered with the first window; 0 while none is.
std::atomic<Uint32> g_wakeEvent{0};

// The drivers without a display (offscreen, dummy) have no way of waiting for an event: SDL's wait polls them every
// millisecond instead, which keeps a processor busy. Nothing arrives there but what this process queues itself, so
// such a wait sleeps on a wake-up of its own and looks into the queue now and then.
struct QuietWait {
  std::mutex mutex;
  std::condition_variable woken;
  bool pending = false;
};
QuietWait& Quiet() {
  static QuietWait wait;
  return wait;
}
bool DriverWaits() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0);
}

}  // namespace

namespace {

// The display's usable area (without the desktop's panels) less the window's frame bounds the first window; a larger
// one would open cut off, or above the top of the screen.
void FitToDisplay(SDL_Window* window) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) != 0) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
  const int roomW = usable.w - left - right, roomH = usable.h - top - bottom;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (roomW <= 0 || roomH <= 0 || w <= 0 || h <= 0) return;
  const double scale = std::min({1.0, static_cast<double>(roomW) / w, static_cast<double>(roomH) / h});
  w = static_cast<int>(w * scale);
  h = static_cast<int>(h * scale);
  SDL_SetWindowSize(window, w, h);
  SDL_SetWindowPosition(window, usable.x + left + (roomW - w) / 2, usable.y + top + (roomH - h) / 2);
}

}  // namespace

Window::Window(const WindowOptions& options) : _state(std::make_unique<State>()) {
  State& s = *_state;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("No video driver could start");
  s.videoStarted = true;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Stencil for masks. No alpha channel: a compositor would show the desktop through a frame's translucent pixels.
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
  if (!s.window) Fail("No window with OpenGL could be made");
  // Set before fitting: a display smaller than the least size still gets a window of that size, whose texts read.
  if (options.minimumWidth > 0 && options.minimumHeight > 0)
    SDL_SetWindowMinimumSize(s.window, options.minimumWidth, options.minimumHeight);
  if (options.fitToDisplay) FitToDisplay(s.window);
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) Fail("No OpenGL ES 3 context could be made");
  if (SDL_GL_MakeCurrent(s.window, s.context) != 0) Fail("The OpenGL ES context cannot be made current");
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (g_wakeEvent.load() == 0) {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) g_wakeEvent.store(type);
  }
  Display::Attach(*this);
}

Window::~Window() { Display::Detach(*this); }

void Window::Wake() {
  const Uint32 type = g_wakeEvent.load();
  if (type == 0 || SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
  QuietWait& quiet = Quiet();
  {
    std::lock_guard lock(quiet.mutex);
    quiet.pending = true;
  }
  quiet.woken.notify_all();
}

bool Window::WaitEvents(double seconds) {
  // Quit, the window's events, keys, text and the mouse, and touch are read; everything else goes but the
  // wake-ups, which PollEvents drops: one sent since then must end this wait.
  SDL_FlushEvents(SDL_QUIT + 1, SDL_WINDOWEVENT - 1);
  SDL_FlushEvents(SDL_WINDOWEVENT + 1, SDL_KEYDOWN - 1);
  SDL_FlushEvents(SDL_MOUSEWHEEL + 1, SDL_FINGERDOWN - 1);
  SDL_FlushEvents(SDL_FINGERMOTION + 1, SDL_USEREVENT - 1);
  if (!(seconds > 0)) return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
  const int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
  if (DriverWaits()) return SDL_WaitEventTimeout(nullptr, ms) == 1;
  // What this process queues without a wake-up (a pushed event) is seen within this long.
  constexpr auto kLook = std::chrono::milliseconds(50);
  QuietWait& quiet = Quiet();
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::unique_lock lock(quiet.mutex);
  while (!quiet.pending && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) != SDL_TRUE) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= until) return false;
    quiet.woken.wait_for(lock, std::min<std::chrono::steady_clock::duration>(kLook, until - now));
  }
  quiet.pending = false;
  return true;
}

Vector2 Window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_state->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::Size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_state->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::PixelDensity() const {
  Vector2 size = Size();
  return size.x > 0 ? DrawableSize().x / size.x : 1.f;
}

Vector2 Window::ToScreen(Vector2 windowPoint) const {
  float density = PixelDensity();
  return {windowPoint.x * density, DrawableSize().y - windowPoint.y * density};
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(_state->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool Window::Fullscreen() const { return (SDL_GetWindowFlags(_state->window) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() == _state->context) return;
  if (SDL_GL_MakeCurrent(_state->window, _state->context) != 0) Fail("The OpenGL ES context cannot be made current");
}

void Window::Present() {
  SDL_GL_SwapWindow(_state->window);
  gl::Presented();
}

Image Window::Capture() const {
  Vector2 size = DrawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ReadPixels(static_cast<int>(size.x), static_cast<int>(size.y));
}

int Window::PollEvents(const std::function<void(const WindowEvent&)>& handler) {
  static constexpr std::array<std::pair<Uint8, WindowEventKind>, 9> kWindowEvents{{
      {SDL_WINDOWEVENT_SIZE_CHANGED, WindowEventKind::Resized},
      {SDL_WINDOWEVENT_MINIMIZED, WindowEventKind::Minimised},
      {SDL_WINDOWEVENT_RESTORED, WindowEventKind::Restored},
      {SDL_WINDOWEVENT_FOCUS_GAINED, WindowEventKind::FocusGained},
      {SDL_WINDOWEVENT_FOCUS_LOST, WindowEventKind::FocusLost},
      {SDL_WINDOWEVENT_CLOSE, WindowEventKind::Quit},
      {SDL_WINDOWEVENT_HIDDEN, WindowEventKind::Hidden},
      {SDL_WINDOWEVENT_SHOWN, WindowEventKind::Shown},
      {SDL_WINDOWEVENT_EXPOSED, WindowEventKind::Exposed},
  }};
  SDL_PumpEvents();
  // The wake-ups have done their work: the frame that reads this runs.
  SDL_FlushEvents(SDL_USEREVENT, SDL_LASTEVENT);
  int count = 0;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) {
    handler({WindowEventKind::Quit, DrawableSize()});
    ++count;
  }
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
    for (auto [sdl, kind] : kWindowEvents) {
      if (event.window.event == sdl) {
        handler({kind, DrawableSize()});
        ++count;
      }
    }
  }
  return count;
}

std::string Window::Describe() const {
  auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value ? value : "?");
  };
  return text(GL_RENDERER) + ", " + text(GL_VERSION) + ", driver " + SDL_GetCurrentVideoDriver();
}

}  // namespace orbisk::engine
