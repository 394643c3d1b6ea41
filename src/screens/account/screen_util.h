// ScreenUtil: switches the game's window between full screen and a window, keeps every registered full-screen
// provider in step with the engine's window, and tells subscribers when the state changes, whoever changed it.
//
// The first use starts a routine on a persistent object ("ScreenUtils") that looks at the window once per frame
// for the rest of the process: a provider out of step is set to the window's state, and a change of that state
// since the last announced one (false at first) is announced once, to each listener in subscription order; a
// listener that throws is logged and the others still hear. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace orbisk {

class IFullscreen {
 public:
  virtual ~IFullscreen() = default;
  virtual bool IsFullscreen() const = 0;
  virtual void SetFullscreen() = 0;
  virtual void SetNormal() = 0;
};

// The engine's window; where the platform cannot switch (phones), it stays as it is.
class EngineFullscreen final : public IFullscreen {
 public:
  bool IsFullscreen() const override;
  void SetFullscreen() override;
  void SetNormal() override;
};

class ScreenUtil {
 public:
  using Listener = std::shared_ptr<const std::function<void()>>;

  // Runs an action once on disposal; a second disposal does nothing.
  class Disposable {
   public:
    explicit Disposable(std::function<void()> action = {}) : _action(std::move(action)) {}
    Disposable(Disposable&& other) noexcept : _action(std::exchange(other._action, {})) {}
    Disposable& operator=(Disposable&& other) noexcept;
    ~Disposable() { Dispose(); }
    void Dispose();
    void ActionOnDispose(std::function<void()> action) { _action = std::move(action); }

   private:
    std::function<void()> _action;
  };

  ScreenUtil() = delete;

  static void Initialize();
  // ArgumentError for a listener that is subscribed already.
  [[nodiscard]] static Disposable SubscribeOnChange(const Listener& listener);
  static bool IsFullscreen();
  // Switches to the other state; the value given is not consulted.
  static void SetIsFullscreen(bool ignored);
  static void SetFullscreen();
  static void SetNormal();
  // Runs the action; what it throws is logged and goes no further.
  static void TryInvoke(const std::function<void()>& action);

  // The state whose truth the others follow, and every provider kept in step (the root among them). For tests and
  // platforms with more than one screen; the defaults are the engine's window.
  static void SetRoot(std::shared_ptr<IFullscreen> root);
  static void AddProvider(std::shared_ptr<IFullscreen> provider);
  // One look at the window, as the routine takes every frame.
  static void Watch();
  // Forgets everything, the routine's object included; for tests.
  static void Reset();
};

}  // namespace orbisk
