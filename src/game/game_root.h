// GameRoot: the application's life cycle behind Game::Root(): the "Game" lifetime of each signed-in period, the
// per-frame signal, the restart into the login screen and the pause rule.
//
// The parts of higher floors (the player state and the managers made with each period, the login scene, the roots,
// the music, freeing assets) are plugged in as hooks by the application. A resume restarts the client when the
// pause lasted more than MaxPauseSeconds and no do-not-reload cookie lives, or whenever a connection failed during
// the pause; the first resume after start-up never does. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/frame_dispatcher.h"
#include "core/lifetime.h"
#include "core/signal.h"
#include "core/wall_clock.h"
#include "game/i_game_life.h"

namespace orbisk {

class GameRoot final : public IGameLife, public std::enable_shared_from_this<GameRoot> {
 public:
  struct Hooks {
    // Makes what lives for one signed-in period on its lifetime (player state, tutorial); runs after the timers.
    std::function<void(const Lifetime&)> MakePeriod;
    // Loads the login scene in place of all others.
    std::function<void()> LoadLoginScene;
    // Deactivates the root shown, if any.
    std::function<void()> DeactivateCurrentRoot;
    // Drops cached templates and the tutorial, stops the music, frees unused assets.
    std::function<void()> ReleaseResources;
  };

  // The do-not-reload cookie: while one lives, a long pause does not restart the client. The first Dispose (or the
  // cookie's end) lowers the count once; later calls do nothing.
  class DNROPCookie {
   public:
    explicit DNROPCookie(std::weak_ptr<GameRoot> game);
    ~DNROPCookie() { Dispose(); }
    DNROPCookie(const DNROPCookie&) = delete;
    DNROPCookie& operator=(const DNROPCookie&) = delete;
    void Dispose();
    bool IsDisposed() const noexcept { return _disposed; }

   private:
    std::weak_ptr<GameRoot> _game;
    bool _disposed = false;
  };

  GameRoot(const IWallClock& clock, FrameDispatcher& dispatcher, Hooks hooks);
  ~GameRoot() override;

  // Defines a new "Game" lifetime with its per-frame signal and timer table, then the period's own objects.
  void Init();
  void CleanUp();
  void RestartGame() override;
  // A new DNROPCookie (as the interface's holder).
  std::shared_ptr<void> DoNotReloadOnAppPauseCookie() override;
  int DoNotReloadCount() const noexcept { return _doNotReload; }

  // The engine's pause report.
  void OnApplicationPause(bool paused);
  // Once per frame: fires the per-frame signal.
  void Update();
  void SubscribeOnUpdate(const Lifetime& lifetime, std::function<void()> listener);
  // The application quits: the "Game" lifetime ends.
  void Quit();

  double MaxPauseSeconds = 180;

 private:
  const IWallClock& _clock;
  FrameDispatcher& _dispatcher;
  Hooks _hooks;
  std::optional<LifetimeDefinition> _game;
  std::unique_ptr<Signal<>> _onUpdate;
  std::optional<DateTime> _pauseTime;
  bool _firstLoad = true;
  int _doNotReload = 0;
};

}  // namespace orbisk
